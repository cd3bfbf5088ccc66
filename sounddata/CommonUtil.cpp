/*
 * Shared helpers for clipping, text fields, note and program names, logging, guarded integers and
 * byte order. The text helpers turn space-padded fields into terminated strings and back. Log text
 * goes to one process-wide sink, and nothing is formatted until a sink is set.
 */
#include "CommonUtil.h"

#include "CIxoSemaphore.h"
#include "IxoUtil.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <vector>

// The upper bound is tested last, so it wins if the bounds cross: 5 with min 10 and max 3 gives 3.
int ClipInt(int value, int min, int max) {
    if (value < min)
        value = min;
    if (value > max)
        value = max;
    return value;
}

int MaxInt(int a, int b) {
    return a > b ? a : b;
}

int MinInt(int a, int b) {
    return a < b ? a : b;
}

bool ContainInt(int value, int min, int end) {
    return min <= value && value < end;
}

// Needs len + 1 bytes at dst, and one byte even when len is 0. Only trailing spaces go: "A B "
// with len 4 becomes "A B".
void ExtractString(char* dst, const char* src, int len) {
    if (len <= 0) {
        dst[0] = '\0';
        return;
    }
    std::memset(dst, 0, len);
    for (int i = 0; i < len && src[i] != '\0'; ++i)
        dst[i] = src[i];
    for (int i = len - 1; i >= 0 && (dst[i] == ' ' || dst[i] == '\0'); --i)
        dst[i] = '\0';
    dst[len] = '\0';
}

void ExtractString(char* text, int len) {
    if (len <= 0) {
        text[0] = '\0';
        return;
    }
    // The copy is needed because the other overload zeroes its destination before reading the
    // source.
    std::vector<char> field(text, text + len);
    ExtractString(text, field.data(), len);
}

// Writes exactly len bytes and no terminator; a longer source is cut.
void FillSpaceString(char* dst, const char* src, int len) {
    int i = 0;
    for (; i < len && src[i] != '\0'; ++i)
        dst[i] = src[i];
    for (; i < len; ++i)
        dst[i] = ' ';
}

void UtilityNoteNumberToStr(char* text, int note) {
    static const char* const kNoteNames[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                             "F#", "G",  "G#", "A",  "A#", "B"};
    static_assert(std::size(kNoteNames) == 12);
    // Keep the table index in range even for a stray negative note.
    const int name = (note % 12 + 12) % 12;
    char full[16];
    // Note 60 gives "C4". Note 1 gives "C#-1", which fills all four characters.
    std::snprintf(full, sizeof full, "%s%d", kNoteNames[name], note / 12 - 1);
    const size_t length = std::min<size_t>(std::strlen(full), 4); // the caller's five bytes
    std::memcpy(text, full, length);
    text[length] = '\0';
}

void GetProgramNumberString(int index, char* text, int size) {
    if (size <= 0)
        return;
    // Eight programs per letter: index 0 is "A1", 127 is "P8".
    std::snprintf(text, static_cast<size_t>(size), "%c%d", 'A' + index / 8, index % 8 + 1);
}

namespace {
std::atomic<void (*)(const char*)> g_logSink{nullptr};
}

void SetLogPrintfSink(void (*sink)(const char* text)) {
    g_logSink.store(sink);
}

void LogPrintf(const char* format, ...) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // changes the sink.
    void (*sink)(const char*) = g_logSink.load();
    if (!sink)
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sink(text);
}

void SafetySetIntValue(CIxoSemaphore* semaphore, int& reference, int value) {
    // Without the semaphore the write is dropped.
    if (semaphore->Wait() != CIxoSemaphore::kWaitTaken)
        return;
    std::atomic_ref<int>(reference).store(value, std::memory_order_relaxed);
    semaphore->Signal();
}

int SafetyGetIntValue(CIxoSemaphore* semaphore, int& reference) {
    // The read goes ahead even if the wait fails, but only a semaphore that was taken is
    // signalled.
    const bool held = semaphore->Wait() == CIxoSemaphore::kWaitTaken;
    const int value = std::atomic_ref<int>(reference).load(std::memory_order_relaxed);
    if (held)
        semaphore->Signal();
    return value;
}

void GetSystemLocalTime(int& hour, int& minute, int& second) {
    IxoGetLocalTime(hour, minute, second);
}

namespace {
template <typename T> T ToLittleEndian(T value) {
    if constexpr (std::endian::native == std::endian::little)
        return value;
    // Shifting is done unsigned to keep sign bits out; on a big-endian host 0x0102 becomes 0x0201.
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    std::make_unsigned_t<T> swapped = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        swapped = static_cast<decltype(swapped)>(swapped << 8 | ((u >> (8 * i)) & 0xFF));
    return static_cast<T>(swapped);
}
} // namespace

int32_t ConvertEndian(int32_t value) {
    return ToLittleEndian(value);
}

int ConvertEndian2ByteToLittleEndian(int16_t value) {
    return ToLittleEndian(value);
}
