#!/usr/bin/env bash
# F1 opens the modal about box, centred and raised by 500 twips, off the taskbar; OK
# closes it, and so do Tab then Enter (Escape and Enter alone do not). "A propos..." opens
# it while the calculator is in the tray, and a restore from the tray icon closes it;
# "Quitter" while it is open ends the program. No key of the box reaches the tape.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm,tray
start_vostel
poll "$E2E_TIMEOUT" find_tray_icon || fail "no tray icon of the program"

open_with_f1
# Outer 5250 x 4620 twips at left (15360 - 5250) / 2 = 5055, top (11520 - 4620) / 2 - 500
# = 2950, to a pixel.
frame "$ABOUT_WIN"
expect_near "about box width" "$F_W" 350 1
expect_near "about box height" "$F_H" 308 1
expect_near "about box left in twips" $((F_X * 15)) 5055 15
expect_near "about box top in twips" $((F_Y * 15)) 2950 15
xprop -id "$ABOUT_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
    fail "the about box is on the taskbar"
shot about-box
# OK: left 2200, top 3500, 1100 x 400 twips in the client area.
xdotool mousemove --window "$ABOUT_WIN" $(((2200 + 550) / 15)) $(((3500 + 200) / 15)) click 1
poll "$E2E_TIMEOUT" no_about || fail "a click on OK did not close the about box"

open_with_f1
# Were the box to close on Escape or Enter, the Enter that follows would be an equals.
xdotool key --delay 50 Escape Return Tab Return
poll "$E2E_TIMEOUT" no_about || fail "Tab then Enter did not close the about box"
shown || fail "the calculator is not shown after the about box closed"

xdotool mousemove --window "$TRAY_WIN" 5 5 click 1
poll "$E2E_TIMEOUT" in_tray || fail "a left click on the tray icon did not hide the calculator"
open_menu "$TRAY_WIN" 17 17 3
xdotool key --delay 50 Down Down Down Return
poll "$E2E_TIMEOUT" find_about || fail '"A propos..." did not open the about box'
hidden "$MAIN_WIN" || fail '"A propos..." showed the calculator that was in the tray'
xdotool mousemove --window "$TRAY_WIN" 5 5 click 1
poll "$E2E_TIMEOUT" no_about || fail "a restore from the tray icon did not close the about box"
poll "$E2E_TIMEOUT" shown || fail "a restore from the tray icon did not show the calculator"

# "Quitter" from the tray menu while F1's box waits ends the program cleanly.
open_with_f1
open_menu "$TRAY_WIN" 17 17 3
xdotool key --delay 50 Down Down Return
wait_exit
[ "$(ini_value Calculatrice Son)" = Oui ] || fail '"Quitter" under the about box wrote no settings'
[ ! -s "$TAPE" ] || fail "a key given to the about box reached the calculator's tape"
