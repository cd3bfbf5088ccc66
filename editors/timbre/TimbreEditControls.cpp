// The timbre editor's control table: geometry, bindings, change handlers, captions, badges.
#include "AppBitmaps.h"
#include "CIxoPopupMenu.h"
#include "CTimbreEditLayer.h"
#include "CTimbreEditWindow.h"
#include "ValueStrings.h"
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

enum Caption {
    kCapNone,
    kCapDirect,   // "%d" of the value
    kCapOffset,   // the value plus its set offset
    kCapVibrato,  // cents of the vibrato table
    kCapPan,      // pan text
    kCapBalance,  // filter-1 balance text
    kCapKeyTrack, // signed key-track text
    kCapLfoFreq,  // "%s Hz"
    kCapOnOff,    // switches
    kCapList,     // the field's list text
    kCapNumber,   // transpose and bend fields: the value plus its set offset
    kCapLedGroup, // the lit LED's text
    kCapOsc2Mod,  // the oscillator-2 bit set
    kCapPatch,    // patch intensity, clipped to -63..63
};

struct tagKnobGeometry {
    int32_t x, y, min, max, special, scale;
};

struct tagFieldGeometry {
    int32_t x, y, columns, min, max, scale;
};

constexpr tagKnobGeometry kKnobs[CTimbreEditLayer::kKnobCount] = {
    {13, 107, 0, 99, -1, 1},   {63, 107, 0, 127, -1, 1},  {114, 107, 0, 127, -1, 1},
    {13, 211, 0, 100, 50, 1},  {63, 211, 0, 126, 63, 1},  {114, 211, 0, 127, -1, 1},
    {0, 0, 0, 24, 12, 7},      {314, 63, 0, 127, -1, 1},  {314, 63, 0, 126, 63, 1},
    {314, 107, 0, 127, -1, 1}, {314, 107, 0, 126, 63, 1}, {314, 107, 1, 32, -1, 4},
    {314, 168, 0, 48, -1, 4},  {314, 211, 0, 126, -1, 1}, {450, 125, 0, 127, -1, 1},
    {450, 168, 0, 127, -1, 1}, {450, 211, 0, 127, -1, 1}, {500, 125, 0, 126, 63, 1},
    {500, 168, 0, 126, 63, 1}, {500, 211, 0, 126, 63, 1}, {566, 168, 0, 127, -1, 1},
    {566, 211, 0, 127, -1, 1}, {611, 125, 0, 126, 63, 1}, {611, 168, 0, 126, 63, 1},
    {611, 211, 0, 126, 63, 1}, {379, 76, 0, 127, -1, 1},  {379, 119, 0, 127, -1, 1},
    {379, 162, 0, 127, -1, 1}, {735, 82, 0, 127, -1, 1},  {685, 82, 0, 127, 64, 1},
    {685, 125, 0, 127, -1, 1}, {735, 125, 0, 126, 63, 1}, {379, 209, 0, 127, -1, 1},
    {12, 314, 0, 127, -1, 1},  {52, 314, 0, 127, -1, 1},  {92, 314, 0, 127, -1, 1},
    {133, 314, 0, 127, -1, 1}, {133, 272, 0, 126, 63, 1}, {12, 422, 0, 127, -1, 1},
    {52, 422, 0, 127, -1, 1},  {92, 422, 0, 127, -1, 1},  {133, 422, 0, 127, -1, 1},
    {133, 380, 0, 126, 63, 1}, {12, 529, 0, 127, -1, 1},  {52, 529, 0, 127, -1, 1},
    {92, 529, 0, 127, -1, 1},  {133, 529, 0, 127, -1, 1}, {133, 488, 0, 126, 63, 1},
    {476, 283, 0, 127, -1, 1}, {476, 444, 0, 127, -1, 1}, {750, 270, 0, 127, 63, 1},
    {750, 324, 0, 127, 63, 1}, {750, 378, 0, 127, 63, 1}, {750, 432, 0, 127, 63, 1},
    {750, 486, 0, 127, 63, 1}, {750, 540, 0, 127, 63, 1},
};

struct tagLedGeometry {
    int32_t x, y, width, group, value, max;
};
constexpr tagLedGeometry kLeds[CTimbreEditLayer::kLedCount] = {
    {540, 61, 50, 3, 0, 3},  {540, 75, 50, 3, 1, 3},  {589, 61, 60, 3, 2, 3},
    {589, 75, 60, 3, 3, 3},  {242, 74, 40, 4, 0, 4},  {242, 89, 40, 4, 1, 4},
    {242, 105, 40, 4, 2, 4}, {242, 121, 40, 4, 3, 4}, {242, 177, 40, 5, 1, 4},
    {242, 193, 40, 5, 2, 4},
};

constexpr tagFieldGeometry kFields[CTimbreEditLayer::kFieldCount] = {
    {174, 73, 8, 0, 7, 1},    {174, 105, 8, 0, 63, 1},  {174, 105, 8, 0, 127, 1},
    {174, 178, 8, 0, 3, 1},   {21, 178, 8, 0, 96, 7},   {565, 137, 5, 0, 3, 1},
    {676, 203, 16, 0, 1, 1},  {410, 280, 8, 0, 4, 1},   {522, 310, 5, 0, 16, 1},
    {410, 310, 8, 0, 2, 1},   {410, 442, 8, 0, 4, 1},   {522, 472, 5, 0, 16, 1},
    {410, 472, 8, 0, 2, 1},   {635, 263, 15, 0, 11, 1}, {635, 317, 15, 0, 11, 1},
    {635, 371, 15, 0, 11, 1}, {635, 425, 15, 0, 11, 1}, {635, 479, 15, 0, 11, 1},
    {635, 533, 15, 0, 11, 1}, {635, 285, 18, 0, 14, 1}, {635, 339, 18, 0, 14, 1},
    {635, 393, 18, 0, 14, 1}, {635, 447, 18, 0, 14, 1}, {635, 501, 18, 0, 14, 1},
    {635, 555, 18, 0, 14, 1}, {91, 74, 8, 0, 3, 1},     {677, 172, 16, 0, 12, 1},
    {21, 74, 8, 0, 2, 1},     {90, 178, 8, 0, 24, 7},
};

constexpr int32_t kCurvePos[3][2] = {{183, 261}, {183, 369}, {183, 477}};
constexpr int32_t kLfoPos[2][2] = {{410, 329}, {410, 491}};
constexpr uint32_t kLightGrey = 0xFFD7D7D7u;
constexpr uint32_t kPointRed = 0xFFE61A1Au;

struct tagCaption {
    const char* text;
    int kind;
};

// clang-format off
const tagCaption kCaptions[CTimbreEditLayer::kControlCount] = {
    {nullptr, kCapNone}, {nullptr, kCapNone},
    {"UNISON DETUNE", kCapDirect}, {"UNISON SPREAD", kCapDirect}, {"ANALOG TUNING", kCapDirect},
    {"TUNE", kCapOffset}, {"VIBRATO INTENSITY", kCapVibrato}, {"PORTAMENTO TIME", kCapDirect},
    {"BEND RANGE", kCapOffset},
    {nullptr, kCapNone}, {nullptr, kCapNone}, {nullptr, kCapNone}, {nullptr, kCapNone},
    {"HARMONICS", kCapDirect}, {"OSC 2 SEMITONE", kCapOffset}, {"OSC 2 TUNE", kCapOffset},
    {"FILTER 1 BALANCE", kCapBalance}, {"FILTER 1 CUTOFF", kCapDirect},
    {"FILTER 1 RESONANCE", kCapDirect}, {"FILTER 1 EG 1 INT", kCapOffset},
    {"FILTER 1 KEY TRACK", kCapKeyTrack}, {"FILTER 1 VELO SENS", kCapOffset},
    {"FILTER 2 CUTOFF", kCapDirect}, {"FILTER 2 RESONANCE", kCapDirect},
    {"FILTER 2 EG 1 INT", kCapOffset}, {"FILTER 2 KEY TRACK", kCapKeyTrack},
    {"FILTER 2 VELO SENS", kCapOffset},
    {"MIXER OSC 1 LEVEL", kCapDirect}, {"MIXER OSC 2 LEVEL", kCapDirect},
    {"MIXER NOISE LEVEL", kCapDirect},
    {"LEVEL", kCapDirect}, {"PAN", kCapPan}, {"WAVE SHAPE DEPTH", kCapDirect},
    {"KEY TRACK", kCapOffset}, {"PUNCH LEVEL", kCapDirect},
    {"EG 1 ATTACK TIME", kCapDirect}, {"EG 1 DECAY TIME", kCapDirect},
    {"EG 1 SUSTAIN LEVEL", kCapDirect}, {"EG 1 RELEASE TIME", kCapDirect},
    {"EG 1 LEVEL VELO. INT.", kCapOffset},
    {"EG 2 ATTACK TIME", kCapDirect}, {"EG 2 DECAY TIME", kCapDirect},
    {"EG 2 SUSTAIN LEVEL", kCapDirect}, {"EG 2 RELEASE TIME", kCapDirect},
    {"EG 2 LEVEL VELO. INT.", kCapOffset},
    {"EG 3 ATTACK TIME", kCapDirect}, {"EG 3 DECAY TIME", kCapDirect},
    {"EG 3 SUSTAIN LEVEL", kCapDirect}, {"EG 3 RELEASE TIME", kCapDirect},
    {"EG 3 LEVEL VELO. INT.", kCapOffset},
    {"LFO 1 FREQ", kCapLfoFreq}, {"LFO 2 FREQ", kCapLfoFreq},
    {"VIRTUAL PATCH 1 INTENSITY", kCapPatch}, {"VIRTUAL PATCH 2 INTENSITY", kCapPatch},
    {"VIRTUAL PATCH 3 INTENSITY", kCapPatch}, {"VIRTUAL PATCH 4 INTENSITY", kCapPatch},
    {"VIRTUAL PATCH 5 INTENSITY", kCapPatch}, {"VIRTUAL PATCH 6 INTENSITY", kCapPatch},
    {"LFO 1 BPM SYNC", kCapOnOff}, {"LFO 2 BPM SYNC", kCapOnOff},
    {"FILTER ROUTING", kCapLedGroup}, {"FILTER ROUTING", kCapLedGroup},
    {"FILTER ROUTING", kCapLedGroup}, {"FILTER ROUTING", kCapLedGroup},
    {"OSC 1 OSC MOD", kCapLedGroup}, {"OSC 1 OSC MOD", kCapLedGroup},
    {"OSC 1 OSC MOD", kCapLedGroup}, {"OSC 1 OSC MOD", kCapLedGroup},
    {"OSC 2 OSC MOD", kCapOsc2Mod}, {"OSC 2 OSC MOD", kCapOsc2Mod},
    {"TIMBRE NAME", kCapNone},
    {"OSC 1 WAVE", kCapList}, {"OSC 1 VABE", kCapList}, {"OSC 1 DRUM PCM WAVE", kCapList},
    {"OSC 2 WAVE", kCapList}, {"TRANSPOSE", kCapNumber}, {"FILTER 2 TYPE", kCapList},
    {"WAVE SHAPE POSITION", kCapList}, {"LFO 1 WAVE", kCapList}, {"LFO 1 SYNC NOTE", kCapList},
    {"LFO 1 KEY SYNC", kCapList}, {"LFO 2 WAVE", kCapList}, {"LFO 2 SYNC NOTE", kCapList},
    {"LFO 2 KEY SYNC", kCapList},
    {"VIRTUAL PATCH 1 SOURCE", kCapList}, {"VIRTUAL PATCH 2 SOURCE", kCapList},
    {"VIRTUAL PATCH 3 SOURCE", kCapList}, {"VIRTUAL PATCH 4 SOURCE", kCapList},
    {"VIRTUAL PATCH 5 SOURCE", kCapList}, {"VIRTUAL PATCH 6 SOURCE", kCapList},
    {"VIRTUAL PATCH 1 DESTINATION", kCapList}, {"VIRTUAL PATCH 2 DESTINATION", kCapList},
    {"VIRTUAL PATCH 3 DESTINATION", kCapList}, {"VIRTUAL PATCH 4 DESTINATION", kCapList},
    {"VIRTUAL PATCH 5 DESTINATION", kCapList}, {"VIRTUAL PATCH 6 DESTINATION", kCapList},
    {"UNISON SW", kCapList}, {"WAVE SHAPE TYPE", kCapList}, {"VOICE ASSIGN", kCapList},
    {"BEND RANGE", kCapNumber},
    {nullptr, kCapNone}, {nullptr, kCapNone}, {nullptr, kCapNone}, {nullptr, kCapNone},
    {nullptr, kCapNone},
};
// clang-format on

const char* const kRoutingTexts[4] = {"SINGLE", "SERIAL", "PARALLEL", "INDIVIDUAL"};
const char* const kOsc1ModTexts[4] = {"WAVEFORM", "CROSS", "UNISON", "VPM"};

// Two texts one after the other, cut to size.
void Join(char* out, int size, const char* a, const char* b = "") {
    int n = 0;
    for (const char* s : {a, b})
        for (; *s && n < size - 1; ++s)
            out[n++] = *s;
    out[n] = '\0';
}

void FormatKeyTrack(char* out, int size, int value) {
    int d = value - 63;
    const char* sign = d > 0 ? "+" : d < 0 ? "-" : "";
    if (d < 0)
        d = -d;
    if (d <= 63)
        Join(out, size, sign, g_pStringsFilterKeyTrack[d]);
    else
        std::snprintf(out, size, "%d", value - 63);
}

void CaptionProc(CIxoControl* control, CTimbreEditLayer* layer) {
    const int32_t i = layer->GetControlIndex(control);
    if (i < 0 || i >= CTimbreEditLayer::kControlCount)
        return;
    const tagCaption& caption = kCaptions[i];
    CCustomControl* custom = layer->GetCustomControl(i);
    const int v = custom ? custom->GetValue() : 0;
    const int offset = CTimbreEditLayer::sm_mControlParameter[i].m_iSetOffset;
    char text[CBaseLayer::kTextSize];
    switch (caption.kind) {
    case kCapDirect:
        layer->MessageDirectValue(control, caption.text, v);
        return;
    case kCapOffset:
    case kCapNumber:
        layer->MessageDirectValue(control, caption.text, v + offset);
        return;
    case kCapPatch:
        layer->MessageDirectValue(control, caption.text, std::clamp(v - 63, -63, 63));
        return;
    case kCapVibrato:
        std::snprintf(text, sizeof text, "%d cent",
                      g_aiValueTableVibratoInt[std::clamp(v, 0, kVibratoIntCount - 1)]);
        break;
    case kCapPan:
        layer->MessagePanValue(control, caption.text, v);
        return;
    case kCapBalance:
        Join(text, sizeof text,
             g_pStringsFilter1Balance[std::clamp(v, 0, kValueTextFilter1BalanceCount - 1)]);
        break;
    case kCapKeyTrack:
        FormatKeyTrack(text, sizeof text, v);
        break;
    case kCapLfoFreq:
        Join(text, sizeof text,
             g_pStringLfoFrequency[std::clamp(v, 0, kValueTextLfoFrequencyCount - 1)], " Hz");
        break;
    case kCapOnOff:
        layer->MessageOnOffValue(control, caption.text, v != 0);
        return;
    case kCapList:
        Join(text, sizeof text, CTimbreEditLayer::ListText(i, v));
        break;
    case kCapLedGroup: {
        const bool routing = i < CTimbreEditLayer::kOsc1ModLed;
        const int lit = std::clamp(layer->GetLedValue(routing ? 3 : 4), 0, 3);
        Join(text, sizeof text, routing ? kRoutingTexts[lit] : kOsc1ModTexts[lit]);
        // A group's caption keeps one place, whichever of its LEDs is under the pointer.
        control = layer->GetControl(routing ? CTimbreEditLayer::kRoutingLed + 2
                                            : CTimbreEditLayer::kOsc1ModLed + 2);
        break;
    }
    case kCapOsc2Mod:
        Join(text, sizeof text, g_pStringsOsc2Mod[std::clamp(layer->GetOsc2ModValue(), 0, 3)]);
        control = layer->GetControl(CTimbreEditLayer::kRingLed);
        break;
    default:
        return;
    }
    layer->MessageStrValue(control, caption.text, text);
}

CTimbreEditLayer* Self(CBaseLayer* layer) {
    return static_cast<CTimbreEditLayer*>(layer);
}

void KnobChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    const int32_t i = layer->GetControlIndex(control);
    CCustomControl* custom = layer->GetCustomControl(i);
    if (custom) {
        // The oscillator-1 knobs share a parameter whose range follows the wave.
        if (i < CTimbreEditLayer::kOsc1Ctrl1 || i > CTimbreEditLayer::kHarmonics)
            value = std::clamp(value, custom->GetMinValue(), custom->GetMaxValue());
        custom->SetValue(value);
    }
    layer->SetControlParameter(control, value);
    layer->Modified();
    if (i == 16 || i == 27 || i == 28 || i == 29)
        layer->SendChangeDisplayMessage();
}

void SwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    control->SetIntValue(value != 0 ? 1 : 0, true);
    layer->SetControlParameter(control, value);
    layer->Modified();
    layer->SetControlDim();
}

void LedChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    auto* led = static_cast<CCustomLed*>(control);
    layer->SetLedValue(led, value);
    layer->SetControlParameter(control, layer->GetLedValue(led->GetLedParam().m_iGroup));
    layer->Modified();
    if (layer->GetControlIndex(control) < CTimbreEditLayer::kOsc1ModLed) {
        layer->SetControlDim();
        layer->SetFilterRoutingImage();
    } else {
        layer->ChangeOsc1Bg();
        layer->SendChangeDisplayMessage();
    }
}

void Osc2ModChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    Self(base)->OnOsc2ModChanged(control, value);
}

void ListFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    const int32_t i = layer->GetControlIndex(control);
    auto* field = static_cast<CCustomEditText*>(control);
    value = std::clamp(value, field->GetMinValue(), field->GetMaxValue());
    if (i == CTimbreEditLayer::kOsc1WaveField) {
        layer->SetControlParameter(control, value);
        layer->ChangeOsc1Bg();
    }
    field->SetPtrValue(const_cast<char*>(CTimbreEditLayer::ListText(i, value)), true);
    field->SetValue(value);
    if (i != CTimbreEditLayer::kOsc1WaveField)
        layer->SetControlParameter(control, value);
    layer->Modified();
    switch (i) {
    case CTimbreEditLayer::kOsc1WaveField:
    case CTimbreEditLayer::kVabeField:
    case CTimbreEditLayer::kPcmField:
    case CTimbreEditLayer::kOsc2WaveField:
    case CTimbreEditLayer::kFilter2TypeField:
        layer->SendChangeDisplayMessage();
        break;
    case CTimbreEditLayer::kUnisonField:
    case CTimbreEditLayer::kWaveShapeTypeField:
    case CTimbreEditLayer::kVoiceAssignField:
    case 80:
    case 83:
        layer->SetControlDim();
        break;
    default:
        break;
    }
}

void NumberFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    const int32_t i = layer->GetControlIndex(control);
    auto* field = static_cast<CCustomEditText*>(control);
    value = std::clamp(value, field->GetMinValue(), field->GetMaxValue());
    char text[16];
    std::snprintf(text, sizeof text, "%d",
                  value + CTimbreEditLayer::sm_mControlParameter[i].m_iSetOffset);
    field->SetPtrValue(text, true);
    field->SetValue(value);
    layer->SetControlParameter(control, value);
    layer->Modified();
}

void Caption(CIxoControl* control, CTimbreEditLayer* layer) {
    CaptionProc(control, layer);
}

constexpr tagControlParameter B(int slot, int index, int offset = 0) {
    return {1, slot, index, -offset, offset, offset != 0 ? 1 : 0};
}
constexpr tagControlParameter kNone{0, 0, 0, 0, 0, 0};

} // namespace

const int32_t CTimbreEditLayer::sm_iParamGroupTable[kGroupTableSize][kRowSlotCount] = {
    {19, 20, 21, 22, 16, 129}, {35, 36, 37, 38, 32, 130}, {51, 52, 53, 54, 48, -1},
    {67, 68, 69, 70, 64, -1},  {-1, -1, 16, 17, -1, -1},  {-1, -1, 18, 19, -1, -1},
    {-1, -1, 20, 21, -1, -1},  {-1, -1, 22, 23, -1, -1},  {-1, -1, 24, 25, -1, -1},
    {-1, -1, 26, 27, -1, -1},  {-1, -1, 28, 29, -1, -1},  {-1, -1, 30, 31, -1, -1},
    {-1, -1, 32, 33, -1, -1},  {-1, -1, 34, 35, -1, -1},  {-1, -1, 36, 37, -1, -1},
    {-1, -1, 38, 39, -1, -1},  {-1, -1, 40, 41, -1, -1},  {-1, -1, 42, 43, -1, -1},
    {-1, -1, 44, 45, -1, -1},  {-1, -1, 46, 47, -1, -1},
};

const int32_t CTimbreEditLayer::sg_aiPatchSourceTableTo7460[16] = {0, 1,  2,  3,  4, 5, 6, 7,
                                                                   8, 10, 11, 12, 0, 0, 0, 0};
const int32_t CTimbreEditLayer::sg_aiPatchSourceTableFrom7460[16] = {0, 1, 2, 3,  4,  5, 6, 7,
                                                                     8, 0, 9, 10, 11, 0, 0, 0};

// clang-format off
const tagControlParameter CTimbreEditLayer::sm_mControlParameter[kControlCount] = {
    kNone, kNone,
    B(kSlotS0, 2), B(kSlotS0, 3), B(kSlotS2, 19), B(kSlotS2, 21, 50), B(kSlotS2, 22, 63),
    B(kSlotS1, 1), B(kSlotS1, 0, 12),
    B(kSlotS2, 25), B(kSlotS2, 25, 63), B(kSlotS2, 26), B(kSlotS2, 26, 63), B(kSlotS2, 26),
    B(kSlotS2, 34, 24), B(kSlotS2, 35, 63),
    B(kSlotS2, 49), B(kSlotS2, 50), B(kSlotS2, 51), B(kSlotS2, 52, 63), B(kSlotS2, 53, 63),
    B(kSlotS2, 54, 63), B(kSlotS2, 66), B(kSlotS2, 67), B(kSlotS2, 68, 63), B(kSlotS2, 69, 63),
    B(kSlotS2, 70, 63),
    B(kSlotS2, 40), B(kSlotS2, 41), B(kSlotS2, 42),
    B(kSlotS2, 80), B(kSlotS2, 85), B(kSlotS2, 84), B(kSlotS2, 86, 63), B(kSlotS2, 87),
    B(kSlotS2, 96), B(kSlotS2, 97), B(kSlotS2, 98), B(kSlotS2, 99), B(kSlotS2, 101, 63),
    B(kSlotS2, 112), B(kSlotS2, 113), B(kSlotS2, 114), B(kSlotS2, 115), B(kSlotS2, 117, 63),
    B(kSlotS2, 128), B(kSlotS2, 129), B(kSlotS2, 130), B(kSlotS2, 131), B(kSlotS2, 133, 63),
    B(kSlotS2, 146), B(kSlotS2, 162),
    B(kSlotS3, 2, 63), B(kSlotS3, 6, 63), B(kSlotS3, 10, 63), B(kSlotS3, 14, 63),
    B(kSlotS3, 18, 63), B(kSlotS3, 22, 63),
    B(kSlotS2, 147), B(kSlotS2, 163),
    B(kSlotS2, 48), B(kSlotS2, 48), B(kSlotS2, 48), B(kSlotS2, 48),
    B(kSlotS2, 24), B(kSlotS2, 24), B(kSlotS2, 24), B(kSlotS2, 24),
    B(kSlotS2, 33), B(kSlotS2, 33),
    kNone,
    B(kSlotS2, 23), B(kSlotS2, 27), B(kSlotS2, 28), B(kSlotS2, 32), B(kSlotS2, 20, 48),
    B(kSlotS2, 64), B(kSlotS2, 82), B(kSlotS5, 8), B(kSlotS2, 150), B(kSlotS2, 148),
    B(kSlotS5, 9), B(kSlotS2, 166), B(kSlotS2, 164),
    B(kSlotS3, 0), B(kSlotS3, 4), B(kSlotS3, 8), B(kSlotS3, 12), B(kSlotS3, 16), B(kSlotS3, 20),
    B(kSlotS3, 1), B(kSlotS3, 5), B(kSlotS3, 9), B(kSlotS3, 13), B(kSlotS3, 17), B(kSlotS3, 21),
    B(kSlotS5, 5), B(kSlotS5, 6), B(kSlotS5, 4), B(kSlotS1, 0, 12),
    kNone, kNone, kNone, kNone, kNone,
};
// clang-format on

namespace {
constexpr ChangedProc kK = KnobChanged;
constexpr ChangedProc kL = ListFieldChanged;
} // namespace

const ChangedProc CTimbreEditLayer::sm_pChangedProc[kControlCount] = {nullptr,
                                                                      nullptr,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      kK,
                                                                      SwitchChanged,
                                                                      SwitchChanged,
                                                                      LedChanged,
                                                                      LedChanged,
                                                                      LedChanged,
                                                                      LedChanged,
                                                                      LedChanged,
                                                                      LedChanged,
                                                                      LedChanged,
                                                                      LedChanged,
                                                                      Osc2ModChanged,
                                                                      Osc2ModChanged,
                                                                      nullptr,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      NumberFieldChanged,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      kL,
                                                                      NumberFieldChanged,
                                                                      nullptr,
                                                                      nullptr,
                                                                      nullptr,
                                                                      nullptr,
                                                                      nullptr};

namespace {
using MP = CTimbreEditLayer::MessageProc;
constexpr MP kC = Caption;
} // namespace

const CTimbreEditLayer::MessageProc CTimbreEditLayer::sm_pMessageProc[kControlCount] = {
    nullptr,
    nullptr,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    CTimbreEditLayer::OnOsc1WaveFormMessage,
    CTimbreEditLayer::OnOsc1Control1_m63_63Message,
    CTimbreEditLayer::OnOsc1Lfo1ModIntMessage,
    CTimbreEditLayer::OnOsc1Control2_m63_63Message,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    kC,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr};

// Badges: knobs only, the user word is the knob's set offset.
namespace {
constexpr tagValueParameter Badge(int i) {
    ValueFormatter f = CBaseValueLayer::GetDirectValue;
    if (i == 6)
        f = CBaseValueLayer::GetVibratoIntValue;
    else if (i == 16)
        f = CBaseValueLayer::GetFilterBalanceValue;
    else if (i == 20 || i == 25)
        f = CBaseValueLayer::GetFilterKeyTrkValue;
    else if (i == 31)
        f = CBaseValueLayer::GetPanValue;
    else if (i == 50 || i == 51)
        f = CBaseValueLayer::GetLfoFrequencyValue;
    int position = 0;
    if (i >= 5 && i <= 7)
        position = 6;
    else if ((i >= 35 && i <= 38) || (i >= 40 && i <= 43) || (i >= 45 && i <= 48) || i == 50 ||
             i == 51)
        position = 4;
    else if (i >= 52 && i <= 57)
        position = 1;
    if (i < CTimbreEditLayer::kFirstKnob || i > CTimbreEditLayer::kLastKnob)
        return {0, nullptr, 0, 0};
    return {1, f, position, CTimbreEditLayer::sm_mControlParameter[i].m_iSetOffset};
}
template <int... I> struct BadgeTable {
    static constexpr tagValueParameter kTable[sizeof...(I)] = {Badge(I)...};
};
template <int... I> constexpr BadgeTable<I...> MakeBadges(std::integer_sequence<int, I...>) {
    return {};
}
using Badges = decltype(MakeBadges(std::make_integer_sequence<int, 105>()));
} // namespace

const tagValueParameter (
    &CTimbreEditValueLayer::sm_mValueParameter)[CTimbreEditLayer::kControlCount] = Badges::kTable;

CTimbreEditValueLayer::CTimbreEditValueLayer() {
    SetValueParameter(sm_mValueParameter, CTimbreEditLayer::kControlCount);
}

const char* CTimbreEditLayer::ListText(int32_t i, int32_t v) {
    auto pick = [v](const char(*list)[kValueTextSize], int count) -> const char* {
        return list[std::clamp(v, 0, count - 1)];
    };
    switch (i) {
    case kOsc1WaveField:
        return pick(g_pStringsOsc1Wave, kValueTextOsc1WaveCount);
    case kVabeField:
        return pick(g_pStringsVabeWave, kValueTextVabeWaveCount);
    case kPcmField:
        return pick(g_pStringsPcmWave, kValueTextPcmWaveCount);
    case kOsc2WaveField:
        return pick(g_pStringsOsc2Wave, kValueTextOsc2WaveCount);
    case kFilter2TypeField:
        return pick(g_pStringsFilter2Type, kValueTextFilter2TypeCount);
    case kWaveShapePosField:
        return pick(g_pStringsAmpDriveWsPosition, kValueTextAmpDriveWsPositionCount);
    case 78:
        return pick(g_pStringsLfo1Wave, kValueTextLfo1WaveCount);
    case 81:
        return pick(g_pStringsLfo2Wave, kValueTextLfo2WaveCount);
    case kLfo1SyncNoteField:
    case kLfo2SyncNoteField:
        return pick(g_pStringsLfoSyncNote, kValueTextLfoSyncNoteCount);
    case 80:
    case 83:
        return pick(g_pStringsLfoKeySync, kValueTextLfoKeySyncCount);
    case kUnisonField:
        return pick(g_pStringsUnisonMode, kValueTextUnisonModeCount);
    case kWaveShapeTypeField:
        return pick(g_pStringsAmpWaveShapeType, kValueTextAmpWaveShapeTypeCount);
    case kVoiceAssignField:
        return pick(g_pStringsVoiceAssign, kValueTextVoiceAssignCount);
    default:
        break;
    }
    if (i >= kPatchSourceField && i < kPatchSourceField + 6)
        return pick(g_pStringsVPatchSource, kValueTextVPatchSourceCount);
    if (i >= kPatchDestField && i < kPatchDestField + 6)
        return pick(g_pStringsVPatchDestination, kValueTextVPatchDestinationCount);
    return "";
}

void CTimbreEditLayer::AddOne(CIxoControl* control, CCustomControl* custom) {
    AddControl(control, false);
    AddCustomControl(custom);
    control->Show(false);
    control->m_pListener = this;
    ++m_iControlCounter;
}

bool CTimbreEditLayer::MakeControls() {
    CIxoBmp* back = AppBitmap("BG_TimbreEdit");
    m_pBackground = back;
    for (int i = 0; i < 2; ++i) {
        tagCustomBitmapListParam p{
            i == 0 ? 160 : 456, i == 0 ? 37 : 56,
            AppBitmap(i == 0 ? "BitmapListTimbreOsc1" : "BitmapListFilterRouting"), back,
            i == 0 ? 11 : 4};
        if (!m_aBitmapList[i].Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&m_aBitmapList[i], &m_aBitmapList[i]);
    }
    for (const tagKnobGeometry& k : kKnobs) {
        CCustomKnob& knob = m_aKnob[m_iControlCounter - kFirstKnob];
        tagCustomKnobParam p{.m_iX = k.x,
                             .m_iY = k.y,
                             .m_pBmpKnob = AppBitmap("Knob"),
                             .m_pBmpBack = back,
                             .m_iFrames = 128,
                             .m_iMin = k.min,
                             .m_iMax = k.max,
                             .m_iScale = k.scale,
                             .m_pBmpDisabled = AppBitmap("KnobDim"),
                             .m_pBmpSpecial = k.special >= 0 ? AppBitmap("Knob") : nullptr,
                             .m_pBmpDisabledSpecial =
                                 k.special >= 0 ? AppBitmap("KnobDim") : nullptr,
                             .m_iSpecialValue = k.special};
        if (!knob.Create(&p, m_iControlCounter, 0))
            return false;
        knob.m_pBmpInEdit = AppBitmap("KnobInEdit");
        knob.m_pBmpInEditSpecial = k.special >= 0 ? AppBitmap("KnobInEdit") : nullptr;
        AddOne(&knob, &knob);
    }
    for (int i = 0; i < 2; ++i) {
        tagCustomSwitchParam p{515, i == 0 ? 277 : 439, AppBitmap("SwitchOnOff"), back,
                               AppBitmap("SwitchOnOffDim")};
        if (!m_aSwitch[i].Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&m_aSwitch[i], &m_aSwitch[i]);
    }
    for (int i = 0; i < kLedCount; ++i) {
        const tagLedGeometry& l = kLeds[i];
        tagCustomLedParam p{l.x,     l.y,     l.width, 0,     AppBitmap("LedButtonLarge"),   back,
                            l.group, l.value, 0,       l.max, AppBitmap("LedButtonLargeDim")};
        if (!m_aLed[i].Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&m_aLed[i], &m_aLed[i]);
    }
    CIxoBmp* font = AppBitmap("LcdCharWhite");
    CIxoBmp* selected = AppBitmap("LcdCharWhiteSelected");
    CIxoBmp* dim = AppBitmap("LcdCharWhiteDim");
    tagCustomEditTextParam name{22, 20, font, back, 12, 0, 128, selected, 1, dim};
    if (!m_sName.Create(&name, m_iControlCounter, 0))
        return false;
    AddOne(&m_sName, &m_sName);
    for (int i = 0; i < kFieldCount; ++i) {
        const tagFieldGeometry& f = kFields[i];
        tagCustomEditTextParam p{f.x,   f.y,   font,     back,    f.columns,
                                 f.min, f.max, selected, f.scale, dim};
        if (!m_aField[i].Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&m_aField[i], &m_aField[i]);
    }
    for (int e = 0; e < 3; ++e) {
        tagIxoCtrlEnvelopeCurveParam p{kCurvePos[e][0],
                                       kCurvePos[e][1],
                                       200,
                                       80,
                                       back,
                                       kCurvePos[e][0],
                                       kCurvePos[e][1],
                                       5,
                                       7,
                                       0,
                                       127,
                                       kLightGrey,
                                       kPointRed,
                                       kLightGrey,
                                       kLightGrey,
                                       kLightGrey};
        if (!m_aCurve[e].Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&m_aCurve[e], &m_aCurve[e]);
    }
    for (int l = 0; l < 2; ++l) {
        tagIxoCtrlLfoGraphParam p{kLfoPos[l][0], kLfoPos[l][1], 136,   67,   back, kLfoPos[l][0],
                                  kLfoPos[l][1], kLightGrey,    false, 2.0f, 0.3f, 20.0f};
        if (!m_aLfoGraph[l].Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&m_aLfoGraph[l], &m_aLfoGraph[l]);
    }
    return m_iControlCounter == kControlCount;
}
