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

cpu_time() { awk '{ print $14 + $15 }' "/proc/$VOSTEL_PID/stat"; }
# Idle: no CPU time used over half a second. Keys that came in during a click finish
# only when the clicks they ran inside return, so "+" must wait for all of them.
idle() {
    local before
    before=$(cpu_time)
    sleep 0.5
    [ "$(cpu_time)" = "$before" ]
}

digits=4000
printf '1%.0s' $(seq "$digits") >"$E2E_DIR/digits.txt"
xdotool type --delay 0 --file "$E2E_DIR/digits.txt"
poll 60 idle || fail "the program is still busy a minute after the burst"
type_text '+'
expect_tape 2 "=" "$(printf '1%.0s' $(seq "$digits"))" +
close_vostel
