#!/usr/bin/env bash
# A tape log that cannot be written (a read-only folder, a folder in its place, a full
# disk) costs the tape and nothing else: the keys work, the display reads right, the
# program closes cleanly and leaves the folder as it was. With no tape to read, the
# display is compared as a picture with the one a run with a working tape showed.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

# The "E" indicator in front of the display's left end (795, 1260, 165 x 285 twips), in
# the display band.
E_BOX=11x19+0+4

# The stored values are those the run writes back at shut-down (the window is not moved),
# so a run that writes no tape changes nothing in the folder.
SETTINGS=('[Calculatrice]' 'Son=Non' '[Position]' 'top=1500' 'left=3000')
CANNOT_OPEN="vostel: cannot open $APP/Vostel.log for appending"

# The folder, everything in it but the program's output, names, kinds, modes, sizes,
# link targets, times and contents: a write of any kind shows here.
folder_state() {
    (
        cd "$APP"
        find . ! -name vostel.out -printf '%p %y %m %U %s %l %T@\n' | sort
        find . -type f ! -name vostel.out -exec sha256sum {} + | sort
    )
}

start_x wm

# References, with a working tape that tells when each key has been handled.
write_ini "${SETTINGS[@]}"
start_vostel
xdotool windowactivate --sync "$MAIN_WIN"
type_text C
expect_tape 0
settled zero
type_text 2+3=
expect_tape 0 2 + 3 "=" 5
settled five
type_text C5=
expect_tape 0 2 + 3 "=" 5 0 5 "="
settled five_again
same "$SHOTS/five.png" "$SHOTS/five_again.png" || fail "5 after 2+3= and after C5 differ"
differ "$SHOTS/five.png" "$SHOTS/zero.png" || fail "the pictures of 0 and 5 are alike"
type_text C1/0=
expect_tape 0 2 + 3 "=" 5 0 5 "=" 0 1 / 0 "=" 0
settled error
convert "$SHOTS/zero.png" -crop "$E_BOX" +repage "$SHOTS/zero_e.png"
convert "$SHOTS/error.png" -crop "$E_BOX" +repage "$SHOTS/error_e.png"
differ "$SHOTS/zero_e.png" "$SHOTS/error_e.png" || fail "1/0= does not show the E"
close_vostel
rm -f "$TAPE"

# fault_run CASE: the same keys with the tape broken as CASE sets it up; the pictures
# must be those of the run with a working tape.
fault_run() {
    local case=$1 message
    write_ini "${SETTINGS[@]}"
    touch "$APP/vostel.out"
    case $case in
    read-only-folder)
        run_unprivileged
        chmod 555 "$APP"
        ;;
    log-is-a-folder)
        mkdir "$TAPE"
        printf '7\r\n=\r\n' >"$TAPE/kept"
        ;;
    disk-full)
        ln -s /dev/full "$TAPE"
        ;;
    esac
    folder_state >"$E2E_DIR/before"

    start_vostel
    xdotool windowactivate --sync "$MAIN_WIN"
    expect_display zero "0 at the start ($case)" "$case-start"
    type_text 2+3=
    expect_display five "5 after 2+3= ($case)" "$case-sum"
    type_text C
    expect_display zero "0 after C ($case)" "$case-clear"
    type_text 5
    expect_display five "5 after C5 ($case)" "$case-five"
    same "$SHOTS/$case-sum.png" "$SHOTS/$case-five.png" || fail "2+3= and C5 differ ($case)"
    type_text C1/0=
    expect_display error "0 with the E after 1/0= ($case)" "$case-error"
    type_text C
    expect_display zero "0 without the E after C ($case)" "$case-end"
    close_vostel

    folder_state >"$E2E_DIR/after"
    diff "$E2E_DIR/before" "$E2E_DIR/after" >&2 || fail "the folder changed ($case)"
    message=$(grep -cF "$CANNOT_OPEN" "$APP/vostel.out" || true)
    if [ "$case" = disk-full ]; then
        # The open succeeds; only the writes fail.
        [ "$message" -eq 0 ] || fail "the program said it could not open the tape ($case)"
    else
        [ "$message" -eq 1 ] || fail "the program said $message times it could not open the tape ($case)"
    fi
    [ "$case" = read-only-folder ] && chmod 755 "$APP"
    rm -rf "$TAPE"
}

fault_run log-is-a-folder
fault_run disk-full
# Last: the program's folder then belongs to another user.
fault_run read-only-folder
if [ -n "${E2E_SHOTS:-}" ]; then
    mkdir -p "$E2E_SHOTS/tape_faults"
    cp "$SHOTS"/*.png "$E2E_SHOTS/tape_faults/"
fi
