#pragma once
#include <string>

// The program keeps two kinds of text. Its own texts (names, comments, messages, menu items)
// are single bytes, shown as Latin-1, the way the record stores them. File names are the file
// system's bytes (UTF-8 here). A file name that is shown (a library's title, a dialog's line)
// is turned into the program's text first, with these; every display decodes the program's
// text one way. Main thread or any thread: both are pure conversions.

/// A file name as the program's text; characters outside Latin-1 become '?'. Null gives "".
std::string IxoFileNameToText(const char* fileName);
/// The program's text as a file name of the file system. Null gives "".
std::string IxoTextToFileName(const char* text);
