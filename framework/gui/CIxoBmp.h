#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// A 32-bit straight-alpha pixel store, blank or decoded from PNG.
///
/// Pixels are little-endian 0xAARRGGBB words (bytes B, G, R, A in memory), rows top to bottom,
/// GetRowBytes() apart; the same layout as an ARGB32 image of the toolkit. A bitmap without
/// pixels has a null GetPixelPtr() and draws nothing.
///
/// A bitmap checked by LoadPNGChecked keeps the file's bytes and decodes them the first time its
/// pixels are asked for (GetPixelPtr, LockPixels); its size is known from the start.
///
/// Threads: made, loaded and drawn on the main thread only.
class CIxoBmp {
public:
    /// The largest width or height a bitmap may have: the largest signed 16-bit value.
    static constexpr int kMaxSide = 32767;

    CIxoBmp();
    virtual ~CIxoBmp();
    CIxoBmp(const CIxoBmp&) = delete;
    CIxoBmp& operator=(const CIxoBmp&) = delete;

    /// Releases any pixels and makes w x h transparent black ones. On failure (bad or too large
    /// a size, no memory) the bitmap is left without pixels and with size 0.
    virtual bool Create(int w, int h);
    /// Picture resources do not exist here: releases any pixels and returns false.
    virtual bool Load(int resourceId);
    /// Releases any pixels, loads the resource image "<name>.png" and returns false whatever the
    /// load did (callers that need the result use LoadPNG).
    virtual bool Load(const char* name);
    /// The same as Load(resourceId).
    virtual bool LoadPNG(int resourceId);
    /// Loads the resource image "<name>.png". On failure the bitmap has no pixels and size 0.
    virtual bool LoadPNG(const char* name);
    /// Decodes a whole PNG file held in memory. Damaged or truncated data gives false.
    virtual bool LoadPNGFromMemory(const void* data, size_t size);
    /// Reads a whole PNG file and decodes it.
    virtual bool LoadPNGFromFile(const char* path);
    /// Loads the resource image "<name>.png" without decoding it yet: the signature, the
    /// header, every chunk's CRC and the end chunk are checked now and the size taken from the
    /// header. A missing or damaged file gives false, no pixels and size 0. Should the pixels
    /// still fail to decode on first use, the bitmap is left without pixels and with size 0.
    virtual bool LoadPNGChecked(const char* name);
    /// The same check for a whole PNG file held in memory; the bytes are copied.
    virtual bool LoadPNGCheckedFromMemory(const void* data, size_t size);
    /// Releases the pixels; width and height keep their values.
    virtual void Destroy();
    /// Destroy, then Create: the old pixels are lost, the new ones are 0.
    virtual bool Resize(int w, int h);
    /// Address of the first byte of row 0; null without pixels.
    virtual uint8_t* GetPixelPtr();

    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }
    /// Pixel memory never moves here; callers still bracket direct access, so a bitmap whose
    /// pixels can move would need no change above it. A checked image decodes here.
    bool LockPixels() { return GetPixelPtr() != nullptr; }
    void UnlockPixels() {}
    int GetRowBytes() const { return m_iWidth * 4; }

private:
    bool DecodePNG(const uint8_t* data, size_t size);
    bool Allocate(int w, int h, bool zeroed);
    void DecodePending();
    // Releases the pixels and the size; the resource path of "<name>.png", empty without a
    // name.
    std::string StartLoad(const char* name);

    // The checked file's bytes until the first use decodes them.
    std::vector<uint8_t> m_aucPending;
    int m_iWidth = 0;
    int m_iHeight = 0;
    uint8_t* m_pPixels = nullptr;
};
