#pragma once
// An effect editor or panel over program 0 of a library made in the test, drawn with plain
// stand-in pictures of known sizes: a 6 x 9 character font and a 600 x 600 background.
#include "EditorFixture.h"
#include "ParamFuncProg.h"
#include <cstring>
#include <vector>

class FxEditTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_font.Create(6, 9 * 128);
        m_back.Create(600, 600);
        for (int i = 0; i < SGlobal::kBitmapCount; ++i)
            g_sGlobal.m_apBmp[i] =
                std::strncmp(CAppMain::m_pBmpName[i], "LcdChar", 7) == 0 ? &m_font : &m_back;
    }
    COMB_PARAM* Record() { return m_lib.Program(0).GetParam(); }
    std::vector<uint8_t> Bytes() {
        return {reinterpret_cast<uint8_t*>(Record()), reinterpret_cast<uint8_t*>(Record() + 1)};
    }
    void Set(int row, int index, int value) {
        CTargetScope scope(Record());
        set_func_prog(row, index, value);
    }
    int Get(int row, int index) {
        CTargetScope scope(Record());
        return get_func_prog(row, index);
    }

    CIxoBmp m_font;
    CIxoBmp m_back;
};
