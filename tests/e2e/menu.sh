#!/usr/bin/env bash
# The menu opens from a right press on the window's uncovered background and from the
# tray icon (right or middle button), never from the face; "Calculatrice..." hides and
# shows the calculator, Escape changes nothing and "Quitter" ends the program with the
# settings written. The first Down selects the first item; separators are passed over.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm,tray
start_vostel
poll "$E2E_TIMEOUT" find_tray_icon || fail "no tray icon of the program"
geom "$MAIN_WIN"
client_w=$G_W

# The face covers the client area but a strip at its right edge.
[ "$client_w" -gt 290 ] || fail "no background uncovered by the face (client width $client_w)"
xdotool mousemove --window "$MAIN_WIN" 150 95 click 3
xdotool mousemove --window "$MAIN_WIN" 60 270 click 3
! poll 0.5 find_popup || fail "a right press on the face opened a menu"

open_menu "$MAIN_WIN" $((client_w - 2)) 300 3
eval "$(xdotool getmouselocation --shell)"
geom "$POPUP_WIN"
expect_near "menu left" "$G_X" "$X" 3
expect_near "menu top" "$G_Y" "$Y" 3
shot menu-background
choose Escape
shown || fail "Escape on the menu changed the calculator's state"

open_menu "$MAIN_WIN" $((client_w - 2)) 300 3
choose Down Return
poll "$E2E_TIMEOUT" in_tray || fail '"Calculatrice..." did not send the calculator to the tray'
open_menu "$TRAY_WIN" 11 11 2
choose Down Return
poll "$E2E_TIMEOUT" shown || fail '"Calculatrice..." did not bring the calculator back'

frame "$MAIN_WIN"
open_menu "$TRAY_WIN" 11 11 3
shot menu-tray
choose Down Down Return
wait_exit
[ "$(ini_value Calculatrice Son)" = Oui ] || fail '"Quitter" did not write Son'
[ "$(ini_value Position top)" = $((F_Y * 15)) ] || fail '"Quitter" did not write top'
[ "$(ini_value Position left)" = $((F_X * 15)) ] || fail '"Quitter" did not write left'
