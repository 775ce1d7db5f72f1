#!/bin/sh
# Builds the optimised programs (a Release tree of their own, build/programs,
# apart from the tests' build) and runs one of them under Wine:
#   scripts/run.sh horvane [FILE] | penbox | exhibra [--screenshot OUT.png] [--seconds N]
# The program's name may be written in any case (Exhibra, Horvane, penbox);
# FILE, OUT.png and a KRX_WINE_DIR that is not a full path are named from the
# caller's folder.
# With a display and no --screenshot the program opens there. Otherwise the
# script starts an X server of its own, runs the program until its main
# window is drawn (at most N seconds, default 30), saves a screenshot of
# Wine's virtual desktop (default: PROGRAM.png) and ends what it started: the
# program, its Wine server and the X server. When no window is drawn it says
# why, saves nothing and exits 1.
# One run at a time sets up, builds the programs and prepares their working
# folder and prefix; a second one says so and waits. So does a set-up that
# waits for another one on the machine, of any checkout, to install packages.
set -eu
unset CDPATH
ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$ROOT/scripts/wine-env.sh"
. "$ROOT/scripts/prefix-copy.sh"
usage() { echo "usage: scripts/run.sh horvane [FILE] | penbox | exhibra [--screenshot OUT.png] [--seconds N]" >&2; exit 2; }
# Says which argument is wrong, then how the script is called.
refuse() { echo "run.sh: $1" >&2; usage; }

# The whole number of seconds $1, without leading zeros (08 is 8, not an
# octal number); at most nine digits, so that the deadline stays a number the
# shell can add.
whole_seconds() {
    SECONDS_TO_RUN=${1#"${1%%[!0]*}"}
    case "$SECONDS_TO_RUN" in
        ''|*[!0-9]*|??????????*) refuse "--seconds takes a whole number from 1 to 999999999, not \"$1\"" ;;
    esac
}

[ $# -ge 1 ] || usage
PROGRAM=$(printf '%s' "$1" | tr 'A-Z' 'a-z')
case "$PROGRAM" in horvane|penbox|exhibra) ;; *) refuse "\"$1\": no such program" ;; esac
shift
FILE=""; FILE_GIVEN=0; SHOT=""; SECONDS_TO_RUN=30
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshot)
            # A value that starts with -- is the next option, not a name.
            case "${2-}" in ''|--*) refuse "--screenshot needs the file name of the picture" ;; esac
            SHOT=$2; shift 2 ;;
        --seconds) [ $# -ge 2 ] || refuse "--seconds needs a whole number of seconds"; whole_seconds "$2"; shift 2 ;;
        -*) refuse "$1: no such option" ;;
        *)
            [ "$FILE_GIVEN" = 0 ] || refuse "$1: a second FILE; only one is opened (the first is $FILE)"
            FILE=$1; FILE_GIVEN=1; shift ;;
    esac
done

# Only Horvane reads its command line: Penbox opens files with its Open
# button, Exhibra shows its own demos.
if [ -n "$FILE" ]; then
    [ "$PROGRAM" = horvane ] || { echo "run.sh: only horvane opens a FILE given here; $PROGRAM opens none" >&2; exit 2; }
    [ ! -d "$FILE" ] || { echo "run.sh: $FILE: a folder, not a file" >&2; exit 1; }
    [ -f "$FILE" ] || { echo "run.sh: $FILE: no such file" >&2; exit 1; }
    FILE=$(cd "$(dirname "$FILE")" && pwd)/$(basename "$FILE")
fi
SCREENSHOT=0
if [ -n "$SHOT" ] || [ -z "${DISPLAY:-}" ]; then
    SCREENSHOT=1
    SHOT=${SHOT:-$PROGRAM.png}
    SHOT_FOLDER=$(dirname "$SHOT")
    [ -d "$SHOT_FOLDER" ] || { echo "run.sh: $SHOT_FOLDER: no such folder for the screenshot" >&2; exit 1; }
    [ ! -d "$SHOT" ] || { echo "run.sh: $SHOT: a folder, not a file for the screenshot" >&2; exit 1; }
    if [ -e "$SHOT" ]; then
        [ -w "$SHOT" ] || { echo "run.sh: $SHOT: the screenshot cannot be written over this file" >&2; exit 1; }
    else
        [ -w "$SHOT_FOLDER" ] || { echo "run.sh: $SHOT_FOLDER: the screenshot cannot be written in this folder" >&2; exit 1; }
    fi
    SHOT=$(cd "$SHOT_FOLDER" && pwd)/$(basename "$SHOT")
fi

# Set-up, build and prefix show one line each; what they print goes to the
# log, which a failure names.
mkdir -p "$ROOT/build"
LOG="$ROOT/build/run.log"
# On a terminal the line of a step is rewritten as it goes on.
show() {
    [ ! -t 1 ] || printf '\r\033[K%s' "$1"
}
step_done() {
    if [ -t 1 ]; then printf '\r\033[K%s\n' "$1"; else printf '%s\n' "$1"; fi
}
step_failed() {
    step_done "run.sh: $1: failed"
    echo "run.sh: the full log is in $LOG; its last lines:" >&2
    tail -n 20 "$LOG" >&2
    exit 1
}
# Whether the child process $1 still runs: an ended child stays a zombie
# until it is waited for.
running() {
    [ -r "/proc/$1/stat" ] && [ "$(sed 's/.*) //' "/proc/$1/stat" | cut -d' ' -f1)" != Z ]
}

# One run at a time writes the log, sets up, builds and prepares the
# program's folder and prefix. What may start a Wine server, or a service
# of a package it installs, closes the lock: such a server outlives the call
# that starts it, and would keep every later run waiting.
exec 9>"$ROOT/build/run.lock"
if ! flock -n 9; then
    step_done "run.sh: another run is building the programs; waiting for it to end"
    flock 9
fi
: >"$LOG"

show "run.sh: set-up..."
WITH_SCREENSHOT=1 "$ROOT/scripts/setup.sh" >>"$LOG" 2>&1 9>&- &
SETUP_PID=$!
# A set-up of another run or of a test run, in any checkout, may be
# installing packages: when this one writes to the log that it waits, the
# run shows that line.
SETUP_WAITING="another set-up is installing packages; waiting for it to end"
setup_waits() { grep -qxF "setup: $SETUP_WAITING" "$LOG"; }
while running "$SETUP_PID" && ! setup_waits; do sleep 0.1; done
if setup_waits; then
    step_done "run.sh: $SETUP_WAITING"
    show "run.sh: set-up..."
fi
wait "$SETUP_PID" || step_failed set-up
INSTALLED=$(sed -n 's/^setup: installing//p' "$LOG" | wc -w)
if [ "$INSTALLED" -gt 0 ]; then step_done "run.sh: set-up: $INSTALLED packages installed"; else step_done "run.sh: set-up: nothing to install"; fi

# The programs alone, optimised, in a tree of their own: the tests' build is
# unoptimised. ninja's "[done/all]" lines give the count.
cd "$ROOT"
BUILD="$ROOT/build/programs"
show "run.sh: build..."
[ -f "$BUILD/CMakeCache.txt" ] || cmake --preset programs >>"$LOG" 2>&1 || step_failed build
build_steps() {
    grep -o '^\[[0-9]*/[0-9]*\]' "$LOG" | tail -n 1 | tr -d '[]'
}
cmake --build --preset programs --target horvane penbox exhibra >>"$LOG" 2>&1 &
BUILD_PID=$!
while running "$BUILD_PID"; do
    STEPS=$(build_steps)
    show "run.sh: build: ${STEPS:+step $STEPS}"
    sleep 0.5
done
wait "$BUILD_PID" || step_failed build
STEPS=$(build_steps)
if [ -n "$STEPS" ]; then step_done "run.sh: build: ${STEPS#*/} steps"; else step_done "run.sh: build: up to date"; fi

DESKTOP_PREFIX=$(krx_prefix desktop)
show "run.sh: prefix..."
PREFIX_STATE=ready
[ -d "$DESKTOP_PREFIX/drive_c" ] || PREFIX_STATE=made
"$ROOT/scripts/make-prefix.sh" desktop >>"$LOG" 2>&1 9>&- || step_failed prefix
step_done "run.sh: prefix: $DESKTOP_PREFIX $PREFIX_STATE"

# The executable of the program in folder $1 of the build, whatever the case
# of its file name (the samples are Horvane.exe and Penbox.exe).
program_exe() {
    find "$BUILD/$1" -maxdepth 1 -iname "$1.exe" 2>/dev/null | head -n 1
}
EXE=$(program_exe "$PROGRAM")
if [ -z "$EXE" ]; then
    echo "run.sh: $PROGRAM is not built yet; nothing to run." >&2
    exit 1
fi

# The working folder the programs expect: the language file below
# Samples\LangConfigs, the samples the demo browser starts, its data files.
RUNDIR="$ROOT/build/run"
mkdir -p "$RUNDIR/Samples"
[ -d "$ROOT/data" ] && cp -R "$ROOT/data/." "$RUNDIR/"
# The demo sources that are the programs' own, made by the build.
if [ -d "$BUILD/exhibra/Code" ]; then
    mkdir -p "$RUNDIR/Code"
    cp -R "$BUILD/exhibra/Code/." "$RUNDIR/Code/"
fi
for sample in horvane penbox; do
    SAMPLE_EXE=$(program_exe "$sample")
    [ -n "$SAMPLE_EXE" ] && cp "$SAMPLE_EXE" "$RUNDIR/Samples/"
done
exec 9>&-

# A Windows program reads a Linux path (/home/...) as a switch: hand it the
# path as Wine maps it (Z:\home\...). Called once the display is known: the
# first Wine process of the prefix starts its desktop on that display. The
# answer goes through a file, not a pipe, since the Wine server that
# winepath may start would hold a pipe open after it exits.
windows_path() {
    PATH_FILE=$(mktemp)
    winepath -w "$1" </dev/null >"$PATH_FILE" 2>/dev/null
    WINDOWS_PATH=$(cat "$PATH_FILE")
    rm -f "$PATH_FILE"
    [ -n "$WINDOWS_PATH" ] || { echo "run.sh: Wine could not map the path $1" >&2; exit 1; }
}

if [ "$SCREENSHOT" = 0 ]; then
    export WINEPREFIX="$DESKTOP_PREFIX"
    cd "$RUNDIR"
    [ -z "$FILE" ] || { windows_path "$FILE"; FILE=$WINDOWS_PATH; }
    exec wine "$EXE" ${FILE:+"$FILE"} </dev/null
fi

# A screenshot run has a Wine server of its own, which it may end without
# ending a program that another run shows: its prefix is a copy of the
# desktop prefix, deleted at the end with every setting the program changed.
RUN_PREFIX=""; XVFB_PID=""; WINE_PID=""; FRAMES=""
cleanup() {
    if [ -n "$WINE_PID" ] && running "$WINE_PID"; then
        kill "$WINE_PID" 2>/dev/null || true
    fi
    [ -z "$RUN_PREFIX" ] || krx_remove_prefix_copy "$RUN_PREFIX"
    [ -z "$XVFB_PID" ] || kill "$XVFB_PID" 2>/dev/null || true
    [ -z "$FRAMES" ] || rm -rf "$FRAMES"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
RUN_PREFIX=$(mktemp -d "$KRX_WINE_DIR/wineprefix-run.XXXXXX")
krx_copy_prefix "$DESKTOP_PREFIX" "$RUN_PREFIX"
export WINEPREFIX="$RUN_PREFIX"

FD_FILE=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$FD_FILE" 2>/dev/null &
XVFB_PID=$!
until [ -s "$FD_FILE" ]; do
    running "$XVFB_PID" || { rm -f "$FD_FILE"; echo "run.sh: the X server (Xvfb) did not start" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$FD_FILE")"
rm -f "$FD_FILE"
# The copy's first Wine process: its desktop opens on this display.
krx_set_copied_settings

cd "$RUNDIR"
[ -z "$FILE" ] || { windows_path "$FILE"; FILE=$WINDOWS_PATH; }
wine "$EXE" ${FILE:+"$FILE"} </dev/null >/dev/null 2>&1 &
WINE_PID=$!

# Waits, at most until the deadline, until the program's top-level window is
# mapped and shows more than a handful of colours (mapped but unpainted it is
# one colour), and two successive screenshots half a second apart, twice in a
# row, differ in no more pixels than a blinking caret covers. A window still
# changing at the deadline is taken as it is.
# (xwd would show owned popups such as dialogs as black rectangles under
# Xvfb; import captures what is on the screen.)
DEADLINE=$(( $(date +%s) + SECONDS_TO_RUN ))
CLASS="^$(basename "$EXE")\$"
before_deadline() { [ "$(date +%s)" -lt "$DEADLINE" ]; }
window_drawn() {
    WINDOW=$(xdotool search --onlyvisible --class "$CLASS" 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ] || return 1
    COLOURS=$(import -window "$WINDOW" miff:- 2>/dev/null | identify -format %k - 2>/dev/null || true)
    awk -v n="$COLOURS" 'BEGIN { exit !(n ~ /^[0-9]+$/ && n + 0 > 8) }'
}
# The program ended before its window was drawn: its status says how.
fail_if_ended() {
    running "$WINE_PID" && return 0
    STATUS=0
    wait "$WINE_PID" || STATUS=$?
    WINE_PID=""
    echo "run.sh: $PROGRAM ended with status $STATUS before its window was drawn; no screenshot saved" >&2
    exit 1
}
FRAMES=$(mktemp -d)
import -window root "$FRAMES/previous.miff" 2>/dev/null || true
STILL=0
DRAWN=0
while before_deadline && [ "$STILL" -lt 2 ]; do
    sleep 0.5
    fail_if_ended
    import -window root "$FRAMES/current.miff" 2>/dev/null || continue
    CHANGED=$(compare -metric AE "$FRAMES/previous.miff" "$FRAMES/current.miff" null: 2>&1 || true)
    mv "$FRAMES/current.miff" "$FRAMES/previous.miff"
    if window_drawn; then
        DRAWN=1
        if awk -v n="$CHANGED" 'BEGIN { exit !(n ~ /^[0-9.e+]+$/ && n + 0 <= 100) }'; then
            STILL=$((STILL + 1))
        else
            STILL=0
        fi
    else
        DRAWN=0
        STILL=0
    fi
done
if [ "$DRAWN" = 0 ]; then
    fail_if_ended
    echo "run.sh: no window of $PROGRAM was drawn within $SECONDS_TO_RUN s; no screenshot saved" >&2
    exit 1
fi
import -window root "png:$SHOT" || { echo "run.sh: the screenshot could not be saved to $SHOT" >&2; exit 1; }
TITLE=$(xdotool search --onlyvisible --class "$CLASS" getwindowname 2>/dev/null | head -n 1 || true)
echo "run.sh: screenshot${TITLE:+ of \"$TITLE\"} saved to $SHOT"
