#!/bin/sh
# Installs what is missing of the cross toolchain, Wine and its fonts (and,
# with WITH_SCREENSHOT=1, of the X server and tools run.sh and its test use).
# Idempotent; run as root.
# One set-up at a time installs on a machine, whichever checkout or build
# tree it runs for: apt-get fails instead of waiting when another holds the
# package manager's lock. A second one says so, waits, and then installs
# only what is still missing.
set -eu

PACKAGES="cmake ninja-build g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
wine wine64 fonts-wine fonts-liberation fonts-dejavu-core googletest"
SCREENSHOT_PACKAGES="xvfb x11-utils xdotool imagemagick libxrender1 libxrandr2 \
libxi6 libxcursor1 libxinerama1 libxcomposite1 libxfixes3"

WANTED="$PACKAGES ${WITH_SCREENSHOT:+$SCREENSHOT_PACKAGES}"
# Sets missing to the wanted packages that are not installed.
find_missing() {
    INSTALLED=$(dpkg-query -W -f='${Package} ${Status}\n' $WANTED 2>/dev/null | sed -n 's/ install ok installed$//p')
    missing=""
    for p in $WANTED; do
        printf '%s\n' "$INSTALLED" | grep -qx "$p" || missing="$missing $p"
    done
}
find_missing
[ -n "$missing" ] || exit 0

# The lock is in the machine's folder of lock files, which every user and
# service sees (a /tmp may be private to one, and is cleaned by age). It is
# opened for reading: the kernel may refuse to open for writing a file that
# another user made there.
LOCK=/var/lock/krx-setup.lock
[ -e "$LOCK" ] || : >>"$LOCK"
exec 8<"$LOCK"
if ! flock -n 8; then
    echo "setup: another set-up is installing packages; waiting for it to end"
    flock 8
fi
find_missing
[ -n "$missing" ] || exit 0
echo "setup: installing$missing"
export DEBIAN_FRONTEND=noninteractive
# A service that a package starts outlives the set-up: it gets no copy of the
# lock, which would keep later set-ups waiting.
apt-get update -qq 8<&-
apt-get install -y -qq --no-install-recommends $missing >/dev/null 8<&-
