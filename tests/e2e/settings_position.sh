#!/usr/bin/env bash
# A stored position places the window's frame; a move is recorded and restored at the
# next start.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm
write_ini '[Position]' 'top=1500' 'left=3000'
start_vostel
frame "$MAIN_WIN"
[ "$F_X,$F_Y" = 200,100 ] || fail "frame at $F_X,$F_Y, expected 200,100 (3000,1500 twips)"

xdotool windowmove --sync "$MAIN_WIN" 420 130
frame "$MAIN_WIN"
[ "$F_X,$F_Y" != 200,100 ] || fail "the window did not move"
moved="$F_X,$F_Y"
# The position is recorded once a second and nothing outside shows it: wait for a tick.
sleep 2
close_vostel
[ "$(ini_value Position top)" = $((F_Y * 15)) ] || fail "top is not the moved window's"
[ "$(ini_value Position left)" = $((F_X * 15)) ] || fail "left is not the moved window's"

start_vostel
frame "$MAIN_WIN"
[ "$F_X,$F_Y" = "$moved" ] || fail "restarted at $F_X,$F_Y, expected $moved"
close_vostel
