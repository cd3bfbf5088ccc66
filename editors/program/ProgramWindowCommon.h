#pragma once
// What every window of a program's editors does alike: its title and the bus messages that
// retitle it, show its value badges or move it to another program index.
#include <cstddef>

class CBaseWindow;
struct tagWindowMessage;

/// "%s [%s:%s]" with the library file name, the program number and its list name, then suffix.
void FormatProgramWindowTitle(const CBaseWindow& window, const char* suffix, char* out,
                              size_t size);
/// Messages 0-2 retitle the window, 12 shows its value badges, 19 for its own library, bank 1
/// and program moves it to the new index.
void OnProgramWindowMessage(CBaseWindow& window, const tagWindowMessage& message);
