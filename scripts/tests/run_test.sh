#!/bin/sh
# Checks that scripts/run.sh touches only what is its own and says when it
# fails:
#   - a WINEPREFIX the caller exported is left byte-identical, also by the
#     emulator the tests run in;
#   - FILE and --screenshot are named from the caller's folder;
#   - a program that one run shows survives another run's screenshot;
#   - a program that ends before its window is drawn gives its status, a
#     non-zero exit and no picture;
#   - a malformed --seconds gets the usage message.
# Needs no display: every screenshot run starts its own X server, and so
# does this test for the run that shows a program.
#   run_test.sh WORK_DIR PROBE    PROBE: a test program that passes
set -u
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$1
PROBE=$2
RUN="$ROOT/scripts/run.sh"
unset DISPLAY
# The runs have a desktop prefix of the test's own, so that a program a
# developer has open from this build tree's desktop prefix never meets the
# test's; the emulator keeps the headless prefix of the tests.
TESTS_WINE_DIR=${KRX_WINE_DIR:-}
export KRX_WINE_DIR="$WORK/wine"
mkdir -p "$KRX_WINE_DIR"

FAILURES=0
fail() {
    echo "FAILED: $*" >&2
    FAILURES=$((FAILURES + 1))
}
# Whether process $1, a child of this script, still runs.
running() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}
# Every name, kind, size, mode, time and content below folder $1.
tree_state() {
    (cd "$1" && find . -printf '%p %y %s %m %T@ %l\n' | sort && find . -type f -exec sha256sum {} + | sort)
}

# A malformed number of seconds is a usage error, found before anything runs.
expect_usage() {
    out=$("$RUN" "$@" </dev/null 2>&1)
    status=$?
    if [ "$status" -ne 2 ] || ! printf '%s\n' "$out" | grep -q '^usage: scripts/run.sh'; then
        fail "run.sh $* ended with status $status, not the usage message: $out"
    fi
}
expect_usage horvane --seconds abc
expect_usage horvane --seconds ""
expect_usage horvane --seconds 0
expect_usage horvane --seconds 5s
expect_usage horvane --seconds -3
expect_usage horvane --seconds

# A caller with a Wine prefix of its own, a text and a folder for pictures,
# all named relative to its folder.
CALLER="$WORK/caller"
rm -rf "$CALLER"
mkdir -p "$CALLER/own-prefix/drive_c" "$CALLER/texts" "$CALLER/shots"
printf 'WINE REGISTRY Version 2\n' >"$CALLER/own-prefix/user.reg"
printf 'int main() { return 0; }\n' >"$CALLER/texts/hello.c"
BEFORE=$(tree_state "$CALLER/own-prefix")
(cd "$CALLER" && WINEPREFIX="$CALLER/own-prefix" "$RUN" horvane texts/hello.c --screenshot shots/hello.png \
     </dev/null >"$WORK/relative.log" 2>&1) || fail "a run from the caller's folder failed: $(cat "$WORK/relative.log")"
[ -s "$CALLER/shots/hello.png" ] || fail "no picture in the caller's folder: $(cat "$WORK/relative.log")"
[ -e "$ROOT/shots/hello.png" ] && fail "the picture went below the repository's root"
grep -q '"hello.c - ' "$WORK/relative.log" || fail "Horvane did not show texts/hello.c: $(cat "$WORK/relative.log")"
KRX_WINE_DIR="$TESTS_WINE_DIR" WINEPREFIX="$CALLER/own-prefix" "$ROOT/scripts/wine-run.sh" "$PROBE" --gtest_filter=SkipProbe.Passes \
    >"$WORK/emulator.log" 2>&1 || fail "the emulator failed beside the caller's prefix: $(cat "$WORK/emulator.log")"
[ "$(tree_state "$CALLER/own-prefix")" = "$BEFORE" ] || fail "the caller's WINEPREFIX was changed"

# A program a user has open on a display of its own, then a screenshot run.
FD_FILE="$WORK/display"
: >"$FD_FILE"
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$FD_FILE" 2>/dev/null &
XVFB_PID=$!
while [ ! -s "$FD_FILE" ] && running "$XVFB_PID"; do sleep 0.1; done
USER_DISPLAY=":$(head -n1 "$FD_FILE")"
DISPLAY="$USER_DISPLAY" "$RUN" horvane </dev/null >"$WORK/shown.log" 2>&1 &
SHOWN_PID=$!
WAITED=0
until DISPLAY="$USER_DISPLAY" xdotool search --onlyvisible --class '^Horvane.exe$' >/dev/null 2>&1; do
    if ! running "$SHOWN_PID" || [ "$WAITED" -ge 240 ]; then
        fail "the shown Horvane did not appear: $(cat "$WORK/shown.log")"
        break
    fi
    sleep 0.5
    WAITED=$((WAITED + 1))
done
"$RUN" penbox --screenshot "$WORK/penbox.png" </dev/null >"$WORK/screenshot.log" 2>&1 ||
    fail "the screenshot run failed: $(cat "$WORK/screenshot.log")"
running "$SHOWN_PID" || fail "the screenshot run ended the Horvane another run shows"
DISPLAY="$USER_DISPLAY" xdotool search --onlyvisible --class '^Horvane.exe$' >/dev/null 2>&1 ||
    fail "the shown Horvane's window is gone"
kill "$SHOWN_PID" 2>/dev/null
wait "$SHOWN_PID" 2>/dev/null
# The test's own desktop prefix: nothing else runs in it.
WINEPREFIX="$KRX_WINE_DIR/wineprefix-desktop" wineserver -k </dev/null >/dev/null 2>&1
WINEPREFIX="$KRX_WINE_DIR/wineprefix-desktop" wineserver -w </dev/null >/dev/null 2>&1
kill "$XVFB_PID"

# A program that ends before its window is drawn: Horvane without a library
# it imports.
rm -f "$WORK/none.png"
KRX_DLLOVERRIDES=comdlg32=d "$RUN" horvane --screenshot "$WORK/none.png" --seconds 60 </dev/null >"$WORK/none.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "a run that drew no window ended with status 0"
[ ! -e "$WORK/none.png" ] || fail "a run that drew no window saved a picture"
grep -q 'horvane ended with status [1-9][0-9]* before its window was drawn' "$WORK/none.log" ||
    fail "a run that drew no window did not give the program's status: $(cat "$WORK/none.log")"

[ "$FAILURES" -eq 0 ] || exit 1
echo "run.sh: all checks passed"
