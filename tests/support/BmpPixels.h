#pragma once
#include <cstdint>
#include <cstring>

// Pixel access for tests of 32-bit bitmaps (anything with GetPixelPtr and GetRowBytes).

template <class Bmp> uint32_t BmpPixel(Bmp* bmp, int x, int y) {
    uint32_t v;
    std::memcpy(&v, bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, 4);
    return v;
}

template <class Bmp> void BmpSetPixel(Bmp* bmp, int x, int y, uint32_t v) {
    std::memcpy(bmp->GetPixelPtr() + y * bmp->GetRowBytes() + x * 4, &v, 4);
}
