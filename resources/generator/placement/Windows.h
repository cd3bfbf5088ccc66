#pragma once
// Every background with the table of the controls on it. A window's own table lives in a header
// of its own in this folder (an array of PlacementItem), and its entry here points at it.

#include "placement/Placement.h"

namespace q7art {

inline constexpr WindowPlacement kWindowPlacements[] = {
    {"CProgramEditWindow", "BG_ProgramEdit", 594, 425, {}},
    {"CVocoderEditWindow", "BG_VocoderEdit", 594, 575, {}},
    {"CTimbreEditWindow", "BG_TimbreEdit", 794, 575, {}},
    {"CInsertFxEditWindow", "BG_InsertFxEdit", 594, 575, {}},
    {"CMasterFxEditWindow", "BG_MasterFxEdit", 594, 275, {}},
    {"CModSeqEditWindow", "BG_ModSeqEdit", 594, 215, {}},
    {"CArpEditWindow", "BG_ArpEdit", 294, 226, {}},
    {"CKnobAssignEditWindow", "BG_KnobAssign", 594, 95, {}},
    {"CVocoderKnobAssignEditWindow", "BG_VcdKnobAssign", 594, 95, {}},
    {"CPageSelectLayer", "BG_PageSelect", 794, 55, {}},
    {"CProgramListLayer", "BG_ProgramList", 794, 520, {}},
    {"CGlobalEditLayer", "BG_GlobalEdit", 794, 520, {}},
    {"CMidiMonitorWindow", "BG_MidiMonitor", 594, 175, {}},
    {"CStatusLogWindow", "BG_StatusLog", 594, 175, {}},
    {"CVersionInfoWindow", "BG_VersionInfo", 300, 300, {}},
    {"CSplashWindow", "BG_SplashWindow", 400, 300, {}},
};

} // namespace q7art
