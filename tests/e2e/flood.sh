#!/usr/bin/env bash
# A burst of thousands of typed digits with the click on: keys run inside one another's
# click, up to a bound, and none is lost; the program neither crashes nor stalls.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm
write_ini '[Calculatrice]' 'Son=Oui'
start_vostel
xdotool windowfocus --sync "$MAIN_WIN"
type_text '2='
expect_tape 2 "="

digits=4000
printf '1%.0s' $(seq "$digits") >"$E2E_DIR/digits.txt"
xdotool type --delay 0 --file "$E2E_DIR/digits.txt"
# The "+" may overtake the last digits of the burst (it runs inside their clicks); the
# "=" comes once everything is in, and the two numbers then hold every digit typed.
xdotool type '+'
sleep 1
xdotool type '='
tape_complete() { [ "$(wc -l <"$TAPE")" -ge 7 ]; }
poll "$E2E_TIMEOUT" tape_complete || fail "the burst was not handled in full"
first=$(sed -n 3p "$TAPE" | tr -d '\r')
second=$(sed -n 5p "$TAPE" | tr -d '\r')
[ "$(sed -n 4p "$TAPE" | tr -d '\r')" = + ] || fail "the fourth tape line is not +"
[ $((${#first} + ${#second})) -eq "$digits" ] ||
    fail "typed $digits digits, the tape holds ${#first} + ${#second}"
close_vostel
