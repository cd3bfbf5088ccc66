// The timbre editor's controls, one record each in control order: binding, change handler,
// caption, range and badge. Where each one sits is the artwork's placement table.
#include "AppBitmaps.h"
#include "CIxoPopupMenu.h"
#include "CTimbreEditLayer.h"
#include "CTimbreEditWindow.h"
#include "ControlTable.h"
#include "ParamFuncProg.h"
#include "ValueStrings.h"
#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

using Layer = CTimbreEditLayer;
using Control = CTimbreEditLayer::tagControl;
using V = CBaseValueLayer;

// Indexed by the value of LED group 3, which is 0 to 3 like the m_iLedValue of the routing LEDs in
// kControls, so the order here must follow theirs.
const char* const kRoutingTexts[4] = {"SINGLE", "SERIAL", "PARALLEL", "INDIVIDUAL"};
const char* const kOsc1ModTexts[4] = {"WAVEFORM", "CROSS", "UNISON", "VPM"};

// Two texts one after the other, cut to size.
void Join(char* out, int size, const char* a, const char* b = "") {
    // Copying stops at size - 1 characters, which leaves room for the terminator; size must
    // therefore be at least 1. With size 4, "ab" and "cd" give "abc". The second text is cut
    // first, because the first has already used the space.
    int n = 0;
    for (const char* s : {a, b})
        for (; *s && n < size - 1; ++s)
            out[n++] = *s;
    out[n] = '\0';
}

void FormatKeyTrack(char* out, int size, int value) {
    // The table holds magnitudes only, so the sign is split off and put back as a prefix. A value
    // of 43 gives d = -20 and yields "-" followed by entry 20; 63 is the centre and gets no sign.
    int d = value - 63;
    const char* sign = d > 0 ? "+" : d < 0 ? "-" : "";
    if (d < 0)
        d = -d;
    // Entries 0 to 63 cover values 0 to 126. A value outside that span, such as 127 with d = 64,
    // is printed as a plain signed number instead of reading past the entries used here.
    if (d <= 63)
        Join(out, size, sign, g_pStringsFilterKeyTrack[d]);
    else
        std::snprintf(out, size, "%d", value - 63);
}

// Shared m_pMessage callback of nearly the whole table. The record's m_eCaption picks the wording:
// some kinds hand the number to a layer method and return, the others fill text and fall out of
// the switch to the common call at the end. Oscillator 1's knobs bring callbacks of their own.
void CaptionProc(CIxoControl* control, CTimbreEditLayer* layer) {
    const int32_t i = layer->GetControlIndex(control);
    // A control that is not in this layer's list has no record, so the lookup below must not be
    // reached with its index.
    if (i < 0 || i >= CTimbreEditLayer::kControlCount)
        return;
    const Control& caption = CTimbreEditLayer::sm_asControl[size_t(i)];
    CCustomControl* custom = layer->GetCustomControl(i);
    // A control without a custom counterpart is captioned as if its value were 0.
    const int v = custom ? custom->GetValue() : 0;
    // The set offset turns a control value into the parameter's own scale; SendEnvelopeValue adds
    // the same number before it sends.
    const int offset = CTimbreEditLayer::sm_asControl.m_asBinding[i].m_iSetOffset;
    char text[CBaseLayer::kTextSize];
    switch (caption.m_eCaption) {
    case Layer::kCapDirect:
        layer->MessageDirectValue(control, caption.m_pCaption, v);
        return;
    case Layer::kCapOffset:
    case Layer::kCapNumber:
        layer->MessageDirectValue(control, caption.m_pCaption, v + offset);
        return;
    // Patch knobs run from 0 to 127, one step more than is symmetrical around 63. The clamp makes
    // 126 and 127 both read 63, while 0 reads -63.
    case Layer::kCapPatch:
        layer->MessageDirectValue(control, caption.m_pCaption, std::clamp(v - 63, -63, 63));
        return;
    case Layer::kCapVibrato:
        // The clamp keeps the lookup inside the table whatever the control holds. The same guard
        // stands before the other table lookups in this switch.
        std::snprintf(text, sizeof text, "%d cent",
                      g_aiValueTableVibratoInt[std::clamp(v, 0, kVibratoIntCount - 1)]);
        break;
    case Layer::kCapPan:
        layer->MessagePanValue(control, caption.m_pCaption, v);
        return;
    case Layer::kCapBalance:
        Join(text, sizeof text,
             g_pStringsFilter1Balance[std::clamp(v, 0, kValueTextFilter1BalanceCount - 1)]);
        break;
    case Layer::kCapKeyTrack:
        FormatKeyTrack(text, sizeof text, v);
        break;
    case Layer::kCapLfoFreq:
        Join(text, sizeof text,
             g_pStringLfoFrequency[std::clamp(v, 0, kValueTextLfoFrequencyCount - 1)], " Hz");
        break;
    case Layer::kCapOnOff:
        layer->MessageOnOffValue(control, caption.m_pCaption, v != 0);
        return;
    case Layer::kCapList:
        Join(text, sizeof text, CTimbreEditLayer::ListText(i, v));
        break;
    case Layer::kCapLedGroup: {
        // Only routing and oscillator 1 LEDs carry this caption kind, and the routing LEDs come
        // first in control order, so one comparison tells the two groups apart.
        const bool routing = i < CTimbreEditLayer::kOsc1ModLed;
        // The caption names the lit LED of the group, not the one under the pointer. Groups 3 and
        // 4 are the numbers given to Led() in kControls, and both text tables have four entries.
        const int lit = std::clamp(layer->GetLedValue(routing ? 3 : 4), 0, 3);
        Join(text, sizeof text, routing ? kRoutingTexts[lit] : kOsc1ModTexts[lit]);
        // A group's caption keeps one place, whichever of its LEDs is under the pointer.
        control = layer->GetControl(routing ? CTimbreEditLayer::kRoutingLed + 2
                                            : CTimbreEditLayer::kOsc1ModLed + 2);
        break;
    }
    // Ring and sync combine into one value from 0 to 3, so both LEDs show the same text, placed at
    // the ring LED.
    case Layer::kCapOsc2Mod:
        Join(text, sizeof text, g_pStringsOsc2Mod[std::clamp(layer->GetOsc2ModValue(), 0, 3)]);
        control = layer->GetControl(CTimbreEditLayer::kRingLed);
        break;
    default:
        return;
    }
    // Reached only by the kinds that filled text. For the LED kinds, control has been replaced by
    // then, so the message is placed at the group's fixed LED.
    layer->MessageStrValue(control, caption.m_pCaption, text);
}

// The cast is unchecked. It holds because these handlers are installed only through this layer's
// own control table.
CTimbreEditLayer* Self(CBaseLayer* layer) {
    return static_cast<CTimbreEditLayer*>(layer);
}

// Order matters for the value: it is limited to the knob's range first, then kept in the knob,
// then written to the bound parameter, so the knob and the parameter receive the same number.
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
    // The balance and the mixer levels also announce a display change. The range test relies on
    // the three mixer knobs standing next to each other in kControls.
    if (i == CTimbreEditLayer::kFilter1Balance ||
        (i >= CTimbreEditLayer::kMixerOsc1Level && i <= CTimbreEditLayer::kMixerNoiseLevel))
        layer->SendChangeDisplayMessage();
}

// Used by the two BPM sync switches. The face shows 0 or 1 for whatever value arrives, and dimming
// is refreshed last, once the parameter has been written.
void SwitchChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    control->SetIntValue(value != 0 ? 1 : 0, true);
    layer->SetControlParameter(control, value);
    layer->Modified();
    layer->SetControlDim();
}

// Serves both the routing and the oscillator 1 modulation LEDs. The group is updated first, then
// its value is stored, then the parts that depend on that group are refreshed.
void LedChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    auto* led = static_cast<CCustomLed*>(control);
    layer->SetLedValue(led, value);
    // The group's value is read back after SetLedValue, because the parameter stands for the whole
    // group and not for the state of one LED.
    layer->SetControlParameter(control, layer->GetLedValue(led->GetLedParam().m_iGroup));
    layer->Modified();
    // Routing LEDs precede kOsc1ModLed in control order. A routing change affects dimming and the
    // routing picture; a modulation change affects oscillator 1's background and the display.
    if (layer->GetControlIndex(control) < CTimbreEditLayer::kOsc1ModLed) {
        layer->SetControlDim();
        layer->SetFilterRoutingImage();
    } else {
        layer->ChangeOsc1Bg();
        layer->SendChangeDisplayMessage();
    }
}

// Ring and sync can be lit together, so they can't use LedChanged, which treats a group as a
// choice of one value.
void Osc2ModChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    Self(base)->OnOsc2ModChanged(control, value);
}

// Handles the fields whose values are entries in a menu list. The value is an index into that
// list: it is clamped to the field's range, shown as text through ListText and stored in the bound
// parameter.
void ListFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    const int32_t i = layer->GetControlIndex(control);
    auto* field = static_cast<CCustomEditText*>(control);
    value = std::clamp(value, field->GetMinValue(), field->GetMaxValue());
    // The wave is stored before ChangeOsc1Bg so that the background is chosen with the new wave
    // already in the parameter. The remaining fields are stored after their text has been set.
    if (i == CTimbreEditLayer::kOsc1WaveField) {
        layer->SetControlParameter(control, value);
        layer->ChangeOsc1Bg();
    }
    // ListText returns a pointer into a constant table. The const_cast only satisfies the
    // parameter type of SetPtrValue; the text must not be written through it.
    field->SetPtrValue(const_cast<char*>(CTimbreEditLayer::ListText(i, value)), true);
    field->SetValue(value);
    // The wave field was stored above, so this test keeps its parameter from being written twice
    // for one change.
    if (i != CTimbreEditLayer::kOsc1WaveField)
        layer->SetControlParameter(control, value);
    layer->Modified();
    // Waves and the filter 2 type announce a display change, while fields that decide which other
    // controls apply refresh the dimming. Fields such as sync notes and patch sources need
    // neither. A new list field must be added here if it influences other controls.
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
    case CTimbreEditLayer::kLfo1KeySyncField:
    case CTimbreEditLayer::kLfo2KeySyncField:
        layer->SetControlDim();
        break;
    default:
        break;
    }
}

// The field keeps the raw control value but shows it with the set offset added. It serves
// TRANSPOSE, with raw values 0 to 96, and the BEND RANGE field, with 0 to 24.
void NumberFieldChanged(CIxoControl* control, int32_t value, CBaseLayer* base) {
    CTimbreEditLayer* layer = Self(base);
    const int32_t i = layer->GetControlIndex(control);
    auto* field = static_cast<CCustomEditText*>(control);
    value = std::clamp(value, field->GetMinValue(), field->GetMaxValue());
    // Sixteen characters hold any 32-bit number with its sign and terminator, which take at most
    // twelve.
    char text[16];
    std::snprintf(text, sizeof text, "%d",
                  value + CTimbreEditLayer::sm_asControl.m_asBinding[i].m_iSetOffset);
    field->SetPtrValue(text, true);
    field->SetValue(value);
    layer->SetControlParameter(control, value);
    layer->Modified();
}

// A timbre's parameters shown with an offset are bytes read as signed.
constexpr tagControlParameter B(int slot, int index, int offset = 0) {
    // The last argument is the signed flag. B(S2, 19) binds an unsigned byte, while B(S2, 21, 50)
    // binds a signed one with an offset of 50, so a signed parameter can't be declared here with
    // offset 0.
    return Bound(slot, index, offset, offset != 0);
}

constexpr Control Knob(tagControlParameter binding, const char* caption,
                       Layer::Caption kind = Layer::kCapDirect, int32_t badgePosition = 0) {
    // Base record for the knob builders below; they take a copy and change single members. Members
    // not named here keep the defaults of the record type.
    return {.m_sBinding = binding,
            .m_pChanged = KnobChanged,
            .m_pMessage = CaptionProc,
            .m_pCaption = caption,
            .m_eCaption = kind,
            .m_pBadge = V::GetDirectValue,
            .m_bBadge = true,
            .m_iBadgePosition = badgePosition};
}
// Works on a copy and replaces all four range members, including those left out of the call.
// Wrapping a CentredKnob without giving special again would therefore lose its 63.
constexpr Control Ranged(Control c, int32_t min, int32_t max, int32_t special = -1,
                         int32_t scale = 1) {
    c.m_iMin = min;
    c.m_iMax = max;
    c.m_iSpecial = special;
    c.m_iScale = scale;
    return c;
}
// Changes the badge formatter only; the caption still follows m_eCaption. A knob whose value needs
// wording has to set both, as the key track and LFO frequency knobs do.
constexpr Control Badged(Control c, ValueFormatter badge) {
    c.m_pBadge = badge;
    return c;
}
// Bipolar around 63: stored with the offset, the centre drawn with the special strip.
constexpr Control CentredKnob(int slot, int index, const char* caption,
                              Layer::Caption kind = Layer::kCapOffset, int32_t badgePosition = 0) {
    // The range 0 to 126 leaves 63 steps on either side of the centre, so the extremes are
    // symmetrical.
    return Ranged(Knob(B(slot, index, 63), caption, kind, badgePosition), 0, 126, 63);
}
// Oscillator 1's controls: what they mean follows the wave and the modulation, so does the caption.
constexpr Control OscKnob(tagControlParameter binding, Layer::MessageProc message) {
    // No caption or kind is set, because the message callback does the whole job. Two records may
    // share one parameter: index 25 appears plain and with offset 63, and only the second gets the
    // range 0 to 126 with its centre at 63.
    Control c = Knob(binding, nullptr, Layer::kCapNone);
    c.m_pMessage = message;
    if (binding.m_iGetOffset != 0)
        c = Ranged(c, 0, 126, 63);
    return c;
}
constexpr Control EgKnob(int index, const char* caption) {
    // Attack, decay, sustain and release share this form. The level velocity knob of each envelope
    // is bipolar and uses CentredKnob instead.
    return Knob(B(Layer::kSlotS2, index), caption, Layer::kCapDirect, 4);
}
constexpr Control PatchKnob(int patch, const char* caption) {
    // Each patch takes four consecutive indices in slot S3: source at 4 * patch, destination at +
    // 1 and intensity at + 2. The sixth patch, number 5, uses 20, 21 and 22. PatchSource and
    // PatchDest must keep the same layout.
    return Ranged(Knob(B(Layer::kSlotS3, 2 + 4 * patch, 63), caption, Layer::kCapPatch, 1), 0, 127,
                  63);
}
constexpr Control Switch(tagControlParameter binding, const char* caption) {
    return {.m_sBinding = binding,
            .m_pChanged = SwitchChanged,
            .m_pMessage = CaptionProc,
            .m_pCaption = caption,
            .m_eCaption = Layer::kCapOnOff};
}
// LEDs of one group repeat the same binding and caption and differ only in value, which is what
// the group holds when that LED is chosen.
constexpr Control Led(tagControlParameter binding, const char* caption, int32_t group,
                      int32_t value, int32_t max) {
    return {.m_sBinding = binding,
            .m_pChanged = LedChanged,
            .m_pMessage = CaptionProc,
            .m_pCaption = caption,
            .m_eCaption = Layer::kCapLedGroup,
            .m_iMax = max,
            .m_iGroup = group,
            .m_iLedValue = value};
}
// The ring and sync LEDs are the two bits of one value.
constexpr Control Osc2ModLed(int32_t value) {
    // Values 1 and 2 are separate bits, so both LEDs lit make 3 and none makes 0. Led() supplies
    // the rest, but its handler and caption kind assume a single choice and are replaced.
    Control c = Led(B(Layer::kSlotS2, 33), "OSC 2 OSC MOD", 5, value, 4);
    c.m_pChanged = Osc2ModChanged;
    c.m_eCaption = Layer::kCapOsc2Mod;
    return c;
}
constexpr Control ListField(tagControlParameter binding, const char* caption, int32_t max,
                            int32_t menu) {
    // The field's max is the last index that can be chosen, and menu selects the list that
    // ListText and the popup read. The two must agree: a larger max would let several values show
    // the list's last text.
    return {.m_sBinding = binding,
            .m_pChanged = ListFieldChanged,
            .m_pMessage = CaptionProc,
            .m_pCaption = caption,
            .m_eCaption = Layer::kCapList,
            .m_iMax = max,
            .m_iMenu = menu};
}
constexpr Control NumberField(tagControlParameter binding, const char* caption, int32_t max) {
    // Needs an offset in the binding when the shown number may be negative, since
    // NumberFieldChanged prints the control value plus the set offset.
    return {.m_sBinding = binding,
            .m_pChanged = NumberFieldChanged,
            .m_pMessage = CaptionProc,
            .m_pCaption = caption,
            .m_eCaption = Layer::kCapNumber,
            .m_iMax = max,
            .m_iScale = 7};
}
constexpr Control PatchSource(int patch, const char* caption) {
    // Twelve sources, 0 to 11, the same span that the patch source tables further down translate.
    return ListField(B(Layer::kSlotS3, 4 * patch), caption, 11, Layer::kMenuPatchSource);
}
constexpr Control PatchDest(int patch, const char* caption) {
    return ListField(B(Layer::kSlotS3, 4 * patch + 1), caption, 14, Layer::kMenuPatchDest);
}
constexpr Control Picture(int32_t frames) {
    // Pictures carry only a frame count: no handler, caption or binding is given, and MakeControls
    // reads the count when it creates the bitmap list.
    return {.m_iFrames = frames};
}
// Curves and LFO graphs need no record data. The envelope handlers reach the parameters through
// the bindings of the EG knobs instead.
constexpr Control kGraph{};

constexpr int S0 = Layer::kSlotS0;
constexpr int S1 = Layer::kSlotS1;
constexpr int S2 = Layer::kSlotS2;
constexpr int S5 = Layer::kSlotS5;
constexpr Layer::Caption kOffset = Layer::kCapOffset;

// The position in this array is the control index. It has to match the control constants, the
// placement table and the creation order in MakeControls: pictures, knobs, switches, LEDs, name,
// fields, curves, graphs. Some parameters have several records, such as BEND RANGE as knob and as
// field. Too few entries would still compile and leave default records at the end, so insert or
// remove a row only together with its constant.
constexpr std::array<Control, Layer::kControlCount> kControls = {
    Picture(11),
    Picture(4),
    // Voice and pitch.
    Ranged(Knob(B(S0, 2), "UNISON DETUNE"), 0, 99),
    Knob(B(S0, 3), "UNISON SPREAD"),
    Knob(B(S2, 19), "ANALOG TUNING"),
    Ranged(Knob(B(S2, 21, 50), "TUNE", kOffset, 6), 0, 100, 50),
    Badged(CentredKnob(S2, 22, "VIBRATO INTENSITY", Layer::kCapVibrato, 6), V::GetVibratoIntValue),
    Knob(B(S1, 1), "PORTAMENTO TIME", Layer::kCapDirect, 6),
    Ranged(Knob(B(S1, 0, 12), "BEND RANGE", kOffset), 0, 24, 12, 7),
    // Oscillator 1 and 2.
    OscKnob(B(S2, 25), Layer::OnOsc1WaveFormMessage),
    OscKnob(B(S2, 25, 63), Layer::OnOsc1Control1_m63_63Message),
    OscKnob(B(S2, 26), Layer::OnOsc1Lfo1ModIntMessage),
    OscKnob(B(S2, 26, 63), Layer::OnOsc1Control2_m63_63Message),
    Ranged(Knob(B(S2, 26), "HARMONICS"), 1, 32, -1, 4),
    Ranged(Knob(B(S2, 34, 24), "OSC 2 SEMITONE", kOffset), 0, 48, -1, 4),
    Ranged(Knob(B(S2, 35, 63), "OSC 2 TUNE", kOffset), 0, 126),
    // Filters.
    Badged(Knob(B(S2, 49), "FILTER 1 BALANCE", Layer::kCapBalance), V::GetFilterBalanceValue),
    Knob(B(S2, 50), "FILTER 1 CUTOFF"),
    Knob(B(S2, 51), "FILTER 1 RESONANCE"),
    CentredKnob(S2, 52, "FILTER 1 EG 1 INT"),
    Badged(CentredKnob(S2, 53, "FILTER 1 KEY TRACK", Layer::kCapKeyTrack), V::GetFilterKeyTrkValue),
    CentredKnob(S2, 54, "FILTER 1 VELO SENS"),
    Knob(B(S2, 66), "FILTER 2 CUTOFF"),
    Knob(B(S2, 67), "FILTER 2 RESONANCE"),
    CentredKnob(S2, 68, "FILTER 2 EG 1 INT"),
    Badged(CentredKnob(S2, 69, "FILTER 2 KEY TRACK", Layer::kCapKeyTrack), V::GetFilterKeyTrkValue),
    CentredKnob(S2, 70, "FILTER 2 VELO SENS"),
    // Mixer and amplifier.
    Knob(B(S2, 40), "MIXER OSC 1 LEVEL"),
    Knob(B(S2, 41), "MIXER OSC 2 LEVEL"),
    Knob(B(S2, 42), "MIXER NOISE LEVEL"),
    Knob(B(S2, 80), "LEVEL"),
    Badged(Ranged(Knob(B(S2, 85), "PAN", Layer::kCapPan), 0, 127, 64), V::GetPanValue),
    Knob(B(S2, 84), "WAVE SHAPE DEPTH"),
    CentredKnob(S2, 86, "KEY TRACK"),
    Knob(B(S2, 87), "PUNCH LEVEL"),
    // Envelopes: attack, decay, sustain, release, level velocity intensity.
    EgKnob(96, "EG 1 ATTACK TIME"),
    EgKnob(97, "EG 1 DECAY TIME"),
    EgKnob(98, "EG 1 SUSTAIN LEVEL"),
    EgKnob(99, "EG 1 RELEASE TIME"),
    CentredKnob(S2, 101, "EG 1 LEVEL VELO. INT."),
    EgKnob(112, "EG 2 ATTACK TIME"),
    EgKnob(113, "EG 2 DECAY TIME"),
    EgKnob(114, "EG 2 SUSTAIN LEVEL"),
    EgKnob(115, "EG 2 RELEASE TIME"),
    CentredKnob(S2, 117, "EG 2 LEVEL VELO. INT."),
    EgKnob(128, "EG 3 ATTACK TIME"),
    EgKnob(129, "EG 3 DECAY TIME"),
    EgKnob(130, "EG 3 SUSTAIN LEVEL"),
    EgKnob(131, "EG 3 RELEASE TIME"),
    CentredKnob(S2, 133, "EG 3 LEVEL VELO. INT."),
    // LFO frequencies, patch intensities.
    Badged(Knob(B(S2, 146), "LFO 1 FREQ", Layer::kCapLfoFreq, 4), V::GetLfoFrequencyValue),
    Badged(Knob(B(S2, 162), "LFO 2 FREQ", Layer::kCapLfoFreq, 4), V::GetLfoFrequencyValue),
    PatchKnob(0, "VIRTUAL PATCH 1 INTENSITY"),
    PatchKnob(1, "VIRTUAL PATCH 2 INTENSITY"),
    PatchKnob(2, "VIRTUAL PATCH 3 INTENSITY"),
    PatchKnob(3, "VIRTUAL PATCH 4 INTENSITY"),
    PatchKnob(4, "VIRTUAL PATCH 5 INTENSITY"),
    PatchKnob(5, "VIRTUAL PATCH 6 INTENSITY"),
    Switch(B(S2, 147), "LFO 1 BPM SYNC"),
    Switch(B(S2, 163), "LFO 2 BPM SYNC"),
    // Filter routing, oscillator 1 and 2 modulation.
    Led(B(S2, 48), "FILTER ROUTING", 3, 0, 3),
    Led(B(S2, 48), "FILTER ROUTING", 3, 1, 3),
    Led(B(S2, 48), "FILTER ROUTING", 3, 2, 3),
    Led(B(S2, 48), "FILTER ROUTING", 3, 3, 3),
    Led(B(S2, 24), "OSC 1 OSC MOD", 4, 0, 4),
    Led(B(S2, 24), "OSC 1 OSC MOD", 4, 1, 4),
    Led(B(S2, 24), "OSC 1 OSC MOD", 4, 2, 4),
    Led(B(S2, 24), "OSC 1 OSC MOD", 4, 3, 4),
    Osc2ModLed(1),
    Osc2ModLed(2),
    // The name shows, but is edited in the program editor.
    {.m_pMessage = CaptionProc, .m_pCaption = "TIMBRE NAME", .m_iMax = 128},
    // Value fields.
    ListField(B(S2, 23), "OSC 1 WAVE", 7, Layer::kMenuOsc1Wave),
    ListField(B(S2, 27), "OSC 1 VABE", 63, Layer::kMenuVabe),
    ListField(B(S2, 28), "OSC 1 DRUM PCM WAVE", 127, Layer::kMenuPcm),
    ListField(B(S2, 32), "OSC 2 WAVE", 3, Layer::kMenuOsc2Wave),
    NumberField(B(S2, 20, 48), "TRANSPOSE", 96),
    ListField(B(S2, 64), "FILTER 2 TYPE", 3, Layer::kMenuFilter2Type),
    ListField(B(S2, 82), "WAVE SHAPE POSITION", 1, Layer::kMenuWaveShapePos),
    ListField(B(S5, kTimbLfo1Wave), "LFO 1 WAVE", 4, Layer::kMenuLfo1Wave),
    ListField(B(S2, 150), "LFO 1 SYNC NOTE", 16, Layer::kMenuLfoSyncNote),
    ListField(B(S2, 148), "LFO 1 KEY SYNC", 2, Layer::kMenuLfoKeySync),
    ListField(B(S5, kTimbLfo2Wave), "LFO 2 WAVE", 4, Layer::kMenuLfo2Wave),
    ListField(B(S2, 166), "LFO 2 SYNC NOTE", 16, Layer::kMenuLfoSyncNote),
    ListField(B(S2, 164), "LFO 2 KEY SYNC", 2, Layer::kMenuLfoKeySync),
    PatchSource(0, "VIRTUAL PATCH 1 SOURCE"),
    PatchSource(1, "VIRTUAL PATCH 2 SOURCE"),
    PatchSource(2, "VIRTUAL PATCH 3 SOURCE"),
    PatchSource(3, "VIRTUAL PATCH 4 SOURCE"),
    PatchSource(4, "VIRTUAL PATCH 5 SOURCE"),
    PatchSource(5, "VIRTUAL PATCH 6 SOURCE"),
    PatchDest(0, "VIRTUAL PATCH 1 DESTINATION"),
    PatchDest(1, "VIRTUAL PATCH 2 DESTINATION"),
    PatchDest(2, "VIRTUAL PATCH 3 DESTINATION"),
    PatchDest(3, "VIRTUAL PATCH 4 DESTINATION"),
    PatchDest(4, "VIRTUAL PATCH 5 DESTINATION"),
    PatchDest(5, "VIRTUAL PATCH 6 DESTINATION"),
    ListField(B(S5, kTimbUnison), "UNISON SW", 3, Layer::kMenuUnison),
    ListField(B(S5, kTimbWaveShapeType), "WAVE SHAPE TYPE", 12, Layer::kMenuWaveShapeType),
    ListField(B(S5, kTimbVoiceAssign), "VOICE ASSIGN", 2, Layer::kMenuVoiceAssign),
    NumberField(B(S1, 0, 12), "BEND RANGE", 24),
    // Envelope curves and LFO graphs.
    kGraph,
    kGraph,
    kGraph,
    kGraph,
    kGraph,
};

// Badges: knobs only, the user word is the knob's set offset.
constexpr tagValueParameter Badge(const Control& c) {
    // Controls without a badge still get an entry, with a zero first member and no formatter, so
    // that the badge array keeps the same indices as kControls.
    if (!c.m_bBadge)
        return {0, nullptr, 0, 0};
    return {1, c.m_pBadge, c.m_iBadgePosition, c.m_sBinding.m_iSetOffset};
}
// Runs at compile time, one badge for each control in the same order, so a change in kControls
// carries over by itself.
constexpr std::array<tagValueParameter, Layer::kControlCount> MakeBadges() {
    std::array<tagValueParameter, Layer::kControlCount> badges{};
    for (size_t i = 0; i < badges.size(); ++i)
        badges[i] = Badge(kControls[i]);
    return badges;
}

// The index isn't checked; callers pass the running control counter, which must still be below
// kControlCount.
const q7::placement::Rect& Place(int32_t control) {
    return q7::placement::timbre_edit::kControls[control].rect;
}
constexpr uint32_t kLightGrey = 0xFFD7D7D7u;
constexpr uint32_t kPointRed = 0xFFE61A1Au;

} // namespace

constexpr tagControlTable<Control, Layer::kControlCount> CTimbreEditLayer::sm_asControl =
    ControlTable(kControls);
constexpr std::array<tagValueParameter, Layer::kControlCount>
    CTimbreEditValueLayer::sm_mValueParameter = MakeBadges();

// Every control sits where the artwork draws it.
static_assert(PlacedInOrder(q7::placement::timbre_edit::kControls, Layer::kControlCount));

CTimbreEditValueLayer::CTimbreEditValueLayer() {
    // The base layer is given a pointer to the array. The array is static, so it outlives each
    // layer that refers to it.
    SetValueParameter(sm_mValueParameter.data(), CTimbreEditLayer::kControlCount);
}

const int32_t CTimbreEditLayer::sm_iParamGroupTable[kGroupTableSize][kRowSlotCount] = {
    {19, 20, 21, 22, 16, kRowTimb1Composed},
    {35, 36, 37, 38, 32, kRowTimb2Composed},
    {51, 52, 53, 54, 48, -1},
    {67, 68, 69, 70, 64, -1},
    {-1, -1, 16, 17, -1, -1},
    {-1, -1, 18, 19, -1, -1},
    {-1, -1, 20, 21, -1, -1},
    {-1, -1, 22, 23, -1, -1},
    {-1, -1, 24, 25, -1, -1},
    {-1, -1, 26, 27, -1, -1},
    {-1, -1, 28, 29, -1, -1},
    {-1, -1, 30, 31, -1, -1},
    {-1, -1, 32, 33, -1, -1},
    {-1, -1, 34, 35, -1, -1},
    {-1, -1, 36, 37, -1, -1},
    {-1, -1, 38, 39, -1, -1},
    {-1, -1, 40, 41, -1, -1},
    {-1, -1, 42, 43, -1, -1},
    {-1, -1, 44, 45, -1, -1},
    {-1, -1, 46, 47, -1, -1},
};

// Translates a patch source index to the 7460 numbering, which skips 9: sources 9, 10 and 11
// become 10, 11 and 12. The last four entries are filler that maps to 0.
const int32_t CTimbreEditLayer::sg_aiPatchSourceTableTo7460[16] = {0, 1,  2,  3,  4, 5, 6, 7,
                                                                   8, 10, 11, 12, 0, 0, 0, 0};
// Reverse of the table above: 10, 11 and 12 come back as 9, 10 and 11. Number 9 has no counterpart
// and falls to source 0, as do 13 to 15. Change both tables together.
const int32_t CTimbreEditLayer::sg_aiPatchSourceTableFrom7460[16] = {0, 1, 2, 3,  4,  5, 6, 7,
                                                                     8, 0, 9, 10, 11, 0, 0, 0};

// Both pointers refer to the same object, seen through two base types. Adding it to both lists in
// one step keeps their indices equal, which CaptionProc and the handlers rely on when they use one
// index for both. The counter moves last, because it is also the index of the record and place
// used to create the control.
void CTimbreEditLayer::AddOne(CIxoControl* control, CCustomControl* custom) {
    AddControl(control, false);
    AddCustomControl(custom);
    control->Show(false);
    control->m_pListener = this;
    ++m_iControlCounter;
}

// Creates the controls in the order of kControls, with m_iControlCounter as running index and
// control id; it has to start at 0. The first failed Create ends the work with false, and controls
// added before it stay in the lists.
bool CTimbreEditLayer::MakeControls() {
    CIxoBmp* back = AppBitmap("BG_TimbreEdit");
    m_pBackground = back;
    const auto& places = q7::placement::timbre_edit::kControls;
    for (int i = 0; i < 2; ++i) {
        const q7::placement::Rect& r = Place(m_iControlCounter);
        tagCustomBitmapListParam p{r.x, r.y, AppBitmap(places[m_iControlCounter].image), back,
                                   sm_asControl[size_t(m_iControlCounter)].m_iFrames};
        if (!m_aBitmapList[i].Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&m_aBitmapList[i], &m_aBitmapList[i]);
    }
    for (CCustomKnob& knob : m_aKnob) {
        // The counter still points at this knob's own record here; AddOne advances it only after
        // the knob exists.
        const Control& k = sm_asControl[size_t(m_iControlCounter)];
        const tagKnobRange range{k.m_iMin, k.m_iMax, k.m_iScale, k.m_iSpecial};
        if (!MakeKnob(knob, m_iControlCounter, Place(m_iControlCounter), back, range,
                      KnobEdit::kMarked))
            return false;
        AddOne(&knob, &knob);
    }
    for (CCustomSwitch& sw : m_aSwitch) {
        const q7::placement::Rect& r = Place(m_iControlCounter);
        tagCustomSwitchParam p{r.x, r.y, AppBitmap("SwitchOnOff"), back,
                               AppBitmap("SwitchOnOffDim")};
        if (!sw.Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&sw, &sw);
    }
    for (CCustomLed& led : m_aLed) {
        const Control& l = sm_asControl[size_t(m_iControlCounter)];
        const q7::placement::Rect& r = Place(m_iControlCounter);
        tagCustomLedParam p = LargeLed(r, back, l.m_iGroup, l.m_iLedValue, l.m_iMax);
        if (!led.Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&led, &led);
    }
    CIxoBmp* font = AppBitmap("LcdCharWhite");
    CIxoBmp* selected = AppBitmap("LcdCharWhiteSelected");
    CIxoBmp* dim = AppBitmap("LcdCharWhiteDim");
    // Shared by the name and the value fields, since both take fonts, range and scale in the same
    // way. The number of columns follows from the width of the artwork's rectangle through
    // FieldColumns.
    auto makeField = [&](CCustomEditText& field) {
        const Control& f = sm_asControl[size_t(m_iControlCounter)];
        const q7::placement::Rect& r = Place(m_iControlCounter);
        tagCustomEditTextParam p{r.x,      r.y,      font,     back,       FieldColumns(r),
                                 f.m_iMin, f.m_iMax, selected, f.m_iScale, dim};
        if (!field.Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&field, &field);
        return true;
    };
    // The name has to come before the value fields because its record precedes theirs in
    // kControls.
    if (!makeField(m_sName))
        return false;
    for (CCustomEditText& field : m_aField)
        if (!makeField(field))
            return false;
    for (CCustomEnvelopeCurve& curve : m_aCurve) {
        const q7::placement::Rect& r = Place(m_iControlCounter);
        // The values are positional, so their order must follow the parameter struct. The
        // rectangle's corner is passed twice, and 0 to 127 is the span that the envelope points
        // use.
        tagIxoCtrlEnvelopeCurveParam p{
            r.x, r.y, r.w, r.h,        back,      r.x,        r.y,        5,
            7,   0,   127, kLightGrey, kPointRed, kLightGrey, kLightGrey, kLightGrey};
        if (!curve.Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&curve, &curve);
    }
    for (CCustomLfoGraph& graph : m_aLfoGraph) {
        const q7::placement::Rect& r = Place(m_iControlCounter);
        tagIxoCtrlLfoGraphParam p{r.x, r.y,        r.w,   r.h,  back, r.x,
                                  r.y, kLightGrey, false, 2.0f, 0.3f, 20.0f};
        if (!graph.Create(&p, m_iControlCounter, 0))
            return false;
        AddOne(&graph, &graph);
    }
    // True only when the member arrays together created exactly as many controls as the table has
    // records.
    return m_iControlCounter == kControlCount;
}
