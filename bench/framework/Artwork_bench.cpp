// Decoding every image of the resources folder into bitmaps, as the start-up does, beside
// reading the same files' bytes raw.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "CIxoBmp.h"
#include "IxoResource.h"

namespace {

// Both benchmarks call this before their timed loop, so the folder scan isn't measured. Names come
// in readdir order, unsorted, and a folder that can't be opened gives an empty list.
std::vector<std::string> ImageFiles() {
    std::vector<std::string> files;
    const std::string folder = IxoResourceDir();
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            // The size test demands at least one character before the suffix and keeps the
            // subtraction from wrapping. The match is case-sensitive, so "A.PNG" is passed over.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    return files;
}

void BM_DecodeArtwork(benchmark::State& state) {
    const std::vector<std::string> files = ImageFiles();
    int64_t pixels = 0;
    for (auto _ : state) {
        // Restarted on each pass, so the counter reports one pass over the folder and not the sum
        // of all iterations.
        pixels = 0;
        for (const std::string& file : files) {
            CIxoBmp bmp;
            if (bmp.LoadPNGFromFile(file.c_str()))
                pixels += int64_t(bmp.GetWidth()) * bmp.GetHeight();
            benchmark::DoNotOptimize(bmp.GetPixelPtr());
        }
    }
    state.counters["images"] = double(files.size());
    // Four bytes a pixel: one 1024 x 1024 image counts as 4 MB.
    state.counters["MB_decoded"] = double(pixels) * 4 / (1024 * 1024);
}

void BM_ReadArtworkRaw(benchmark::State& state) {
    const std::vector<std::string> files = ImageFiles();
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& file : files) {
            std::ifstream in(file, std::ios::binary);
            // The empty braces are the end-of-stream iterator. A file that fails to open yields no
            // bytes and adds nothing to the total.
            const std::vector<char> data{std::istreambuf_iterator<char>(in), {}};
            bytes += int64_t(data.size());
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.counters["MB_files"] = double(bytes) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_DecodeArtwork)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);
BENCHMARK(BM_ReadArtworkRaw)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);
