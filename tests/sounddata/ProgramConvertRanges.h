/*
 * Two checkers, one for each direction of the conversion, view a finished record as raw bytes.
 * Each compares the parts that must stay fixed with a template record and tests the packed fields
 * against their limits. They stop at the first fault and return its text, so an empty string means
 * a pass and the order of the checks decides which fault is reported. Both work on the result
 * alone and never see the record it was made from.
 */
#pragma once
// What must hold of any editor record made from a received program, whatever the synthesizer
// sent: decoded fields within the editor's ranges, and every byte the synthesizer does not carry
// left as the editor's template has it. Shared by the unit test and the fuzzer.
#include "ProgramConvert.h"
#include "ProgramParam.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace program_convert_check {

// Gives texts such as "octave switch: byte 21 holds 16". The offset counts from the start of the
// record, so callers add the block base first. A longer text is cut to the buffer by snprintf.
inline std::string Fault(const char* what, int offset, int value) {
    char text[96];
    std::snprintf(text, sizeof text, "%s: byte %d holds %d", what, offset, value);
    return text;
}

// Byte ranges the conversion never writes.
struct tagUntouched {
    int m_iBegin;
    // Exclusive: {18, 20} covers bytes 18 and 19.
    int m_iEnd;
};

// The two timbres differ: bytes 0 and 4 are left out of the ranges for timbre 2 but not for timbre
// 1. In both, the range after the first lane starts at the second, so only one lane may change.
// For timbre 2 it runs on to the vocoder block, which holds everything between to the template
// too.
inline constexpr tagUntouched kUntouched[] = {
    {18, 20},
    {22, kCombTimbBase},
    {CombTimbBase(1) + 0, CombTimbBase(1) + 8},
    {CombTimbBase(1) + 13, CombTimbBase(1) + 28},
    {CombTimbBase(1) + kTimbMSeqLaneBase + kMSeqLaneSize, CombTimbBase(2)},
    {CombTimbBase(2) + 1, CombTimbBase(2) + 4},
    {CombTimbBase(2) + 5, CombTimbBase(2) + 8},
    {CombTimbBase(2) + 13, CombTimbBase(2) + 28},
    {CombTimbBase(2) + kTimbMSeqLaneBase + kMSeqLaneSize, kCombVcdBase},
    {kCombArpBase + 2, kCombArpBase + 3},
    {kCombArpBase + 4, kCombArpBase + 6},
    {kCombArpBase + 6 + 8, kCombParamSize},
};

// Empty when the record passes; else the first fault found.
inline std::string CheckReceivedRecord(const COMB_PARAM& record) {
    const uint8_t* e = CombBytes(&record);
    const uint8_t* t = CombBytes(&y4460zov_InitCombData);
    for (const tagUntouched& r : kUntouched)
        for (int i = r.m_iBegin; i < r.m_iEnd; ++i)
            if (e[i] != t[i])
                return Fault("not carried, yet changed", i, e[i]);

    // Bytes inside the synth part that the synthesizer has no place for.
    for (int timbre = 1; timbre <= 2; ++timbre)
        for (int offset : {33, 42, 72, 74, 75, 80, 82, 83, 88, 90, 91}) {
            // Single bytes scattered between the timbre ranges of kUntouched, given as offsets
            // from the start of the timbre.
            const int i = CombTimbBase(timbre) + offset;
            if (e[i] != t[i])
                return Fault("not carried, yet changed", i, e[i]);
        }

    // The last four of the twelve name bytes must be real spaces; a zero byte fails too.
    for (int i = 8; i < 12; ++i)
        if (e[i] != ' ')
            return Fault("name padding", i, e[i]);
    // The whole byte is compared, so a stray high bit fails as well as a low part out of range.
    if (e[16] > 15)
        return Fault("category", 16, e[16]);
    if (e[21] > 15)
        return Fault("octave switch", 21, e[21]);

    // Shared by the insert effects and the master effect, whose parameters start 4 and 2 bytes
    // after the effect's first byte. That byte has the on switch in bit 7, which must be set, and
    // the effect type below it.
    auto ratioCheck = [&](int fxBase, int paramOffset) -> std::string {
        if ((e[fxBase] & 0x80) == 0)
            return Fault("effect off", fxBase, e[fxBase]);
        const tagFxRatioPosition pos = FxRatioPosition(e[fxBase] & 0x7F);
        // Position 0 means that this effect type has no time ratio, so nothing is left to check.
        if (pos.m_ucRatio == 0)
            return {};
        const int ratio = e[fxBase + paramOffset + pos.m_ucRatio];
        const bool sync = e[fxBase + paramOffset + pos.m_ucSync] != 0;
        // A valid ratio is one the correction leaves alone, given the sync setting stored beside
        // it. The limit of 127 is tested first, so larger bytes never reach the correction.
        if (ratio > 127 || CorrectedTimeRatio(ratio, sync) != ratio)
            return Fault("time ratio", fxBase + paramOffset + pos.m_ucRatio, ratio);
        return {};
    };

    for (int timbre = 1; timbre <= 2; ++timbre) {
        const int b = CombTimbBase(timbre);
        const uint8_t* tb = e + b;
        // The voice count matters only while the switch in bit 7 is on: 0x84 passes, 0x85 fails,
        // and 0x05 passes because unison is off.
        if ((tb[8] & 0x80) && (tb[8] & 0x7F) > 4)
            return Fault("unison voices", b + 8, tb[8]);
        // Waves 0 to 6 and 8 are accepted; 7 lies inside the editor's range but must not come out
        // of a conversion. The upper bits belong to other fields and are masked off.
        const int wave = tb[38] & 0x0F;
        if (wave > 8 || wave == 7)
            return Fault("OSC1 wave", b + 38, tb[38]);
        if ((tb[62] & 0x03) > 2)
            return Fault("drive / wave shape", b + 62, tb[62]);
        if ((tb[63] & 0x0F) > 10)
            return Fault("wave shape type", b + 63, tb[63]);
        if ((tb[63] & 0xF0) != (t[b + 63] & 0xF0))
            return Fault("wave shape high bits", b + 63, tb[63]);
        // The editor's own range goes up to 4, yet a received program must stay at 3 or below.
        for (int lfo : {92, 97})
            if ((tb[lfo] & 0x0F) > 3)
                return Fault("LFO wave", b + lfo, tb[lfo]);
        // Patches are three bytes each, so the sources are at offsets 102, 105 and so on up to
        // 117.
        for (int k = 0; k < 6; ++k)
            if (tb[102 + 3 * k] > 14)
                return Fault("patch source", b + 102 + 3 * k, tb[102 + 3 * k]);
        for (int fx : {kTimbFx1Base, kTimbFx2Base})
            if (std::string fault = ratioCheck(b + fx, 4); !fault.empty())
                return fault;
    }

    const int v = kCombVcdBase;
    // Of the four values these two bits can hold, only 0 and 3 may result.
    if ((e[v] & 0x03) != 0 && (e[v] & 0x03) != 3)
        return Fault("audio source", v, e[v]);
    // Two fields share the byte: 0x4E is the highest value that passes, while 0x4F fails on the
    // low half and 0x50 on the high half.
    if ((e[v + 40] & 0x0F) > 14 || (e[v + 40] >> 4) > 4)
        return Fault("FC modulation source / formant shift", v + 40, e[v + 40]);

    if (std::string fault = ratioCheck(kCombMFxBase, 2); !fault.empty())
        return fault;

    // Low byte first: a tempo of 1200 is stored as 0xB0, 0x04, which is 176 + 4 * 256.
    const int tempo = e[kCombArpCommonBase] | (e[kCombArpCommonBase + 1] << 8);
    if (tempo < 200 || tempo > 3000)
        return Fault("tempo", kCombArpCommonBase, tempo);
    // Swing is stored in two's complement, so the cast is needed: -100 is byte 156, which would
    // look too large if read unsigned.
    const int swing = static_cast<int8_t>(e[kCombArpBase + 3]);
    if (swing < -100 || swing > 100)
        return Fault("swing", kCombArpBase + 3, swing);
    for (int i = 0; i < 8; ++i) {
        // Bit 7 is a separate switch for the step and may differ, so it is masked off. The gate
        // times below it must agree over all eight steps: 0x50 and 0xD0 both mean 80.
        const int at = kCombArpBase + 6 + i;
        if ((e[at] & 0x7F) > 100 || (e[at] & 0x7F) != (e[kCombArpBase + 6] & 0x7F))
            return Fault("gate time", at, e[at]);
    }
    return {};
}

} // namespace program_convert_check

namespace program_convert_check {

// Bits of a synthesizer record that always keep the template's value.
struct tagTemplateBits {
    int m_iOffset;
    // Set bits must equal the template; clear bits are left to the conversion.
    uint8_t m_ucMask;
};

// Offsets count from the start of a timbre and apply to both timbres. A mask of 0xFF fixes the
// whole byte, while {4, 0xF0} fixes only the upper half and leaves the lower one to the unison
// check below.
inline constexpr tagTemplateBits kSynthTimbreTemplateBits[] = {
    {4, 0xF0},  {7, 0x3F},  {8, 0xFF},  {15, 0xFF}, {16, 0xC0}, {20, 0xFF},  {21, 0xCC},
    {27, 0xFF}, {28, 0xCC}, {41, 0xCF}, {42, 0xF0}, {47, 0xFF}, {53, 0xFF},  {59, 0xFF},
    {65, 0xFF}, {68, 0x1F}, {69, 0xE0}, {72, 0x1F}, {73, 0xE0}, {145, 0xC0},
};

// Empty when a record made from any editor record passes; else the first fault found.
inline std::string CheckSentRecord(const Y7300_COMB_PARAM& record) {
    const uint8_t* s = Y7300Bytes(&record);
    const uint8_t* t = Y7300Bytes(&y7300_InitCombData_tbl);
    for (int timbre = 1; timbre <= 2; ++timbre) {
        const int b = Y7300TimbBase(timbre);
        for (const tagTemplateBits& bits : kSynthTimbreTemplateBits) {
            const int i = b + bits.m_iOffset;
            if ((s[i] & bits.m_ucMask) != (t[i] & bits.m_ucMask))
                return Fault("template bits changed", i, s[i]);
        }
        // A byte of exactly 4 is accepted whatever the template holds; with any other value the
        // upper half must be the template's.
        for (int lfo : {66, 70})
            if (s[b + lfo] != 4 && (s[b + lfo] & 0xF0) != (t[b + lfo] & 0xF0))
                return Fault("LFO wave high bits", b + lfo, s[b + lfo]);
        if ((s[b + 4] & 0x0F) > 3)
            return Fault("unison", b + 4, s[b + 4]);
        if ((s[b + 16] & 0x0F) > 7)
            return Fault("OSC1 wave", b + 16, s[b + 16]);
        if ((s[b + 42] & 0x0F) > 12)
            return Fault("drive / wave shape", b + 42, s[b + 42]);
        // The limit is 11 here against 14 on the editor's side, so an editor source of 12 to 14
        // cannot be passed on with the same number.
        for (int k = 0; k < 6; ++k)
            if (s[b + 74 + 3 * k] > 11)
                return Fault("patch source", b + 74 + 3 * k, s[b + 74 + 3 * k]);
    }
    const int v = kY7300VcdBase;
    // Bits 2 and 3 stay as in the template, and the low two bits may only be 0 or 1, unlike the 0
    // or 3 of the editor record.
    if ((s[v] & 0x0C) != (t[v] & 0x0C) || (s[v] & 0x03) > 1)
        return Fault("vocoder switches", v, s[v]);
    // The upper half runs from 2 to 6, five values like the editor's 0 to 4: 0x6B passes, 0x1B and
    // 0x70 fail.
    if ((s[v + 40] & 0x0F) > 11 || (s[v + 40] >> 4) < 2 || (s[v + 40] >> 4) > 6)
        return Fault("FC modulation source / formant shift", v + 40, s[v + 40]);
    const int a = kY7300ArpBase;
    // The gate time fills the byte here, with no switch bit to mask off.
    if (s[a + 6] > 100)
        return Fault("gate time", a + 6, s[a + 6]);
    // Read unsigned, so a negative swing copied over in two's complement fails: -1 would be 255.
    if (s[a + 7] > 127)
        return Fault("swing", a + 7, s[a + 7]);
    // From the tenth byte of the arpeggiator block to the end of the record, everything must equal
    // the template.
    for (int i = a + 9; i < kY7300CombParamSize; ++i)
        if (s[i] != t[i])
            return Fault("template byte changed", i, s[i]);
    return {};
}

} // namespace program_convert_check
