#!/usr/bin/env bash
# Floods on a display of 100,000 digits, with the click on: the digits typed in one burst
# all arrive; keys on the long number stay cheap, however many come at once; the first
# operator writes the whole number to the tape log; nothing is lost or stalls.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=flood_lib.sh
source "$(dirname "$0")/flood_lib.sh"

start_x wm
write_ini '[Calculatrice]' 'Son=Oui'
start_vostel
xdotool windowfocus --sync "$MAIN_WIN"
type_text c
expect_tape 0

printf '1%.0s' $(seq 100000) >"$E2E_DIR/digits.txt"
flood "$E2E_DIR/digits.txt" "100000 digits"

# Digits and sign keys: on a long number one works at its end, the other at its start,
# so they give the same display in any order.
awk 'BEGIN { srand(11); for (i = 0; i < 20000; i++) printf "%s", rand() < 0.3 ? "<" : "1" }' \
    >"$E2E_DIR/signs.txt"
flood "$E2E_DIR/signs.txt" "20000 digits and signs"
awk '{ n = gsub(/</, ""); printf "%s", n % 2 ? "-" : "" }
    END { for (i = 0; i < 100000 + length($0); i++) printf "1" }' \
    "$E2E_DIR/signs.txt" >"$E2E_DIR/display.txt"

# The same keys as flood.sh, from there: "1", "+", "-" and a last equals.
make_flood "$E2E_DIR/flood.txt" 20000 '++-'
flood "$E2E_DIR/flood.txt" "20000 characters"
responsive
{ cat "$E2E_DIR/flood.txt"; printf '='; } >"$E2E_DIR/typed.txt"
tail -n +2 "$TAPE" >"$E2E_DIR/flood.log"
check_nested_tape "$E2E_DIR/flood.log" "$E2E_DIR/typed.txt" "" "$E2E_DIR/display.txt" ||
    fail "the tape log is not what the typed keys write, in any order"
close_vostel
