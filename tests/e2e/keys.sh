#!/usr/bin/env bash
# Clicks on every visible key area and typed characters reach the calculator, as the
# tape log shows; the empty place in the top row is no key; the tape keeps what an
# earlier run wrote.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm
# With the click on, a key that comes while another one plays its click runs first (the
# click lets waiting events run), so a busy machine could reorder this quick input. The
# click is off here; sound.sh presses keys with the click on.
write_ini '[Calculatrice]' 'Son=Non'
printf '7\r\n=\r\n' >"$TAPE"
start_vostel
shot calculator-start

# 1 2 3, the empty place (a sign key there would make "-123"), CE, then every operator,
# the separator, percent with a division pending, equals and clear.
click_keys 1 2 3 blank ce add 4 5 6 sub 7 8 9 mul 0 dot 5 div 2 pct eq c
clicked=(7 "=" 12 + 456 - 468 789 x -321 0.5 / -160.5 2 % -3.21 "=" 50 0)
expect_tape "${clicked[@]}"

# Characters: both separators, the three multiply signs, the sign keys < and >,
# Backspace, Enter and both clear letters.
xdotool windowactivate --sync "$MAIN_WIN"
type_text '4*5=1,5x4X2/3-10+8<%=>'
xdotool key --delay 50 BackSpace Return
typed=(4 x 5 "=" 20 1.5 x 4 x 6 2 / 12 3 - 4 10 + -6 -8 % 0.48 "=" -5.52 5.5 "=")
expect_tape "${clicked[@]}" "${typed[@]}"
shot calculator-keys
type_text 'c7C'
expect_tape "${clicked[@]}" "${typed[@]}" 0 0

close_vostel
