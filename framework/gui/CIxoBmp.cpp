#include "CIxoBmp.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <string>
#include <sys/stat.h>

#include "IxoResource.h"
#include "IxoUtil.h"

namespace {

// A PNG file larger than this is not one of ours; refusing it keeps a bad path from
// allocating without bound.
constexpr long long kMaxPngFileBytes = 64LL * 1024 * 1024;

// Larger than any image of ours by far; a small damaged file claiming more is refused before
// it can ask for gigabytes.
constexpr uint64_t kMaxPngPixels = 1u << 24;

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void PNGReadProc(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > src->size - src->pos)
        png_error(png, "read past the end of the data");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// libpng reports through longjmp; keep its messages out of the terminal.
void PngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

} // namespace

CIxoBmp::CIxoBmp() = default;

CIxoBmp::~CIxoBmp() {
    std::free(m_pPixels);
}

bool CIxoBmp::Create(int w, int h) {
    return Allocate(w, h, true);
}

bool CIxoBmp::Allocate(int w, int h, bool zeroed) {
    std::free(m_pPixels);
    m_pPixels = nullptr;
    // A failed allocation leaves size 0, so that blits into the bitmap clip to nothing.
    m_iWidth = 0;
    m_iHeight = 0;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        IxoDebugPrintf("Failed to create GWorld.");
        return false;
    }
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    m_pPixels = static_cast<uint8_t*>(zeroed ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (!m_pPixels) {
        IxoDebugPrintf("Failed to create GWorld.");
        return false;
    }
    m_iWidth = w;
    m_iHeight = h;
    return true;
}

bool CIxoBmp::Load(int) {
    Destroy();
    m_iWidth = 0;
    m_iHeight = 0;
    IxoDebugPrintf("Failed to call GetPicture()");
    return false;
}

bool CIxoBmp::Load(const char* name) {
    Destroy();
    LoadPNG(name);
    return false;
}

bool CIxoBmp::LoadPNG(int resourceId) {
    return Load(resourceId);
}

bool CIxoBmp::LoadPNG(const char* name) {
    Destroy();
    m_iWidth = 0;
    m_iHeight = 0;
    if (!name)
        return false;
    std::string file(name);
    file += ".png";
    if (file.size() > 255)
        file.resize(255);
    return LoadPNGFromFile(IxoResourcePath(file).c_str());
}

bool CIxoBmp::LoadPNGFromFile(const char* path) {
    if (!path)
        return false;
    struct stat st;
    if (stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxPngFileBytes)
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    size_t size = static_cast<size_t>(st.st_size);
    auto* buffer = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    bool ok = buffer && std::fread(buffer, 1, size, file) == size;
    std::fclose(file);
    if (ok)
        ok = LoadPNGFromMemory(buffer, size);
    std::free(buffer);
    return ok;
}

bool CIxoBmp::LoadPNGFromMemory(const void* data, size_t size) {
    m_iWidth = 0;
    m_iHeight = 0;
    if (!data)
        return false;
    if (DecodePNG(static_cast<const uint8_t*>(data), size))
        return true;
    // A damaged image leaves no half-decoded pixels behind.
    Destroy();
    m_iWidth = 0;
    m_iHeight = 0;
    return false;
}

// Only plain data lives in this frame: libpng leaves it with longjmp on any error.
bool CIxoBmp::DecodePNG(const uint8_t* data, size_t size) {
    PngSource source{data, size, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PNGReadProc);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);

    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth <= 7)
        png_set_expand(png);
    if (bitDepth > 8)
        png_set_strip_16(png);
    // Grey with alpha needs the widening too, or its two bytes per pixel would not fill ours.
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (uint64_t(width) * height > kMaxPngPixels ||
        // Every row is decoded over: no zeroing first.
        !Allocate(static_cast<int>(width), static_cast<int>(height), false) ||
        png_get_rowbytes(png, info) != static_cast<size_t>(GetRowBytes())) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = m_pPixels + static_cast<size_t>(i) * GetRowBytes();
    png_read_image(png, rows);
    std::free(rows);
    rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void CIxoBmp::Destroy() {
    std::free(m_pPixels);
    m_pPixels = nullptr;
}

bool CIxoBmp::Resize(int w, int h) {
    Destroy();
    return Create(w, h);
}

uint8_t* CIxoBmp::GetPixelPtr() {
    return m_pPixels;
}
