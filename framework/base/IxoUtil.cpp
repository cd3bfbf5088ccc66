/*
 * Small stateless helpers around rectangles, points, clocks and the C heap; the geometry ones
 * dereference their pointers without a null test.
 */
#include "IxoUtil.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

void IxoSetRect(tagIxoRect* rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
}

void IxoUnionRect(tagIxoRect* dst, const tagIxoRect* a, const tagIxoRect* b) {
    // Joining (0,0,10,10) with (20,5,30,8) gives (0,0,30,10), which also covers the gap between
    // them.
    const tagIxoRect r{std::min(a->left, b->left), std::min(a->top, b->top),
                       std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    *dst = r;
}

int32_t IxoGetRectWidth(const tagIxoRect* rect) {
    return rect->right - rect->left;
}

int32_t IxoGetRectHeight(const tagIxoRect* rect) {
    return rect->bottom - rect->top;
}

bool IxoPtInRect(const tagIxoRect* rect, int32_t x, int32_t y) {
    // With left 10 and right 20, x 10 hits and x 20 misses, so rectangles that touch share no
    // point.
    return rect->left <= x && x < rect->right && rect->top <= y && y < rect->bottom;
}

void IxoRect2MacRect(tagIxoMacRect* macRect, const tagIxoRect* rect) {
    // Coordinates must fit 16 bits: the casts keep just the low half, so 40000 becomes -25536.
    macRect->top = static_cast<int16_t>(rect->top);
    macRect->left = static_cast<int16_t>(rect->left);
    macRect->bottom = static_cast<int16_t>(rect->bottom);
    macRect->right = static_cast<int16_t>(rect->right);
}

void IxoSetPoint(tagIxoPoint* point, int32_t x, int32_t y) {
    point->x = x;
    point->y = y;
}

void MacPoint2IxoPoint(tagIxoPoint* point, const tagIxoMacPoint* macPoint) {
    point->x = macPoint->h;
    point->y = macPoint->v;
}

void IxoPoint2MacPoint(tagIxoMacPoint* macPoint, const tagIxoPoint* point) {
    macPoint->h = static_cast<int16_t>(point->x);
    macPoint->v = static_cast<int16_t>(point->y);
}

uint32_t IxoGetSystemTimeMs() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // The count wraps after 2^32 ms, about 49.7 days; a uint32_t difference across the wrap still
    // comes out right, as 5 - 4294967290 gives 11.
    return static_cast<uint32_t>(ms);
}

void IxoDebugPrintf(const char*, ...) {}

void IxoMacP2CStringCopy(char* dst, const unsigned char* src) {
    // One length byte limits the copy to 255 characters; an empty source writes just the
    // terminator.
    const size_t length = src[0];
    std::memcpy(dst, src + 1, length);
    dst[length] = '\0';
}

void* IxoMemAlloc(size_t size) {
    return std::malloc(size);
}

void* IxoMemRealloc(void* block, size_t size) {
    return std::realloc(block, size);
}

void IxoMemFree(void* block) {
    std::free(block);
}

void IxoGetLocalTime(int& hour, int& minute, int& second) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so concurrent calls share no static buffer.
    localtime_r(&now, &local);
    hour = local.tm_hour;
    minute = local.tm_min;
    second = local.tm_sec;
}
