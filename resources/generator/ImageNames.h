#pragma once
// The names of the images the program loads, "<name>.png" in the resources folder. The first 96
// are the shared bitmaps in the order of their slots; the splash window loads the last one itself.

#include <iterator>

namespace q7art {

inline constexpr const char* kSharedImageNames[] = {
    // bitmap fonts 0-15
    "LcdChar", "LcdCharDim", "LcdCharSelected", "LcdCharBack", "LcdCharWhite", "LcdCharWhiteDim",
    "LcdCharWhiteSelected", "LcdCharWhiteBack", "LcdCharLarge", "LcdCharLargeDim",
    "LcdCharLargeSelected", "LcdCharLargeWhite", "LcdCharLargeWhiteDim",
    "LcdCharLargeWhiteSelected", "LcdCharStrong", "LcdCharStrongDim",
    // LEDs, knobs, switches and buttons 16-71
    "LedButton", "LedButtonLarge", "LedButtonLargeDim", "LedStepRed", "Knob", "KnobDim",
    "KnobInEdit", "SwitchOnOff", "SwitchOnOffDim", "ButtonCategoryHold", "SwitchLcdAutoDump",
    "ButtonEdit", "ButtonEditDim", "ButtonArp", "ButtonArpDim", "ButtonDetail", "ButtonDetailDim",
    "ButtonMFX", "ButtonMFXDim", "ButtonVocoder", "ButtonVocoderDim", "ButtonFunction",
    "ButtonFunctionDim", "ButtonInvert", "ButtonInvertDim", "ButtonReverse", "ButtonReverseDim",
    "ButtonScale", "ButtonScaleDim", "ButtonRandomize", "ButtonRandomizeDim", "ButtonLcdReceive",
    "ButtonLcdTransmit", "ButtonLcdLoad", "ButtonLcdSave", "ButtonLcdClear", "ButtonLcdNormalize",
    "ButtonLcdNormalizeDim", "ButtonLcdTrancate", "ButtonLcdTrancateDim", "ButtonLcdUndo",
    "ButtonLcdUndoDim", "TriggerButtonSmall", "TriggerButtonSmallDim", "VerticalSliderTop",
    "VerticalSliderTopDim", "VerticalSliderTopKey", "VerticalSliderTopKeyDim", "ButtonArrowUp",
    "ButtonArrowUpDim", "ButtonArrowDown", "ButtonArrowDownDim", "ButtonArrowLeft",
    "ButtonArrowLeftDim", "ButtonArrowRight", "ButtonArrowRightDim",
    // bitmap lists 72-76
    "BitmapListTimbreOsc1", "BitmapListFilterRouting", "BitmapListPageSelectTab",
    "BitmapListVelocityCurve", "BitmapListVoiceMode",
    // labels and logos 77-80
    "FormantMotionLabel", "FormantMotionEditLabel", "LogoQ7Editor", "LogoBrenixEditor",
    // window backgrounds 81-95
    "BG_ProgramEdit", "BG_VcdKnobAssign", "BG_InsertFxEdit", "BG_MasterFxEdit", "BG_ArpEdit",
    "BG_ModSeqEdit", "BG_VocoderEdit", "BG_KnobAssign", "BG_TimbreEdit", "BG_ProgramList",
    "BG_MidiMonitor", "BG_StatusLog", "BG_PageSelect", "BG_GlobalEdit", "BG_VersionInfo"};

static_assert(std::size(kSharedImageNames) == 96);

inline constexpr const char* kSplashImageName = "BG_SplashWindow";

} // namespace q7art
