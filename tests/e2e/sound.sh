#!/usr/bin/env bash
# Each key clicks through the sound server, Ctrl+S silences and restores the click, and
# Son=Non starts silent. The clicks are counted in a recording of a null sink.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

command -v parec >/dev/null || skip "no parec"
start_sound_server || skip "the sound server did not start"
export PULSE_SERVER=$SOUND_SERVER

REC=$E2E_DIR/clicks.raw
parec --device=nullsink.monitor --format=s16le --channels=1 --rate=44100 \
    --latency-msec=20 >"$REC" &
remember $!
recording() { [ -n "$(pactl list short source-outputs)" ]; }
poll 10 recording || skip "the recorder did not start"

# Runs of sound (above 1 % of full scale) apart by at least 5 ms of silence; the click
# itself never falls silent for more than a fraction of a millisecond.
clicks() {
    od -An -v -td2 -w2 "$REC" | awk '
        { n++; v = $1 < 0 ? -$1 : $1
          if (v > 330) { if (!on || n - last > 220) c++; on = 1; last = n } }
        END { print c + 0 }'
}
at_least() { [ "$(clicks)" -ge "$1" ]; }
grown() { [ "$(stat -c %s "$REC")" -ge "$1" ]; }
# hear N: waits for the Nth click, and leaves a gap before the next key, so that two
# clicks never run together in the recording.
hear() {
    poll "$E2E_TIMEOUT" at_least "$1" || fail "heard $(clicks) clicks, expected $1"
    sleep 0.05
}
# expect_clicks N: exactly N clicks, none more in the next half second of recording.
expect_clicks() {
    hear "$1"
    poll "$E2E_TIMEOUT" grown $(($(stat -c %s "$REC") + 44100)) || fail "the recording stopped"
    [ "$(clicks)" -eq "$1" ] || fail "heard $(clicks) clicks, expected $1"
}

# Equals keys only: with the click on, a key may run inside another's click (its event
# pass), but the tape of equals on "0" and the number of clicks do not depend on that.
start_x wm
start_vostel
click_keys eq
hear 1
click_keys eq
hear 2
xdotool windowactivate --sync "$MAIN_WIN" key ctrl+s
click_keys eq eq
xdotool key ctrl+s
click_keys eq
expect_tape 0 "=" 0 "=" 0 "=" 0 "=" 0 "="
expect_clicks 3
close_vostel

write_ini '[Calculatrice]' 'Son=Non'
start_vostel
click_keys eq eq
xdotool windowactivate --sync "$MAIN_WIN" key ctrl+s
click_keys eq
expect_tape 0 "=" 0 "=" 0 "=" 0 "=" 0 "=" 0 "=" 0 "=" 0 "="
expect_clicks 4
close_vostel
