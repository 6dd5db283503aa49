# Cross-builds the third-party libraries from Debian's source packages into the user's cache folder.
# Each recipe_PACKAGE runs in that package's unpacked sources and installs into $LIBRARIES.

TRIPLET=x86_64-w64-mingw32
CROSS_CC="ccache $TRIPLET-gcc-posix"
CROSS_CXX="ccache $TRIPLET-g++-posix -std=c++20"

# archive NAME HEADER...: installs the objects of the current folder as a library, with its headers.
archive() {
    "$TRIPLET-ar" rcs "$LIBRARIES/lib/lib$1.a" ./*.o
    cp -r "${@:2}" "$LIBRARIES/include/"
}

# Without configuration files and loadable modules, nothing on a till's disk can inject code through OpenSSL.
recipe_openssl() {
    CC=$CROSS_CC AR=$TRIPLET-ar RANLIB=$TRIPLET-ranlib RC=$TRIPLET-windres \
        ./Configure mingw64 --prefix="$LIBRARIES" --libdir=lib --openssldir=/nonexistent -O2 \
        no-shared no-module no-dso no-engine no-autoload-config no-ui-console no-tests \
        no-cmp no-ct no-srp no-ts no-comp
    make -j"$JOBS" build_libs
    make install_dev
}

recipe_curl() {
    cmake -S . -B out -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$LIBRARIES" \
        -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_C_COMPILER="$TRIPLET-gcc-posix" -DCMAKE_RC_COMPILER="$TRIPLET-windres" \
        -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_FIND_ROOT_PATH="$LIBRARIES" \
        -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
        -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DOPENSSL_ROOT_DIR="$LIBRARIES" -DOPENSSL_USE_STATIC_LIBS=ON \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DHTTP_ONLY=ON \
        -DCURL_USE_OPENSSL=ON -DCURL_DISABLE_OPENSSL_AUTO_LOAD_CONFIG=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none \
        -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DCURL_ZLIB=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=ON \
        -DCURL_TARGET_WINDOWS_VERSION=0x0601 -DENABLE_UNICODE=ON -DPICKY_COMPILER=OFF
    cmake --build out --target install -j "$JOBS"
}

recipe_sqlite3() {
    mkdir out && cd out
    ../configure --disable-tcl
    make sqlite3.c
    $CROSS_CC -O2 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c
    archive sqlite3 sqlite3.h
}

recipe_zint() {
    cd backend
    rm dllversion.c
    for source in *.c; do $CROSS_CC -O2 -DNO_PNG -c "$source"; done
    archive zint zint.h
}

recipe_pugixml() {
    $CROSS_CXX -O2 -c src/pugixml.cpp
    archive pugixml src/pugixml.hpp src/pugiconfig.hpp
}

recipe_fmtlib() {
    $CROSS_CXX -O2 -Iinclude -c src/format.cc
    archive fmt include/fmt
}

recipe_cpp-httplib() {
    python3 ./split.py
    $CROSS_CXX -O1 -DCPPHTTPLIB_OPENSSL_SUPPORT -I"$LIBRARIES/include" -c out/httplib.cc
    archive httplib out/httplib.h
}

recipe_googletest() {
    $CROSS_CXX -O1 -Igoogletest{,/include} -Igooglemock{,/include} -c googletest/src/gtest-all.cc googlemock/src/gmock-all.cc
    archive gtest googletest/include/gtest googlemock/include/gmock
}

LIBRARIES=$CACHE/libraries-$({ declare -f archive $(compgen -A function recipe_) && echo "$CROSS_CC $CROSS_CXX"; } | digest)
SOURCES=$CACHE/sources

# apt with source lists of its own, so that the machine's configuration stays as it is.
source_apt() {
    apt-get -qq -o Dir::Etc::sourcelist="$SOURCES/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::lists="$SOURCES/lists" -o Dir::Cache="$SOURCES" -o APT::Sandbox::User="$(id -un)" "$@"
}

debian_source_lines() {
    apt-get indextargets --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' 'Origin: Debian' 'Identifier: Packages' |
        sort -u
}

# fetch_source PACKAGE: unpacks the package's sources in a folder of their own and enters them.
fetch_source() {
    mkdir "$SOURCES/$1" && cd "$SOURCES/$1"
    # The security suite sometimes lists source files that it does not hold.
    source_apt source "$1" || source_apt source "$1/$(. /etc/os-release && echo "$VERSION_CODENAME")"
    cd ./*/
}

build_package() {
    fetch_source "$1"
    keep_licence "$1"
    "recipe_$1"
}

# build_packages PACKAGE...: one after another.
build_packages() {
    for package; do
        quietly "$SOURCES/$package.log" build_package "$package"
        say "Built $package"
    done
}

# Waits for all the given jobs, and fails if one of them did.
wait_for_jobs() {
    local status=0
    for job; do wait "$job" || status=1; done
    return $status
}

build_openssl_and_its_users() {
    local jobs=()
    build_packages openssl
    for package in curl cpp-httplib; do
        build_packages $package &
        jobs+=($!)
    done
    wait_for_jobs "${jobs[@]}"
}

build_libraries() {
    say "Building the third-party libraries into $LIBRARIES (a few minutes, once)"
    local -x CCACHE_DIR=$CACHE/ccache-libraries
    mkdir -p "$LIBRARIES"/{include,lib}
    prepare_sources

    local jobs=()
    build_openssl_and_its_users &
    jobs+=($!)
    for package in sqlite3 zint pugixml fmtlib googletest; do
        build_packages $package &
        jobs+=($!)
    done
    wait_for_jobs "${jobs[@]}" || die "a third-party library did not build"
    touch "$LICENCES/.complete"

    # Copied, because the host's include folder must stay off the cross compiler's path.
    cp -r /usr/include/nlohmann "$LIBRARIES/include/"
    rm -rf "$SOURCES"
}

ensure_libraries() { once "$LIBRARIES" locked "$SOURCES.lock" build_libraries; }

prepare_sources() {
    rm -rf "$SOURCES"
    mkdir -p "$SOURCES/lists/partial"
    [[ -n $(debian_source_lines) ]] || as_root apt-get -qq update
    debian_source_lines >"$SOURCES/sources.list"
    quietly "$SOURCES/update.log" source_apt update
}

# The licence files of the packages whose code Tovex.dll links in, in each one's sources.
declare -A LICENCE_FILES=(
    [curl]=COPYING [fmtlib]=LICENSE.rst [openssl]=LICENSE.txt [pugixml]=LICENSE.md [sqlite3]=LICENSE.md [zint]=LICENSE)
LICENCES=$LIBRARIES/licences

# keep_licence PACKAGE: in the package's sources, keeps its licence and the name of the folder that they came in.
keep_licence() {
    local file=${LICENCE_FILES[$1]:-}
    [[ -n $file ]] || return 0
    mkdir -p "$LICENCES/$1"
    cp "$file" "$LICENCES/$1/licence"
    basename "$PWD" >"$LICENCES/$1/source"
}

fetch_licence() {
    fetch_source "$1"
    keep_licence "$1"
}

# Libraries built before their licences were kept get them from the same packages' sources.
fetch_licences() {
    say "Fetching the licences of the third-party libraries"
    prepare_sources
    local package
    for package in "${!LICENCE_FILES[@]}"; do
        quietly "$SOURCES/$package.log" fetch_licence "$package"
    done
    rm -rf "$SOURCES"
}

ensure_licences() { once "$LICENCES" locked "$SOURCES.lock" fetch_licences; }

# Packages of this machine that Tovex.dll takes code from: the JSON headers, the MinGW-w64 runtime with its threads,
# and GCC's libgcc and libstdc++.
INSTALLED_LICENCES=(nlohmann-json3-dev mingw-w64-x86-64-dev g++-mingw-w64-x86-64-posix)

# write_notices FILE: the licence notice of every library linked into Tovex.dll.
write_notices() {
    ensure_licences
    local package
    {
        echo "Tovex.dll contains code of the libraries below. Each notice is the licence as the library's sources give it."
        for package in $(printf '%s\n' "${!LICENCE_FILES[@]}" | sort); do
            printf '\n\n==== %s (Debian source package %s, file %s)\n\n' "$(<"$LICENCES/$package/source")" "$package" \
                "${LICENCE_FILES[$package]}"
            cat "$LICENCES/$package/licence"
        done
        for package in "${INSTALLED_LICENCES[@]}"; do
            printf '\n\n==== %s %s (Debian package, file copyright)\n\n' "$package" \
                "$(dpkg-query -W -f '${Version}' "$package")"
            cat "/usr/share/doc/$package/copyright"
        done
    } >"$1"
}
