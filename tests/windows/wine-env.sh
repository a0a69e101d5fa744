# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the checks under Wine: a Wine prefix of the build's own (made once, reused), quiet,
# and without the offers to install Wine's Mono and Gecko, which nothing here needs.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian's wine64 package puts its programs in /usr/lib/wine, without the wrappers of the wine
# package; wineboot and winepath are Windows programs that Wine runs.
WINE64=$(command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
wine64() { "$WINE64" "$@"; }
wineserver() { "$WINESERVER" "$@"; }
wineboot() { "$WINE64" wineboot "$@"; }
winepath() { "$WINE64" winepath "$@" 2>/dev/null; }
wine_prefix() {
    export WINEPREFIX="$1"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: making the prefix $WINEPREFIX (once)"
        wineboot -i >/dev/null 2>&1 || true
        wineserver -w
    fi
}
# Runs a command under Xvfb on a display of its own; the display is $DISPLAY inside.
with_xvfb() {
    local display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    local i
    for i in $(seq 50); do
        [ -e "/tmp/.X11-unix/X${display#:}" ] && break
        sleep 0.1
    done
    local status=0
    DISPLAY="$display" "$@" || status=$?
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    return $status
}
