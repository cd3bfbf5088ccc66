/*
 * Builds the table that describes each vocoder control: its binding, change handler, badge,
 * caption and range. Small constexpr helpers fill one record per kind of control, and MakeControls
 * puts the records at the index ranges the layer declares. Column then extracts bindings, handlers
 * and badges from the same table, so one index means the same control in each. It is all computed
 * at compile time, and the closing static_assert stops the build if count or order departs from
 * the placement table.
 */
#include "CVocoderEditLayer.h"
#include "CVocoderEditWindow.h"
#include "ControlTable.h"
#include "ParamFuncProg.h"
#include "ValueStrings.h"
#include <array>
#include <iterator>

// The vocoder's controls, one record each in control order; where each one sits is the
// artwork's placement table.

namespace {

using Layer = CVocoderEditLayer;
using Control = CVocoderEditLayer::tagControl;
using V = CBaseValueLayer;

constexpr tagValueParameter Badge(ValueFormatter formatter, int32_t position, int32_t user = 0) {
    return {.m_iEnabled = 1, .m_pFormatter = formatter, .m_iPosition = position, .m_iUser = user};
}
constexpr tagValueParameter kDirect = Badge(V::GetDirectValue, 9);
// The -63 goes to the formatter as its user value and matches the centred knobs, whose middle is
// 63.
constexpr tagValueParameter kCentred = Badge(V::GetDirectValue, 9, -63);
constexpr tagValueParameter kPan = Badge(V::GetPanValue, 10);
constexpr tagValueParameter kLevel = Badge(V::GetDirectValue, 11);
// Odd and even follow the band number counted from 1, so band index 0 uses kHoldOdd. The two
// badges differ only in position.
constexpr tagValueParameter kHoldOdd = Badge(V::GetFormantHoldValue, 12);
constexpr tagValueParameter kHoldEven = Badge(V::GetFormantHoldValue, 13);

// Both offsets are 0, so the control's value and the stored one are equal.
constexpr tagControlParameter Bound(int32_t row, int32_t index) {
    return {.m_iBound = 1,
            .m_iRow = row,
            .m_iIndex = index,
            .m_iSetOffset = 0,
            .m_iGetOffset = 0,
            .m_iSignedByte = 0};
}
// The control runs from 0 to 126 while the parameter is signed: 70 is stored as 7 and reads back
// as 7 + 63 = 70. The two offsets must stay opposite, or a value would shift between writing and
// reading.
constexpr tagControlParameter Centred(int32_t row, int32_t index) {
    return {.m_iBound = 1,
            .m_iRow = row,
            .m_iIndex = index,
            .m_iSetOffset = -63,
            .m_iGetOffset = 63,
            .m_iSignedByte = 0};
}

// Leaves the range at the default 0 to 127 and has no specially drawn value.
constexpr Control Knob(tagControlParameter binding, const char* caption) {
    return {.m_sBinding = binding,
            .m_pChanged = Layer::OnKnobChanged,
            .m_sBadge = kDirect,
            .m_pCaption = caption};
}
// Bipolar around 63, shown from -63 to 63.
constexpr Control CentredKnob(tagControlParameter binding, const char* caption) {
    return {.m_sBinding = binding,
            .m_pChanged = Layer::OnKnobChanged,
            .m_sBadge = kCentred,
            .m_pCaption = caption,
            .m_iMax = 126,
            .m_iSpecial = 63};
}
// The maximum is the last valid index, so names must hold max + 1 texts. A popup that affects
// other controls passes its own handler.
constexpr Control Popup(tagControlParameter binding, const char* caption, int32_t max,
                        const char (*names)[kValueTextSize],
                        ChangedProc changed = Layer::OnPopupChanged) {
    return {.m_sBinding = binding,
            .m_pChanged = changed,
            .m_pCaption = caption,
            .m_iMax = max,
            .m_pNames = names};
}
// Needs no caption, because ControlMessage words the two switches itself.
constexpr Control Switch(tagControlParameter binding) {
    return {.m_sBinding = binding, .m_pChanged = Layer::OnSwitchChanged};
}
// Top to bottom the LEDs stand for the shifts 2, 1, 0, 3, 4.
constexpr Control ShiftLed(int32_t shift) {
    // All five LEDs bind to the same parameter; only the shift value tells them apart.
    return {.m_sBinding = Bound(83, 1), .m_pChanged = Layer::OnLedChanged, .m_iLedValue = shift};
}

// The order is the control index and must agree with the kKnob constants, such as E.F.SENS at 5
// and FC OFFSET at 10. The parameter indices follow no such order.
constexpr Control kTop[Layer::kKnobCount] = {
    Knob(Bound(80, 6), "GATE SENS"),
    Knob(Bound(80, 7), "GATE THRESHOLD"),
    Knob(Bound(80, 9), "DIRECT LEVEL"),
    Knob(Bound(80, 8), "VOICE HPF LEVEL"),
    CentredKnob(Centred(83, 18), "FC MOD.INT"),
    Knob(Bound(83, 19), "E.F.SENS"),
    Knob(Bound(83, 17), "RESONANCE"),
    Knob(Bound(80, 11), "INPUT 2 LEVEL"),
    Knob(Bound(80, 10), "TIMBRE 1 LEVEL"),
    Knob(Bound(80, 12), "VOCODER LEVEL"),
    CentredKnob(Centred(83, 16), "FC OFFSET"),
};
constexpr Control kSwitches[2] = {Switch(Bound(80, 4)),
                                  Switch(Bound(kRowCombComposed, kCombVocoderSwitch))};
// In the order of the kText constants, 29 to 35. FC MOD.SOURCE ends at 11 because the maximum
// counts shown sources; the stored number goes up to 12.
constexpr Control kPopups[Layer::kPopupCount] = {
    Popup(Bound(kRowCombComposed, kCombVocoderAudioSource), "AUDIO SOURCE", 1,
          g_pStringsVocoderAudioSource),
    Popup(Bound(80, 5), "MODULATOR SELECT", 1, g_pStringsVocoderModSelect,
          Layer::OnModSelectChanged),
    Popup(Bound(83, 0), "FC MOD.SOURCE", 11, g_pStringsVocoderModSource),
    Popup(Bound(80, 2), "INPUT SOURCE 2", 3, g_pStringsVocoderInputSource2),
    Popup(Bound(80, 3), "FORMANT PLAY MODE", 1, g_pStringsVocoderModFormantPlayMode),
    Popup(Bound(83, 20), "INPUT SOURCE 1", 3, g_pStringsVocoderInputSource1),
    Popup(Bound(83, 24), "FORMANT MOTION NUMBER", 15, g_pStringsVocoderMotionNumber),
};
// The top LED therefore stores 2, shown as "+2", and the bottom one 4, shown as "-2".
constexpr Control kLeds[Layer::kLedCount] = {ShiftLed(2), ShiftLed(1), ShiftLed(0), ShiftLed(3),
                                             ShiftLed(4)};

// Band b: its pan and level interleave in row 82, its formant hold fills row 84.
constexpr std::array<Control, Layer::kControlCount> MakeControls() {
    std::array<Control, Layer::kControlCount> c{};
    // Together the loops fill all 73 slots: 11 knobs, 16 pans, 16 levels, 16 holds, 2 switches, 7
    // popups and 5 LEDs. A slot they missed would have no handler and no binding.
    for (int32_t i = 0; i < Layer::kKnobCount; ++i)
        c[size_t(i)] = kTop[i];
    for (int32_t b = 0; b < Layer::kBands; ++b) {
        // For b = 2, the third band, the pan is index 4 and the level index 5 of row 82. The pan's
        // special value is 64, not the 63 of the centred knobs, because its range goes to 127.
        c[size_t(Layer::kFirstPan + b)] = {.m_sBinding = Bound(82, 2 * b),
                                           .m_pChanged = Layer::OnKnobChanged,
                                           .m_sBadge = kPan,
                                           .m_iSpecial = 64};
        c[size_t(Layer::kFirstLevel + b)] = {.m_sBinding = Bound(82, 2 * b + 1),
                                             .m_pChanged = Layer::OnSliderChanged,
                                             .m_sBadge = kLevel};
        c[size_t(Layer::kFirstHold + b)] = {.m_sBinding = Bound(84, b),
                                            .m_pChanged = Layer::OnSliderChanged,
                                            .m_sBadge = b % 2 == 0 ? kHoldOdd : kHoldEven,
                                            .m_iMax = 32767};
    }
    for (int32_t i = 0; i < 2; ++i)
        c[size_t(Layer::kFirstSwitch + i)] = kSwitches[i];
    for (int32_t i = 0; i < Layer::kPopupCount; ++i)
        c[size_t(Layer::kFirstPopup + i)] = kPopups[i];
    for (int32_t i = 0; i < Layer::kLedCount; ++i)
        c[size_t(Layer::kFirstLed + i)] = kLeds[i];
    return c;
}

constexpr std::array<Control, Layer::kControlCount> kControls = MakeControls();

} // namespace

constexpr std::array<Control, Layer::kControlCount> CVocoderEditLayer::sm_asControl = kControls;
constexpr std::array<tagControlParameter, Layer::kControlCount>
    CVocoderEditLayer::sm_mControlParameter = Column<&Control::m_sBinding>(kControls);
constexpr std::array<ChangedProc, Layer::kControlCount> CVocoderEditLayer::sm_pChangedProc =
    Column<&Control::m_pChanged>(kControls);
constexpr std::array<tagValueParameter, Layer::kControlCount>
    CVocoderEditValueLayer::sm_mValueParameter = Column<&Control::m_sBadge>(kControls);

// Every control sits where the artwork draws it.
static_assert(std::size(q7::placement::vocoder_edit::kControls) == size_t(Layer::kControlCount) &&
              PlacedInOrder(q7::placement::vocoder_edit::kControls, Layer::kControlCount));
