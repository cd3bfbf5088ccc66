// Loading and saving a full library beside reading and writing the same bytes in one call.
// Goal: the library within 2x of the raw bytes.
#include "BenchStats.h"
#include "CBankList.h"
#include "CIxoFile.h"
#include "CMemoryFile.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Prepares what all four benchmarks share: a new library, its serialized bytes, and a file in a
// temporary folder holding those bytes. Library and raw benchmarks thus handle the same amount of
// data.
struct Fixture {
    Fixture() {
        // mkdtemp overwrites the X's in place, so this must be a writable array and not a string
        // literal.
        char pattern[] = "/tmp/q7bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        library.MakeNewLibrary();
        CMemoryFile memory;
        // Saved to memory first, because the byte image serves both as the raw write's payload and
        // as the size behind every throughput figure.
        library.SaveToFile(memory);
        bytes = memory.Bytes();
        path = folder + "/Library.q7l";
        CIxoFile file;
        file.MacCreateOpen(folder.c_str(), "Library.q7l", CIxoFile::kModeWrite, 0, 0);
        file.Write(bytes.data(), static_cast<long>(bytes.size()));
        file.Close();
    }
    // The file has to go first, since rmdir removes only an empty folder.
    ~Fixture() {
        ::unlink(path.c_str());
        ::rmdir(folder.c_str());
    }
    std::string folder;
    std::string path;
    CBankList library;
    std::vector<uint8_t> bytes;
};

// Built on the first call and destroyed at program exit. Callers fetch it before their loop, which
// keeps the set-up out of the timing.
Fixture& Shared() {
    static Fixture s_fixture;
    return s_fixture;
}

void BM_LoadLibrary(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        CIxoFile file;
        file.Open(f.path.c_str(), CIxoFile::kModeRead);
        // A fresh library on each pass means its construction and destruction are timed too, along
        // with opening and closing the file.
        CBankList library;
        benchmark::DoNotOptimize(library.LoadFromFile(file));
        file.Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void BM_ReadLibraryRaw(benchmark::State& state) {
    Fixture& f = Shared();
    // Allocated once and reused, so the raw figure carries no allocation cost.
    std::vector<uint8_t> buffer(f.bytes.size());
    for (auto _ : state) {
        CIxoFile file;
        file.Open(f.path.c_str(), CIxoFile::kModeRead);
        benchmark::DoNotOptimize(file.Read(buffer.data(), static_cast<long>(buffer.size())));
        file.Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void BM_SaveLibrary(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        CIxoFile file;
        // Reuses the fixture's file name, so this saves over the file that the load benchmarks
        // read.
        file.MacCreateOpen(f.folder.c_str(), "Library.q7l", CIxoFile::kModeWrite, 0, 0);
        benchmark::DoNotOptimize(f.library.SaveToFile(file));
        file.Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void BM_WriteLibraryRaw(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        CIxoFile file;
        file.MacCreateOpen(f.folder.c_str(), "Library.q7l", CIxoFile::kModeWrite, 0, 0);
        benchmark::DoNotOptimize(file.Write(f.bytes.data(), static_cast<long>(f.bytes.size())));
        file.Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

} // namespace

// Gives the four benchmarks the same unit and statistics, so their rows compare directly. The
// final semicolon is left to each use. Min and Max summarize repetitions, so they need a run with
// more than one.
#define Q7_DATA_BENCH(name)                                                                        \
    BENCHMARK(name)                                                                                \
        ->Unit(benchmark::kMicrosecond)                                                            \
        ->ComputeStatistics("min", Min)                                                            \
        ->ComputeStatistics("max", Max)
Q7_DATA_BENCH(BM_LoadLibrary);
Q7_DATA_BENCH(BM_ReadLibraryRaw);
Q7_DATA_BENCH(BM_SaveLibrary);
Q7_DATA_BENCH(BM_WriteLibraryRaw);
