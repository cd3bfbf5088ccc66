#pragma once

class CIxoFile;

// Formats a text of at most 1023 characters and writes exactly its characters; true when every
// byte was written.
bool FileWriteLine(CIxoFile& file, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The same for one field of a tab-separated line: TAB, CR and LF inside it become spaces (so a
// field never breaks a column or a line) and one TAB follows it.
bool FileWriteLineTab(CIxoFile& file, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
