# The Debian 12 packages that building and testing need.

PACKAGES=(
    g++-mingw-w64-x86-64-posix lld cmake ninja-build ccache clang-format python3 gettext
    dpkg-dev make gcc libc6-dev perl tcl nlohmann-json3-dev
    wine wine64 wine64-tools libwine-dev locales fonts-liberation xvfb xauth socat zbar-tools imagemagick
)

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

missing_packages() {
    comm -23 <(printf '%s\n' "${PACKAGES[@]}" | sort) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' "${PACKAGES[@]}" 2>/dev/null | sed -n 's/^installed //p' | sort)
}

install_packages() {
    say "Installing $*"
    ((EUID == 0)) || sudo true || die "installing packages needs root or sudo"
    as_root apt-get -qq update || say "Some package lists could not be refreshed; going on with the others"
    quietly "$CACHE/packages.log" \
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

ensure_packages() {
    local missing
    command -v dpkg-query >/dev/null || die "this script needs Debian 12"
    mapfile -t missing < <(missing_packages)
    ((${#missing[@]} == 0)) || locked "$CACHE/packages.lock" install_packages "${missing[@]}"
}
