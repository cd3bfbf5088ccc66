#include "FxManager.h"
#include "ParamFuncProg.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// From the template record, a run of operations of seven bytes each: either a poke of any byte
// into the record (as a file may hold it) or an engine write and read at any address. The
// engine must stay inside the record and its tables whatever the stored bytes and addresses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool initialised = [] {
        Init_fxmngparam();
        return true;
    }();
    (void)initialised;
    COMB_PARAM record = y4460zov_InitCombData;
    SetTargetParam(&record);
    for (; size >= 7; data += 7, size -= 7) {
        const int word = data[1] | (data[2] << 8);
        if (data[0] == 0xFF) {
            CombBytes(&record)[word % kCombParamSize] = data[3];
            continue;
        }
        const int row = data[0] - 2;
        const int index = word % 300 - 2;
        std::int32_t value;
        std::memcpy(&value, data + 3, sizeof value);
        set_func_prog(row, index, value);
        get_func_prog(row, index);
    }
    SetTargetParam(nullptr);
    return 0;
}
