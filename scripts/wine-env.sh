# Sourced by the scripts: the environment every Wine call of the project uses.
# The project's prefixes live in the build tree, or in the folder named by
# KRX_WINE_DIR; they are the only prefixes the scripts use, make or change.
# A WINEPREFIX of the caller's own is neither used nor changed.
# A relative KRX_WINE_DIR names a folder from the caller's folder: a script
# sources this before it changes folder, and its children get the full path,
# without "." or ".." (Wine makes a broken prefix below such a path).
: "${ROOT:=$(cd "$(dirname "$0")/.." && pwd)}"
KRX_WINE_DIR=$(realpath -m -- "${KRX_WINE_DIR:-$ROOT/build}")
export KRX_WINE_DIR

# The project's prefix of a kind: headless (no argument) or desktop.
krx_prefix() {
    echo "$KRX_WINE_DIR/wineprefix${1:+-$1}"
}

WINEPREFIX=$(krx_prefix)
export WINEPREFIX
export WINEARCH=win64
export WINEDEBUG=-all
# Never offer Mono or Gecko. A test may add overrides of its own in
# KRX_DLLOVERRIDES (for example a stand-in DLL beside it: "mapi32=n,b").
export WINEDLLOVERRIDES="mscoree,mshtml=${KRX_DLLOVERRIDES:+;$KRX_DLLOVERRIDES}"
