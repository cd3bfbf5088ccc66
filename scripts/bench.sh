#!/usr/bin/env bash
# Builds and runs every benchmark (by hand; not part of the tests). Each prints its figures beside
# the baseline measured in the same run, as min / median / max. The rest and launch benchmarks
# need an X display: without DISPLAY a private Xvfb :9 with openbox is started when installed;
# a JACK dummy server (scripts/jack-fixture.sh) is started for the JACK figures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
"$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
benches=$(cd "$root/bench" && find . -name '*_bench.cpp' | sed 's|.*/||; s|\.cpp$||')
targets=""
for b in $benches; do
    case $b in
    Startup_bench | KnobDrag_bench | Library_bench | Rest_bench) targets="$targets bench_${b%_bench}" ;;
    *) targets="$targets bench_$b" ;;
    esac
done
cmake --build "$build" --parallel "$(nproc)" --target $targets

state=$(mktemp -d /tmp/q7bench-run-XXXXXX)
started=()
cleanup() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$root/scripts/jack-fixture.sh" stop q7bench "$state" >/dev/null 2>&1 || true
    rm -rf "$state"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    Xvfb :9 -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    started+=($!)
    export DISPLAY=:9
    for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        started+=($!)
        sleep 1
    fi
fi
if "$root/scripts/jack-fixture.sh" start q7bench "$state" >"$state/fixture.out" 2>&1; then
    export Q7BENCH_JACK_SERVER=q7bench
else
    echo "no JACK server for the JACK figures:"
    cat "$state/fixture.out"
fi

run() { "$@" || echo "(ended with status $?)"; }
for b in "$build"/bin/bench_*; do
    echo "== $(basename "$b")"
    case $(basename "$b") in
    bench_Startup)
        # Start-up without MIDI: a JACK server would add its connection and its segments.
        Q7EDITOR_MIDI=alsa run "$b" ;;
    bench_Library | bench_Rest)
        # Their own mains; the JACK parts of Library need the server as the default one.
        JACK_DEFAULT_SERVER=${Q7BENCH_JACK_SERVER:-default} run "$b" ;;
    bench_KnobDrag | bench_MidiManager_bench)
        JACK_DEFAULT_SERVER=${Q7BENCH_JACK_SERVER:-default} run "$b" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true ;;
    *) run "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true ;;
    esac
done
