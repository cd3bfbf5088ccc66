#pragma once
#include <cstddef>
#include <cstdint>

#include "IxoInputCodes.h"

// Framework-wide records and free functions: geometry, key modifiers, the millisecond clock,
// the debug hook and the memory wrappers. Everything here is plain C++ and safe on any thread.

/// Integer rectangle in pixels; right and bottom are exclusive.
struct tagIxoRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

/// Integer point in pixels.
struct tagIxoPoint {
    int32_t x;
    int32_t y;
};

/// The old platform's 16-bit rectangle, kept for the few places that still speak it.
struct tagIxoMacRect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};

/// The old platform's 16-bit point (vertical first).
struct tagIxoMacPoint {
    int16_t v;
    int16_t h;
};

/// Four bytes as one 32-bit value, the first in the top byte; bytes points at four of them.
constexpr uint32_t IxoPackFourChars(const char* bytes) {
    return uint32_t(uint8_t(bytes[0])) << 24 | uint32_t(uint8_t(bytes[1])) << 16 |
           uint32_t(uint8_t(bytes[2])) << 8 | uint32_t(uint8_t(bytes[3]));
}

/// A four-character code as one 32-bit value, the first character in the top byte ("new ").
constexpr uint32_t IxoFourCharCode(const char (&code)[5]) {
    return IxoPackFourChars(code);
}

void IxoSetRect(tagIxoRect* rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
/// dst may alias a or b. No rectangle counts as empty: (0,0,0,0) pulls the union to the origin.
void IxoUnionRect(tagIxoRect* dst, const tagIxoRect* a, const tagIxoRect* b);
int32_t IxoGetRectWidth(const tagIxoRect* rect);
int32_t IxoGetRectHeight(const tagIxoRect* rect);
/// True when left <= x < right and top <= y < bottom.
bool IxoPtInRect(const tagIxoRect* rect, int32_t x, int32_t y);
void IxoRect2MacRect(tagIxoMacRect* macRect, const tagIxoRect* rect);
void IxoSetPoint(tagIxoPoint* point, int32_t x, int32_t y);
void MacPoint2IxoPoint(tagIxoPoint* point, const tagIxoMacPoint* macPoint);
void IxoPoint2MacPoint(tagIxoMacPoint* macPoint, const tagIxoPoint* point);

/// Monotonic milliseconds. Only differences mean anything; subtract as uint32_t.
uint32_t IxoGetSystemTimeMs();
/// The current time of day in the system time zone, seconds truncated.
void IxoGetLocalTime(int& hour, int& minute, int& second);

/// Debug-trace hook: accepts printf arguments and prints nothing.
void IxoDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Copies a length-prefixed string (length byte, then characters) to dst and terminates it;
/// dst receives length + 1 bytes, at most 256.
void IxoMacP2CStringCopy(char* dst, const unsigned char* src);

// The standard heap, for the growable arrays of the framework and the sound data.
void* IxoMemAlloc(size_t size);
/// A null block allocates; on failure the old block stays valid and null is returned.
void* IxoMemRealloc(void* block, size_t size);
void IxoMemFree(void* block);
