#include "CProgramEditLayer.h"
#include "ControlTable.h"
#include "ParamFuncProg.h"
#include <array>

// The program editor's controls, one record each in control order; where each one sits is the
// artwork's placement table.

namespace {

using Layer = CProgramEditLayer;
using Control = CProgramEditLayer::tagControl;

constexpr Control Knob(tagControlParameter binding, const char* caption, int32_t special = -1) {
    return {.m_sBinding = binding,
            .m_pChanged = Layer::OnKnobChanged,
            .m_pCaption = caption,
            .m_iMax = 127,
            .m_iSpecial = special};
}
constexpr Control Switch(tagControlParameter binding, const char* caption) {
    return {.m_sBinding = binding, .m_pChanged = Layer::OnSwitchChanged, .m_pCaption = caption};
}
// A button binds nothing: it opens its child editor.
constexpr Control Button(int32_t slot, const char* caption, const char* dim) {
    return {.m_pCaption = caption, .m_pDim = dim, .m_iSlot = slot};
}
// The typed texts and the priority bind nothing: typing, the popup and loading run them.
constexpr Control Text(tagControlParameter binding, ChangedProc changed, const char* caption,
                       int32_t min, int32_t max, int32_t scale) {
    return {.m_sBinding = binding,
            .m_pChanged = changed,
            .m_pCaption = caption,
            .m_iMin = min,
            .m_iMax = max,
            .m_iScale = scale};
}
constexpr Control Typed(const char* caption) {
    return Text({}, nullptr, caption, 0, 0, 0);
}
// The voice mode: four LEDs and its picture, all on one byte.
constexpr Control Led(int32_t mode) {
    return {.m_sBinding = Bound(kRowCombComposed, kCombVoiceMode),
            .m_pChanged = Layer::OnLedChanged,
            .m_pCaption = "VOICE MODE",
            .m_iLedValue = mode};
}

constexpr Control kTop[Layer::kFirstDisplay] = {
    Knob(Bound(21, 85), "TIMBRE 1 PAN", 64),
    Knob(Bound(37, 85), "TIMBRE 2 PAN", 64),
    Knob(Bound(21, 80), "TIMBRE 1 LEVEL"),
    Knob(Bound(37, 80), "TIMBRE 2 LEVEL"),
    Switch(Bound(16, 0), "TIMBRE 1"),
    Switch(Bound(32, 0), "TIMBRE 2"),
    Switch(Bound(112, 1), "ARPEGGIATOR"),
    Switch(Bound(112, 2), "ARPEGGIATOR KEY SYNC"),
    Switch(Bound(kRowCombComposed, kCombVocoderSwitch), "VOCODER"),
    Switch(Bound(96, 0), "MASTER FX"),
    Button(kSlotTimbre0, "TIMBRE 1 EDIT", "ButtonEditDim"),
    Button(kSlotTimbre1, "TIMBRE 2 EDIT", "ButtonEditDim"),
    Button(kSlotInsertFx0, "TIMBRE 1 INSERT FX EDIT", "ButtonEditDim"),
    Button(kSlotInsertFx1, "TIMBRE 2 INSERT FX EDIT", "ButtonEditDim"),
    Button(kSlotModSeq0, "TIMBRE 1 MOD SEQ EDIT", "ButtonEditDim"),
    Button(kSlotModSeq1, "TIMBRE 2 MOD SEQ EDIT", "ButtonEditDim"),
    Button(kSlotDetail0, "TIMBRE 1 KNOB ASSIGN", "ButtonDetailDim"),
    Button(kSlotDetail1, "TIMBRE 2 KNOB ASSIGN", "ButtonDetailDim"),
    // The arpeggiator's button has no dimmed picture of its own.
    Button(kSlotArp, "ARPEGGIATOR EDIT", "ButtonArp"),
    Button(kSlotVocoder, "VOCODER EDIT", "ButtonVocoderDim"),
    Button(kSlotMasterFx, "MFX EDIT", "ButtonMFXDim"),
    Button(kSlotProgramDetail, "VOCODER KNOB ASSIGN", "ButtonDetailDim"),
    Typed("PROGRAM NAME"),
    Text(Bound(0, 16), Layer::OnCategoryChanged, "CATEGORY", 0, 15, 0),
    Text(Bound(0, 17, 2, true), Layer::OnOctaveChanged, "OCTAVE SWITCH", 0, 4, 10),
    Text(Bound(112, 0), Layer::OnArpTempoChanged, "ARPEGGIATOR BPM", 20, 300, 1),
    Typed("PROGRAMMER"),
    Text({}, nullptr, "PRIORITY", 0, 5, 0),
    Typed("COMMENT"),
    Text(Bound(kRowCombComposed, kCombTimbre2MidiChannel), Layer::OnTimbre2ChChanged,
         "TIMBRE 2 MIDI CHANNEL", 0, 16, 6),
    Text(Bound(kRowCombComposed, kCombSplitKey), Layer::OnSplitKeyChanged, "SPLIT KEY", 0, 127, 2),
    Text(Bound(kRowCombComposed, kCombOctave), Layer::OnOctaveSwChanged, "OCTAVE SWITCH", 0, 6, 10),
    Text(Bound(kRowCombComposed, kCombArpTimbreAssign), Layer::OnArpTimbreAssignChanged,
         "ARP TIMBRE ASSIGN", 0, 2, 2),
};
constexpr Control kVoiceMode[Layer::kLedCount + 1] = {
    Led(kVoiceModeSingle),
    Led(kVoiceModeLayer),
    Led(kVoiceModeSplit),
    Led(kVoiceModeMulti),
    {.m_sBinding = Bound(kRowCombComposed, kCombVoiceMode),
     .m_pChanged = Layer::OnBitmapListChanged},
};

// The summary lines between them bind nothing and hide the message.
constexpr std::array<Control, Layer::kControlCount> MakeControls() {
    std::array<Control, Layer::kControlCount> c{};
    for (int32_t i = 0; i < Layer::kFirstDisplay; ++i)
        c[size_t(i)] = kTop[i];
    for (int32_t i = 0; i <= Layer::kLedCount; ++i)
        c[size_t(Layer::kFirstLed + i)] = kVoiceMode[i];
    return c;
}

constexpr std::array<Control, Layer::kControlCount> kControls = MakeControls();

// Every control sits where the artwork draws it.
static_assert(PlacedInOrder(q7::placement::program_edit::kControls, Layer::kControlCount));

} // namespace

constexpr tagControlTable<Control, Layer::kControlCount> CProgramEditLayer::sm_asControl =
    ControlTable(kControls);
