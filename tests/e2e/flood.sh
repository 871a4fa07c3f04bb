#!/usr/bin/env bash
# A flood of 20,000 typed characters with the click on: keys run inside one another's
# click, up to a bound, and none is lost. The tape holds every key's lines in an order
# that such nesting allows; the program neither crashes nor stalls.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=flood_lib.sh
source "$(dirname "$0")/flood_lib.sh"

start_x wm
write_ini '[Calculatrice]' 'Son=Oui'
start_vostel
xdotool windowfocus --sync "$MAIN_WIN"
# A large pending sum first: the flood's sums then stay clear of 0, where a repeated
# operator and a run of digits could write the same lines.
prelude=111111111+
type_text "c$prelude"
expect_tape 0 111111111 +

# Operators only, and the equals after them: with no operation pending, as after an
# equals, a group "111" "+" written twice could come from one more "+" or from three more
# digits and a "+"; with one pending, the result line tells them apart.
make_flood "$E2E_DIR/flood.txt" 20000 '++-'
flood "$E2E_DIR/flood.txt" "20000 characters"
responsive
{ cat "$E2E_DIR/flood.txt"; printf '='; } >"$E2E_DIR/typed.txt"
tail -n +4 "$TAPE" >"$E2E_DIR/flood.log"
check_nested_tape "$E2E_DIR/flood.log" "$E2E_DIR/typed.txt" "$prelude" ||
    fail "the tape log is not what the typed keys write, in any order"
# No sound server here, yet the click's event pass must run: keys came in while others
# were busy, so some ran inside them.
! sequential_tape "$E2E_DIR/typed.txt" "$prelude" | cmp -s - "$E2E_DIR/flood.log" ||
    fail "no key ran inside another's click"
close_vostel
