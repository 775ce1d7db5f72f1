# Sourced by the scripts: the environment every Wine call of the project uses.
# The prefix lives in the build tree, never in the user's home.
: "${ROOT:=$(cd "$(dirname "$0")/.." && pwd)}"
: "${BUILD_ROOT:=$ROOT/build}"
: "${WINEPREFIX:=$BUILD_ROOT/wineprefix}"
export WINEPREFIX
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
