/*
 * Gathers the addresses of the window placement tables into one constant array, so that code can
 * walk them all through a single pointer type. The tables themselves stay in the included headers.
 */
#pragma once

// Every window's placement table, for the generator and the placement tests.

#include "ArpEditPlacement.h"
#include "InsertFxEditPlacement.h"
#include "KnobAssignPlacement.h"
#include "LibraryPlacement.h"
#include "MasterFxEditPlacement.h"
#include "ModSeqEditPlacement.h"
#include "ProgramEditPlacement.h"
#include "TimbreEditPlacement.h"
#include "ToolWindowsPlacement.h"
#include "VocoderEditPlacement.h"

#include <span>

namespace q7::placement {

// The array holds addresses, not copies, and is fixed at compile time. A new window must be added
// here by hand, or loops over the array will pass it by.
inline constexpr const WindowPlacement* kWindowPlacements[] = {
    &program_edit::kWindow,
    &timbre_edit::kWindow,
    &vocoder_edit::kWindow,
    &insert_fx_edit::kWindow,
    &master_fx_edit::kWindow,
    &fx_panel::kWindow,
    &arp_edit::kWindow,
    &knob_assign::kWindow,
    &knob_assign::kVocoderWindow,
    &mod_seq_edit::kWindow,
    &library::page_select::kWindow,
    &library::program_list::kWindow,
    &library::global_edit::kWindow,
    &library::global_edit::kGlobalPage,
    &library::global_edit::kCcMapPage,
    &library::global_edit::kFormantPage,
    &tool_windows::status_log::kWindow,
    &tool_windows::midi_monitor::kWindow,
    &tool_windows::version_info::kWindow,
    &tool_windows::splash::kWindow,
};

} // namespace q7::placement
