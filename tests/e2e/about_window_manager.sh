#!/usr/bin/env bash
# The about box under openbox, which gives every window minimize and maximize buttons:
# minimized, the box comes back at once and the calculator stays blocked until OK; the
# window manager's close of the blocked calculator is refused, and "Quitter" from the tray
# menu still ends the program with the settings written.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

STATES=$E2E_DIR/about-states.log

box_normal() {
    viewable "$ABOUT_WIN" &&
        xprop -id "$ABOUT_WIN" WM_STATE | grep -q 'window state: Normal' &&
        ! xprop -id "$ABOUT_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN
}

iconified_once() {
    grep -q 'window state: Iconic' "$STATES"
}

states_seen() {
    grep -c "window state: $1" "$STATES" || true
}

start_x wm,tray
start_vostel
poll "$E2E_TIMEOUT" find_tray_icon || fail "no tray icon of the program"
frame "$MAIN_WIN"

open_with_f1
poll "$E2E_TIMEOUT" box_normal || fail "the about box did not open in the normal state"
# Every change of the box's WM_STATE, so that a minimize undone at once is seen too.
xprop -spy -id "$ABOUT_WIN" WM_STATE >"$STATES" 2>&1 &
spy=$!
remember "$spy"
poll "$E2E_TIMEOUT" grep -q 'window state: Normal' "$STATES" || fail "xprop -spy reported nothing"
xdotool windowminimize "$ABOUT_WIN"
poll "$E2E_TIMEOUT" iconified_once || fail "openbox did not minimize the about box"
poll "$E2E_TIMEOUT" box_normal || fail "the minimized about box did not come back"
sleep 1
box_normal || fail "the about box went back to its minimized state"
[ "$(states_seen Iconic)" -eq 1 ] || fail "the about box was minimized $(states_seen Iconic) times"
kill "$spy"
wait "$spy" 2>/dev/null || true
forget "$spy"
shot about-after-minimize

# The calculator is blocked: its keys do nothing while the box is open.
click_keys 7 add 8 eq
sleep 0.3
[ ! -s "$TAPE" ] || fail "the calculator took keys while the about box was open"
box_normal || fail "a click on the blocked calculator hid the about box"

# Its frame's close box, the last button of the title bar: refused while the box is open.
ext=$(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
bar=$(cut -d, -f3 <<<"$ext")
[ "${bar:-0}" -gt 0 ] || fail "the calculator has no title bar to close it with"
xdotool mousemove $((F_X + F_W - 11)) $((F_Y + bar / 2)) click 1
! poll 1 exited "$VOSTEL_PID" || fail "a close of the blocked calculator ended the program"
viewable "$MAIN_WIN" || fail "a close of the blocked calculator hid it"
box_normal || fail "a close of the blocked calculator took the about box away"
[ ! -e "$INI" ] || fail "a refused close wrote the settings"

# OK: left 2200, top 3500, 1100 x 400 twips in the client area.
xdotool mousemove --window "$ABOUT_WIN" $(((2200 + 550) / 15)) $(((3500 + 200) / 15)) click 1
poll "$E2E_TIMEOUT" no_about || fail "a click on OK did not close the about box"
click_keys 2 add 3 eq
expect_tape 2 + 3 = 5

# "Quitter" under the box still ends the program, once.
open_with_f1
open_menu "$TRAY_WIN" 17 17 3
xdotool key --delay 50 Down Down Return
wait_exit
[ "$(ini_value Calculatrice Son)" = Oui ] || fail '"Quitter" wrote no Son'
[ "$(ini_value Position top)" = $((F_Y * 15)) ] || fail '"Quitter" did not write top'
[ "$(ini_value Position left)" = $((F_X * 15)) ] || fail '"Quitter" did not write left'
expect_tape 2 + 3 = 5
