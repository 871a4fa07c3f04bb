#!/usr/bin/env bash
# With no notification area a minimized calculator stays on the taskbar, so that the
# window manager can bring it back.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm
start_vostel
frame "$MAIN_WIN"
place="$F_X,$F_Y"
xdotool windowminimize "$MAIN_WIN"
poll "$E2E_TIMEOUT" hidden "$MAIN_WIN" || fail "the window was not minimized"
# Give the program time to react to the minimize, as a hide would end its management.
sleep 0.5
managed "$MAIN_WIN" || fail "minimized with no tray, the window left the taskbar"
xdotool windowactivate "$MAIN_WIN"
poll "$E2E_TIMEOUT" viewable "$MAIN_WIN" || fail "the window manager could not restore it"
frame "$MAIN_WIN"
[ "$F_X,$F_Y" = "$place" ] || fail "restored at $F_X,$F_Y, not at $place"
close_vostel
