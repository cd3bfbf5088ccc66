#include "FileWriteLine.h"

#include "CIxoFile.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMaxText = 1023;

int Format(char (&text)[kMaxText + 2], const char* format, va_list args) {
    int n = std::vsnprintf(text, kMaxText + 1, format, args);
    if (n < 0)
        return 0;
    return n > kMaxText ? kMaxText : n;
}

} // namespace

bool FileWriteLine(CIxoFile& file, const char* format, ...) {
    char text[kMaxText + 2];
    va_list args;
    va_start(args, format);
    int n = Format(text, format, args);
    va_end(args);
    return file.Write(text, n) == n;
}

bool FileWriteLineTab(CIxoFile& file, const char* format, ...) {
    char text[kMaxText + 2];
    va_list args;
    va_start(args, format);
    int n = Format(text, format, args);
    va_end(args);
    for (int i = 0; i < n; ++i)
        if (text[i] == '\t' || text[i] == '\r' || text[i] == '\n')
            text[i] = ' ';
    text[n++] = '\t';
    return file.Write(text, n) == n;
}
