/*
 * Holds the table that ties each background's name to its width, height and painting function, and
 * gives it out as a read-only view.
 */
#include "Registry.h"
#include "panels/Panels.h"

#include <iterator>

namespace q7art {

namespace {

// Client sizes of the windows the backgrounds sit in.
const BackgroundEntry kBackgrounds[] = {
    {"BG_ProgramEdit", 594, 425, DrawBgProgramEdit},
    {"BG_VcdKnobAssign", 594, 95, DrawBgVcdKnobAssign},
    {"BG_InsertFxEdit", 594, 575, DrawBgInsertFxEdit},
    {"BG_MasterFxEdit", 594, 275, DrawBgMasterFxEdit},
    {"BG_ArpEdit", 294, 226, DrawBgArpEdit},
    {"BG_ModSeqEdit", 594, 215, DrawBgModSeqEdit},
    {"BG_VocoderEdit", 594, 575, DrawBgVocoderEdit},
    {"BG_KnobAssign", 594, 95, DrawBgKnobAssign},
    {"BG_TimbreEdit", 794, 575, DrawBgTimbreEdit},
    {"BG_ProgramList", 794, 520, DrawBgProgramList},
    {"BG_MidiMonitor", 594, 175, DrawBgMidiMonitor},
    {"BG_StatusLog", 594, 175, DrawBgStatusLog},
    {"BG_PageSelect", 794, 55, DrawBgPageSelect},
    {"BG_GlobalEdit", 794, 520, DrawBgGlobalEdit},
    {"BG_VersionInfo", 300, 300, DrawBgVersionInfo},
    {"BG_SplashWindow", 400, 300, DrawBgSplashWindow},
};

} // namespace

// The span refers to the static table itself, so it stays valid for the whole run and there is
// nothing to free. Its length comes from the array: a new row needs no count changed elsewhere.
std::span<const BackgroundEntry> Backgrounds() {
    return kBackgrounds;
}

} // namespace q7art
