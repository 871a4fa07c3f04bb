#!/usr/bin/env bash
# No settings file: the window stands centred and raised by 500 twips, the tape log is
# opened, and closing the window writes the click and the position it stood at.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm
start_vostel
[ -e "$TAPE" ] || fail "no tape log after start-up"
[ ! -e "$INI" ] || fail "Vostel.ini written before shut-down"

# Outer size 4460 x 9000 twips; on 1024 x 768 pixels (15360 x 11520 twips) the place is
# left (15360 - 4460) / 2 = 5450, top (11520 - 9000) / 2 - 500 = 760, to a pixel.
frame "$MAIN_WIN"
expect_near "outer width" "$F_W" 297 1
expect_near "outer height" "$F_H" 600 1
expect_near "left in twips" $((F_X * 15)) 5450 15
expect_near "top in twips" $((F_Y * 15)) 760 15

close_vostel
[ "$(ini_value Calculatrice Son)" = Oui ] || fail "Son is not Oui"
[ "$(ini_value Position top)" = $((F_Y * 15)) ] || fail "top is not where the window stood"
[ "$(ini_value Position left)" = $((F_X * 15)) ] || fail "left is not where the window stood"
[ "$(grep -n '^\[' "$INI" | tr -d '\r' | cut -d: -f2 | paste -sd' ')" = "[Calculatrice] [Position]" ] ||
    fail "sections are not Calculatrice then Position"
! grep -qv $'\r$' "$INI" || fail "a line of Vostel.ini does not end in CR LF"
[ ! -s "$TAPE" ] || fail "the tape log is not empty"
