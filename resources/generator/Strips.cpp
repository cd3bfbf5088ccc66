/*
 * Turns the makers of fonts, knobs, buttons, pictures and labels into the two tables that Strips()
 * and Extras() hand out. A table entry can only hold a function without arguments, so each maker
 * call is wrapped here, by a template, a macro or a small function, with its size, colours, label
 * and look already fixed. A caller walks a table and runs each entry's make to get the whole
 * strip; nothing is drawn before that. The frame count stands in the table, apart from the maker,
 * so the two have to be kept in step by hand.
 */
#include "Controls.h"
#include "Fonts.h"
#include "Paint.h"
#include "Pictures.h"
#include "Registry.h"
#include "placement/ImageSizes.h"

namespace q7art {

namespace {

// The frame sizes are the ones the placement tables lay the windows out with.
using namespace q7::placement;

// Font colours: dark dots for light cells, white dots for the LCD windows.
constexpr QRgb kInkDark = 0xff101418;
// Ink for the dimmed dark fonts, small and large; it is lighter than the normal ink, so the dots
// stand out less on a light cell.
constexpr QRgb kInkDarkDim = 0xff7a7e84;
// Cell colour for the dark fonts that bring their own field: the selected ones and LcdCharBack.
constexpr QRgb kFieldLight = 0xffc8d4dc;
// The white has a slight blue cast: red 216, green 240, blue 255.
constexpr QRgb kInkWhite = 0xffd8f0ff;
// The dimmed white goes darker instead of lighter, because it has to sink towards a dark LCD.
constexpr QRgb kInkWhiteDim = 0xff4e6270;
// Cell colour that pairs with the white ink, in the same roles kFieldLight has for the dark ink.
constexpr QRgb kFieldLcd = 0xff15262f;
// Headings in the orange of the printed section titles.
constexpr QRgb kInkStrong = 0xffe88a2c;
// Same hue family as kInkStrong at less than half its red, for LcdCharStrongDim.
constexpr QRgb kInkStrongDim = 0xff6a4a2c;

// The settings are template parameters so that each combination is a function of its own, whose
// address fits MakeStripFn. A Field of 0 is a QRgb with zero alpha, which means fully transparent,
// and the table uses it for the fonts that have no cell colour. The two flags are both bool, so
// swapping them in the table still compiles and yields another font.
template <QRgb Ink, QRgb Field, bool Inverse, bool Large> QImage Font() {
    // The braces fill the font settings by position, so their order has to follow the order of the
    // fields MakeFont takes.
    return MakeFont({Ink, Field, Inverse, Large});
}

// The three looks share one frame size and become three strips of kKnobFrames frames each, so a
// knob can change its look without changing its frame number.
template <Look L> QImage Knob() {
    return MakeKnob(kKnob.w, kKnob.h, L);
}
// Only the width varies; the small button takes the large one's height. LedButton<12, false> is
// thus 12 pixels wide and kLedButtonLargeHeight high. That 12 is written in the table, while the
// large width comes from the placement constants.
template <int W, bool Dim> QImage LedButton() {
    return MakeLedButton(W, kLedButtonLargeHeight, Dim);
}

// One maker per strip: the registry holds plain function pointers.
#define Q7_BUTTON(fn, size, kind, label, dim)                                                      \
    QImage fn() {                                                                                  \
        return MakeButton(size.w, size.h, ButtonKind::kind, label, dim);                           \
    }
// Takes the same arguments as Q7_BUTTON but calls MakeSwitch. What is made with this macro is
// registered with kSwitchFrames, and what is made with Q7_BUTTON with kButtonFrames; moving a
// control from one macro to the other means changing its count in kStrips too.
#define Q7_SWITCH(fn, size, kind, label, dim)                                                      \
    QImage fn() {                                                                                  \
        return MakeSwitch(size.w, size.h, ButtonKind::kind, label, dim);                           \
    }

// The kind is written bare because the macro puts ButtonKind:: before it. A dimmed twin repeats
// its partner's size and label and differs only in the last argument. Several functions may share
// a size, as the four made with kButtonModSeq do.
Q7_SWITCH(SwitchOnOff, kSwitchOnOff, Panel, "", false)
Q7_SWITCH(SwitchOnOffDim, kSwitchOnOff, Panel, "", true)
Q7_SWITCH(CategoryHold, kButtonCategoryHold, Panel, "HOLD", false)
Q7_SWITCH(LcdAutoDump, kSwitchLcdAutoDump, Lcd, "AUTO DUMP", false)
Q7_BUTTON(Edit, kButtonEdit, Panel, "EDIT", false)
Q7_BUTTON(EditDim, kButtonEdit, Panel, "EDIT", true)
Q7_BUTTON(Arp, kButtonArp, Panel, "EDIT", false)
Q7_BUTTON(ArpDim, kButtonArp, Panel, "EDIT", true)
Q7_BUTTON(Detail, kButtonDetail, Panel, "ASSIGN", false)
Q7_BUTTON(DetailDim, kButtonDetail, Panel, "ASSIGN", true)
Q7_BUTTON(Mfx, kButtonMfx, Panel, "EDIT", false)
Q7_BUTTON(MfxDim, kButtonMfx, Panel, "EDIT", true)
Q7_BUTTON(Vocoder, kButtonVocoder, Panel, "EDIT", false)
Q7_BUTTON(VocoderDim, kButtonVocoder, Panel, "EDIT", true)
Q7_BUTTON(Function, kButtonFunction, Frame, "", false)
Q7_BUTTON(FunctionDim, kButtonFunction, Frame, "", true)
Q7_BUTTON(Invert, kButtonModSeq, Panel, "INVERT", false)
Q7_BUTTON(InvertDim, kButtonModSeq, Panel, "INVERT", true)
Q7_BUTTON(Reverse, kButtonModSeq, Panel, "REVERSE", false)
Q7_BUTTON(ReverseDim, kButtonModSeq, Panel, "REVERSE", true)
Q7_BUTTON(Scale, kButtonModSeq, Panel, "SCALE", false)
Q7_BUTTON(ScaleDim, kButtonModSeq, Panel, "SCALE", true)
Q7_BUTTON(Randomize, kButtonModSeq, Panel, "RANDOMIZE", false)
Q7_BUTTON(RandomizeDim, kButtonModSeq, Panel, "RANDOMIZE", true)
Q7_BUTTON(LcdReceive, kButtonLcd, Lcd, "RECEIVE", false)
Q7_BUTTON(LcdTransmit, kButtonLcd, Lcd, "TRANSMIT", false)
Q7_BUTTON(LcdLoad, kButtonLcd, Lcd, "LOAD", false)
Q7_BUTTON(LcdSave, kButtonLcd, Lcd, "SAVE", false)
Q7_BUTTON(LcdClear, kButtonLcd, Lcd, "CLEAR", false)
Q7_BUTTON(LcdNormalize, kButtonLcd, Lcd, "NORMALIZE", false)
Q7_BUTTON(LcdNormalizeDim, kButtonLcd, Lcd, "NORMALIZE", true)
Q7_BUTTON(LcdTruncate, kButtonLcd, Lcd, "TRUNCATE", false)
Q7_BUTTON(LcdTruncateDim, kButtonLcd, Lcd, "TRUNCATE", true)
Q7_BUTTON(LcdUndo, kButtonLcd, Lcd, "UNDO", false)
Q7_BUTTON(LcdUndoDim, kButtonLcd, Lcd, "UNDO", true)
Q7_BUTTON(ArrowUp, kButtonArrow, Arrow, "up", false)
Q7_BUTTON(ArrowUpDim, kButtonArrow, Arrow, "up", true)
Q7_BUTTON(ArrowDown, kButtonArrow, Arrow, "down", false)
Q7_BUTTON(ArrowDownDim, kButtonArrow, Arrow, "down", true)
Q7_BUTTON(ArrowLeft, kButtonArrow, Arrow, "left", false)
Q7_BUTTON(ArrowLeftDim, kButtonArrow, Arrow, "left", true)
Q7_BUTTON(ArrowRight, kButtonArrow, Arrow, "right", false)
Q7_BUTTON(ArrowRightDim, kButtonArrow, Arrow, "right", true)

#undef Q7_BUTTON
#undef Q7_SWITCH

QImage LedStep() {
    // The size is that of one frame; the table expects 16 of them in the strip.
    return MakeLedStep(kLedStepRed.w, kLedStepRed.h);
}
// The last argument is the dim flag. Both trigger strips are registered with four frames, like the
// switches.
QImage Trigger() {
    return MakeTrigger(kTriggerButtonSmall.w, kTriggerButtonSmall.h, false);
}
QImage TriggerDim() {
    return MakeTrigger(kTriggerButtonSmall.w, kTriggerButtonSmall.h, true);
}
// The two flags are key and then dim, and the four thumb functions cover their four combinations:
// ThumbKeyDim sets both, Thumb neither.
QImage Thumb() {
    return MakeSliderThumb(kSliderThumb.w, kSliderThumb.h, false, false);
}
QImage ThumbDim() {
    return MakeSliderThumb(kSliderThumb.w, kSliderThumb.h, false, true);
}
QImage ThumbKey() {
    return MakeSliderThumb(kSliderThumb.w, kSliderThumb.h, true, false);
}
QImage ThumbKeyDim() {
    return MakeSliderThumb(kSliderThumb.w, kSliderThumb.h, true, true);
}
// As with the other pictures below, only the frame size is passed. The maker must itself draw as
// many frames as the table says, 11 here, so adding a choice means changing both places.
QImage TimbreOsc1() {
    return MakeTimbreOsc1(kBitmapListTimbreOsc1.w, kBitmapListTimbreOsc1.h);
}
// Registered with 4 frames.
QImage FilterRouting() {
    return MakeFilterRouting(kBitmapListFilterRouting.w, kBitmapListFilterRouting.h);
}
// Registered with 2 frames.
QImage PageSelectTab() {
    return MakePageSelectTab(kBitmapListPageSelectTab.w, kBitmapListPageSelectTab.h);
}
// Registered with 9 frames.
QImage VelocityCurve() {
    return MakeVelocityCurve(kBitmapListVelocityCurve.w, kBitmapListVelocityCurve.h);
}
// Registered with 4 frames.
QImage VoiceMode() {
    return MakeVoiceMode(kBitmapListVoiceMode.w, kBitmapListVoiceMode.h);
}
// A single frame: the label shows no state.
QImage MotionLabel() {
    return MakeBracketLabel(kFormantMotionLabel.w, kFormantMotionLabel.h, "FORMANT MOTION");
}
// Made at the same size as MotionLabel, so a change to kFormantMotionLabel alters both images.
QImage MotionEditLabel() {
    return MakeBracketLabel(kFormantMotionLabel.w, kFormantMotionLabel.h, "MOTION EDIT");
}
// The text is passed in two parts, first and rest, so that the maker can treat them differently.
QImage Logo() {
    return MakeLogo(kLogo.w, kLogo.h, "Q7", "VIZIZ EDITOR");
}
// Shares kLogo with the other logo, so both images come out equally large.
QImage LogoSibling() {
    return MakeLogo(kLogo.w, kLogo.h, "Brenix", "EDITOR");
}

// Also used by the LED buttons and the triggers, not only by what Q7_SWITCH makes.
constexpr int kSwitchFrames = 4; // two states, each released and pressed
// Every entry made with Q7_BUTTON uses this count, dimmed or not.
constexpr int kButtonFrames = 2;

// Dimmed and selected looks are entries of their own, not extra frames, so a variant has to keep
// the frame count of its normal strip. The compiler checks neither the count nor the name against
// the maker: a count of 4 on a strip 60 pixels high means frames of 15, and the same 60 with a
// count of 2 would be read as frames of 30.
const StripEntry kStrips[] = {
    {"LcdChar", kFontGlyphs, Font<kInkDark, 0, false, false>},
    {"LcdCharDim", kFontGlyphs, Font<kInkDarkDim, 0, false, false>},
    {"LcdCharSelected", kFontGlyphs, Font<kInkDark, kFieldLight, true, false>},
    {"LcdCharBack", kFontGlyphs, Font<kInkDark, kFieldLight, false, false>},
    {"LcdCharWhite", kFontGlyphs, Font<kInkWhite, 0, false, false>},
    {"LcdCharWhiteDim", kFontGlyphs, Font<kInkWhiteDim, 0, false, false>},
    {"LcdCharWhiteSelected", kFontGlyphs, Font<kInkWhite, kFieldLcd, true, false>},
    {"LcdCharWhiteBack", kFontGlyphs, Font<kInkWhite, kFieldLcd, false, false>},
    {"LcdCharLarge", kFontGlyphs, Font<kInkDark, 0, false, true>},
    {"LcdCharLargeDim", kFontGlyphs, Font<kInkDarkDim, 0, false, true>},
    {"LcdCharLargeSelected", kFontGlyphs, Font<kInkDark, kFieldLight, true, true>},
    {"LcdCharLargeWhite", kFontGlyphs, Font<kInkWhite, 0, false, true>},
    {"LcdCharLargeWhiteDim", kFontGlyphs, Font<kInkWhiteDim, 0, false, true>},
    {"LcdCharLargeWhiteSelected", kFontGlyphs, Font<kInkWhite, kFieldLcd, true, true>},
    {"LcdCharStrong", kFontGlyphs, Font<kInkStrong, 0, false, false>},
    {"LcdCharStrongDim", kFontGlyphs, Font<kInkStrongDim, 0, false, false>},
    {"LedButton", kSwitchFrames, LedButton<12, false>},
    {"LedButtonLarge", kSwitchFrames, LedButton<kLedButtonLargeWidth, false>},
    {"LedButtonLargeDim", kSwitchFrames, LedButton<kLedButtonLargeWidth, true>},
    {"LedStepRed", 16, LedStep},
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
    {"BitmapListTimbreOsc1", 11, TimbreOsc1},
    {"BitmapListFilterRouting", 4, FilterRouting},
    {"BitmapListPageSelectTab", 2, PageSelectTab},
    {"BitmapListVelocityCurve", 9, VelocityCurve},
    {"BitmapListVoiceMode", 4, VoiceMode},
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

// The span views the static table and takes its length from the array, so a new entry needs no
// count changed here. It stays valid for the whole run, and the caller owns nothing.
std::span<const StripEntry> Strips() {
    return kStrips;
}
// Kept apart from Strips() so that a caller can tell the images the program loads from those only
// written out. An image the program needs belongs in kStrips.
std::span<const StripEntry> Extras() {
    return kExtras;
}

} // namespace q7art
