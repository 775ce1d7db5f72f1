# Sourced by the tests of the scripts, after they set ROOT to the
# repository's root: what they share. They need no display: a test that
# shows a program starts an X server of its own.
set -u
unset DISPLAY

FAILURES=0
# Notes a failed check; the test goes on and fails at its end.
fail() {
    echo "FAILED: $*" >&2
    FAILURES=$((FAILURES + 1))
}

PASSED_OVER=0
# Passes over checks that cannot mean anything for this user or on this
# machine, saying which and why on a line of its own; a test that passed
# over any ends as skipped, never as passed.
pass_over() {
    echo "PASSED OVER: $*"
    PASSED_OVER=$((PASSED_OVER + 1))
}

# Whether process $1, a child of the test, still runs.
running() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}

# Makes folder $1 a stand-in repository with copies of the scripts $2...
# of this one, and a set-up that installs nothing: test.sh has installed
# what the scripts use before the tests run.
make_stand_in_repository() {
    stand_in=$1
    shift
    rm -rf "$stand_in"
    mkdir -p "$stand_in/scripts"
    for script in "$@"; do
        cp "$ROOT/scripts/$script" "$stand_in/scripts/"
    done
    printf '#!/bin/sh\n' >"$stand_in/scripts/setup.sh"
    chmod +x "$stand_in/scripts/setup.sh"
}

# Makes folder $1 a stand-in repository in which run.sh builds the programs
# from the executables $2 (Horvane), $3 (Penbox) and $4 (Exhibra) of this
# build, with the demo sources of folder $5, and runs them with the data
# folder of this one.
make_run_repository() {
    make_stand_in_repository "$1" run.sh wine-env.sh prefix-copy.sh make-prefix.sh
    ln -s "$ROOT/data" "$1/data"
    cat >"$1/CMakePresets.json" <<'EOF_PRESETS'
{
  "version": 6,
  "configurePresets": [ { "name": "programs", "generator": "Ninja", "binaryDir": "${sourceDir}/build/programs" } ],
  "buildPresets": [ { "name": "programs", "configurePreset": "programs" } ]
}
EOF_PRESETS
    cat >"$1/CMakeLists.txt" <<EOF_LISTS
cmake_minimum_required(VERSION 3.25)
project(RunCopy NONE)
function(program target exe)
    get_filename_component(name "\${exe}" NAME)
    add_custom_target(\${target} COMMAND \${CMAKE_COMMAND} -E make_directory \${target}
                      COMMAND \${CMAKE_COMMAND} -E create_symlink "\${exe}" "\${target}/\${name}" \${ARGN})
endfunction()
program(horvane "$2")
program(penbox "$3")
program(exhibra "$4" COMMAND \${CMAKE_COMMAND} -E create_symlink "$5" exhibra/Code)
EOF_LISTS
}

# Makes folder $1 a stand-in repository in which test.sh builds a small
# project whose tests run the test program $2 through the emulator and note
# in file $3 the prefix they ran in.
make_test_sh_repository() {
    make_stand_in_repository "$1" test.sh wine-env.sh prefix-copy.sh make-prefix.sh wine-run.sh
    cat >"$1/scripts/note-prefix.sh" <<'EOF_NOTE'
#!/bin/sh
# Notes the prefix the emulator runs the tests in.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
echo "$WINEPREFIX" >>"$1"
EOF_NOTE
    cat >"$1/CMakePresets.json" <<'EOF_PRESETS'
{
  "version": 6,
  "configurePresets": [
    { "name": "x64", "generator": "Ninja", "binaryDir": "${sourceDir}/build/x64" },
    { "name": "x86", "generator": "Ninja", "binaryDir": "${sourceDir}/build/x86" }
  ],
  "buildPresets": [ { "name": "x64", "configurePreset": "x64" }, { "name": "x86", "configurePreset": "x86" } ],
  "testPresets": [ { "name": "x64", "configurePreset": "x64", "output": { "outputOnFailure": true } } ]
}
EOF_PRESETS
    cat >"$1/CMakeLists.txt" <<EOF_LISTS
cmake_minimum_required(VERSION 3.25)
project(TestRunCopy NONE)
enable_testing()
add_test(NAME probe COMMAND "$1/scripts/wine-run.sh" "$2" --gtest_filter=SkipProbe.Passes)
add_test(NAME prefix COMMAND sh "$1/scripts/note-prefix.sh" "$3")
EOF_LISTS
    : >"$3"
}

# Makes the new folder $1 a copy of the tests' prefix, the one this test runs
# in, that shares its drive C.
copy_tests_prefix() (
    . "$ROOT/scripts/wine-env.sh"
    . "$ROOT/scripts/prefix-copy.sh"
    krx_copy_prefix "$WINEPREFIX" "$1"
)

# Waits until the command $2... succeeds, while each of the runs $1 (process
# numbers) goes on and at most two minutes; fails when a run ends or the time
# is up first.
wait_during_run() {
    run_pids=$1
    shift
    waited=0
    until "$@"; do
        for run_pid in $run_pids; do
            running "$run_pid" || return 1
        done
        [ "$waited" -lt 240 ] || return 1
        sleep 0.5
        waited=$((waited + 1))
    done
}

# The status of a skipped test, the one ctest counts as skipped: the
# project's build sets it, and a test run by hand, outside ctest, ends with
# it as well.
SKIP_STATUS=$(sed -n 's/^set(KRX_TEST_SKIP_EXIT_CODE \([0-9][0-9]*\))$/\1/p' "$ROOT/cmake/KrxTest.cmake")

# Ends the test: status 1 after a failed check; else a line that says so,
# with the status of a skipped test after checks passed over.
finish() {
    [ "$FAILURES" -eq 0 ] || exit 1
    if [ "$PASSED_OVER" -gt 0 ]; then
        echo "$1: the other checks passed; $PASSED_OVER passed over: skipped (status $SKIP_STATUS)"
        exit "$SKIP_STATUS"
    fi
    echo "$1: all checks passed"
}

# Puts first on PATH, in folder $1, stand-ins of the Wine commands the
# scripts start (wine, wineserver, winepath) that note each start in file $2,
# with every lock file the started process has open, then run the real
# command. A Wine server keeps what the command that starts it has open:
# holding a script's lock, it would keep the script's next run waiting for as
# long as any program of its prefix runs.
note_wine_starts() {
    mkdir -p "$1"
    : >"$2"
    for command in wine wineserver winepath; do
        cat >"$1/$command" <<EOS
#!/bin/sh
locks=""
for fd in /proc/\$\$/fd/*; do
    target=\$(readlink "\$fd")
    case "\$target" in *.lock) locks="\$locks \$target" ;; esac
done
printf '%s\\n' "$command \$*\${locks:+ holding\$locks}" >>"$2"
exec "$(command -v "$command")" "\$@"
EOS
        chmod +x "$1/$command"
    done
    PATH="$1:$PATH"
    export PATH
}

# Fails when a Wine start noted in file $2 held a lock file; $1 names the
# script whose runs they were.
expect_no_wine_start_holding_a_lock() {
    held=$(grep ' holding ' "$2")
    [ -z "$held" ] || fail "Wine started under $1 holding its lock: $held"
}
