#!/usr/bin/env bash
# Killed with SIGKILL: the tape log holds every line of the keys handled before the kill,
# whole; Vostel.ini is the old file or a whole new one, also when the kill comes in the
# middle of the shut-down's writes of a large file.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

kill_vostel() {
    kill -KILL "$VOSTEL_PID" 2>/dev/null || true # it may have exited already
    wait "$VOSTEL_PID" 2>/dev/null || true
    forget "$VOSTEL_PID"
}

# A random fraction of a second below MS milliseconds, as sleep takes it.
random_delay() {
    awk -v r="$RANDOM" -v ms="$1" 'BEGIN { printf "%.3f", r / 32768 * ms / 1000 }'
}

start_x wm

# ---- The tape log ----
write_ini '[Calculatrice]' 'Son=Non'
start_vostel
xdotool windowactivate --sync "$MAIN_WIN"
# Killed while keys are still coming: the log holds the first lines of the run, each
# whole with its CR LF.
keys='12+34=56x7=8-9=1/4=3+4=5x6=7-8=9+1=2x3=4-5=6+7='
lines=(12 + 34 "=" 46 56 x 7 "=" 392 8 - 9 "=" -1 1 / 4 "=" 0.25 3 + 4 "=" 7 5 x 6 "=" 30
    7 - 8 "=" -1 9 + 1 "=" 10 2 x 3 "=" 6 4 - 5 "=" -1 6 + 7 "=" 13)
xdotool type --delay 30 "$keys" &
typist=$!
some_lines() { [ "$(tr -cd '\n' <"$TAPE" 2>/dev/null | wc -c)" -ge 4 ]; }
poll "$E2E_TIMEOUT" some_lines || fail "no tape line came"
sleep "$(random_delay 600)"
kill_vostel
wait "$typist" || true
held=$(tr -cd '\n' <"$TAPE" | wc -c)
[ "$held" -ge 4 ] || fail "the kill took back tape lines"
[ "$(tail -c 2 "$TAPE" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "the tape ends in a partial line"
cmp -s "$TAPE" <(crlf "${lines[@]:0:held}") ||
    fail "the tape's $held lines are not the first lines of the keys"
echo "killed with $held of ${#lines[@]} tape lines written"

# Killed once every key has been handled: all the lines are there.
start_vostel
xdotool windowactivate --sync "$MAIN_WIN"
type_text '2+3=C'
expect_tape "${lines[@]:0:held}" 2 + 3 "=" 5 0
kill_vostel
tape_is "${lines[@]:0:held}" 2 + 3 "=" 5 0 || fail "the tape lost lines in the kill"

# ---- The settings file ----
# Tens of megabytes of sections and keys that the program does not use, so that each
# rewrite at shut-down takes a while; the position in the middle of the file.
OLD=$E2E_DIR/old.ini
awk 'BEGIN {
    ORS = "\r\n"; pad = sprintf("%60s", ""); gsub(/ /, "v", pad)
    print "[Calculatrice]"; print "Son=Non"
    for (s = 0; s < 16000; s++) {
        if (s == 8000) { print "[Position]"; print "top=1500"; print "left=3000" }
        printf "[Reserve%05d]\r\n", s
        for (k = 0; k < 24; k++) printf "cle%02d=%s\r\n", k, pad
    }
}' >"$OLD"

# ini_state TOP LEFT: "old" when the file is the old one, "top" when only top has its new
# value, "new" when top and left have; fails for anything else.
ini_state() {
    cmp -s "$INI" "$OLD" && { echo old; return; }
    cmp -s "$INI" <(sed "s/^top=1500\r\$/top=$1\r/" "$OLD") && { echo top; return; }
    cmp -s "$INI" <(sed -e "s/^top=1500\r\$/top=$1\r/" -e "s/^left=3000\r\$/left=$2\r/" "$OLD") &&
        { echo new; return; }
    cmp "$INI" "$OLD" >&2 || true
    echo "FAIL: Vostel.ini ($(stat -c %s "$INI") bytes) is neither the old file nor a new one" >&2
    return 1
}

# Temporary files of an interrupted write: counted, then removed for the next round.
LEFT_BEHIND=0
sweep() {
    local f
    for f in "$APP"/Vostel.ini.tmp-*; do
        [ -e "$f" ] || continue
        LEFT_BEHIND=$((LEFT_BEHIND + 1))
        echo "left behind: $(basename "$f"), $(stat -c %s "$f") bytes"
        rm -f "$f"
    done
}

# move_around SECONDS: moves the window to a few random places, the last one held for a
# tick of the position recording; sets TOP and LEFT to the twips it then records.
move_around() {
    for _ in 1 2 3; do
        xdotool windowmove --sync "$MAIN_WIN" $((RANDOM % 500 + 50)) $((RANDOM % 150 + 40))
    done
    frame "$MAIN_WIN"
    TOP=$((F_Y * 15)) LEFT=$((F_X * 15))
    [ "$TOP,$LEFT" != 1500,3000 ] || fail "the window did not move"
    # Nothing outside shows a tick: wait past one.
    sleep "$1"
}

# The click on the close box that close_vostel gives, without waiting for the exit.
click_close() {
    local ext top
    frame "$MAIN_WIN"
    ext=$(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    top=$(cut -d, -f3 <<<"$ext")
    xdotool mousemove $((F_X + F_W - 11)) $((F_Y + top / 2)) click 1
}

# A clean close first: the whole new file, and how long the close takes.
cp "$OLD" "$INI"
start_vostel
move_around 2
started=$(now_ms)
click_close
poll "$E2E_TIMEOUT" exited "$VOSTEL_PID" || fail "the program did not exit"
CLOSE_MS=$(($(now_ms) - started))
wait_exit
forget "$VOSTEL_PID"
[ "$(ini_state "$TOP" "$LEFT")" = new ] || fail "a clean close did not write the new position"
sweep
[ "$LEFT_BEHIND" -eq 0 ] || fail "a clean close left a temporary file"
echo "a clean close of a $(($(stat -c %s "$OLD") / 1000000)) MB settings file took $CLOSE_MS ms"

# Killed at a random moment of the shut-down.
declare -A seen=([old]=0 [top]=0 [new]=0)
for round in 1 2 3 4 5 6; do
    cp "$OLD" "$INI"
    start_vostel
    # A late tick only makes the round one of the old file.
    move_around 1.1
    delay=$(random_delay "$CLOSE_MS")
    click_close
    sleep "$delay"
    kill_vostel
    state=$(ini_state "$TOP" "$LEFT") || fail "round $round: killed ${delay} s into the close"
    echo "round $round: killed ${delay} s into the close: $state"
    seen[$state]=$((seen[$state] + 1))
    sweep
done

# Killed in the middle of a session, while the window moves: the file stays as it was.
for round in 1 2; do
    cp "$OLD" "$INI"
    start_vostel
    deadline=$(($(now_ms) + 1200 + RANDOM % 800))
    while [ "$(now_ms)" -lt "$deadline" ]; do
        xdotool windowmove --sync "$MAIN_WIN" $((RANDOM % 500 + 50)) $((RANDOM % 150 + 40))
    done
    kill_vostel
    cmp -s "$INI" "$OLD" || fail "a kill in the middle of a session changed Vostel.ini"
    sweep
done
echo "after the kills in the close: old ${seen[old]}, top only ${seen[top]}, new ${seen[new]};" \
    "temporary files left behind: $LEFT_BEHIND"
