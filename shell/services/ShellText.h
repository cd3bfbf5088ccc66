#pragma once
#include <string>

// Internal to shell_services' .cpp files: the conversion between the program's 8-bit texts and
// the toolkit's strings.
class QString;

/// UTF-8 when the bytes are valid UTF-8 (file and device names), else Latin-1 (typed and
/// stored 8-bit texts). Null gives an empty string.
QString ShellTextToQString(const char* text);
/// Latin-1; characters outside it become '?'.
std::string ShellTextFromQString(const QString& text);
