#pragma once

// Every window's placement table, for the generator and the placement tests.

#include "ProgramEditPlacement.h"
#include "TimbreEditPlacement.h"
#include "VocoderEditPlacement.h"

#include <span>

namespace q7::placement {

inline constexpr const WindowPlacement* kWindowPlacements[] = {
    &program_edit::kWindow,
    &timbre_edit::kWindow,
    &vocoder_edit::kWindow,
};

} // namespace q7::placement
