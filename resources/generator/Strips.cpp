#include "Controls.h"
#include "Fonts.h"
#include "Paint.h"
#include "Pictures.h"
#include "Registry.h"

namespace q7art {

namespace {

// Font colours: dark dots for light cells, white dots for the LCD windows.
constexpr QRgb kInkDark = 0xff101418;
constexpr QRgb kInkDarkDim = 0xff7a7e84;
constexpr QRgb kFieldLight = 0xffc8d4dc;
constexpr QRgb kInkWhite = 0xffd8f0ff;
constexpr QRgb kInkWhiteDim = 0xff4e6270;
constexpr QRgb kFieldLcd = 0xff15262f;
constexpr QRgb kInkStrong = 0xfff4f0e6;
constexpr QRgb kInkStrongDim = 0xff6c6a66;

template <QRgb Ink, QRgb Field, bool Inverse, bool Bold, bool Large> QImage Font() {
    return MakeFont({Ink, Field, Inverse, Bold, Large});
}

template <Look L> QImage Knob() {
    return MakeKnob(L);
}
template <int W, bool Dim> QImage LedButton() {
    return MakeLedButton(W, Dim);
}

// One maker per strip: the registry holds plain function pointers.
#define Q7_BUTTON(fn, w, h, kind, label, dim)                                                      \
    QImage fn() {                                                                                  \
        return MakeButton(w, h, ButtonKind::kind, label, dim);                                     \
    }
#define Q7_SWITCH(fn, w, h, kind, label, dim)                                                      \
    QImage fn() {                                                                                  \
        return MakeSwitch(w, h, ButtonKind::kind, label, dim);                                     \
    }

Q7_SWITCH(SwitchOnOff, 36, 18, Panel, "", false)
Q7_SWITCH(SwitchOnOffDim, 36, 18, Panel, "", true)
Q7_SWITCH(CategoryHold, 60, 15, Panel, "HOLD", false)
Q7_SWITCH(LcdAutoDump, 76, 21, Lcd, "AUTO DUMP", false)
Q7_BUTTON(Edit, 50, 18, Panel, "EDIT", false)
Q7_BUTTON(EditDim, 50, 18, Panel, "EDIT", true)
Q7_BUTTON(Arp, 50, 18, Panel, "ARP EDIT", false)
Q7_BUTTON(ArpDim, 50, 18, Panel, "ARP EDIT", true)
Q7_BUTTON(Detail, 46, 16, Panel, "ASSIGN", false)
Q7_BUTTON(DetailDim, 46, 16, Panel, "ASSIGN", true)
Q7_BUTTON(Mfx, 50, 18, Panel, "MFX EDIT", false)
Q7_BUTTON(MfxDim, 50, 18, Panel, "MFX EDIT", true)
Q7_BUTTON(Vocoder, 50, 18, Panel, "VCD EDIT", false)
Q7_BUTTON(VocoderDim, 50, 18, Panel, "VCD EDIT", true)
Q7_BUTTON(Function, 50, 18, Frame, "", false)
Q7_BUTTON(FunctionDim, 50, 18, Frame, "", true)
Q7_BUTTON(Invert, 64, 20, Panel, "INVERT", false)
Q7_BUTTON(InvertDim, 64, 20, Panel, "INVERT", true)
Q7_BUTTON(Reverse, 64, 20, Panel, "REVERSE", false)
Q7_BUTTON(ReverseDim, 64, 20, Panel, "REVERSE", true)
Q7_BUTTON(Scale, 64, 20, Panel, "SCALE", false)
Q7_BUTTON(ScaleDim, 64, 20, Panel, "SCALE", true)
Q7_BUTTON(Randomize, 64, 20, Panel, "RANDOMIZE", false)
Q7_BUTTON(RandomizeDim, 64, 20, Panel, "RANDOMIZE", true)
Q7_BUTTON(LcdReceive, 58, 21, Lcd, "RECEIVE", false)
Q7_BUTTON(LcdTransmit, 58, 21, Lcd, "TRANSMIT", false)
Q7_BUTTON(LcdLoad, 58, 21, Lcd, "LOAD", false)
Q7_BUTTON(LcdSave, 58, 21, Lcd, "SAVE", false)
Q7_BUTTON(LcdClear, 58, 21, Lcd, "CLEAR", false)
Q7_BUTTON(LcdNormalize, 58, 21, Lcd, "NORMALIZE", false)
Q7_BUTTON(LcdNormalizeDim, 58, 21, Lcd, "NORMALIZE", true)
Q7_BUTTON(LcdTruncate, 58, 21, Lcd, "TRUNCATE", false)
Q7_BUTTON(LcdTruncateDim, 58, 21, Lcd, "TRUNCATE", true)
Q7_BUTTON(LcdUndo, 58, 21, Lcd, "UNDO", false)
Q7_BUTTON(LcdUndoDim, 58, 21, Lcd, "UNDO", true)
Q7_BUTTON(ArrowUp, 26, 22, Arrow, "up", false)
Q7_BUTTON(ArrowUpDim, 26, 22, Arrow, "up", true)
Q7_BUTTON(ArrowDown, 26, 22, Arrow, "down", false)
Q7_BUTTON(ArrowDownDim, 26, 22, Arrow, "down", true)
Q7_BUTTON(ArrowLeft, 26, 22, Arrow, "left", false)
Q7_BUTTON(ArrowLeftDim, 26, 22, Arrow, "left", true)
Q7_BUTTON(ArrowRight, 26, 22, Arrow, "right", false)
Q7_BUTTON(ArrowRightDim, 26, 22, Arrow, "right", true)

#undef Q7_BUTTON
#undef Q7_SWITCH

QImage Trigger() {
    return MakeTrigger(false);
}
QImage TriggerDim() {
    return MakeTrigger(true);
}
QImage Thumb() {
    return MakeSliderThumb(false, false);
}
QImage ThumbDim() {
    return MakeSliderThumb(false, true);
}
QImage ThumbKey() {
    return MakeSliderThumb(true, false);
}
QImage ThumbKeyDim() {
    return MakeSliderThumb(true, true);
}
QImage MotionLabel() {
    return MakeBracketLabel(118, "FORMANT MOTION");
}
QImage MotionEditLabel() {
    return MakeBracketLabel(178, "FORMANT MOTION EDIT");
}
QImage Logo() {
    return MakeLogo("Q7", "VIZIZ EDITOR");
}
QImage LogoSibling() {
    return MakeLogo("Brenix", "EDITOR");
}

constexpr int kSwitchFrames = 4; // two states, each released and pressed
constexpr int kButtonFrames = 2;

const StripEntry kStrips[] = {
    {"LcdChar", kFontGlyphs, Font<kInkDark, 0, false, false, false>},
    {"LcdCharDim", kFontGlyphs, Font<kInkDarkDim, 0, false, false, false>},
    {"LcdCharSelected", kFontGlyphs, Font<kInkDark, kFieldLight, true, false, false>},
    {"LcdCharBack", kFontGlyphs, Font<kInkDark, kFieldLight, false, false, false>},
    {"LcdCharWhite", kFontGlyphs, Font<kInkWhite, 0, false, false, false>},
    {"LcdCharWhiteDim", kFontGlyphs, Font<kInkWhiteDim, 0, false, false, false>},
    {"LcdCharWhiteSelected", kFontGlyphs, Font<kInkWhite, kFieldLcd, true, false, false>},
    {"LcdCharWhiteBack", kFontGlyphs, Font<kInkWhite, kFieldLcd, false, false, false>},
    {"LcdCharLarge", kFontGlyphs, Font<kInkDark, 0, false, false, true>},
    {"LcdCharLargeDim", kFontGlyphs, Font<kInkDarkDim, 0, false, false, true>},
    {"LcdCharLargeSelected", kFontGlyphs, Font<kInkDark, kFieldLight, true, false, true>},
    {"LcdCharLargeWhite", kFontGlyphs, Font<kInkWhite, 0, false, false, true>},
    {"LcdCharLargeWhiteDim", kFontGlyphs, Font<kInkWhiteDim, 0, false, false, true>},
    {"LcdCharLargeWhiteSelected", kFontGlyphs, Font<kInkWhite, kFieldLcd, true, false, true>},
    {"LcdCharStrong", kFontGlyphs, Font<kInkStrong, 0, false, true, false>},
    {"LcdCharStrongDim", kFontGlyphs, Font<kInkStrongDim, 0, false, true, false>},
    {"LedButton", kSwitchFrames, LedButton<12, false>},
    {"LedButtonLarge", kSwitchFrames, LedButton<60, false>},
    {"LedButtonLargeDim", kSwitchFrames, LedButton<60, true>},
    {"LedStepRed", 16, MakeLedStep},
    {"Knob", kKnobFrames, Knob<Look::Normal>},
    {"KnobDim", kKnobFrames, Knob<Look::Dim>},
    {"KnobInEdit", kKnobFrames, Knob<Look::InEdit>},
    {"SwitchOnOff", kSwitchFrames, SwitchOnOff},
    {"SwitchOnOffDim", kSwitchFrames, SwitchOnOffDim},
    {"ButtonCategoryHold", kSwitchFrames, CategoryHold},
    {"SwitchLcdAutoDump", kSwitchFrames, LcdAutoDump},
    {"ButtonEdit", kButtonFrames, Edit},
    {"ButtonEditDim", kButtonFrames, EditDim},
    {"ButtonArp", kButtonFrames, Arp},
    {"ButtonArpDim", kButtonFrames, ArpDim},
    {"ButtonDetail", kButtonFrames, Detail},
    {"ButtonDetailDim", kButtonFrames, DetailDim},
    {"ButtonMFX", kButtonFrames, Mfx},
    {"ButtonMFXDim", kButtonFrames, MfxDim},
    {"ButtonVocoder", kButtonFrames, Vocoder},
    {"ButtonVocoderDim", kButtonFrames, VocoderDim},
    {"ButtonFunction", kButtonFrames, Function},
    {"ButtonFunctionDim", kButtonFrames, FunctionDim},
    {"ButtonInvert", kButtonFrames, Invert},
    {"ButtonInvertDim", kButtonFrames, InvertDim},
    {"ButtonReverse", kButtonFrames, Reverse},
    {"ButtonReverseDim", kButtonFrames, ReverseDim},
    {"ButtonScale", kButtonFrames, Scale},
    {"ButtonScaleDim", kButtonFrames, ScaleDim},
    {"ButtonRandomize", kButtonFrames, Randomize},
    {"ButtonRandomizeDim", kButtonFrames, RandomizeDim},
    {"ButtonLcdReceive", kButtonFrames, LcdReceive},
    {"ButtonLcdTransmit", kButtonFrames, LcdTransmit},
    {"ButtonLcdLoad", kButtonFrames, LcdLoad},
    {"ButtonLcdSave", kButtonFrames, LcdSave},
    {"ButtonLcdClear", kButtonFrames, LcdClear},
    {"ButtonLcdNormalize", kButtonFrames, LcdNormalize},
    {"ButtonLcdNormalizeDim", kButtonFrames, LcdNormalizeDim},
    {"ButtonLcdTrancate", kButtonFrames, LcdTruncate},
    {"ButtonLcdTrancateDim", kButtonFrames, LcdTruncateDim},
    {"ButtonLcdUndo", kButtonFrames, LcdUndo},
    {"ButtonLcdUndoDim", kButtonFrames, LcdUndoDim},
    {"TriggerButtonSmall", kSwitchFrames, Trigger},
    {"TriggerButtonSmallDim", kSwitchFrames, TriggerDim},
    {"VerticalSliderTop", 1, Thumb},
    {"VerticalSliderTopDim", 1, ThumbDim},
    {"VerticalSliderTopKey", 1, ThumbKey},
    {"VerticalSliderTopKeyDim", 1, ThumbKeyDim},
    {"ButtonArrowUp", kButtonFrames, ArrowUp},
    {"ButtonArrowUpDim", kButtonFrames, ArrowUpDim},
    {"ButtonArrowDown", kButtonFrames, ArrowDown},
    {"ButtonArrowDownDim", kButtonFrames, ArrowDownDim},
    {"ButtonArrowLeft", kButtonFrames, ArrowLeft},
    {"ButtonArrowLeftDim", kButtonFrames, ArrowLeftDim},
    {"ButtonArrowRight", kButtonFrames, ArrowRight},
    {"ButtonArrowRightDim", kButtonFrames, ArrowRightDim},
    {"BitmapListTimbreOsc1", 11, MakeTimbreOsc1},
    {"BitmapListFilterRouting", 4, MakeFilterRouting},
    {"BitmapListPageSelectTab", 2, MakePageSelectTab},
    {"BitmapListVelocityCurve", 9, MakeVelocityCurve},
    {"BitmapListVoiceMode", 4, MakeVoiceMode},
    {"FormantMotionLabel", 1, MotionLabel},
    {"FormantMotionEditLabel", 1, MotionEditLabel},
    {"LogoQ7Editor", 1, Logo},
    {"LogoBrenixEditor", 1, LogoSibling},
};

// Written beside the images but loaded by nothing in the program: the desktop entry's icon.
const StripEntry kExtras[] = {
    {"q7editor", 1, MakeIcon},
};

} // namespace

std::span<const StripEntry> Strips() {
    return kStrips;
}
std::span<const StripEntry> Extras() {
    return kExtras;
}

} // namespace q7art
