#!/bin/sh
# Checks that the set-ups of the README's two commands, started together on
# a new machine from two checkouts, both finish: one set-up at a time
# installs packages, and the other says that it waits and then finds nothing
# left to install.
# run.sh (with a screenshot) and test.sh run in stand-in repositories, as in
# their own tests, with this repository's set-up. Stand-ins of dpkg-query
# and apt-get come first on the path: no package is installed until the
# stand-in apt-get installs it, and it fails, as apt-get does, when another
# holds its lock. Each apt-get holds its lock until the other set-up has had
# the time to reach its own apt-get: until a set-up says that it waits, or a
# run has ended.
#   setup_test.sh WORK_DIR PROBE HORVANE PENBOX EXHIBRA DEMO_CODE
#   PROBE: a test program that passes; HORVANE, PENBOX, EXHIBRA: the built
#   programs; DEMO_CODE: the folder of demo sources the build makes.
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/tests/script_test_kit.sh"
WORK=$1

RUN_REPO="$WORK/run-repository"
TEST_REPO="$WORK/test-repository"
make_run_repository "$RUN_REPO" "$3" "$4" "$5" "$6"
make_test_sh_repository "$TEST_REPO" "$2" "$WORK/prefixes"
cp "$ROOT/scripts/setup.sh" "$RUN_REPO/scripts/"
cp "$ROOT/scripts/setup.sh" "$TEST_REPO/scripts/"

# The packages: installed ones are listed in $PACKAGES/installed, each
# apt-get is noted in $PACKAGES/apt-get.log, and the apt-get that holds the
# lock goes on once $PACKAGES/go-on is there (at most after five minutes).
PACKAGES="$WORK/packages"
rm -rf "$PACKAGES"
mkdir -p "$PACKAGES" "$WORK/bin"
: >"$PACKAGES/installed"
cat >"$WORK/bin/dpkg-query" <<EOF
#!/bin/sh
# dpkg-query -W -f=FORMAT PACKAGE...: the installed packages, in set-up's format.
shift 2
status=0
for package; do
    if grep -qx "\$package" "$PACKAGES/installed"; then
        echo "\$package install ok installed"
    else
        echo "dpkg-query: no packages found matching \$package" >&2
        status=1
    fi
done
exit "\$status"
EOF
cat >"$WORK/bin/apt-get" <<EOF
#!/bin/sh
# apt-get update | install OPTION... PACKAGE...
exec 7>>"$PACKAGES/apt.lock"
if ! flock -n 7; then
    echo "E: Could not get lock $PACKAGES/apt.lock. It is held by another apt-get" >&2
    exit 100
fi
echo "apt-get \$*" >>"$PACKAGES/apt-get.log"
waited=0
until [ -e "$PACKAGES/go-on" ]; do
    [ "\$waited" -lt 3000 ] || exit 100
    sleep 0.1
    waited=\$((waited + 1))
done
[ "\$1" = install ] || exit 0
shift
for package; do
    case "\$package" in -*) ;; *) echo "\$package" >>"$PACKAGES/installed" ;; esac
done
EOF
chmod +x "$WORK/bin/dpkg-query" "$WORK/bin/apt-get"
PATH="$WORK/bin:$PATH"
export PATH

# Their Wine prefixes: the desktop prefix run.sh makes stays from one test
# run to the next (making it takes a while); the tests' prefix of test.sh is
# a copy of this run's.
rm -rf "$WORK/wine/wineprefix"
copy_tests_prefix "$WORK/wine/wineprefix"
export KRX_WINE_DIR="$WORK/wine"

RUN_WAITS="run.sh: another set-up is installing packages; waiting for it to end"
TEST_WAITS="setup: another set-up is installing packages; waiting for it to end"
"$RUN_REPO/scripts/run.sh" penbox --screenshot "$WORK/penbox.png" </dev/null >"$WORK/run.log" 2>&1 &
RUN_PID=$!
"$TEST_REPO/scripts/test.sh" </dev/null >"$WORK/test.log" 2>&1 &
TEST_PID=$!
a_set_up_waits() {
    grep -qxF "$RUN_WAITS" "$WORK/run.log" || grep -qxF "$TEST_WAITS" "$WORK/test.log"
}
wait_during_run "$RUN_PID $TEST_PID" a_set_up_waits
touch "$PACKAGES/go-on"

wait "$RUN_PID"
status=$?
[ "$status" -eq 0 ] && grep -q '^run\.sh: screenshot of "Penbox.*" saved to ' "$WORK/run.log" ||
    fail "run.sh ended with status $status: $(cat "$WORK/run.log")"
wait "$TEST_PID"
status=$?
[ "$status" -eq 0 ] &&
    [ "$(tail -n 1 "$WORK/test.log")" = "test.sh: all tests passed; started again after a Wine start failure: 0" ] ||
    fail "test.sh ended with status $status: $(cat "$WORK/test.log")"

# One set-up installed everything; one (a set-up of another test run may
# have kept both waiting) waited and installed nothing.
INSTALLS=$(grep -c '^apt-get install ' "$PACKAGES/apt-get.log")
[ "$INSTALLS" -eq 1 ] || fail "apt-get installed $INSTALLS times: $(cat "$PACKAGES/apt-get.log")"
(WITH_SCREENSHOT=1 "$TEST_REPO/scripts/setup.sh" >"$WORK/again.log" 2>&1 && [ ! -s "$WORK/again.log" ]) ||
    fail "a set-up after both found something to install: $(cat "$WORK/again.log")"
if grep -qxF "$RUN_WAITS" "$WORK/run.log" && grep -qx 'run\.sh: set-up: nothing to install' "$WORK/run.log"; then
    :
elif grep -qxF "$TEST_WAITS" "$WORK/test.log" && ! grep -q '^setup: installing' "$WORK/test.log"; then
    :
else
    fail "neither set-up waited for the other and then found nothing to install:
run.sh: $(cat "$WORK/run.log")
test.sh: $(cat "$WORK/test.log")"
fi

finish setup.sh
