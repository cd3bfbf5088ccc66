// PNG decoding from memory: any bytes either decode into a bitmap of the size the header
// gives or are refused, without reading outside the data.
#include <cstddef>
#include <cstdint>

#include "CIxoBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CIxoBmp bmp;
    if (bmp.LoadPNGFromMemory(data, size)) {
        // Touch every pixel row so that a short pixel store shows up.
        volatile uint8_t sum = 0;
        for (int y = 0; y < bmp.GetHeight(); ++y)
            sum = sum + bmp.GetPixelPtr()[static_cast<size_t>(y) * bmp.GetRowBytes() +
                                          bmp.GetRowBytes() - 1];
    } else if (bmp.GetWidth() != 0 || bmp.GetHeight() != 0 || bmp.GetPixelPtr()) {
        __builtin_trap();
    }
    return 0;
}
