#!/usr/bin/env bash
# A flood of 20,000 typed characters with the click off: no key runs inside another, so
# the tape log holds exactly what the keys write one after the other.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"
# shellcheck source-path=SCRIPTDIR source=flood_lib.sh
source "$(dirname "$0")/flood_lib.sh"

start_x wm
write_ini '[Calculatrice]' 'Son=Non'
start_vostel
xdotool windowfocus --sync "$MAIN_WIN"
type_text c
expect_tape 0

make_flood "$E2E_DIR/flood.txt" 20000 '++-='
flood "$E2E_DIR/flood.txt" "20000 characters"
responsive
{ cat "$E2E_DIR/flood.txt"; printf '='; } >"$E2E_DIR/typed.txt"
tail -n +2 "$TAPE" >"$E2E_DIR/flood.log"
sequential_tape "$E2E_DIR/typed.txt" >"$E2E_DIR/expected.log"
if ! cmp -s "$E2E_DIR/expected.log" "$E2E_DIR/flood.log"; then
    diff <(cat -A "$E2E_DIR/expected.log") <(cat -A "$E2E_DIR/flood.log") | head -20 >&2 || true
    fail "the tape log is not what the keys write in the order typed (expected < > found)"
fi
close_vostel
