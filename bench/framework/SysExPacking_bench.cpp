/*
 * Times packing and unpacking of SysEx data, with a plain memcpy as the yardstick. Each benchmark
 * takes its byte count from the registered argument, fills its input from the same generator and
 * allocates its buffers before the timed loop, so only the conversion or copy is measured.
 */
#include "CIxoSysExPacking.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

// Packing should run at no less than a twentieth of memcpy's speed over the same bytes; compare
// the bytes-per-second columns of the pairs below.

namespace {
// The multiplier is odd, so the pattern runs through all 256 byte values before repeating. It
// starts 7, 138, 13, which mixes bytes with the top bit clear and set.
std::vector<unsigned char> Source(size_t n) {
    std::vector<unsigned char> src(n);
    for (size_t i = 0; i < n; ++i)
        src[i] = static_cast<unsigned char>(i * 131 + 7);
    return src;
}

void BM_MemoryToMidi(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto src = Source(n);
    std::vector<unsigned char> dst(CIxoSysExPacking::PackedSize(n));
    for (auto _ : state) {
        CIxoSysExPacking::MemoryToMidi(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // Counts the unpacked bytes, not the larger packed size, so the rate lines up with memcpy's.
    state.SetBytesProcessed(state.iterations() * n);
}

void BM_MidiToMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const auto raw = Source(n);
    std::vector<unsigned char> packed(CIxoSysExPacking::PackedSize(n));
    // Unpacking needs well-formed packed input, so it is made once here, outside the timing.
    CIxoSysExPacking::MemoryToMidi(packed.data(), raw.data(), n);
    std::vector<unsigned char> dst(n);
    for (auto _ : state) {
        CIxoSysExPacking::MidiToMemory(dst.data(), packed.data(), packed.size(), n);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * n);
}

void BM_Memcpy(benchmark::State& state) {
    const size_t n = static_cast<size_t>(state.range(0));
    const auto src = Source(n);
    std::vector<unsigned char> dst(n);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), n);
        benchmark::DoNotOptimize(dst.data());
        // Makes the compiler treat the copied bytes as read; otherwise it could drop the copy as
        // dead work.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(n));
}
} // namespace

// 456: a program; 12000: the largest formant motion.
BENCHMARK(BM_MemoryToMidi)->Arg(456)->Arg(12000);
BENCHMARK(BM_MidiToMemory)->Arg(456)->Arg(12000);
BENCHMARK(BM_Memcpy)->Arg(456)->Arg(12000);
