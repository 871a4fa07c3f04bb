#!/usr/bin/env bash
# Bad settings files: missing, empty, binary, 50 MB, a 1 MB line, a byte-order mark,
# duplicate sections and keys, positions beyond 16 bits, a read-only file, a read-only
# folder. Each time the program starts with the stored values or the defaults, keeps
# working, leaves the file alone while it runs, and its shut-down changes no byte of the
# file but the values of Son, top and left (none at all in a read-only file, nor a new file
# in a read-only folder; a writable file there is written over in place).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib.sh
source "$(dirname "$0")/lib.sh"

WORK=$E2E_DIR/work
mkdir -p "$WORK"
CASE=

# A failed case leaves a file of up to 50 MB, which the clean-up would print: it prints
# the start of it instead.
fail() {
    if [ -f "$INI" ] && [ "$(stat -c %s "$INI")" -gt 65536 ]; then
        mv "$INI" "$WORK/Vostel.ini.failed"
        { head -c 2048 "$WORK/Vostel.ini.failed"; echo; echo "[... $(stat -c %s \
            "$WORK/Vostel.ini.failed") bytes in all]"; } >"$INI"
    fi
    echo "FAIL [$CASE]: $*" >&2
    exit 1
}

start_x wm
# Every run as an unprivileged user when this runs as root, so that read-only means it.
run_unprivileged
# Pieces of the test files, made here: seeded bytes (mawk and gawk each repeat their own
# sequence), NULs and line breaks among them, never a line break at either end.
{ printf '\0\377'; LC_ALL=C awk 'BEGIN { srand(7); for (i = 0; i < 65536; i++)
    printf "%c", int(rand() * 256) }'; printf '\0\377'; } >"$WORK/junk"
# 50 MB of sections and keys around the program's own, with look-alikes that are not them.
sections() { # sections FIRST BYTES
    LC_ALL=C awk -v s="$1" -v n="$2" 'BEGIN {
        while (size < n) {
            line = sprintf("[Section%d]\r\n", ++s); size += length(line); printf "%s", line
            for (k = 0; k < 20; k++) {
                line = sprintf("cle%d=valeur %d de la section %d\r\n", k, k * s, s)
                size += length(line); printf "%s", line
            }
        }
    }'
}
{
    crlf 'top=1' ';[Position]' '[Positions]' 'top=2' 'left=3' '[Calculatrice2]' 'Son=Oui'
    crlf '[Autre]' 'Son=Oui' 'top=4' 'left=5'
    sections 0 25000000
} >"$WORK/big-head"
sections 1000000 25000000 >"$WORK/big-tail"
head -c 1048576 /dev/zero | tr '\0' x >"$WORK/mb-x"
head -c 1048576 /dev/zero | tr '\0' ' ' >"$WORK/mb-blank"

# make_NAME writes the case's Vostel.ini (or none); expect_NAME prints what the file must
# hold after shut-down, from SON, TOP and LEFT, the values the run must have saved.
make_missing() { :; }
expect_missing() { crlf '[Calculatrice]' "Son=$SON" '[Position]' "top=$TOP" "left=$LEFT"; }

make_empty() { : >"$INI"; }
expect_empty() { expect_missing; }

make_binary() { cp "$WORK/junk" "$INI"; }
expect_binary() { cat "$WORK/junk"; printf '\r\n'; expect_missing; }

# A NUL ends a value; a line of LF alone becomes CR LF when its value is written.
# binary_keys TOP_LINE LEFT_LINE SON_LINE, the first two with printf %b escapes.
binary_keys() {
    cat "$WORK/junk"
    printf '\n[Position]\n%b\n%b\n' "$1" "$2"
    cat "$WORK/junk"
    printf '\n[Calculatrice]\r\n\001\002\003\r\n%s\r\n' "$3"
    cat "$WORK/junk"
}
make_binary_keys() { binary_keys 'top=1500\0garbage' 'left=3000' 'Son=  non!' >"$INI"; }
expect_binary_keys() { binary_keys "top=$TOP\\r" "left=$LEFT\\r" "Son=$SON"; }

big_middle() { crlf '[Calculatrice]' "Son=$1" '' '[Position]' "top=$2" "left=$3" ''; }
make_big() { { cat "$WORK/big-head"; big_middle Non 1500 3000; cat "$WORK/big-tail"; } >"$INI"; }
expect_big() { cat "$WORK/big-head"; big_middle "$SON" "$TOP" "$LEFT"; cat "$WORK/big-tail"; }

# One line of 1 MB and no line break: keys before the first section are no keys.
make_one_line() { { printf 'Son=Non'; cat "$WORK/mb-x"; } >"$INI"; }
expect_one_line() { printf 'Son=Non'; cat "$WORK/mb-x"; printf '\r\n'; expect_missing; }

# Values of 1 MB: Son reads as its first 254 bytes, top without its trailing blanks.
long_values() { # long_values SON_VALUE TOP_VALUE LEFT
    printf '[Calculatrice]\r\nSon=%s\r\n[Autre]\r\ncle=' "$1"
    cat "$WORK/mb-x"
    printf '\r\n[Position]\r\ntop=%s\r\nleft=%s\r\n' "$2" "$3"
}
make_long_values() {
    long_values "nOn$(cat "$WORK/mb-x")" "1507$(cat "$WORK/mb-blank")" 3007 >"$INI"
}
expect_long_values() { long_values "$SON" "$TOP" "$LEFT"; }

# The mark is no part of the first section's name; no left: it is computed and added.
make_bom() { printf '\357\273\277[Calculatrice]\nSon=Non\n[Position]\ntop=1500\n' >"$INI"; }
expect_bom() {
    printf '\357\273\277[Calculatrice]\nSon=%s\r\n[Position]\ntop=%s\r\nleft=%s\r\n' \
        "$SON" "$TOP" "$LEFT"
}

# The first section and the first key count; the first Position has no left.
duplicates() { # duplicates SON TOP [LEFT_LINE]
    crlf '[Calculatrice]' "Son=$1" 'Son=Oui' '[Position]' "top=$2" 'top=9000' ${3:+"$3"}
    crlf '[calculatrice]' 'Son=non' '[POSITION]' 'top=4500' 'left=6000'
}
make_duplicates() { duplicates Non 1500 >"$INI"; }
expect_duplicates() { duplicates "$SON" "$TOP" "left=$LEFT"; }

# Positions no run could have saved, beyond what PosTop and PosLeft hold: the window is
# centred, not lost off the screen where the next shut-down would save it again.
far() { crlf '[Calculatrice]' 'Son=Non' '[Position]' "top=$1" "left=$2"; } # far TOP LEFT
make_far_position() { far 1e30 1e10 >"$INI"; }
expect_far_position() { expect_missing; }
make_past_16_bits() { far 32768 -32769 >"$INI"; }
expect_past_16_bits() { expect_missing; }

# Read-only: values the window rounds to whole pixels, so every key asks to be written.
read_only() { # read_only SON TOP LEFT
    crlf '; kept as it is' '[Calculatrice]' "Son=$1" '[Position]' "top=$2" "left=$3"
}
make_read_only_file() { read_only Non 1507 3007 >"$INI"; chmod 444 "$INI"; }
make_read_only_folder() { read_only Non 1507 3007 >"$INI"; }
expect_read_only_folder() { read_only "$SON" "$TOP" "$LEFT"; }
make_read_only_folder_missing() { :; }

# name | Son as read | place (x y: stored or centred) | Ctrl+S | keys timed while the
# window moves | access: rw, file (read-only file), folder (read-only folder)
cases=(
    "missing Oui centred centred 0 1 rw"
    "empty Oui centred centred 1 0 rw"
    "binary Oui centred centred 0 0 rw"
    "binary_keys Non stored stored 0 0 rw"
    "big Non stored stored 0 1 rw"
    "one_line Oui centred centred 1 0 rw"
    "long_values Non stored stored 1 0 rw"
    "bom Non centred stored 1 0 rw"
    "duplicates Non centred stored 1 0 rw"
    "far_position Non centred centred 0 0 rw"
    "past_16_bits Non centred centred 0 0 rw"
    "read_only_file Non stored stored 1 0 file"
    "read_only_folder Non stored stored 1 0 folder"
    "read_only_folder_missing Oui centred centred 1 0 folder"
)

file_state() {
    if [ -e "$INI" ]; then stat -c '%i %s %.9Y %a' "$INI"; else echo none; fi
}

# One round: "2+3" typed, then "=", timed from the key to the tape log's last line, looked
# for every 5 ms (poll's 50 ms would hide what is measured). Appends to TAPE_LINES, TIMES.
ROUND=(2 + 3 "=" 5)
round() {
    local want t0 deadline
    want=$(($(stat -c %s "$TAPE") + $(crlf "${ROUND[@]}" | wc -c)))
    type_text '2+3'
    t0=$(date +%s%N)
    deadline=$((t0 / 1000000 + E2E_TIMEOUT * 1000))
    xdotool key equal
    until [ "$(stat -c %s "$TAPE")" -ge "$want" ] || [ "$(now_ms)" -gt "$deadline" ]; do
        sleep 0.005
    done
    TIMES+=($((($(date +%s%N) - t0) / 1000000)))
    TAPE_LINES+=("${ROUND[@]}")
    expect_tape "${TAPE_LINES[@]}"
}

for row in "${cases[@]}"; do
    read -r CASE son xplace yplace ctrl_s timed access <<<"$row"
    chmod u+w "$APP"
    rm -f "$INI" "$TAPE"
    "make_$CASE"
    # The tape log cannot be made in a read-only folder: it is there already.
    [ "$access" != folder ] || : >"$TAPE"
    [ "$access" != file ] || cp "$INI" "$WORK/before"
    hand_over
    [ "$access" != folder ] || chmod 555 "$APP"
    before=$(file_state)
    entries_before=$(ls -A "$APP")

    t0=$(now_ms)
    start_vostel
    startup=$(($(now_ms) - t0))

    frame "$MAIN_WIN"
    if [ "$xplace" = stored ]; then
        [ "$F_X" -eq 200 ] || fail "frame left at $F_X px, expected the stored 200"
    else
        expect_near "left in twips" $((F_X * 15)) 5450 15
    fi
    if [ "$yplace" = stored ]; then
        [ "$F_Y" -eq 100 ] || fail "frame top at $F_Y px, expected the stored 100"
    else
        expect_near "top in twips" $((F_Y * 15)) 760 15
    fi

    xdotool windowactivate --sync "$MAIN_WIN"
    [ "$ctrl_s" -eq 0 ] || xdotool key ctrl+s
    TAPE_LINES=() TIMES=()
    if [ "$timed" -eq 0 ]; then
        round
    else
        for i in 0 1 2 3 4 5; do
            # Each move changes the position that the next tick of the timer records.
            xdotool windowmove --sync "$MAIN_WIN" $((300 + 40 * i)) $((60 + 20 * i))
            round
            sleep 0.3
        done
    fi
    [ "$(file_state)" = "$before" ] || fail "the settings file changed while the program ran"

    frame "$MAIN_WIN"
    [ "$timed" -eq 0 ] || sleep 1.1 # a tick records the last place
    t0=$(now_ms)
    close_vostel
    shutdown=$(($(now_ms) - t0))

    SON=$son
    [ "$ctrl_s" -eq 0 ] || { [ "$son" = Oui ] && SON=Non || SON=Oui; }
    TOP=$((F_Y * 15)) LEFT=$((F_X * 15))
    if [ "$access" = file ]; then
        cmp "$INI" "$WORK/before" >"$WORK/cmp" 2>&1 ||
            fail "the unwritable Vostel.ini changed: $(head -3 "$WORK/cmp")"
        [ "$(file_state)" = "$before" ] || fail "the unwritable Vostel.ini was replaced"
    elif [ "$access" = folder ] && [ "$before" = none ]; then
        [ ! -e "$INI" ] || fail "Vostel.ini was made in a read-only folder"
    else
        cmp "$INI" <("expect_$CASE") >"$WORK/cmp" 2>&1 ||
            fail "Vostel.ini is not as expected: $(head -3 "$WORK/cmp")"
        # In a read-only folder the same file is written over: no new file took its place.
        [ "$access" != folder ] || [ "$(stat -c %i "$INI")" = "${before%% *}" ] ||
            fail "Vostel.ini in the read-only folder is another file"
    fi
    rm -f "$WORK/before"
    # No temporary file is left beside it.
    entries=$(ls -A "$APP")
    expected_entries=$( (echo "$entries_before"; echo Vostel.log; echo vostel.out
        [ "$access" != rw ] || echo Vostel.ini) | sort -u)
    [ "$entries" = "$expected_entries" ] ||
        fail "the program's folder holds $(echo "$entries" | paste -sd' ')"
    echo "$CASE: start-up ${startup} ms, '=' to its tape line ${TIMES[*]} ms," \
        "shut-down ${shutdown} ms"
done
