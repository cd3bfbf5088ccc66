#pragma once
// Where the program editor's summary can be grabbed and dropped on.
#include <cstdint>

/// A rectangle of the layer, bounds inclusive, and the program part it stands for (kind as
/// EProgramPart: 1 whole timbre, 2 synth part, 3 mod sequence, 4 insert effects, 5 master
/// effect) with its timbre (0 for the master effect).
struct tagProgramDragArea {
    int32_t m_iLeft, m_iTop, m_iRight, m_iBottom;
    int32_t m_iKind;
    int32_t m_iTimbre;

    bool Contains(int32_t x, int32_t y) const {
        return m_iLeft <= x && x <= m_iRight && m_iTop <= y && y <= m_iBottom;
    }
};

constexpr int32_t kProgramDragAreaCount = 9;
