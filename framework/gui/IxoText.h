#pragma once
#include <string>

// The program keeps its own texts (names, comments, messages, menu items) as single bytes,
// shown as Latin-1, the way the record stores them. Names that come from the system are in the
// system's encoding: file names are the file system's bytes, MIDI device names UTF-8. A name
// that is shown (a library's title, a device in a pop-up menu) is turned into the program's
// text first, with these; every display decodes the program's text one way. Any thread: they
// are pure conversions.

/// A file name as the program's text; characters outside Latin-1 become '?'. Null gives "".
std::string IxoFileNameToText(const char* fileName);
/// The program's text as a file name of the file system. Null gives "".
std::string IxoTextToFileName(const char* text);
/// A MIDI device name (UTF-8, as the MIDI system gives it) as the program's text; characters
/// outside Latin-1 become '?'. Null gives "".
std::string IxoDeviceNameToText(const char* deviceName);
