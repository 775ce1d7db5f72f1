# Sourced by the scripts: the environment every Wine call of the project uses.
# The prefix lives in the build tree, never in the user's home.
: "${ROOT:=$(cd "$(dirname "$0")/.." && pwd)}"
: "${BUILD_ROOT:=$ROOT/build}"
: "${WINEPREFIX:=$BUILD_ROOT/wineprefix}"
export WINEPREFIX
export WINEARCH=win64
export WINEDEBUG=-all
# Never offer Mono or Gecko. A test may add overrides of its own in
# KRX_DLLOVERRIDES (for example a stand-in DLL beside it: "mapi32=n,b").
export WINEDLLOVERRIDES="mscoree,mshtml=${KRX_DLLOVERRIDES:+;$KRX_DLLOVERRIDES}"
