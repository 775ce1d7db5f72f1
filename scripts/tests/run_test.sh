#!/bin/sh
# Checks that scripts/run.sh touches only what is its own and says when it
# fails:
#   - wrong arguments are refused before anything runs, naming the wrong one
#     (an unknown program or option, a malformed --seconds, a --screenshot
#     without a file name or followed by another option, a second FILE);
#     --seconds 08 is 8; a folder given as FILE is called a folder; so is
#     one given to --screenshot, and a picture that could not be saved (in a
#     missing folder or one that may not be written, or over a file that may
#     not be written) is refused before anything runs; the last two for the
#     user running the test, or for the user nobody when that is root, wherever
#     the checkout lies;
#   - a run waits, and says so, while another one builds the programs, and no
#     Wine program or server that a run starts holds its lock;
#   - a WINEPREFIX the caller exported is left byte-identical, also by the
#     emulator the tests run in;
#   - FILE, --screenshot and a relative KRX_WINE_DIR are named from the
#     caller's folder;
#   - a program that one run shows survives another run's screenshot;
#   - a program that ends before its window is drawn gives its status, a
#     non-zero exit and no picture;
#   - no run of the test writes the user's own run files, build/run.log and
#     build/run, while the user's own runs may write them beside it; a copy
#     broken on purpose to write them is found out.
# run.sh runs in a copy of what it needs: its scripts, the data folder and a
# build tree whose build makes the three programs from the executables of
# this build. So the test neither installs packages (test.sh has installed
# what run.sh uses) nor builds the optimised programs, nor anything in this
# build tree while other tests run, and the run files it writes are the
# copy's. What the copy's runs write bears a mark of this test run: the
# set-up writes it into the log, and the data folder holds it in a file
# that goes into the working folder.
# Needs no display: every screenshot run starts its own X server, and so
# does this test for the run that shows a program.
#   run_test.sh WORK_DIR PROBE HORVANE PENBOX EXHIBRA DEMO_CODE
#   PROBE: a test program that passes; HORVANE, PENBOX, EXHIBRA: the built
#   programs; DEMO_CODE: the folder of demo sources the build makes.
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
. "$ROOT/scripts/tests/script_test_kit.sh"
WORK=$1
PROBE=$2
HORVANE=$3
PENBOX=$4
EXHIBRA=$5
DEMO_CODE=$6
# Every name, kind, size, mode, time and content of the files and folders
# in folder $1.
files_state() {
    (
        cd "$1" || exit
        find . -printf '%p %y %s %m %T@ %l\n' 2>/dev/null | sort
        find . -type f -exec sha256sum {} + 2>/dev/null | sort
    )
}

MARK="run test $(cat /proc/sys/kernel/random/uuid)"
MARK_FILE=run-test.mark
# Makes folder $1 a copy in which run.sh runs the programs of this build,
# whose runs write the mark into the files they write.
make_marked_run_repository() {
    make_run_repository "$1" "$HORVANE" "$PENBOX" "$EXHIBRA" "$DEMO_CODE"
    rm "$1/data"
    cp -R "$ROOT/data" "$1/data"
    printf '%s\n' "$MARK" >"$1/data/$MARK_FILE"
    printf '#!/bin/sh\necho "%s"\n' "$MARK" >"$1/scripts/setup.sh"
}
# Which of the run files of the checkout $1, build/run.log and build/run, a
# run of this test wrote: those that hold the mark.
marked_run_files() {
    if grep -qxF "$MARK" "$1/build/run.log" 2>/dev/null; then echo build/run.log; fi
    if grep -qxF "$MARK" "$1/build/run/$MARK_FILE" 2>/dev/null; then echo build/run; fi
}
# Fails when a run of this test wrote the user's run files. The mark stays
# in build/run, but a run of the user's own empties build/run.log as it
# starts: the log is looked at as soon as runs of the test end.
expect_user_run_files_kept() {
    written=$(marked_run_files "$ROOT" | paste -sd ' ')
    [ -z "$written" ] || fail "a run of the test wrote the user's $written"
}

REPO="$WORK/stand-in/repository"
make_marked_run_repository "$REPO"
RUN="$REPO/scripts/run.sh"
STARTS="$WORK/wine-starts.log"
note_wine_starts "$WORK/bin" "$STARTS"

# Wrong arguments: status 2, a line that names the wrong one, then the usage
# line, and nothing has run.
expect_refused() {
    named=$1
    shift
    out=$("$RUN" "$@" </dev/null 2>&1)
    status=$?
    first=$(printf '%s\n' "$out" | sed -n 1p)
    if [ "$status" -ne 2 ] || [ "$(printf '%s\n' "$out" | wc -l)" -ne 2 ] ||
       ! printf '%s\n' "$first" | grep -q '^run\.sh: ' || ! printf '%s\n' "$first" | grep -qF -- "$named" ||
       ! printf '%s\n' "$out" | sed -n 2p | grep -q '^usage: scripts/run.sh'; then
        fail "run.sh $* ended with status $status, not a line naming $named and the usage: $out"
    fi
}
expect_refused '"abc"' horvane --seconds abc
expect_refused '""' horvane --seconds ""
expect_refused '"0"' horvane --seconds 0
expect_refused '"000"' horvane --seconds 000
expect_refused '"5s"' horvane --seconds 5s
expect_refused '"-3"' horvane --seconds -3
expect_refused '"+5"' horvane --seconds +5
expect_refused '"1000000000"' horvane --seconds 1000000000
expect_refused '"99999999999999999999"' horvane --seconds 99999999999999999999
expect_refused '--seconds' horvane --seconds
expect_refused 'b.c' horvane a.c b.c
expect_refused 'b.c' horvane a.c --seconds 5 b.c
expect_refused 'b.c' penbox a.c b.c
expect_refused '"notepad"' notepad
expect_refused '"--screenshot"' --screenshot x.png horvane
expect_refused '--verbose' horvane --verbose
expect_refused '-s' exhibra -s 5
expect_refused '--screenshot' horvane --screenshot
expect_refused '--screenshot' horvane --screenshot ""
expect_refused '--screenshot' horvane a.c --seconds 5 --screenshot
expect_refused '--screenshot needs the file name of the picture' horvane --screenshot --seconds 5
expect_refused '--screenshot needs the file name of the picture' penbox --screenshot --screenshot p.png
# A file or folder that cannot be used: status 1 and the line $1 alone, for
# the command $2..., and nothing has run.
expect_refused_saying() {
    line=$1
    shift
    out=$("$@" </dev/null 2>&1)
    status=$?
    [ "$status" -eq 1 ] && [ "$out" = "$line" ] || fail "$* ended with status $status, not saying \"$line\": $out"
}
SHOTS="$WORK/shots"
rm -rf "$SHOTS"
mkdir -p "$SHOTS/folder"
expect_refused_saying "run.sh: $REPO/scripts: a folder, not a file" "$RUN" horvane "$REPO/scripts"
expect_refused_saying "run.sh: $SHOTS/folder: a folder, not a file for the screenshot" \
    "$RUN" horvane --screenshot "$SHOTS/folder"
expect_refused_saying "run.sh: $SHOTS/folder/: a folder, not a file for the screenshot" \
    "$RUN" penbox --screenshot "$SHOTS/folder/" --seconds 5
expect_refused_saying "run.sh: $SHOTS/missing: no such folder for the screenshot" \
    "$RUN" exhibra --screenshot "$SHOTS/missing/e.png"
[ ! -e "$REPO/build" ] || fail "a refused run got as far as its set-up"

# A picture in a folder without write permission (555) or over a file without
# it (444), both the user's own. Root may write anywhere: as root, the user
# is nobody. The runs start from a copy of run.sh in a fresh temporary folder
# of that user's, which it may enter wherever this checkout lies (a home
# folder of mode 0700 shuts every other user out).
UNWRITABLE=$(mktemp -d)
UNWRITABLE_RUN="$UNWRITABLE/repository/scripts/run.sh"
make_stand_in_repository "$UNWRITABLE/repository" run.sh wine-env.sh prefix-copy.sh
mkdir "$UNWRITABLE/read-only"
touch "$UNWRITABLE/read-only/kept.png"
chmod 755 "$UNWRITABLE"
chmod 555 "$UNWRITABLE/read-only"
chmod 444 "$UNWRITABLE/read-only/kept.png"
if [ "$(id -u)" -eq 0 ]; then
    UNPRIVILEGED=nobody
    chown -R nobody:nogroup "$UNWRITABLE"
    unprivileged() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
else
    UNPRIVILEGED=$(id -un)
    unprivileged() { "$@"; }
fi
# Whether the user may run the copy, and may not write there, as the kernel
# answers (env test; the shell's own test reads the mode bits): a user with
# the right to override file permissions may write there all the same.
if ! unprivileged env test -x "$UNWRITABLE_RUN"; then
    pass_over "the refusals of a picture that cannot be written: $UNPRIVILEGED cannot run $UNWRITABLE_RUN"
elif unprivileged env test -w "$UNWRITABLE/read-only" || unprivileged env test -w "$UNWRITABLE/read-only/kept.png"; then
    pass_over "the refusals of a picture that cannot be written: $UNPRIVILEGED may write in a folder" \
              "and over a file without write permission"
else
    expect_refused_saying "run.sh: $UNWRITABLE/read-only: the screenshot cannot be written in this folder" \
        unprivileged "$UNWRITABLE_RUN" horvane --screenshot "$UNWRITABLE/read-only/h.png"
    expect_refused_saying "run.sh: $UNWRITABLE/read-only/kept.png: the screenshot cannot be written over this file" \
        unprivileged "$UNWRITABLE_RUN" penbox --screenshot "$UNWRITABLE/read-only/kept.png"
    [ ! -e "$UNWRITABLE/repository/build" ] || fail "a refused run of $UNPRIVILEGED got as far as its set-up"
fi
chmod -R u+w "$UNWRITABLE"
rm -rf "$UNWRITABLE"

# A whole number with leading zeros is that number: the run goes on until it
# finds the file missing.
for seconds in 08 0090 0000000001 999999999; do
    out=$("$RUN" horvane --seconds "$seconds" missing.c </dev/null 2>&1)
    status=$?
    [ "$status" -eq 1 ] && [ "$out" = "run.sh: missing.c: no such file" ] ||
        fail "run.sh horvane --seconds $seconds missing.c ended with status $status: $out"
done

# A caller with a Wine prefix of its own, a text and a folder for pictures,
# and the project's prefixes in the folder beside it, all named relative to
# its folder. The project's prefixes stay from one test run to the next: the
# first run makes a desktop prefix, which takes a while.
CALLER="$WORK/caller"
rm -rf "$CALLER"
mkdir -p "$CALLER/own-prefix/drive_c" "$CALLER/texts" "$CALLER/shots"
printf 'WINE REGISTRY Version 2\n' >"$CALLER/own-prefix/user.reg"
printf 'int main() { return 0; }\n' >"$CALLER/texts/hello.c"
BEFORE=$(files_state "$CALLER/own-prefix")
(cd "$CALLER" && WINEPREFIX="$CALLER/own-prefix" KRX_WINE_DIR=../wine \
     "$RUN" horvane texts/hello.c --screenshot shots/hello.png \
     </dev/null >"$WORK/relative.log" 2>&1) || fail "a run from the caller's folder failed: $(cat "$WORK/relative.log")"
[ -s "$CALLER/shots/hello.png" ] || fail "no picture in the caller's folder: $(cat "$WORK/relative.log")"
[ -e "$REPO/shots/hello.png" ] && fail "the picture went below the repository's root"
grep -q '"hello.c - ' "$WORK/relative.log" || fail "Horvane did not show texts/hello.c: $(cat "$WORK/relative.log")"
PREFIX_LINE="run.sh: prefix: $(cd "$WORK/wine" && pwd -P)/wineprefix-desktop"
grep -qxF "$PREFIX_LINE made" "$WORK/relative.log" || grep -qxF "$PREFIX_LINE ready" "$WORK/relative.log" ||
    fail "the prefix is not in the folder ../wine of the caller's: $(cat "$WORK/relative.log")"
[ -e "$REPO/../wine" ] && fail "the prefixes went beside the repository's root"
WINEPREFIX="$CALLER/own-prefix" "$ROOT/scripts/wine-run.sh" "$PROBE" --gtest_filter=SkipProbe.Passes \
    >"$WORK/emulator.log" 2>&1 || fail "the emulator failed beside the caller's prefix: $(cat "$WORK/emulator.log")"
[ "$(files_state "$CALLER/own-prefix")" = "$BEFORE" ] || fail "the caller's WINEPREFIX was changed"
expect_user_run_files_kept

# The other runs use the same prefixes, named in full.
export KRX_WINE_DIR="$WORK/wine"

# A program a user has open on a display of its own, then a screenshot run.
FD_FILE="$WORK/display"
: >"$FD_FILE"
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$FD_FILE" 2>/dev/null &
XVFB_PID=$!
while [ ! -s "$FD_FILE" ] && running "$XVFB_PID"; do sleep 0.1; done
USER_DISPLAY=":$(head -n1 "$FD_FILE")"
horvane_shown() {
    DISPLAY="$USER_DISPLAY" xdotool search --onlyvisible --class '^Horvane.exe$' >/dev/null 2>&1
}
DISPLAY="$USER_DISPLAY" "$RUN" horvane </dev/null >"$WORK/shown.log" 2>&1 &
SHOWN_PID=$!
wait_during_run "$SHOWN_PID" horvane_shown || fail "the shown Horvane did not appear: $(cat "$WORK/shown.log")"
# The screenshot run starts while another run holds the lock: it says so
# and goes on once the lock is free.
WAITING_LINE="run.sh: another run is building the programs; waiting for it to end"
exec 8>"$REPO/build/run.lock"
flock 8
"$RUN" penbox --screenshot "$WORK/penbox.png" </dev/null >"$WORK/screenshot.log" 2>&1 8>&- &
SCREENSHOT_PID=$!
wait_during_run "$SCREENSHOT_PID" grep -qxF "$WAITING_LINE" "$WORK/screenshot.log" ||
    fail "the screenshot run did not wait for the lock: $(cat "$WORK/screenshot.log")"
sleep 1
[ "$(tail -n 1 "$WORK/screenshot.log")" = "$WAITING_LINE" ] ||
    fail "the screenshot run went on while another run held the lock: $(cat "$WORK/screenshot.log")"
exec 8>&-
wait "$SCREENSHOT_PID" || fail "the screenshot run failed: $(cat "$WORK/screenshot.log")"
running "$SHOWN_PID" || fail "the screenshot run ended the Horvane another run shows"
horvane_shown || fail "the shown Horvane's window is gone"
kill "$SHOWN_PID" 2>/dev/null
wait "$SHOWN_PID" 2>/dev/null
expect_user_run_files_kept
# The test's own desktop prefix: nothing else runs in it.
WINEPREFIX="$KRX_WINE_DIR/wineprefix-desktop" wineserver -k </dev/null >/dev/null 2>&1
WINEPREFIX="$KRX_WINE_DIR/wineprefix-desktop" wineserver -w </dev/null >/dev/null 2>&1
kill "$XVFB_PID"

# A program that ends before its window is drawn: Horvane without a library
# it imports. (A deadline written with a leading zero that the shell would
# take for a malformed octal number.)
rm -f "$WORK/none.png"
KRX_DLLOVERRIDES=comdlg32=d "$RUN" horvane --screenshot "$WORK/none.png" --seconds 090 </dev/null >"$WORK/none.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "a run that drew no window ended with status 0"
[ ! -e "$WORK/none.png" ] || fail "a run that drew no window saved a picture"
grep -q 'horvane ended with status [1-9][0-9]* before its window was drawn' "$WORK/none.log" ||
    fail "a run that drew no window did not give the program's status: $(cat "$WORK/none.log")"

expect_user_run_files_kept
[ "$(marked_run_files "$REPO" | paste -sd ' ')" = "build/run.log build/run" ] ||
    fail "the runs wrote no marked log and working folder of their own"
grep -qi '^wine .*/horvane\.exe' "$STARTS" || fail "the starts of Wine were not noted: $(cat "$STARTS")"
expect_no_wine_start_holding_a_lock run.sh "$STARTS"

# The mark tells the runs of the test from the user's, in a stand-in
# checkout: a run of the checkout's own writes its run files unmarked; a
# copy broken on purpose so that its runs write the checkout's log, or its
# working folder, marks that one. Each run goes as far as the start of a
# program: Horvane without a library it imports.
CHECKOUT="$WORK/checkout"
make_run_repository "$CHECKOUT" "$HORVANE" "$PENBOX" "$EXHIBRA" "$DEMO_CODE"
run_until_the_program_starts() {
    KRX_DLLOVERRIDES=comdlg32=d "$1" horvane --screenshot "$WORK/row.png" </dev/null >"$WORK/row.log" 2>&1
}
run_until_the_program_starts "$CHECKOUT/scripts/run.sh"
[ -s "$CHECKOUT/build/run.log" ] && [ -d "$CHECKOUT/build/run" ] ||
    fail "a run of the checkout's own wrote no run files: $(cat "$WORK/row.log")"
[ -z "$(marked_run_files "$CHECKOUT")" ] || fail "a run of the checkout's own was taken for one of the test"
BROKEN="$WORK/broken"
make_marked_run_repository "$BROKEN"
while read -r variable written; do
    rm -rf "$CHECKOUT/build/run.log" "$CHECKOUT/build/run"
    broken_line="$variable=\"$CHECKOUT/$written\""
    sed "s|^$variable=.*|$broken_line|" "$ROOT/scripts/run.sh" >"$BROKEN/scripts/run.sh"
    grep -qxF "$broken_line" "$BROKEN/scripts/run.sh" || fail "run.sh sets no $variable to break"
    run_until_the_program_starts "$BROKEN/scripts/run.sh"
    [ "$(marked_run_files "$CHECKOUT")" = "$written" ] ||
        fail "a run of a copy whose $variable is the checkout's $written was not found out: $(cat "$WORK/row.log")"
done <<'EOF'
LOG build/run.log
RUNDIR build/run
EOF

finish run.sh
