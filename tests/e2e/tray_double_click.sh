#!/usr/bin/env bash
# A double click on the tray icon is two clicks: the calculator hides and comes back.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm,tray
start_vostel
poll "$E2E_TIMEOUT" find_tray_icon || fail "no tray icon of the program"
xdotool mousemove --window "$TRAY_WIN" 11 11 click --repeat 2 --delay 80 1
# The menu opens after the program has handled both clicks.
xdotool click 3
poll "$E2E_TIMEOUT" find_popup || fail "a right click on the tray icon opened no menu"
xdotool key Escape
poll "$E2E_TIMEOUT" no_popup || fail "Escape did not close the menu"
poll "$E2E_TIMEOUT" viewable "$MAIN_WIN" ||
    fail "after a double click on the tray icon the calculator stays hidden"
managed "$MAIN_WIN" || fail "the calculator is shown but off the taskbar"
close_vostel
