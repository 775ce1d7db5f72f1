#!/bin/sh
# Installs the cross toolchain, Wine and fonts, and prepares the private Wine
# prefix the tests and programs run in. Idempotent; run as root.
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"

PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
wine wine64 fonts-wine fonts-liberation fonts-dejavu-core googletest"
SCREENSHOT_PACKAGES="xvfb x11-utils xdotool imagemagick libxrender1 libxrandr2 \
libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3"

missing=""
for p in $PACKAGES ${WITH_SCREENSHOT:+$SCREENSHOT_PACKAGES}; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "setup: installing$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi

"$ROOT/scripts/make-prefix.sh"
