#pragma once
// A program's engine fields read and written by (row, index), and its sound record as bytes.
#include "CProgram.h"
#include "ParamFuncProg.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline void Store(CProgram& program, int row, int index, int value) {
    SetTargetParam(program.GetParam());
    set_func_prog(row, index, value);
}
/// One engine field of a program: (row, index) = value.
struct Setting {
    int row, index, value;
};
/// Writes the fields in order.
inline void StoreAll(CProgram& program, std::initializer_list<Setting> settings) {
    for (const Setting& s : settings)
        Store(program, s.row, s.index, s.value);
}
inline int Stored(CProgram& program, int row, int index) {
    SetTargetParam(program.GetParam());
    return get_func_prog(row, index);
}
/// The sound record of a program, byte for byte.
inline Bytes Record(const CProgram& program) {
    const auto* p = reinterpret_cast<const uint8_t*>(program.GetParam());
    return Bytes(p, p + sizeof(COMB_PARAM));
}
