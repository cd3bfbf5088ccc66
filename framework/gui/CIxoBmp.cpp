/*
 * Decodes PNG images into one block of 32-bit pixels, either at once or in two steps. The direct
 * path reads the bytes and has libpng write straight into memory from Allocate. The checked path
 * validates the chunk structure, keeps the compressed bytes and sets the size; the first
 * GetPixelPtr then runs the same decoder. Allocate and Destroy drop both the pixels and the
 * pending bytes, so an old image cannot reappear after a new one was begun.
 */
#include "CIxoBmp.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <png.h>
#include <string>
#include <sys/stat.h>
#include <zlib.h>

#include "IxoResource.h"
#include "IxoUtil.h"

namespace {

// A PNG file larger than this is not one of ours; refusing it keeps a bad path from
// allocating without bound.
constexpr long long kMaxPngFileBytes = 64LL * 1024 * 1024;

// Larger than any image of ours by far; a small damaged file claiming more is refused before
// it can ask for gigabytes.
constexpr uint64_t kMaxPngPixels = 1u << 24;

// A read cursor over borrowed bytes: the buffer must outlive the decoding, and pos never passes
// size.
struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void PNGReadProc(png_structp png, png_bytep out, png_size_t length) {
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    // Comparing with what is left avoids the overflow that pos + length could have. png_error does
    // not return, so the copy runs only when the bytes are there.
    if (length > src->size - src->pos)
        png_error(png, "read past the end of the data");
    std::memcpy(out, src->data + src->pos, length);
    src->pos += length;
}

// libpng reports through longjmp; keep its messages out of the terminal.
void PngError(png_structp png, png_const_charp) {
    // Lands at the setjmp in DecodePNG, which sees 1 and cleans up. libpng requires that an error
    // handler never returns.
    png_longjmp(png, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// The whole file read into memory; false for a missing, unreadable or oversized one.
bool ReadPngFile(const char* path, std::vector<uint8_t>& bytes) {
    struct stat st;
    // Besides missing files this refuses directories, devices and pipes, whose reported size says
    // nothing about what a read would give.
    if (!path || stat(path, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxPngFileBytes)
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    bytes.resize(static_cast<size_t>(st.st_size));
    // A short read, for instance because the file shrank after stat, is a failure. An empty file
    // passes here as 0 == 0 and is refused later for lack of a signature.
    const bool ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return ok;
}

// Each byte is widened before its shift, since 0x89 << 24 would not fit a signed int. The bytes 00
// 00 01 00 give 256.
uint32_t ReadU32BE(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// What can be known of a PNG file without inflating it: the signature, an IHDR first whose
// fields the decoder accepts, every chunk whole with its CRC right, an IDAT, and IEND last.
bool CheckPng(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!data || size < sizeof kSignature || std::memcmp(data, kSignature, 8) != 0)
        return false;
    size_t pos = sizeof kSignature;
    bool first = true;
    bool sawData = false;
    // A chunk is 4 bytes of length, 4 of type, the body and 4 of CRC, so 12 is the smallest. The
    // IHDR starts at 8 and takes 12 + 13 = 25 bytes, which puts the next chunk at 33. pos never
    // passes size, so the subtraction cannot wrap.
    while (size - pos >= 12) {
        const uint32_t length = ReadU32BE(data + pos);
        if (length > 0x7FFFFFFFu || length > size - pos - 12)
            return false;
        const uint8_t* type = data + pos + 4;
        const uint8_t* body = type + 4;
        // The CRC covers the type and the body but not the length field, hence 4 + length bytes
        // from type on.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, 4 + length);
        if (crc != ReadU32BE(body + length))
            return false;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return false;
            const uint32_t w = ReadU32BE(body);
            const uint32_t h = ReadU32BE(body + 4);
            const int depth = body[8];
            const int colour = body[9];
            const bool depthFits =
                (colour == PNG_COLOR_TYPE_GRAY &&
                 (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                (colour == PNG_COLOR_TYPE_PALETTE &&
                 (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                ((colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_GRAY_ALPHA ||
                  colour == PNG_COLOR_TYPE_RGB_ALPHA) &&
                 (depth == 8 || depth == 16));
            // The side limits alone allow over a billion pixels, so the product is limited too:
            // 4096 x 4096 is exactly 1 << 24 and passes, 4096 x 4097 does not. The last three
            // bytes are the compression, filter and interlace methods.
            if (w == 0 || h == 0 || w > uint32_t(CIxoBmp::kMaxSide) ||
                h > uint32_t(CIxoBmp::kMaxSide) || uint64_t(w) * h > kMaxPngPixels || !depthFits ||
                body[10] != 0 || body[11] != 0 || body[12] > 1)
                return false;
            // Written before the remaining chunks are checked, so callers may use the size only
            // when the result is true.
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            first = false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return sawData;
        }
        pos += 12 + length;
    }
    return false;
}

} // namespace

CIxoBmp::CIxoBmp() = default;

CIxoBmp::~CIxoBmp() {
    std::free(m_pPixels);
}

bool CIxoBmp::Create(int w, int h) {
    return Allocate(w, h, true);
}

bool CIxoBmp::Allocate(int w, int h, bool zeroed) {
    // The old content goes before the new size is checked. If pending bytes survived a refused
    // size, the next GetPixelPtr would decode the previous image.
    std::free(m_pPixels);
    m_pPixels = nullptr;
    m_aucPending = {};
    // A failed allocation leaves size 0, so that blits into the bitmap clip to nothing.
    m_iWidth = 0;
    m_iHeight = 0;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        IxoDebugPrintf("Failed to create GWorld.");
        return false;
    }
    // The cast comes first so that the product is formed in size_t: 30000 x 30000 x 4 is
    // 3,600,000,000, more than an int holds.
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

std::string CIxoBmp::StartLoad(const char* name) {
    Destroy();
    m_iWidth = 0;
    m_iHeight = 0;
    if (!name)
        return {};
    std::string file(name);
    file += ".png";
    // The limit counts the extension, so names of up to 251 characters keep their ".png" whole.
    if (file.size() > 255)
        file.resize(255);
    return IxoResourcePath(file);
}

bool CIxoBmp::LoadPNG(const char* name) {
    const std::string path = StartLoad(name);
    return !path.empty() && LoadPNGFromFile(path.c_str());
}

bool CIxoBmp::LoadPNGFromFile(const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadPngFile(path, bytes))
        return false;
    return LoadPNGFromMemory(bytes.data(), bytes.size());
}

bool CIxoBmp::LoadPNGChecked(const char* name) {
    const std::string path = StartLoad(name);
    std::vector<uint8_t> bytes;
    if (path.empty() || !ReadPngFile(path.c_str(), bytes))
        return false;
    int w = 0;
    int h = 0;
    if (!CheckPng(bytes.data(), bytes.size(), w, h))
        return false;
    m_aucPending = std::move(bytes);
    m_iWidth = w;
    m_iHeight = h;
    return true;
}

bool CIxoBmp::LoadPNGCheckedFromMemory(const void* data, size_t size) {
    Destroy();
    m_iWidth = 0;
    m_iHeight = 0;
    int w = 0;
    int h = 0;
    if (!CheckPng(static_cast<const uint8_t*>(data), size, w, h))
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_aucPending.assign(bytes, bytes + size);
    m_iWidth = w;
    m_iHeight = h;
    return true;
}

void CIxoBmp::DecodePending() {
    // The bytes must leave the member first: DecodePNG calls Allocate, which clears m_aucPending
    // and would free the data being read. An emptied member also means that a failed decode is not
    // tried again.
    std::vector<uint8_t> bytes = std::move(m_aucPending);
    m_aucPending = {};
    if (!DecodePNG(bytes.data(), bytes.size())) {
        Destroy();
        m_iWidth = 0;
        m_iHeight = 0;
    }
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
    // Volatile because it changes after setjmp; without that its value after a longjmp would be
    // indeterminate, and the cleanup could free a wrong pointer. While it is null, free does
    // nothing.
    png_bytep* volatile rows = nullptr;
    // The direct call returns 0 and decoding goes on; a libpng error later comes back here with 1.
    // Pixels already allocated stay in the bitmap, and the callers destroy them.
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, PNGReadProc);
    // A larger side makes png_read_info fail, so the casts to int further down cannot overflow.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, nullptr, nullptr, nullptr);

    // The requests from here on turn every accepted format into 8-bit B, G, R, A. Expansion makes
    // alpha from tRNS, RGB from palette indexes, and 8-bit grey from 1, 2 or 4 bits.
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
    // Gives images without an alpha channel an opaque one. The test uses the file's colour type,
    // so a palette image with tRNS asks for it too; libpng adds no filler where expansion already
    // made alpha.
    if (!(colorType & PNG_COLOR_MASK_ALPHA))
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    png_set_interlace_handling(png);
    // Applies the requests to info, so that png_get_rowbytes reports the converted row: 400 bytes
    // for a width of 100.
    png_read_update_info(png, info);

    // The order matters: the pixel limit comes before any memory is asked for, and GetRowBytes is
    // right only once Allocate has set the width. Equal row sizes keep libpng from writing beyond
    // a row.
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
    // The row pointers lead into the single pixel block, so libpng decodes in place and an
    // interlaced image is refined there pass by pass.
    for (png_uint_32 i = 0; i < height; ++i)
        rows[i] = m_pPixels + static_cast<size_t>(i) * GetRowBytes();
    png_read_image(png, rows);
    std::free(rows);
    // Cleared so that an error jump after this point could not free it twice.
    rows = nullptr;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

void CIxoBmp::Destroy() {
    std::free(m_pPixels);
    m_pPixels = nullptr;
    m_aucPending = {};
}

bool CIxoBmp::Resize(int w, int h) {
    Destroy();
    return Create(w, h);
}

uint8_t* CIxoBmp::GetPixelPtr() {
    // Decoding may fail and set the size to 0, so read width and height after this call, not
    // before. The pointer holds until the next load, Create, Resize or Destroy.
    if (!m_pPixels && !m_aucPending.empty())
        DecodePending();
    return m_pPixels;
}
