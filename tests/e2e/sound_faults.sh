#!/usr/bin/env bash
# A click sound that is missing, empty or no sound at all: with the click on, every key
# still works (tape and display as with a good file), nothing crashes, the program closes
# cleanly. Through a private sound server when one starts, so that the sound library
# really opens each file; and once with no server.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

NO_SERVER=$PULSE_SERVER
SERVER=
if start_sound_server; then
    SERVER=$SOUND_SERVER
fi
[ -n "$SERVER" ] || echo "no sound server: the cases run without one"

connected() {
    PULSE_SERVER=$SERVER pactl list clients 2>/dev/null | grep -q 'application.name = "Vostel"'
}

start_x wm

# The reference pictures: a good file and the click off.
write_ini '[Calculatrice]' 'Son=Non'
start_vostel
xdotool windowactivate --sync "$MAIN_WIN"
type_text 2+3=
expect_tape 2 + 3 "=" 5
settled five
type_text C
expect_tape 2 + 3 "=" 5 0
settled zero
same "$SHOTS/five.png" "$SHOTS/zero.png" && fail "the pictures of 5 and 0 are alike"
close_vostel

# Little-endian fields, as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)); }
le32() { printf '%s%s' "$(le16 $(($1 & 65535)))" "$(le16 $(($1 >> 16 & 65535)))"; }

# random_bytes N: bytes that look random but are the same in every run.
random_bytes() {
    local x=12345 i byte escapes=
    for ((i = 0; i < $1; i++)); do
        x=$(((x * 1103515245 + 12345) & 0x7fffffff))
        printf -v byte '\\%03o' $((x >> 16 & 255))
        escapes+=$byte
    done
    # shellcheck disable=SC2059  # the escapes are the point
    printf "$escapes"
}

# wav_header CHANNELS RATE DATA-BYTES: the header of a 16-bit PCM file.
wav_header() {
    local channels=$1 rate=$2 bytes=$3
    # shellcheck disable=SC2059  # the escapes are the point
    printf "RIFF$(le32 $((bytes + 36)))WAVEfmt $(le32 16)$(le16 1)$(le16 "$channels")$(le32 "$rate")$(le32 $((rate * channels * 2)))$(le16 $((channels * 2)))$(le16 16)data$(le32 "$bytes")"
}

# bad_sound CASE: puts that kind of clic.wav in the program's folder.
bad_sound() {
    rm -rf "$APP/clic.wav"
    case $1 in
    missing) ;;
    empty) : >"$APP/clic.wav" ;;
    text) printf 'Ceci n%sest pas un son.\n' "'" >"$APP/clic.wav" ;;
    random) random_bytes 4096 >"$APP/clic.wav" ;;
    truncated-header) head -c 30 "$E2E_CLIC" >"$APP/clic.wav" ;;
    header-only) head -c 44 "$E2E_CLIC" >"$APP/clic.wav" ;;
    no-channels) { wav_header 0 0 64; head -c 64 /dev/zero; } >"$APP/clic.wav" ;;
    many-channels) { wav_header 65535 4000000000 64; head -c 64 /dev/zero; } >"$APP/clic.wav" ;;
    folder) mkdir "$APP/clic.wav" ;;
    # Opening a pipe waits for a writer that never comes.
    pipe) mkfifo "$APP/clic.wav" ;;
    *) fail "no such case $1" ;;
    esac
}

# sound_run CASE SERVER: the click on, the keys typed at a pace that lets each click end
# before the next key comes, so that no key runs inside another's click.
TAPE_SO_FAR=()
sound_run() {
    local case=$1
    export PULSE_SERVER=$2
    bad_sound "$case"
    write_ini '[Calculatrice]' 'Son=Oui'
    start_vostel
    if [ "$PULSE_SERVER" = "$SERVER" ]; then
        poll "$E2E_TIMEOUT" connected || fail "the program did not reach the sound server ($case)"
    fi
    xdotool windowactivate --sync "$MAIN_WIN"
    xdotool type --delay 150 2+3=
    TAPE_SO_FAR+=(2 + 3 "=" 5)
    expect_tape "${TAPE_SO_FAR[@]}"
    expect_display five "5 after 2+3= ($case)"
    xdotool type --delay 150 C
    TAPE_SO_FAR+=(0)
    expect_tape "${TAPE_SO_FAR[@]}"
    expect_display zero "0 after C ($case)"
    close_vostel
    [ "$(ini_value Calculatrice Son)" = Oui ] || fail "the click was not on ($case)"
    echo "$case: keys, display and close right (sound server: ${2##*/})"
}

rm -f "$TAPE"
sound_run text "$NO_SERVER"
if [ -n "$SERVER" ]; then
    for case in pipe folder missing empty text random truncated-header header-only no-channels \
        many-channels; do
        sound_run "$case" "$SERVER"
    done
fi
