#!/bin/sh
# Prepares one of the project's Wine prefixes: fonts Wine can see, the font
# substitutes the editor relies on (Courier New must be fixed-pitch), and the
# display driver.
#   make-prefix.sh            headless prefix with the null display driver
#   make-prefix.sh desktop    prefix for the programs: a 1024x768 virtual desktop
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
MODE=${1:-null}
case "$MODE" in
    null) ;;
    desktop) WINEPREFIX=$(krx_prefix desktop) ;;
    *) echo "usage: scripts/make-prefix.sh [desktop]" >&2; exit 2 ;;
esac
# The marker carries this script's checksum: a prefix that an earlier version
# of it prepared is prepared again.
VERSION=$(cksum <"$ROOT/scripts/make-prefix.sh" | cut -d' ' -f1)
MARKER="$WINEPREFIX/.prepared-$MODE-$VERSION"
[ -f "$MARKER" ] && exit 0

unset DISPLAY
NEW=0
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    NEW=1
    mkdir -p "$WINEPREFIX"
    wine wineboot -i </dev/null >/dev/null 2>&1
fi

FONTS="$WINEPREFIX/drive_c/windows/Fonts"
mkdir -p "$FONTS"
for f in /usr/share/wine/fonts/* /usr/share/fonts/truetype/liberation/*.ttf; do
    [ -e "$f" ] && ln -sf "$f" "$FONTS/$(basename "$f")"
done

REG="$WINEPREFIX/setup.reg"
{
    echo 'REGEDIT4'
    echo
    echo '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
    echo '"Courier New"="Liberation Mono"'
    echo '"Times New Roman"="Liberation Serif"'
    echo '"Arial"="Liberation Sans"'
    echo '"Arial Narrow"="Liberation Sans Narrow"'
    echo
    echo '[HKEY_CURRENT_USER\Software\Wine\Drivers]'
    if [ "$MODE" = desktop ]; then
        echo '"Graphics"="x11"'
        echo
        echo '[HKEY_CURRENT_USER\Software\Wine\Explorer]'
        echo '"Desktop"="Default"'
        echo
        echo '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]'
        echo '"Default"="1024x768"'
    else
        echo '"Graphics"="null"'
        echo
        # No debugger for a crashing test program: headless, Wine's would
        # wait for ever behind its crash dialog, and without the dialog it
        # sometimes ends the program with status 0. The program ends with
        # its fault's status instead.
        echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]'
        echo '"Debugger"=""'
    fi
} > "$REG"
wine regedit "$REG" </dev/null >/dev/null 2>&1
# The registry of a new prefix is on disk once its server, which nothing else
# uses yet, has ended. The server of a prefix prepared before may be kept
# running by a test run or a program: it is not waited for.
[ "$NEW" = 0 ] || wineserver -w
rm -f "$WINEPREFIX"/.prepared-*
touch "$MARKER"
