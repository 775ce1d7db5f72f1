#!/bin/sh
# Installs what is missing of the cross toolchain, Wine and its fonts (and,
# with WITH_SCREENSHOT=1, of the X server and tools run.sh and its test use).
# Idempotent; run as root.
set -eu

PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
wine wine64 fonts-wine fonts-liberation fonts-dejavu-core googletest"
SCREENSHOT_PACKAGES="xvfb x11-utils xdotool imagemagick libxrender1 libxrandr2 \
libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3"

WANTED="$PACKAGES ${WITH_SCREENSHOT:+$SCREENSHOT_PACKAGES}"
INSTALLED=$(dpkg-query -W -f='${Package} ${Status}\n' $WANTED 2>/dev/null | sed -n 's/ install ok installed$//p')
missing=""
for p in $WANTED; do
    printf '%s\n' "$INSTALLED" | grep -qx "$p" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
