/*
 * Supplies the names by which CAppMain registers clipboard types, loads menu bars and loads images
 * at start. The start-up loops use one index for both the name and the matching array in
 * g_sGlobal, so the order of the rows is part of their meaning. Code elsewhere that picks a slot
 * by number depends on that order, and swapping two rows still compiles.
 */
#include "CAppMain.h"

#include "SGlobal.h"

#include <iterator>

// Index = slot in g_sGlobal.m_aiClipboardType.
const char CAppMain::m_pClipboardType[14][kNameSize] = {
    "y7300DragBank", "y7300DragProgram", "y7300DragDrum", "y7300Timbre",     "y7300Synth",
    "y7300IFx",      "y73001IFx",        "y7300MFx",      "y7300ModSeq",     "y73001ModSeq",
    "y7300StepSeq",  "y7300DrumInst",    "y7300Template", "y7300FormantRec",
};
// This compares the declared bound with the slot count, not the number of rows written. With 14
// declared and 13 listed, the last name would be empty and the check would still pass, so a new
// type needs the row, the bound and kClipboardTypeCount changed together.
static_assert(std::size(CAppMain::m_pClipboardType) == SGlobal::kClipboardTypeCount);

// [0] the frame's, [1] every child window's and the menu-state object's.
const char CAppMain::m_pMenuBarName[2][kNameSize] = {"EmptyMenuBar", "MainMenuBar"};
// Keeps LoadMenuBar's loop, which runs to kMenuBarCount, inside this table.
static_assert(std::size(CAppMain::m_pMenuBarName) == SGlobal::kMenuBarCount);

// Index = slot in g_sGlobal.m_apBmp; each is the resource image "<name>.png".
const char CAppMain::m_pBmpName[96][kNameSize] = {
    // Bitmap fonts.
    "LcdChar",
    "LcdCharDim",
    "LcdCharSelected",
    "LcdCharBack",
    "LcdCharWhite",
    "LcdCharWhiteDim",
    "LcdCharWhiteSelected",
    "LcdCharWhiteBack",
    "LcdCharLarge",
    "LcdCharLargeDim",
    "LcdCharLargeSelected",
    "LcdCharLargeWhite",
    "LcdCharLargeWhiteDim",
    "LcdCharLargeWhiteSelected",
    "LcdCharStrong",
    "LcdCharStrongDim",
    // LEDs, knobs, switches and buttons.
    "LedButton",
    "LedButtonLarge",
    "LedButtonLargeDim",
    "LedStepRed",
    "Knob",
    "KnobDim",
    "KnobInEdit",
    "SwitchOnOff",
    "SwitchOnOffDim",
    "ButtonCategoryHold",
    "SwitchLcdAutoDump",
    "ButtonEdit",
    "ButtonEditDim",
    "ButtonArp",
    "ButtonArpDim",
    "ButtonDetail",
    "ButtonDetailDim",
    "ButtonMFX",
    "ButtonMFXDim",
    "ButtonVocoder",
    "ButtonVocoderDim",
    "ButtonFunction",
    "ButtonFunctionDim",
    "ButtonInvert",
    "ButtonInvertDim",
    "ButtonReverse",
    "ButtonReverseDim",
    "ButtonScale",
    "ButtonScaleDim",
    "ButtonRandomize",
    "ButtonRandomizeDim",
    "ButtonLcdReceive",
    "ButtonLcdTransmit",
    "ButtonLcdLoad",
    "ButtonLcdSave",
    "ButtonLcdClear",
    "ButtonLcdNormalize",
    "ButtonLcdNormalizeDim",
    "ButtonLcdTrancate",
    "ButtonLcdTrancateDim",
    "ButtonLcdUndo",
    "ButtonLcdUndoDim",
    "TriggerButtonSmall",
    "TriggerButtonSmallDim",
    "VerticalSliderTop",
    "VerticalSliderTopDim",
    "VerticalSliderTopKey",
    "VerticalSliderTopKeyDim",
    "ButtonArrowUp",
    "ButtonArrowUpDim",
    "ButtonArrowDown",
    "ButtonArrowDownDim",
    "ButtonArrowLeft",
    "ButtonArrowLeftDim",
    "ButtonArrowRight",
    "ButtonArrowRightDim",
    // Bitmap lists.
    "BitmapListTimbreOsc1",
    "BitmapListFilterRouting",
    "BitmapListPageSelectTab",
    "BitmapListVelocityCurve",
    "BitmapListVoiceMode",
    // Labels and logos.
    "FormantMotionLabel",
    "FormantMotionEditLabel",
    "LogoQ7Editor",
    "LogoBrenixEditor",
    // Window backgrounds.
    "BG_ProgramEdit",
    "BG_VcdKnobAssign",
    "BG_InsertFxEdit",
    "BG_MasterFxEdit",
    "BG_ArpEdit",
    "BG_ModSeqEdit",
    "BG_VocoderEdit",
    "BG_KnobAssign",
    "BG_TimbreEdit",
    "BG_ProgramList",
    "BG_MidiMonitor",
    "BG_StatusLog",
    "BG_PageSelect",
    "BG_GlobalEdit",
    "BG_VersionInfo",
};
// As with the clipboard names, only the bounds are compared. A row inserted in the middle shifts
// the slot of every later image by one, so code that uses those slots must move with it. A name
// must also fit in kNameSize with its terminating zero, or the initialiser does not compile.
static_assert(std::size(CAppMain::m_pBmpName) == SGlobal::kBitmapCount);
