#!/bin/sh
# Checks that removing a run's copy of a prefix deletes the folder of its
# Wine server, named in a file of the copy, only when that is a plain folder
# name: a name that leads elsewhere deletes nothing, in the temporary folder
# or outside it.
#   prefix_copy_test.sh WORK_DIR
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/tests/script_test_kit.sh"
. "$ROOT/scripts/prefix-copy.sh"
WORK=$1

# A stand-in server that finds nothing to end: Wine's would write the name
# of a folder of its own into the copy.
mkdir -p "$WORK/bin"
printf '#!/bin/sh\nexit 1\n' >"$WORK/bin/wineserver"
chmod +x "$WORK/bin/wineserver"
PATH="$WORK/bin:$PATH"
TMPDIR="$WORK/tmp"

# Removes a copy whose server's folder is named $1, from a temporary folder
# that holds the server's folder wine-server and the folders wine-.. and
# wine-other, beside a folder outside it.
remove_copy_naming() {
    rm -rf "$WORK/tmp" "$WORK/outside" "$WORK/copy"
    mkdir -p "$WORK/tmp/wine-server/server-0-0" "$WORK/tmp/wine-.." "$WORK/tmp/wine-other" \
             "$WORK/outside" "$WORK/copy"
    touch "$WORK/outside/kept"
    printf '%s\n' "$1" >"$WORK/copy/wineserver"
    krx_remove_prefix_copy "$WORK/copy"
    [ ! -e "$WORK/copy" ] || fail "the copy naming $1 is left behind"
}
# Whether the folders $@ are all there.
all_there() {
    for folder in "$@"; do
        [ -e "$WORK/$folder" ] || return 1
    done
}

for name in 'wine-../..' 'wine-../../../outside' 'wine-server/../../outside' 'wine-server/../wine-other' \
            'wine-server/../../tmp'; do
    remove_copy_naming "$name"
    all_there outside/kept tmp/wine-server tmp/wine-.. tmp/wine-other ||
        fail "removing a copy naming $name deleted what is not its server's folder"
done
remove_copy_naming wine-server
[ ! -e "$WORK/tmp/wine-server" ] || fail "the server's folder wine-server is left behind"
all_there outside/kept tmp/wine-.. tmp/wine-other || fail "removing a copy deleted more than its server's folder"

finish prefix-copy.sh
