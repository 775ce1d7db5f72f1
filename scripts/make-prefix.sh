#!/bin/sh
# Prepares a Wine prefix: fonts Wine can see, the font substitutes the editor
# relies on (Courier New must be fixed-pitch), and the display driver.
#   make-prefix.sh            headless prefix with the null display driver
#   make-prefix.sh desktop    prefix for screenshots: a 1024x768 virtual desktop
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
MODE=${1:-null}
MARKER="$WINEPREFIX/.prepared-$MODE"
[ -f "$MARKER" ] && exit 0

unset DISPLAY
mkdir -p "$WINEPREFIX"
wine wineboot -i </dev/null >/dev/null 2>&1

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
    fi
} > "$REG"
wine regedit "$REG" </dev/null >/dev/null 2>&1
wineserver -w
touch "$MARKER"
