#!/usr/bin/env bash
# The click setting survives a run, and Ctrl+S changes what is saved; what the user
# wrote by hand in the file stays.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

start_x wm
write_ini '; written by hand' '[Calculatrice]' 'Son=Non' '' '[Autre]' 'cle=valeur'

start_vostel
close_vostel
[ "$(ini_value Calculatrice Son)" = Non ] || fail "Son=Non was not written back"
[ "$(ini_value Autre cle)" = valeur ] || fail "a hand-written section was lost"
grep -q '^; written by hand' "$INI" || fail "a comment line was lost"
{ [ -n "$(ini_value Position top)" ] && [ -n "$(ini_value Position left)" ]; } ||
    fail "the position was not written"

start_vostel
xdotool windowactivate --sync "$MAIN_WIN" key ctrl+s
close_vostel
[ "$(ini_value Calculatrice Son)" = Oui ] || fail "Ctrl+S did not turn the click on"
