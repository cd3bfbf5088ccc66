#!/usr/bin/env bash
# Sets up, builds and runs every test: the format check, the test suite in a normal build with
# warnings as errors, the live stage (the editor on a virtual X display, what the screen shows
# compared with every window), the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, the
# tests where threads meet under ThreadSanitizer, and each fuzzer for a bounded time. Exits
# non-zero when anything fails.
#   Q7_TEST_QUICK=1   only the normal build's suite (for day-to-day work)
#   Q7_FUZZ_SECONDS   seconds per fuzzer (default 20)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh"

echo "== format"
"$root/scripts/check-format.sh"
"$root/scripts/check-includes.sh"

jobs=$(nproc)
echo "== build and test"
"$root/scripts/build.sh" "$root/build-test" -DQ7_WERROR=ON -DQ7_SHARED_LIBS=ON
ctest --test-dir "$root/build-test" --output-on-failure --parallel "$jobs" --timeout 600
echo "== screenshots (for review) in build-test/shots"
QT_QPA_PLATFORM=offscreen "$root/build-test/bin/q7shots" "$root/build-test/bin/resources" \
    "$root/build-test/shots"
echo "== live: the editor on an X display, captures in build-test/live"
"$root/scripts/live.sh" "$root/build-test" "$root/build-test/live"

[ "${Q7_TEST_QUICK:-0}" = 1 ] && exit 0

echo "== sanitizers"
"$root/scripts/build.sh" "$root/build-asan" -DQ7_WERROR=ON -DQ7_SANITIZE=ON -DQ7_BENCH=OFF \
    -DQ7_SHARED_LIBS=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs" --timeout 900
echo "-- live, under the sanitizers: captures in build-asan/live"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0 \
    Q7LIVE_TIMEOUT_MS=30000 "$root/scripts/live.sh" "$root/build-asan" "$root/build-asan/live"

echo "== threads"
# Where threads meet: MIDI over JACK with the double, the MIDI manager, the ALSA backend, the
# semaphores, the log and its writers, the message bus, the MIDI monitor and the library's
# transfers. Only their executables are built.
tsan_targets=(test_framework_midi_CIxoMidi_jack_test test_framework_midi_SynthDouble_jack_test
    test_framework_midi_alsa_CIxoMidiAlsa_test test_link_CMidiManager_jack_test
    test_framework_base_CIxoSemaphore_test test_services_CLogManager_test
    test_services_CWindowManager_test test_shell_windows_CMidiMonitorWindow_test
    test_shell_windows_CMidiMonitorWindow_jack_test test_shell_library_ProgramListTransfer_jack_test)
tsan_tests='^(MidiJackTest|MidiJackNoServer|SynthDoubleTest|AlsaBackendTest|AlsaBackend|MidiManagerTest|CIxoSemaphore|LogManagerTest|LogWriterTest|WindowManagerTest|MidiMonitorTest|MonitorJackTest|ProgramListJackTest)[.]'
if [ ! -f "$root/build-tsan/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQ7_WERROR=ON -DQ7_TSAN=ON -DQ7_BENCH=OFF -DQ7_SHARED_LIBS=ON
fi
# The build runs the artwork generator, whose Qt thread pool is not under test here.
TSAN_OPTIONS=report_bugs=0 cmake --build "$root/build-tsan" --parallel "$jobs" \
    --target "${tsan_targets[@]}"
ctest --test-dir "$root/build-tsan" --output-on-failure --parallel "$jobs" --timeout 900 \
    -R "$tsan_tests"

echo "== fuzzers"
if [ ! -f "$root/build-fuzz/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQ7_FUZZ=ON -DQ7_BENCH=OFF
fi
cmake --build "$root/build-fuzz" --parallel "$jobs" --target fuzzers
seconds=${Q7_FUZZ_SECONDS:-20}
shopt -s nullglob
for fuzzer in "$root"/build-fuzz/bin/fuzz_*; do
    name=$(basename "$fuzzer")
    name=${name#fuzz_}
    corpus=$(mktemp -d)
    seeds=()
    [ -d "$root/tests/fuzz/seeds/$name" ] && seeds=("$root/tests/fuzz/seeds/$name")
    echo "-- fuzz $name for ${seconds}s"
    QT_QPA_PLATFORM=offscreen "$fuzzer" -max_total_time="$seconds" -print_final_stats=0 \
        "$corpus" "${seeds[@]}" >"$corpus.log" 2>&1 || { tail -50 "$corpus.log"; exit 1; }
    rm -rf "$corpus" "$corpus.log"
done
echo "All tests passed."
