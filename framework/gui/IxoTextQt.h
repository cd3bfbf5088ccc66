#pragma once
#include <QString>
#include <string>

// The toolkit side of IxoText.h: the one conversion of each kind of text, for every place in
// the framework where a text meets a widget.

/// The program's text (single bytes, Latin-1). Null gives an empty string.
QString IxoTextToQString(const char* text);
QString IxoTextToQString(const char* text, size_t length);
/// As the program's text; characters outside Latin-1 become '?'.
std::string IxoTextFromQString(const QString& text);
/// A file name as the file system holds it.
QString IxoFileNameToQString(const char* fileName);
std::string IxoFileNameFromQString(const QString& fileName);
