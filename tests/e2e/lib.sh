# Shared steps of the end-to-end runs: a private X server (with a window manager and a
# tray host when asked), a copy of the program in its own folder, xdotool input, polling.
# Sourced by each test script with: VOSTEL_BIN CLIC_WAV as $1 $2.
# shellcheck shell=bash disable=SC2034  # the scripts read the variables set here

E2E_VOSTEL=${1:?path of the built vostel}
E2E_CLIC=${2:?path of clic.wav}
# Everything waits by polling; a start under AddressSanitizer can take seconds.
E2E_TIMEOUT=${E2E_TIMEOUT:-20}

for tool in Xvfb openbox trayer xdotool xwininfo xprop awk od import convert compare; do
    command -v "$tool" >/dev/null || {
        echo "FAIL: $tool is missing (tools/setup.sh test installs it)" >&2
        exit 1
    }
done

E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/vostel-e2e.XXXXXX")
E2E_PIDS=()
APP=$E2E_DIR/app
INI=$APP/Vostel.ini
TAPE=$APP/Vostel.log
VOSTEL_PID=
MAIN_WIN=
TRAY_WIN=

export HOME=$E2E_DIR/home XDG_RUNTIME_DIR=$E2E_DIR/xdg XDG_CONFIG_HOME=$E2E_DIR/home/.config
export XDG_CACHE_HOME=$E2E_DIR/home/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$APP"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
# Under the sanitizers a leak fails the run, but for those of system libraries.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
# A copy in the run's folder, which a program run as another user can read.
cp "$(dirname "${BASH_SOURCE[0]}")/../lsan.supp" "$E2E_DIR/lsan.supp"
export LSAN_OPTIONS=suppressions=$E2E_DIR/lsan.supp
# No session bus: Qt then uses the XEmbed tray that trayer hosts.
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
# No sound server unless a test starts one (and nothing may autospawn one).
export PULSE_SERVER=unix:$E2E_DIR/no-sound-server

e2e_cleanup() {
    local rc=$? i pid f
    # Whatever fails here, the processes must end and the folder go.
    set +e
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        pid=${E2E_PIDS[i]}
        kill "$pid" 2>/dev/null || continue
        for _ in $(seq 40); do
            exited "$pid" && break
            sleep 0.05
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ "$rc" -ne 0 ] && [ "$rc" -ne 77 ]; then
        # Regular files only: a tape log may be a folder or /dev/full in a fault run.
        for f in "$APP/vostel.out" "$INI" "$TAPE" "$E2E_DIR"/*.log; do
            [ -f "$f" ] && { echo "--- $f"; head -c 4096 "$f" | cat -A | head -50; }
        done
    fi
    # A folder a test made read-only would stop the removal for a user other than root.
    chmod -R u+w "$E2E_DIR" 2>/dev/null || true
    rm -rf "$E2E_DIR"
    exit "$rc"
}
trap e2e_cleanup EXIT

cp "$E2E_VOSTEL" "$APP/vostel"
cp "$E2E_CLIC" "$APP/clic.wav"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "SKIP: $*"
    exit 77
}

is_zombie() {
    [ "$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null)" = Z ]
}

exited() {
    [ ! -e "/proc/$1" ] || is_zombie "$1"
}

# poll SECONDS CMD...: run CMD every 50 ms until it succeeds; fails after SECONDS.
poll() {
    local deadline
    # In milliseconds, as "%.0f": mawk's "%d" stops at 2^31.
    deadline=$(($(date +%s%3N) + $(awk -v s="$1" 'BEGIN { printf "%.0f", s * 1000 }')))
    shift
    until "$@"; do
        [ "$(date +%s%3N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

remember() {
    E2E_PIDS+=("$1")
}

# forget PID: a process that is gone and reaped, which the clean-up must not signal (its
# number may belong to another process by then).
forget() {
    local kept=() pid
    for pid in "${E2E_PIDS[@]}"; do
        [ "$pid" = "$1" ] || kept+=("$pid")
    done
    E2E_PIDS=("${kept[@]}")
}

now_ms() {
    date +%s%3N
}

# A display number at random, not the lowest free one (Xvfb -displayfd): a server that
# takes the number of one still shutting down loses its socket to that one's clean-up.
start_xvfb() {
    local n pid
    for _ in $(seq 20); do
        n=$((RANDOM % 900 + 100))
        [ -e "/tmp/.X$n-lock" ] && continue
        # -noreset: the server would restart, refusing clients, whenever the last one left.
        Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >"$E2E_DIR/xvfb.log" 2>&1 &
        pid=$!
        export DISPLAY=:$n
        # Until it answers, or ends because another server holds the number.
        for _ in $(seq 200); do
            if [ "$(tr -dc 0-9 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ] &&
                xprop -root -len 0 _NET_ACTIVE_WINDOW >/dev/null 2>&1; then
                remember "$pid"
                return 0
            fi
            exited "$pid" && break
            sleep 0.05
        done
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    return 1
}

start_x() {
    local want=${1:-}
    start_xvfb || fail "Xvfb did not start"
    # The tray host first: trayer started under a running openbox stays unmapped at times
    # (3 runs in 64 here); openbox adopts a panel that is already up.
    if [[ $want == *tray* ]]; then
        trayer --edge top --align right --widthtype pixel --width 100 --height 24 \
            >"$E2E_DIR/trayer.log" 2>&1 &
        remember $!
        poll 10 tray_host_shown || fail "trayer did not start"
    fi
    if [[ $want == *wm* ]]; then
        # Debian's configuration without the iconify animation, which moves the frame for
        # a while after a restore, and without click-to-focus on clients: openbox focusing
        # the tray host on a click closed the menu the program had just opened there,
        # about one run in ten (the tests give the focus with xdotool).
        sed -e '/<context name="Client">/,/<\/context>/{/<mousebind/,/<\/mousebind>/d}' \
            -e 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
            /etc/xdg/openbox/rc.xml >"$E2E_DIR/openbox-rc.xml"
        openbox --config-file "$E2E_DIR/openbox-rc.xml" >"$E2E_DIR/openbox.log" 2>&1 &
        remember $!
        poll 10 wm_running || fail "openbox did not start"
    fi
}

# openbox sets the work area once it manages windows.
wm_running() {
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q ' = '
}

tray_host_shown() {
    [ -n "$(xdotool search --onlyvisible --class trayer 2>/dev/null)" ]
}

# geom WIN: sets G_X G_Y (absolute, client area), G_W G_H, G_MAP (IsViewable ...).
geom() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    G_X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
    G_Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
    G_W=$(awk '/Width:/ { print $2 }' <<<"$info")
    G_H=$(awk '/Height:/ { print $2 }' <<<"$info")
    G_MAP=$(awk '/Map State:/ { print $3 }' <<<"$info")
}

# frame WIN: sets F_X F_Y F_W F_H, the outer rectangle the window manager gives it.
frame() {
    local ext l r t b
    geom "$1" || return 1
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${ext:-0,0,0,0}"
    F_X=$((G_X - l)) F_Y=$((G_Y - t)) F_W=$((G_W + l + r)) F_H=$((G_H + t + b))
}

viewable() {
    geom "$1" && [ "$G_MAP" = IsViewable ]
}

hidden() {
    geom "$1" && [ "$G_MAP" != IsViewable ]
}

# Whether the window manager lists the window (a taskbar would show it).
managed() {
    xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -Eq "$(printf '0x%x' "$1")([^0-9a-f]|$)"
}

# Visible windows of the program, one "id width height" a line.
program_windows() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$VOSTEL_PID" 2>/dev/null); do
        geom "$w" && [ "$G_MAP" = IsViewable ] && echo "$w $G_W $G_H"
    done
}

find_main_window() {
    MAIN_WIN=$(program_windows | awk '$2 >= 200 && $3 >= 400 { print $1; exit }')
    [ -n "$MAIN_WIN" ]
}

find_tray_icon() {
    TRAY_WIN=$(program_windows | awk '$2 <= 32 && $3 <= 32 { print $1; exit }')
    [ -n "$TRAY_WIN" ]
}

# A window of the program that is neither the calculator nor the tray icon: the menu.
find_popup() {
    POPUP_WIN=$(program_windows | awk -v m="$MAIN_WIN" -v t="$TRAY_WIN" \
        '$1 != m && $1 != t { print $1; exit }')
    [ -n "$POPUP_WIN" ]
}

no_popup() {
    ! find_popup
}

find_about() {
    ABOUT_WIN=$(xdotool search --onlyvisible --name '^A propos de Vostel$' 2>/dev/null | head -1)
    [ -n "$ABOUT_WIN" ]
}

no_about() {
    ! find_about
}

# The calculator's two states: shown on the screen, or hidden in the tray.
shown() { viewable "$MAIN_WIN" && managed "$MAIN_WIN"; }
in_tray() { hidden "$MAIN_WIN" && ! managed "$MAIN_WIN"; }

open_with_f1() {
    xdotool windowactivate --sync "$MAIN_WIN" key F1
    poll "$E2E_TIMEOUT" find_about || fail "F1 did not open the about box"
}

open_menu() { # open_menu WINDOW X Y BUTTON
    xdotool mousemove --window "$1" "$2" "$3" click "$4"
    poll "$E2E_TIMEOUT" find_popup || fail "no menu after button $4 at $2,$3 of window $1"
}

choose() { # choose KEY...: keys for the open menu; it closes afterwards
    xdotool key --delay 50 "$@"
    poll "$E2E_TIMEOUT" no_popup || fail "the menu did not close after $*"
}

# As root no permission bit holds: a run that needs an unwritable file or folder calls
# this before start_vostel, and the program runs as "nobody", owning the run's folders.
E2E_RUN_AS=()
run_unprivileged() {
    [ "$(id -u)" -eq 0 ] || return 0
    command -v setpriv >/dev/null || fail "setpriv is missing"
    chmod 755 "$E2E_DIR"
    chown -R 65534:65534 "$HOME" "$XDG_RUNTIME_DIR"
    E2E_RUN_AS=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    hand_over
}

# Files put in the program's folder after run_unprivileged go to the program's user too.
hand_over() {
    [ ${#E2E_RUN_AS[@]} -eq 0 ] || chown -R 65534:65534 "$APP"
}

start_vostel() {
    "${E2E_RUN_AS[@]}" "$APP/vostel" >"$APP/vostel.out" 2>&1 &
    VOSTEL_PID=$!
    remember "$VOSTEL_PID"
    poll "$E2E_TIMEOUT" find_main_window || fail "the calculator's window did not appear"
}

# Ends the run with a click on the close box of the window's frame, as a user would
# (Alt+F4 went astray about one close in sixty under load), and checks that the program
# exits cleanly. The box is the last of the title bar: 11 px from the right, mid-height.
close_vostel() {
    local ext top
    frame "$MAIN_WIN"
    ext=$(xprop -id "$MAIN_WIN" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')
    top=$(cut -d, -f3 <<<"$ext")
    [ "${top:-0}" -gt 0 ] || fail "the window has no title bar to close it with"
    xdotool mousemove $((F_X + F_W - 11)) $((F_Y + top / 2)) click 1
    wait_exit
}

wait_exit() {
    local rc=0
    poll "$E2E_TIMEOUT" exited "$VOSTEL_PID" || fail "the program did not exit"
    wait "$VOSTEL_PID" || rc=$?
    [ "$rc" -eq 0 ] || fail "the program exited with status $rc"
}

# The key areas' top-left corners in the client area, from the face's key grid.
declare -A KEY_AT=(
    [c]="51 257" [blank]="103 257" [pct]="155 257" [div]="208 257"
    [7]="51 316" [8]="103 316" [9]="155 316" [mul]="208 316"
    [4]="51 375" [5]="103 375" [6]="155 375" [sub]="208 375"
    [1]="51 434" [2]="103 434" [3]="155 434" [add]="208 434"
    [ce]="51 493" [0]="103 493" [dot]="155 493" [eq]="208 493"
)

# click_keys NAME...: left clicks in the middle of the key areas, at a person's pace.
click_keys() {
    local args=() name x y
    for name in "$@"; do
        read -r x y <<<"${KEY_AT[$name]:?unknown key $name}"
        # xdotool's own "click" holds the button 100 ms; a press and release is enough.
        args+=(mousemove --window "$MAIN_WIN" $((x + 21)) $((y + 11)) mousedown 1 mouseup 1
            sleep "${CLICK_PACE:-0.04}")
    done
    xdotool "${args[@]}"
}

# Types at a person's pace, so that no key arrives while the one before is still running.
type_text() {
    xdotool type --delay 50 "$1"
}

tape_is() {
    [ -e "$TAPE" ] && [ "$(cat "$TAPE")" = "$(crlf "$@")" ]
}

# expect_tape LINE...: waits for the tape log to hold exactly these lines.
expect_tape() {
    poll "$E2E_TIMEOUT" tape_is "$@" && return
    diff <(crlf "$@" | cat -A) <(cat -A "$TAPE" 2>/dev/null) >&2 || true
    fail "the tape log differs (expected < > found)"
}

# ini_value SECTION KEY: the value in Vostel.ini, CR removed.
ini_value() {
    awk -v s="[$1]" -v k="$2" '
        { sub(/\r$/, "") }
        /^\[/ { in_s = (tolower($0) == tolower(s)); next }
        in_s && index($0, "=") { n = substr($0, 1, index($0, "=") - 1)
            if (tolower(n) == tolower(k)) { print substr($0, index($0, "=") + 1); exit } }
    ' "$INI"
}

crlf() { # crlf LINE...: the lines, each ending in CR LF
    printf '%s\r\n' "$@"
}

write_ini() {
    crlf "$@" >"$INI"
}

# shot NAME: a screenshot for people to look at, when E2E_SHOTS names a folder.
shot() {
    [ -n "${E2E_SHOTS:-}" ] || return 0
    mkdir -p "$E2E_SHOTS"
    import -window root "$E2E_SHOTS/$1.png"
}

expect_near() { # expect_near WHAT FOUND WANTED TOLERANCE
    local d=$(($2 - $3))
    [ "${d#-}" -le "$4" ] || fail "$1 is $2, expected $3 (within $4)"
}

# start_sound_server: a private PulseAudio whose default sink is the null sink "nullsink";
# sets SOUND_SERVER, the address for PULSE_SERVER. Fails when none starts.
SOUND_SERVER=
start_sound_server() {
    { command -v pulseaudio && command -v pactl; } >/dev/null || return 1
    cat >"$E2E_DIR/null-sink.pa" <<'PA'
load-module module-null-sink sink_name=nullsink norewinds=1 rate=44100
load-module module-native-protocol-unix auth-anonymous=1
set-default-sink nullsink
PA
    SOUND_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
    PULSE_SERVER=$SOUND_SERVER pulseaudio -n -F "$E2E_DIR/null-sink.pa" --exit-idle-time=-1 \
        --daemonize=no --log-target=stderr >"$E2E_DIR/pulse.log" 2>&1 &
    remember $!
    PULSE_SERVER=$SOUND_SERVER poll 10 pactl info >/dev/null 2>&1 || { SOUND_SERVER= && return 1; }
}

# Pictures of the display, for runs with no tape to tell what it shows. The display band
# Aff (800, 1200, 3000 x 440 twips) in pixels of the client area.
AFF_BOX=200x29+53+80
SHOTS=$E2E_DIR/shots

# display NAME: the display band as it is now, in $SHOTS/NAME.png.
display() {
    mkdir -p "$SHOTS"
    import -window "$MAIN_WIN" "$SHOTS/window.png" &&
        convert "$SHOTS/window.png" -crop "$AFF_BOX" +repage "$SHOTS/$1.png"
}

same() { # same A B: two pictures, pixel for pixel
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

differ() {
    [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]
}

# settled NAME: the display once two pictures a tenth of a second apart agree.
settled_once() {
    display "$1" && sleep 0.1 && display again && same "$SHOTS/$1.png" "$SHOTS/again.png"
}
settled() {
    poll "$E2E_TIMEOUT" settled_once "$1" || fail "the display did not settle for $1"
}

shows() {
    display now && same "$SHOTS/now.png" "$SHOTS/$1.png"
}

# expect_display REF WHAT [AS]: waits for the display to show the reference picture REF,
# fails naming WHAT, and keeps the picture as AS when given.
expect_display() {
    poll "$E2E_TIMEOUT" shows "$1" || fail "the display does not show $2"
    [ -z "${3:-}" ] || cp "$SHOTS/now.png" "$SHOTS/$3.png"
}
