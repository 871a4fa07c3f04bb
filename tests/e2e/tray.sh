#!/usr/bin/env bash
# The tray icon docks; a left click on it hides the calculator (off the taskbar too) and
# shows it again where it stood; a minimize also sends it to the tray.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# Two clicks in a row land apart, so that they never make a double click.
tray_click() { xdotool mousemove --window "$TRAY_WIN" "$1" "$1" click 1; }

start_x wm,tray
start_vostel
poll "$E2E_TIMEOUT" find_tray_icon || fail "no tray icon of the program"
shot tray-icon
frame "$MAIN_WIN"
place="$F_X,$F_Y"

tray_click 5
poll "$E2E_TIMEOUT" in_tray || fail "a left click on the tray icon did not hide the calculator"
tray_click 17
poll "$E2E_TIMEOUT" shown || fail "a second left click did not show the calculator"
frame "$MAIN_WIN"
[ "$F_X,$F_Y" = "$place" ] || fail "shown again at $F_X,$F_Y, not at $place"

xdotool windowminimize "$MAIN_WIN"
poll "$E2E_TIMEOUT" in_tray || fail "a minimize did not send the calculator to the tray"
tray_click 5
poll "$E2E_TIMEOUT" shown || fail "a left click did not bring the minimized calculator back"

close_vostel
[ "$(ini_value Position left)" = $((F_X * 15)) ] || fail "left not saved"
