#!/usr/bin/env bash
# jack-fixture.sh start|stop SERVER DIR: a JACK server named SERVER with the dummy driver, for
# the MIDI tests. Its process id and log live in DIR.
set -u
action=$1 server=$2 dir=$3
pidfile=$dir/jackd-$server.pid
log=$dir/jackd-$server.log
case "$action" in
start)
    if [ -f "$pidfile" ] && kill -0 "$(cat "$pidfile")" 2>/dev/null; then
        kill "$(cat "$pidfile")" 2>/dev/null
        sleep 0.5
    fi
    export JACK_NO_AUDIO_RESERVATION=1
    # Servers that died without their clean exit keep their slots in the shared registry, and
    # jackd allows eight: with no server running at all, what is left there is stale.
    running=0
    for comm in /proc/[0-9]*/comm; do
        [ "$(cat "$comm" 2>/dev/null)" = jackd ] && running=1 && break
    done
    [ $running = 1 ] || rm -f /dev/shm/jack-shm-registry /dev/shm/jack-[0-9]* /dev/shm/jack_*
    # Synchronous: a test process that is slow under load delays a period instead of having its
    # MIDI dropped or repeated as an xrun. A synchronous server waits ten client time-outs for a
    # late client before it gives up on the cycle, and as long again for each client that went
    # without closing (killed, crashed, or hung by a client of its name elsewhere): -t 1000
    # bears a test process 10 s late, and stalls the server about 10 s after such a client
    # (-t 10000 stalled it for 100 to 300 s, and every test after it timed out).
    # Real-time scheduling where the system allows it (the clients' process threads then keep
    # their deadlines on a loaded machine); else an ordinary server.
    for mode in -R --no-realtime; do
        jackd "$mode" -S -t 1000 -n "$server" -d dummy -r 48000 -p 256 >"$log" 2>&1 </dev/null &
        echo $! >"$pidfile"
        # Ready when a client can connect; give up after about 20 s.
        for _ in $(seq 1 100); do
            if JACK_DEFAULT_SERVER=$server JACK_NO_START_SERVER=1 jack_lsp >/dev/null 2>&1; then
                exit 0
            fi
            kill -0 "$(cat "$pidfile")" 2>/dev/null || break
            sleep 0.2
        done
        kill "$(cat "$pidfile")" 2>/dev/null
        sleep 0.2
    done
    echo "jackd did not start:"
    cat "$log"
    exit 1
    ;;
stop)
    if [ -f "$pidfile" ]; then
        pid=$(cat "$pidfile")
        kill "$pid" 2>/dev/null
        for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
        rm -f "$pidfile"
    fi
    exit 0
    ;;
esac
exit 2
