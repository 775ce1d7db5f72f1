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
