/*
 * Encodes small PNG images in memory and checks what the bitmap class makes of them. Each image
 * goes through libpng into a byte vector, is sometimes damaged on purpose, and is then loaded from
 * memory, a file or a resource name. Two kinds of load are compared: one decodes at once, the
 * other checks the data and decodes when the pixels are first used. A failed load or create must
 * leave the bitmap empty, with size zero and no pixel pointer, whatever it held before.
 */
#include "CIxoBmp.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

#include "BmpPixels.h"
#include "CIxoOffscreenContext.h"
#include "TempDir.h"

namespace {

// A test image: its header fields and its rows as the file stores them (already packed).
struct PngImage {
    int width;
    int height;
    int bitDepth;
    int colorType;
    std::vector<std::vector<uint8_t>> rows = {};
    std::vector<png_color> palette = {};
    // May be shorter than the palette; entries beyond its end are opaque.
    std::vector<uint8_t> paletteAlpha = {};
    // Says whether key is written as the transparent colour. A flag is needed because an all-zero
    // key is itself a valid colour.
    bool colorKey = false;
    png_color_16 key{};
    bool interlaced = false;
};

// The write callback for libpng, which may call it many times per image; the io pointer is the
// vector given to png_set_write_fn.
void WriteToVector(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

std::vector<uint8_t> EncodePng(const PngImage& image) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failure in any later call frees the write
    // structures and returns an empty vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "encoding the test image failed";
        return {};
    }
    png_set_write_fn(png, &out, WriteToVector, nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colorType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Palette and transparency have to be set before png_write_info, which writes the chunks that
    // precede the image data.
    if (!image.palette.empty())
        png_set_PLTE(png, info, image.palette.data(), int(image.palette.size()));
    if (!image.paletteAlpha.empty())
        png_set_tRNS(png, info, image.paletteAlpha.data(), int(image.paletteAlpha.size()), nullptr);
    if (image.colorKey)
        png_set_tRNS(png, info, nullptr, 0, &image.key);
    png_write_info(png, info);
    // libpng takes non-const row pointers, hence the cast. They point into the image's own rows,
    // which must outlive png_write_image; that call also makes all the passes of an interlaced
    // image.
    std::vector<png_bytep> rows;
    for (const auto& row : image.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Two pixels in one row, 102030 and 405060; the damage and file tests start from this image.
std::vector<uint8_t> SmallRgb() {
    return EncodePng({2, 1, 8, PNG_COLOR_TYPE_RGB, {{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}}});
}

} // namespace

TEST(CIxoBmp, DecodesEveryColourType) {
    struct Case {
        const char* what;
        PngImage image;
        // Each value is 0xAARRGGBB, and the colour is not multiplied by alpha: green at alpha 0x40
        // stays 0x4000FF00.
        std::vector<uint32_t> expect; // row by row
    };
    // Packed samples are read from the high bits down. At 2 bits, 0b00011000 gives the indices 0,
    // 1, 2 and two unused bits; the third palette entry has no alpha of its own and comes out
    // opaque. 16-bit samples keep their high byte, so AB CD becomes AB. A pixel equal to the
    // colour key gets alpha 0 but keeps its colour, as in 0x00222222.
    const Case cases[] = {
        {"palette with transparency",
         {3,
          1,
          2,
          PNG_COLOR_TYPE_PALETTE,
          {{0b00011000}},
          {{255, 0, 0}, {0, 255, 0}, {1, 2, 3}},
          {255, 0x40}},
         {0xFFFF0000, 0x4000FF00, 0xFF010203}},
        {"grey 8-bit", {2, 1, 8, PNG_COLOR_TYPE_GRAY, {{0x80, 0x00}}}, {0xFF808080, 0xFF000000}},
        {"grey 1-bit",
         {3, 1, 1, PNG_COLOR_TYPE_GRAY, {{0b10100000}}},
         {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF}},
        {"grey 16-bit", {1, 1, 16, PNG_COLOR_TYPE_GRAY, {{0xAB, 0xCD}}}, {0xFFABABAB}},
        {"grey with alpha",
         {2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {{0x30, 0x90, 0xFF, 0x00}}},
         {0x90303030, 0x00FFFFFF}},
        {"grey with a colour key",
         {2, 1, 8, PNG_COLOR_TYPE_GRAY, {{0x11, 0x22}}, {}, {}, true, {0, 0, 0, 0, 0x22}},
         {0xFF111111, 0x00222222}},
        {"RGB",
         {2, 1, 8, PNG_COLOR_TYPE_RGB, {{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}}},
         {0xFF102030, 0xFF405060}},
        {"RGB with a colour key",
         {2, 1, 8, PNG_COLOR_TYPE_RGB, {{1, 2, 3, 4, 5, 6}}, {}, {}, true, {0, 4, 5, 6, 0}},
         {0xFF010203, 0x00040506}},
        {"RGBA 16-bit",
         {1, 1, 16, PNG_COLOR_TYPE_RGBA, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0}}},
         {0xDE12569A}},
        {"RGBA 8-bit",
         {1, 2, 8, PNG_COLOR_TYPE_RGBA, {{1, 2, 3, 4}, {5, 6, 7, 8}}},
         {0x04010203, 0x08050607}},
    };
    for (const Case& k : cases) {
        std::vector<uint8_t> file = EncodePng(k.image);
        // Decoded at once, and checked with the decode left to the first use of the pixels.
        for (bool checked : {false, true}) {
            CIxoBmp bmp;
            ASSERT_TRUE(checked ? bmp.LoadPNGCheckedFromMemory(file.data(), file.size())
                                : bmp.LoadPNGFromMemory(file.data(), file.size()))
                << k.what;
            ASSERT_EQ(bmp.GetWidth(), k.image.width) << k.what;
            ASSERT_EQ(bmp.GetHeight(), k.image.height) << k.what;
            // Turns the flat index into a position: in the image 1 wide and 2 high, index 1 is x
            // 0, y 1.
            for (size_t i = 0; i < k.expect.size(); ++i)
                EXPECT_EQ(BmpPixel(&bmp, int(i) % k.image.width, int(i) / k.image.width),
                          k.expect[i])
                    << k.what << (checked ? " checked" : "") << " pixel " << i;
        }
    }
}

TEST(CIxoBmp, DecodesInterlacedImages) {
    // Interlacing works in blocks of 8 by 8, so 9 by 9 also covers the partly filled blocks at the
    // right and bottom edges.
    PngImage image{9, 9, 8, PNG_COLOR_TYPE_RGB, {}};
    for (int y = 0; y < 9; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < 9; ++x)
            row.insert(row.end(), {uint8_t(x), uint8_t(y), 7});
        image.rows.push_back(row);
    }
    image.interlaced = true;
    std::vector<uint8_t> file = EncodePng(image);
    CIxoBmp bmp;
    ASSERT_TRUE(bmp.LoadPNGFromMemory(file.data(), file.size()));
    // Red holds x and green holds y, so a misplaced pixel shows where it came from; (8, 3) must
    // read 0xFF080307.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(BmpPixel(&bmp, x, y), 0xFF000007u | uint32_t(x) << 16 | uint32_t(y) << 8);
}

TEST(CIxoBmp, DamagedDataIsRefused) {
    std::vector<uint8_t> good = SmallRgb();
    std::vector<uint8_t> badCrc = good;
    // The signature, length, type and 13 data bytes take 8 + 4 + 4 + 13 = 29 bytes, so this offset
    // lies in the stored CRC itself.
    badCrc[30] ^= 0xFF; // inside IHDR
    std::vector<uint8_t> huge = EncodePng({1, 1, 8, PNG_COLOR_TYPE_GRAY, {{0}}});
    // IHDR width 40000: beyond the largest bitmap (the CRC is fixed up below).
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x9C;
    huge[19] = 0x40;
    // The CRC covers the type and the data, 4 + 13 = 17 bytes from offset 12, and is stored at
    // offset 29 with the high byte first. Without this repair the image would be refused for its
    // CRC and the width would go untested.
    uint32_t crc = crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = uint8_t(crc >> (24 - 8 * i));
    // The cut in the data drops 16 bytes: the 12 of the closing IEND chunk and the 4 of the CRC
    // before it.
    std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"not PNG", std::vector<uint8_t>(64, 'x')},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 16)},
        {"bad CRC", badCrc},
        {"too wide", huge},
    };
    for (auto& [what, bytes] : cases) {
        // Exactly-sized heap copies, so that a read past the end is caught by the sanitizer.
        auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
        // An empty vector may return a null data pointer, which must not be passed to memcpy.
        if (!bytes.empty())
            std::memcpy(copy, bytes.data(), bytes.size());
        for (bool checked : {false, true}) {
            CIxoBmp bmp;
            // Starting from a real 2 by 2 bitmap makes the zero checks meaningful: the failed load
            // has to clear what was there.
            ASSERT_TRUE(bmp.Create(2, 2));
            EXPECT_FALSE(checked ? bmp.LoadPNGCheckedFromMemory(copy, bytes.size())
                                 : bmp.LoadPNGFromMemory(copy, bytes.size()))
                << what << (checked ? " checked" : "");
            EXPECT_EQ(bmp.GetWidth(), 0) << what;
            EXPECT_EQ(bmp.GetHeight(), 0) << what;
            EXPECT_EQ(bmp.GetPixelPtr(), nullptr) << what;
        }
        std::free(copy);
    }
}

TEST(CIxoBmp, ACheckedImageWhoseDataWillNotInflateEndsEmptyOnFirstUse) {
    std::vector<uint8_t> file = SmallRgb();
    // Spoil the compressed data of the first IDAT and give it a CRC that fits again.
    size_t pos = 8;
    // Walks from chunk to chunk. Length, type and CRC take 12 bytes besides the data, so the IHDR
    // chunk with its 13 bytes moves pos from 8 to 33.
    while (std::memcmp(file.data() + pos + 4, "IDAT", 4) != 0)
        pos += 12 + (size_t(file[pos]) << 24 | size_t(file[pos + 1]) << 16 |
                     size_t(file[pos + 2]) << 8 | file[pos + 3]);
    // The two low bytes are enough for the length, since the image has only two pixels.
    const size_t length = size_t(file[pos + 2]) << 8 | file[pos + 3];
    for (size_t i = 0; i < length; ++i)
        file[pos + 8 + i] ^= 0x5A;
    // Recomputed over type and data so that the chunk looks intact and the damage shows only when
    // it is inflated.
    uint32_t crc = crc32(0, file.data() + pos + 4, uInt(4 + length));
    for (int i = 0; i < 4; ++i)
        file[pos + 8 + length + i] = uint8_t(crc >> (24 - 8 * i));

    CIxoBmp bmp;
    // The load succeeds and the width is known, since nothing has been inflated yet. LockPixels
    // triggers the decode, fails, and empties the bitmap.
    ASSERT_TRUE(bmp.LoadPNGCheckedFromMemory(file.data(), file.size()));
    EXPECT_EQ(bmp.GetWidth(), 2);
    EXPECT_FALSE(bmp.LockPixels());
    EXPECT_EQ(bmp.GetPixelPtr(), nullptr);
    EXPECT_EQ(bmp.GetWidth(), 0);
    EXPECT_EQ(bmp.GetHeight(), 0);
}

TEST(CIxoBmp, LoadsFromFilesAndResources) {
    TempDir dir;
    std::vector<uint8_t> good = SmallRgb();
    std::ofstream(dir.File("Knob.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), std::streamsize(good.size()));
    // The first 30 bytes end inside the CRC of the IHDR chunk.
    std::ofstream(dir.File("Cut.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), 30);

    // One bitmap is reused throughout, so each refused load must also wipe the image loaded before
    // it.
    CIxoBmp bmp;
    EXPECT_TRUE(bmp.LoadPNGFromFile(dir.File("Knob.png").c_str()));
    EXPECT_EQ(BmpPixel(&bmp, 1, 0), 0xFF405060u);
    EXPECT_FALSE(bmp.LoadPNGFromFile(dir.File("Cut.png").c_str()));
    EXPECT_FALSE(bmp.LoadPNGFromFile(dir.File("Missing.png").c_str()));
    EXPECT_FALSE(bmp.LoadPNGFromFile(dir.Path().c_str()));

    // Copied because setenv may invalidate the pointer from getenv; afterwards saved only tells
    // whether the variable existed.
    const char* saved = std::getenv("Q7EDITOR_RESOURCES");
    std::string restore = saved ? saved : "";
    setenv("Q7EDITOR_RESOURCES", dir.Path().c_str(), 1);
    // A resource is asked for by its bare name and found as Knob.png in the folder the variable
    // points to.
    EXPECT_TRUE(bmp.LoadPNG("Knob"));
    EXPECT_EQ(bmp.GetWidth(), 2);
    EXPECT_FALSE(bmp.LoadPNG("NoSuchImage"));
    EXPECT_EQ(bmp.GetWidth(), 0);
    EXPECT_TRUE(bmp.LoadPNGChecked("Knob"));
    EXPECT_EQ(bmp.GetWidth(), 2);
    EXPECT_EQ(BmpPixel(&bmp, 1, 0), 0xFF405060u);
    EXPECT_FALSE(bmp.LoadPNGChecked("Cut"));
    EXPECT_EQ(bmp.GetWidth(), 0);
    EXPECT_FALSE(bmp.LoadPNGChecked("NoSuchImage"));
    EXPECT_EQ(bmp.GetPixelPtr(), nullptr);
    // Load by name fills the bitmap and still answers false.
    EXPECT_FALSE(bmp.Load("Knob"));
    EXPECT_EQ(bmp.GetWidth(), 2);
    EXPECT_EQ(BmpPixel(&bmp, 0, 0), 0xFF102030u);
    if (saved)
        setenv("Q7EDITOR_RESOURCES", restore.c_str(), 1);
    else
        unsetenv("Q7EDITOR_RESOURCES");
}

TEST(CIxoBmp, CreateClearsAndResizeDiscards) {
    CIxoBmp bmp;
    ASSERT_TRUE(bmp.Create(3, 2));
    // Three pixels of 4 bytes each, with no padding at the row end.
    EXPECT_EQ(bmp.GetRowBytes(), 12);
    for (int i = 0; i < 3 * 2 * 4; ++i)
        EXPECT_EQ(bmp.GetPixelPtr()[i], 0);
    // Leaves a white pixel behind, so the zeros after Resize prove that the old contents were
    // dropped.
    BmpSetPixel(&bmp, 1, 1, 0xFFFFFFFF);
    ASSERT_TRUE(bmp.Resize(5, 5));
    EXPECT_EQ(bmp.GetWidth(), 5);
    EXPECT_EQ(bmp.GetHeight(), 5);
    for (int i = 0; i < 5 * 5 * 4; ++i)
        EXPECT_EQ(bmp.GetPixelPtr()[i], 0);
}

TEST(CIxoBmp, FailedCreateLeavesSizeZeroAndBlitsDoNothing) {
    // Covers a zero side, a negative side and one just past the limit. Each time a valid bitmap
    // exists first and has to be gone after the failed Create.
    for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {CIxoBmp::kMaxSide + 1, 1}}) {
        CIxoBmp bmp;
        ASSERT_TRUE(bmp.Create(4, 4));
        EXPECT_FALSE(bmp.Create(w, h));
        EXPECT_EQ(bmp.GetWidth(), 0);
        EXPECT_EQ(bmp.GetHeight(), 0);
        EXPECT_EQ(bmp.GetPixelPtr(), nullptr);
    }
    // A context whose bitmap could not be made takes blits silently (no alert).
    CIxoOffscreenContext broken(CIxoBmp::kMaxSide + 1, 1);
    CIxoBmp src;
    ASSERT_TRUE(src.Create(2, 2));
    broken.CopyBmp(0, 0, 2, 2, &src, 0, 0);
    broken.CopyBmpMax(0, 0, 2, 2, &src, 0, 0);
    EXPECT_EQ(broken.GetBmp()->GetWidth(), 0);
}
