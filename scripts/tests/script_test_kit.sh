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

# Ends the test: status 1 after a failed check, else a line that says so.
finish() {
    [ "$FAILURES" -eq 0 ] || exit 1
    echo "$1: all checks passed"
}
