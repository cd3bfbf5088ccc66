/*
 * Two printf-style writers share one formatter, which builds the text on the stack and passes it
 * to the file in a single Write call. Text that had to be cut still counts as success; false means
 * Write did not return the length asked for.
 */
#include "FileWriteLine.h"

#include "CIxoFile.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kMaxText = 1023;

// Formats at most 1023 characters; a field has TAB, CR and LF made spaces and a TAB after it.
bool WriteFormatted(CIxoFile& file, bool field, const char* format, va_list args) {
    char text[kMaxText + 2];
    int n = std::vsnprintf(text, kMaxText + 1, format, args);
    // vsnprintf returns the uncut length, so 2000 becomes 1023, and a negative error result
    // becomes an empty text.
    n = n < 0 ? 0 : (n > kMaxText ? kMaxText : n);
    if (field) {
        for (int i = 0; i < n; ++i)
            if (text[i] == '\t' || text[i] == '\r' || text[i] == '\n')
                text[i] = ' ';
        // At n = 1023 the TAB replaces the terminating zero, which Write does not need because it
        // gets a length.
        text[n++] = '\t';
    }
    return file.Write(text, n) == n;
}

} // namespace

bool FileWriteLine(CIxoFile& file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = WriteFormatted(file, false, format, args);
    va_end(args);
    return ok;
}

bool FileWriteLineTab(CIxoFile& file, const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool ok = WriteFormatted(file, true, format, args);
    va_end(args);
    return ok;
}
