# This checkout's own Wine: a prefix with code page 1251, a virtual display and serial ports.

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
PREFIX=$BUILD/wine
LOCALES=$CACHE/locales
IDLE_SECONDS=600

# tests/support/serial_pair.cpp leases these.
SERIAL_PORTS=({21..44})

in_wine_environment() {
    env WINEPREFIX="$PREFIX" WINELOADER="$WINE" WINESERVER="$WINESERVER" WINEDEBUG="${WINEDEBUG:--all}" \
        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" LOCPATH="$LOCALES" LC_ALL=ru_RU.UTF-8 \
        DISPLAY="$(sed 's/^/:/' "$PREFIX/display" 2>/dev/null)" "$@"
}

create_template() {
    local PREFIX=$1
    in_wine_environment "$WINE" wineboot --init
    in_wine_environment "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    for port in "${SERIAL_PORTS[@]}"; do
        in_wine_environment "$WINE" reg add 'HKLM\Software\Wine\Ports' /v "COM$port" /d "../drive_c/ports/com$port" /f
    done
    in_wine_environment "$WINESERVER" --wait
}

build_template() {
    say "Creating a Wine prefix (once)"
    quietly "$1.log" create_template "$1"
}

# A prefix is 700 MB, nearly all of it system libraries, which the checkouts share through links.
copy_template() {
    tar -C "$1" -c --exclude=./.complete --exclude=./drive_c/windows/system32 . | tar -C "$PREFIX" -x
    cp -rs "$1/drive_c/windows/system32" "$PREFIX/drive_c/windows/"
}

ensure_prefix() {
    local template
    template=$CACHE/wine-$({ declare -f create_template && declare -p SERIAL_PORTS && dpkg-query -W libwine; } | digest)
    once "$LOCALES" localedef -i ru_RU -f UTF-8 "$LOCALES/ru_RU.UTF-8"
    once "$template" build_template "$template"
    [[ -e $PREFIX/$(basename "$template") && -e $PREFIX/.complete ]] && return
    stop_wine
    rm -rf "$PREFIX"
    once "$PREFIX" copy_template "$template"
    touch "$PREFIX/$(basename "$template")"
}

# await DESCRIPTION COMMAND...: until the command succeeds.
await() {
    local deadline=$((SECONDS + 120))
    until "${@:2}"; do
        ((SECONDS < deadline)) || die "$1 did not start; see $BUILD/wine.log"
        sleep 0.05
    done
}

# Runs the Wine server, and for as long as it lives the display and a pair of pseudo-terminals for each port.
serve_wine() {
    local ports=$PREFIX/drive_c/ports
    trap 'rm -f "$PREFIX/ready"; kill $(jobs -p) 2>/dev/null; wait' EXIT
    rm -rf "$ports" "$PREFIX/display" "$PREFIX/drive_c/tests"
    mkdir "$ports"
    Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp -noreset 3>"$PREFIX/display" &
    for port in "${SERIAL_PORTS[@]}"; do
        socat "pty,rawer,link=$ports/com$port" "pty,rawer,link=$ports/peer$port" &
    done
    await "the display" test -s "$PREFIX/display"
    for port in "${SERIAL_PORTS[@]}"; do await "port $port" test -e "$ports/peer$port"; done

    in_wine_environment "$WINESERVER" --persistent=$IDLE_SECONDS
    in_wine_environment "$WINE" wineboot
    touch "$PREFIX/ready"
    in_wine_environment "$WINESERVER" --wait
}

# The serving process holds this lock for as long as it runs.
wine_is_running() { ! flock -n "$BUILD/wine-server.lock" true; }

launch_wine() {
    ensure_prefix
    if ! wine_is_running; then
        rm -f "$PREFIX/ready"
        setsid -f flock -o "$BUILD/wine-server.lock" \
            bash -ec '. "$0/tools/common.sh"; . "$0/tools/wine.sh"; serve_wine' "$ROOT" </dev/null &>"$BUILD/wine.log"
    fi
    await Wine test -e "$PREFIX/ready"
}

start_wine() {
    ensure_packages
    locked "$BUILD/wine-start.lock" launch_wine
}

stop_wine() {
    [[ -d $PREFIX ]] || return 0
    in_wine_environment "$WINESERVER" --kill || true
    flock -w 30 "$BUILD/wine-server.lock" true || die "Wine did not stop"
}

run_in_wine() {
    start_wine
    in_wine_environment "$WINE" "$@"
}
