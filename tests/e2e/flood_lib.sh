# Shared steps of the flood runs (flood*.sh): thousands of characters typed at once, and
# what the tape log must hold afterwards. Sourced after lib.sh.
# shellcheck shell=bash

# The calculator as the floods drive it: the keys "1", "+", "-" and "=" on integers, which
# fail the calculation ("0") beyond the fixed-point range. One kind of digit only, so that
# a run of digits says how many keys made it, whatever order they ran in.
# shellcheck disable=SC2016  # awk code
FLOOD_MODEL='
function fresh() { disp = "0"; ns = 0; op = ""; att = "0"; mem = "0"; sf = 0; cnt = 0 }
function in_range(t,   u) {
    u = t
    sub(/^-/, "", u)
    if (u !~ /^[0-9]+$/) return 0
    sub(/^0+/, "", u)
    return length(u) < 15 || (length(u) == 15 && u <= "922337203685477")
}
function digit() {
    if (disp == "0" || ns) disp = ""
    disp = disp "1"; ns = 0; sf = 1; cnt++
}
# The pending operation: the result, or "0" when it fails.
function calcul(   a, m, r) {
    if (sf) mem = disp
    sf = 0
    if (!in_range(att) || !in_range(mem)) return disp = "0"
    a = att + 0; m = mem + 0
    r = op == "+" ? a + m : a - m
    if (r > 922337203685477 || r < -922337203685477) return disp = "0"
    return disp = sprintf("%.0f", r)
}
# An operator or equals key after its two lines; the result line when one is written.
function after_lines(s,   result) {
    result = op != "" ? calcul() : ""
    if (s == "=") { att = "0"; op = "" } else { att = disp; op = s }
    ns = 1
    return result
}
# The state from which the checked keys start: a display read from a file (as digits and
# sign keys leave it, which commute on a long number), then keys that ran one by one.
function start_state(file, keys,   line, i, c) {
    fresh()
    if (file != "" && (getline line <file) > 0) disp = line
    for (i = 1; i <= length(keys); i++) {
        c = substr(keys, i, 1)
        if (c == "1") digit(); else after_lines(c)
    }
    cnt = 0
}
'

# make_flood FILE COUNT KEYS: COUNT characters, runs of one to five digits each followed
# by one of KEYS, drawn evenly (no newline, which would type Enter).
make_flood() {
    awk -v n="$2" -v keys="$3" 'BEGIN {
        srand(7)
        while (length(s) < n) {
            run = 1 + int(rand() * 5)
            for (i = 0; i < run; i++) s = s "1"
            s = s substr(keys, 1 + int(rand() * length(keys)), 1)
        }
        printf "%s", substr(s, 1, n)
    }' >"$1"
}

# sequential_tape INPUT [PRELUDE [DISPLAY_FILE]]: the tape lines the keys of INPUT write
# when each runs after the one before, from the state that start_state gives.
sequential_tape() {
    awk -v prelude="${2:-}" -v start="${3:-}" "$FLOOD_MODEL"'
        BEGIN { start_state(start, prelude) }
        {
            for (i = 1; i <= length($0); i++) {
                c = substr($0, i, 1)
                if (c == "1") { digit(); continue }
                printf "%s\r\n%s\r\n", disp, c
                r = after_lines(c)
                if (r != "") printf "%s\r\n", r
            }
        }' "$1"
}

# check_nested_tape TAPE INPUT [PRELUDE [DISPLAY_FILE]]: whether TAPE is what the keys of
# INPUT write when keys may run inside one another's click. A key's lines come together,
# so the tape is a run of groups (text, symbol, result when an operation was pending), one
# group per operator or equals key, the symbols in the numbers typed. Each group's text is
# the display as the group before left it (no digit ran in between) or new digits. Every
# reading that fits is followed (a display of 1s written again could be either), each
# result is recomputed, and one reading must account for every digit typed. Prints what
# went wrong; fails then.
check_nested_tape() {
    awk -v input="$2" -v prelude="${3:-}" -v start="${4:-}" "$FLOOD_MODEL"'
        function save() {
            return disp SUBSEP ns SUBSEP op SUBSEP att SUBSEP mem SUBSEP sf SUBSEP cnt
        }
        function load(h,   f) {
            split(h, f, SUBSEP)
            disp = f[1]; ns = f[2] + 0; op = f[3]; att = f[4]; mem = f[5]; sf = f[6] + 0
            cnt = f[7] + 0
        }
        # The group as a key from this state writes it: keeps the state when it fits.
        function follow(   r) {
            if (disp != text) return
            r = after_lines(sym)
            if (pending && r != result) return
            next_h[save()] = 1
        }
        function shown(t) {
            return length(t) > 40 ? substr(t, 1, 20) "... (" length(t) " characters)" : t
        }
        function bad(why) {
            printf "group %d (tape line %d): %s\n", groups, at, why
            failed = 1
            exit 1
        }
        BEGIN {
            RS = "\r\n"
            while ((getline line <input) > 0) typed = typed line
            for (i = 1; i <= length(typed); i++) want[substr(typed, i, 1)]++
            start_state(start, prelude); h_now[save()] = 1
        }
        { tape[++lines] = $0 }
        END {
            if (failed) exit 1
            at = 1
            while (at <= lines) {
                groups++
                text = tape[at]; sym = tape[at + 1]; pending = op != ""
                if (sym != "+" && sym != "-" && sym != "=") bad("\"" sym "\" is no key symbol")
                if (at + 1 + pending > lines) bad("the tape ends inside the lines of a key")
                result = pending ? tape[at + 2] : ""
                seen[sym]++
                split("", next_h)
                for (h in h_now) {
                    load(h)
                    follow()
                    load(h)
                    base = ns || disp == "0" ? "" : disp
                    grown = substr(text, length(base) + 1)
                    if (substr(text, 1, length(base)) == base && grown ~ /^1+$/) {
                        cnt += length(grown); disp = text; ns = 0; sf = 1
                        follow()
                    }
                }
                split("", h_now)
                n = 0
                for (h in next_h) { h_now[h] = 1; n++ }
                if (n == 0)
                    bad("no order of the typed keys writes \"" shown(text) "\" \"" sym "\" \"" \
                        shown(result) "\" here")
                if (n > 4096) bad("too many readings")
                op = sym == "=" ? "" : sym
                at += 2 + pending
            }
            for (s in want) if (s != "1" && seen[s] != want[s]) {
                printf "%d groups \"%s\", %d keys typed\n", seen[s], s, want[s]; exit 1
            }
            for (h in h_now) { load(h); if (cnt == want["1"]) exit 0; counts = counts " " cnt }
            printf "%d digits typed; the tape accounts for%s\n", want["1"], counts
            exit 1
        }' "$1"
}

cpu_time() { awk '{ print $14 + $15 }' "/proc/$VOSTEL_PID/stat"; }

# Idle: no CPU time used over half a second. Keys that came in during a click finish only
# when the clicks they ran inside return.
idle() {
    local before
    before=$(cpu_time)
    sleep 0.5
    [ "$(cpu_time)" = "$before" ]
}

# flood FILE WHAT: types FILE as fast as xdotool can and waits for the program to be
# idle again; reports both times.
flood() {
    local t0 t1 t2
    t0=$(now_ms)
    xdotool type --delay 0 --file "$1"
    t1=$(now_ms)
    poll 60 idle || fail "the program is still busy a minute after $2"
    t2=$(now_ms)
    echo "$2: typed in $((t1 - t0)) ms, idle $((t2 - t1 - 500)) ms later"
}

# tape_lines: how many lines the tape log holds.
tape_lines() { [ -e "$TAPE" ] && wc -l <"$TAPE" || echo 0; }

# responsive: one more equals reaches the tape log within a few seconds.
responsive() {
    RESPONSIVE_BEFORE=$(tape_lines)
    type_text '='
    poll 5 tape_grown || fail "a key typed after the flood did not reach the tape log"
    # Its result line, when one is due, follows at once.
    poll "$E2E_TIMEOUT" idle || fail "the program stays busy after one key"
}
tape_grown() { [ "$(tape_lines)" -ge $((RESPONSIVE_BEFORE + 2)) ]; }
