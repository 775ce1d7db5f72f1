#!/bin/sh
# Runs one of the programs under Wine:
#   scripts/run.sh horvane [FILE] | penbox | exhibra [--screenshot OUT.png] [--seconds N]
# The program's name may be written in any case (Exhibra, Horvane, penbox).
# With a display the program opens there. With none, the script starts its own
# Xvfb, runs the program until its main window is drawn (at most N seconds,
# default 30), saves a screenshot of Wine's virtual desktop (default:
# PROGRAM.png), and stops both.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: scripts/run.sh horvane [FILE] | penbox | exhibra [--screenshot OUT.png] [--seconds N]" >&2; exit 2; }

[ $# -ge 1 ] || usage
PROGRAM=$(printf '%s' "$1" | tr 'A-Z' 'a-z'); shift
case "$PROGRAM" in horvane|penbox|exhibra) ;; *) usage ;; esac
FILE=""; SHOT=""; SECONDS_TO_RUN=30
while [ $# -gt 0 ]; do
    case "$1" in
        --screenshot) [ $# -ge 2 ] || usage; SHOT=$2; shift 2 ;;
        --seconds) [ $# -ge 2 ] || usage; SECONDS_TO_RUN=$2; shift 2 ;;
        -*) usage ;;
        *) FILE=$1; shift ;;
    esac
done

# The file is named relative to the caller's folder. Only Horvane reads its
# command line: Penbox opens files with its Open button, Exhibra shows its
# own demos.
if [ -n "$FILE" ]; then
    [ "$PROGRAM" = horvane ] || { echo "run.sh: only horvane opens a FILE given here; $PROGRAM opens none" >&2; exit 2; }
    [ -f "$FILE" ] || { echo "run.sh: $FILE: no such file" >&2; exit 1; }
    FILE=$(cd "$(dirname "$FILE")" && pwd)/$(basename "$FILE")
fi

WITH_SCREENSHOT=1 "$ROOT/scripts/setup.sh"
cd "$ROOT"
cmake --preset x64 >/dev/null
cmake --build --preset x64

# The executable of the program in folder $1 of the build, whatever the case
# of its file name (the samples are Horvane.exe and Penbox.exe).
program_exe() {
    find "$ROOT/build/x64/$1" -maxdepth 1 -iname "$1.exe" 2>/dev/null | head -n 1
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
if [ -d "$ROOT/build/x64/exhibra/Code" ]; then
    mkdir -p "$RUNDIR/Code"
    cp -R "$ROOT/build/x64/exhibra/Code/." "$RUNDIR/Code/"
fi
for sample in horvane penbox; do
    SAMPLE_EXE=$(program_exe "$sample")
    [ -n "$SAMPLE_EXE" ] && cp "$SAMPLE_EXE" "$RUNDIR/Samples/"
done

export WINEPREFIX="$ROOT/build/wineprefix-desktop"
. "$ROOT/scripts/wine-env.sh"
"$ROOT/scripts/make-prefix.sh" desktop
cd "$RUNDIR"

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

if [ -n "${DISPLAY:-}" ] && [ -z "$SHOT" ]; then
    [ -z "$FILE" ] || { windows_path "$FILE"; FILE=$WINDOWS_PATH; }
    exec wine "$EXE" ${FILE:+"$FILE"} </dev/null
fi

[ -n "$SHOT" ] || SHOT="$ROOT/$PROGRAM.png"
case "$SHOT" in /*) ;; *) SHOT="$ROOT/$SHOT" ;; esac
XVFB_PID=""
cleanup() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    FD_FILE=$(mktemp)
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$FD_FILE" 2>/dev/null &
    XVFB_PID=$!
    while [ ! -s "$FD_FILE" ]; do sleep 0.1; done
    export DISPLAY=":$(head -n1 "$FD_FILE")"
    rm -f "$FD_FILE"
fi
[ -z "$FILE" ] || { windows_path "$FILE"; FILE=$WINDOWS_PATH; }
wine "$EXE" ${FILE:+"$FILE"} </dev/null >/dev/null 2>&1 &
WINE_PID=$!

# Waits, at most until the deadline, until the program's top-level window is
# mapped and shows more than a handful of colours (mapped but unpainted it is
# one colour), and two successive screenshots half a second apart, twice in a
# row, differ in no more pixels than a blinking caret covers.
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
FRAMES=$(mktemp -d)
import -window root "$FRAMES/previous.miff" 2>/dev/null || true
STILL=0
while before_deadline && [ "$STILL" -lt 2 ]; do
    sleep 0.5
    import -window root "$FRAMES/current.miff" 2>/dev/null || continue
    CHANGED=$(compare -metric AE "$FRAMES/previous.miff" "$FRAMES/current.miff" null: 2>&1 || true)
    mv "$FRAMES/current.miff" "$FRAMES/previous.miff"
    if awk -v n="$CHANGED" 'BEGIN { exit !(n ~ /^[0-9.e+]+$/ && n + 0 <= 100) }' && window_drawn; then
        STILL=$((STILL + 1))
    else
        STILL=0
    fi
done
rm -rf "$FRAMES"
import -window root "png:$SHOT"
TITLE=$(xdotool search --onlyvisible --class "$CLASS" getwindowname 2>/dev/null | head -n 1 || true)
echo "run.sh: screenshot${TITLE:+ of \"$TITLE\"} saved to $SHOT"
