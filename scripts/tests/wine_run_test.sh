#!/bin/sh
# Checks that the emulator of the tests, scripts/wine-run.sh, ends when the
# test program ends, with the program's whole output and status, also when
# the program leaves a process running that keeps its output open (as the
# desktop process that the first window of a prefix starts does, for as long
# as any program of the prefix runs).
# A stand-in wine comes first on the path: it prints the lines of a test
# program that passes and leaves such a process behind.
#   wine_run_test.sh WORK_DIR
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/tests/script_test_kit.sh"
WORK=$1

mkdir -p "$WORK/bin"
CHILD="$WORK/child"
: >"$CHILD"
cat >"$WORK/bin/wine" <<EOF_WINE
#!/bin/sh
sleep 120 &
echo \$! >"$CHILD"
seq 1 500
echo "[  PASSED  ] 1 test."
EOF_WINE
chmod +x "$WORK/bin/wine"
PATH="$WORK/bin:$PATH"

"$ROOT/scripts/wine-run.sh" program.exe >"$WORK/out" 2>&1
status=$?
LEFT=$(cat "$CHILD")
[ -n "$LEFT" ] && running "$LEFT" ||
    fail "the emulator ended only after the process that kept the program's output open"
[ -z "$LEFT" ] || kill "$LEFT" 2>/dev/null
[ "$status" -eq 0 ] || fail "the emulator ended with status $status: $(cat "$WORK/out")"
[ "$(cat "$WORK/out")" = "$(seq 1 500; echo "[  PASSED  ] 1 test.")" ] ||
    fail "the emulator did not show the program's whole output: $(cat "$WORK/out")"

finish wine-run.sh
