#include "FxManager.h"
#include "ParamFuncProg.h"

#include <benchmark/benchmark.h>
#include <vector>

// The engine reads and writes a whole program one value at a time (a report, a list redraw, a
// format conversion); compare its items-per-second with the plain byte loop over the same record
// to see what the maps, clipping and follow-ups cost per value.

namespace {

struct Address {
    int row, index;
};

// Every address of a program that has a field, composed rows included.
std::vector<Address> EveryAddress(COMB_PARAM* record) {
    SetTargetParam(record);
    std::vector<Address> out;
    for (int row = 0; row <= kRowTimb2Composed; ++row) {
        for (int index = 0; index < 256; ++index) {
            if (get_func_prog(row, index) != kParamNone) {
                out.push_back({row, index});
            }
        }
    }
    return out;
}

void BM_GetFuncProgEveryAddress(benchmark::State& state) {
    COMB_PARAM record = y4460zov_InitCombData;
    const std::vector<Address> addresses = EveryAddress(&record);
    for (auto _ : state) {
        SetTargetParam(&record);
        for (const Address& a : addresses) {
            benchmark::DoNotOptimize(get_func_prog(a.row, a.index));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(addresses.size()));
}

void BM_SetFuncProgEveryAddress(benchmark::State& state) {
    Init_fxmngparam();
    COMB_PARAM record = y4460zov_InitCombData;
    const std::vector<Address> addresses = EveryAddress(&record);
    int value = 0;
    for (auto _ : state) {
        SetTargetParam(&record);
        for (const Address& a : addresses) {
            benchmark::DoNotOptimize(set_func_prog(a.row, a.index, value));
        }
        value = (value + 37) % 128;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(addresses.size()));
}

void BM_PlainByteReadModifyWrite(benchmark::State& state) {
    COMB_PARAM record = y4460zov_InitCombData;
    std::uint8_t* bytes = CombBytes(&record);
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < kCombParamSize; ++i) {
            bytes[i] = static_cast<std::uint8_t>((bytes[i] & 0x80) | (value & 0x7F));
        }
        value = (value + 37) % 128;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCombParamSize);
}

} // namespace

BENCHMARK(BM_GetFuncProgEveryAddress);
BENCHMARK(BM_SetFuncProgEveryAddress);
BENCHMARK(BM_PlainByteReadModifyWrite);
