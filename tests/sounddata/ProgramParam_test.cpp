#include "ProgramParam.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

const uint8_t* InitBytes() {
    return CombBytes(&y4460zov_InitCombData);
}

std::string Text(int offset, int len) {
    return std::string(reinterpret_cast<const char*>(InitBytes()) + offset, len);
}

} // namespace

TEST(ProgramParam, TemplateNamesAndTimbreDifferences) {
    EXPECT_EQ(Text(0, 12), "INIT Program");
    for (int t = 1; t <= 4; ++t) {
        const int base = CombTimbBase(t);
        EXPECT_EQ(Text(base + kTimbPrgBase, 12), "INIT_TIMB" + std::to_string(t) + "  ");
        EXPECT_EQ(InitBytes()[base], t == 1 ? 0x83 : 0x13) << t;
        const uint8_t knob = InitBytes()[base + 28];
        EXPECT_EQ(knob, t <= 2 ? 0x09 : 0xFF) << t;
        // Outside byte 0, the name digit and the knobs, every timbre is timbre 1.
        for (int i = 1; i < kTimbParamSize; ++i) {
            if (i == kTimbPrgBase + 9 || (i >= 28 && i < 32))
                continue;
            ASSERT_EQ(InitBytes()[base + i], InitBytes()[CombTimbBase(1) + i]) << t << " " << i;
        }
    }
}

TEST(ProgramParam, TemplateWorkedBytes) {
    struct Case {
        int offset;
        uint8_t value;
    };
    static const Case cases[] = {
        {16, 0x1F},                             // category byte, read whole as 31
        {CombTimbBase(1) + 32, 0xBC},           // voice assign byte
        {CombTimbBase(1) + 120, 0x00},          // insert effect 1 off, no effect
        {CombTimbBase(1) + 124, 0x01},          // effect parameters
        {CombTimbBase(1) + 173, 0x93},          // mod sequence loop, resolution 3
        {kCombVcdBase, 0x30},                   // vocoder off, HPF gate, play mode
        {kCombVcdBase + 44, 0x1E},              // E.F. sense
        {kCombVcdBase + 77, 0x00},              // last hold-level byte
        {kCombMFxBase + 2, 0x40},               // first master effect parameter
        {kCombMFxBase + 21, 0x40},              // last master effect parameter
        {kCombArpCommonBase + 3, 0x3F},         // joined last step
        {kCombArpBase + 6, 0xB2},               // step 1 on, gate 50
        {kCombArpBase + 69, 0x80},              // step 32 value
        {kCombSSeqBase + kSSeqParamSize, 0x21}, // step sequence 2 starts like 1
        {kCombSSeqBase + 2 * kSSeqParamSize - 1, 0x80},
        {kCombReservedBase, 0xFF},
        {kCombParamSize - 1, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InitBytes()[c.offset], c.value) << c.offset;

    const int tempo = InitBytes()[kCombArpCommonBase] | InitBytes()[kCombArpCommonBase + 1] << 8;
    EXPECT_EQ(tempo, 1200);
}

TEST(ProgramParam, CopyTemplateTimbreCopiesOnlyTheSynthPart) {
    TIMB_PARAM src;
    TIMB_PARAM dst;
    std::memset(&src, 0xAA, sizeof src);
    std::memset(&dst, 0x55, sizeof dst);

    EXPECT_TRUE(CopyTemplateTimbre(&dst, &src));

    const uint8_t* d = reinterpret_cast<const uint8_t*>(&dst);
    for (int i = 0; i < kTimbParamSize; ++i) {
        const bool copied = (i >= 8 && i <= 13) || (i >= kTimbPrgBase && i < kTimbFx1Base);
        EXPECT_EQ(d[i], copied ? 0xAA : 0x55) << i;
    }

    EXPECT_TRUE(CopyTemplateTimbre(&dst, &dst));
    EXPECT_EQ(d[8], 0xAA);
}
