#include "Paint.h"
#include "Registry.h"

namespace q7art {

namespace {

template <int W, int H, int Frames> QImage Plain() {
    QImage image = NewImage(W, H * Frames);
    QPainter p(&image);
    for (int f = 0; f < Frames; ++f)
        p.fillRect(QRect(0, f * H, W, H), f % 2 ? colour::kPanelLight : colour::kPanelShadow);
    return image;
}

template <int W, int H, int Frames> constexpr StripEntry Strip(const char* name) {
    return {name, Frames, Plain<W, H, Frames>};
}

const StripEntry kStrips[] = {
    Strip<6, 9, 128>("LcdChar"),
    Strip<6, 9, 128>("LcdCharDim"),
    Strip<6, 9, 128>("LcdCharSelected"),
    Strip<6, 9, 128>("LcdCharBack"),
    Strip<6, 9, 128>("LcdCharWhite"),
    Strip<6, 9, 128>("LcdCharWhiteDim"),
    Strip<6, 9, 128>("LcdCharWhiteSelected"),
    Strip<6, 9, 128>("LcdCharWhiteBack"),
    Strip<6, 16, 128>("LcdCharLarge"),
    Strip<6, 16, 128>("LcdCharLargeDim"),
    Strip<6, 16, 128>("LcdCharLargeSelected"),
    Strip<6, 16, 128>("LcdCharLargeWhite"),
    Strip<6, 16, 128>("LcdCharLargeWhiteDim"),
    Strip<6, 16, 128>("LcdCharLargeWhiteSelected"),
    Strip<6, 9, 128>("LcdCharStrong"),
    Strip<6, 9, 128>("LcdCharStrongDim"),
    Strip<14, 11, 4>("LedButton"),
    Strip<60, 11, 4>("LedButtonLarge"),
    Strip<60, 11, 4>("LedButtonLargeDim"),
    Strip<23, 8, 16>("LedStepRed"),
    Strip<30, 34, 128>("Knob"),
    Strip<30, 34, 128>("KnobDim"),
    Strip<30, 34, 128>("KnobInEdit"),
    Strip<30, 16, 4>("SwitchOnOff"),
    Strip<30, 16, 4>("SwitchOnOffDim"),
    Strip<40, 16, 4>("ButtonCategoryHold"),
    Strip<40, 16, 4>("SwitchLcdAutoDump"),
    Strip<50, 18, 2>("ButtonEdit"),
    Strip<50, 18, 2>("ButtonEditDim"),
    Strip<50, 18, 2>("ButtonArp"),
    Strip<50, 18, 2>("ButtonArpDim"),
    Strip<40, 14, 2>("ButtonDetail"),
    Strip<40, 14, 2>("ButtonDetailDim"),
    Strip<40, 18, 2>("ButtonMFX"),
    Strip<40, 18, 2>("ButtonMFXDim"),
    Strip<50, 18, 2>("ButtonVocoder"),
    Strip<50, 18, 2>("ButtonVocoderDim"),
    Strip<50, 18, 2>("ButtonFunction"),
    Strip<50, 18, 2>("ButtonFunctionDim"),
    Strip<50, 18, 2>("ButtonInvert"),
    Strip<50, 18, 2>("ButtonInvertDim"),
    Strip<50, 18, 2>("ButtonReverse"),
    Strip<50, 18, 2>("ButtonReverseDim"),
    Strip<50, 18, 2>("ButtonScale"),
    Strip<50, 18, 2>("ButtonScaleDim"),
    Strip<50, 18, 2>("ButtonRandomize"),
    Strip<50, 18, 2>("ButtonRandomizeDim"),
    Strip<58, 21, 2>("ButtonLcdReceive"),
    Strip<58, 21, 2>("ButtonLcdTransmit"),
    Strip<58, 21, 2>("ButtonLcdLoad"),
    Strip<58, 21, 2>("ButtonLcdSave"),
    Strip<58, 21, 2>("ButtonLcdClear"),
    Strip<58, 21, 2>("ButtonLcdNormalize"),
    Strip<58, 21, 2>("ButtonLcdNormalizeDim"),
    Strip<58, 21, 2>("ButtonLcdTrancate"),
    Strip<58, 21, 2>("ButtonLcdTrancateDim"),
    Strip<58, 21, 2>("ButtonLcdUndo"),
    Strip<58, 21, 2>("ButtonLcdUndoDim"),
    Strip<22, 14, 2>("TriggerButtonSmall"),
    Strip<22, 14, 2>("TriggerButtonSmallDim"),
    Strip<22, 12, 1>("VerticalSliderTop"),
    Strip<22, 12, 1>("VerticalSliderTopDim"),
    Strip<22, 12, 1>("VerticalSliderTopKey"),
    Strip<22, 12, 1>("VerticalSliderTopKeyDim"),
    Strip<26, 22, 2>("ButtonArrowUp"),
    Strip<26, 22, 2>("ButtonArrowUpDim"),
    Strip<26, 22, 2>("ButtonArrowDown"),
    Strip<26, 22, 2>("ButtonArrowDownDim"),
    Strip<26, 22, 2>("ButtonArrowLeft"),
    Strip<26, 22, 2>("ButtonArrowLeftDim"),
    Strip<26, 22, 2>("ButtonArrowRight"),
    Strip<26, 22, 2>("ButtonArrowRightDim"),
    Strip<100, 60, 11>("BitmapListTimbreOsc1"),
    Strip<100, 60, 4>("BitmapListFilterRouting"),
    Strip<51, 29, 2>("BitmapListPageSelectTab"),
    Strip<60, 40, 9>("BitmapListVelocityCurve"),
    Strip<60, 40, 4>("BitmapListVoiceMode"),
    Strip<120, 14, 1>("FormantMotionLabel"),
    Strip<120, 14, 1>("FormantMotionEditLabel"),
    Strip<200, 26, 1>("LogoQ7Editor"),
    Strip<200, 26, 1>("LogoBrenixEditor"),
};

} // namespace

std::span<const StripEntry> Strips() {
    return kStrips;
}

} // namespace q7art
