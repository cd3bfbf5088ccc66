#pragma once
// The windows whose classes are built, rendered as they draw themselves.

#include <QImage>

namespace q7shots {

// Each brings up the little of the application the window needs, opens the window in a frame,
// lets the timer draw it and returns what the window shows (a null image when it fails).
QImage MidiMonitorWindow();
QImage StatusLogWindow();
QImage VersionInfoWindow();
QImage SplashWindow();
// A new library on its program page.
QImage LibraryProgramWindow();
// A new library on the global editor's GLOBAL and CC# MAP pages.
QImage LibraryGlobalWindow();
QImage LibraryCcMapWindow();
// The first timbre's editor, opened by the program editor of a new library's first program.
QImage TimbreEditWindow();
// A new library on its global page, FORMANT MOT tab, with a few motions.
QImage LibraryFormantMotionWindow();
// The effect editors of the first program of a new library, with effects chosen.
QImage InsertFxEditWindow();
QImage MasterFxEditWindow();
// Timbre 1's mod sequence of a program with a sequence on the filter.
QImage ModSeqEditWindow();
// Children of the program editor of a new library's first program, opened by its buttons.
QImage ArpEditWindow();
QImage KnobAssignEditWindow();
QImage VocoderKnobAssignEditWindow();

} // namespace q7shots
