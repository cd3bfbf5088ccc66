#!/usr/bin/env bash
# live.sh BUILD OUT: the live stage. The editor of BUILD runs on a virtual X display with a
# window manager and the synthesizer double on a JACK server of its own; it is driven through
# the X server, and every window on the screen is compared with its own rendering after every
# step. Captures go to OUT (each step's screen, and the window and the difference where they
# differ). Runs twice: a session, then a start-up that checks the windows open where they were.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
# One server name per build folder: jackd takes back the slot of a server that died only for a
# server of the same name.
server=q7live_$(printf '%s' "$build" | cksum | cut -d' ' -f1)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$root/scripts/jack-fixture.sh" stop "$server" "$work" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# A display of its own: the server picks a free number and tells it.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&3 || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
# The window manager is up when it owns the screen's selection.
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done

"$root/scripts/jack-fixture.sh" start "$server" "$work" >/dev/null
export JACK_DEFAULT_SERVER=$server JACK_NO_START_SERVER=1 Q7EDITOR_MIDI=jack
# Ten times a cable's pace, as in the tests: a bank crosses in seconds.
export Q7EDITOR_MIDI_CABLE_RATE=31250
export Q7EDITOR_RESOURCES=$build/bin/resources QT_QPA_PLATFORM=xcb
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A session that hangs (a step failed and the program never got to quit) fails instead of
# holding the test command; the bound is far past a session's own time on a loaded machine.
run_seconds=${Q7LIVE_RUN_SECONDS:-900}
status=0
echo "-- live: a session"
timeout -k 10 "$run_seconds" "$build/bin/q7live" "$out/session" first || status=1
echo "-- live: starting again"
timeout -k 10 "$run_seconds" "$build/bin/q7live" "$out/again" again || status=1
[ $status -eq 0 ] || echo "live stage failed: captures and differences in $out"
exit $status
