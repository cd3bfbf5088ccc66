/*
 * Keeps a drawing context whose port is a bitmap in memory, with four bytes to a pixel. The two
 * incoming copies share their preparation: ClipBlit trims the rectangle, LockBoth locks both
 * bitmaps and fetches their addresses, and both are unlocked at the end. MacCopyBmp blends by
 * source alpha, while CopyBmpMax keeps the larger of each pair of bytes. MoveRect shifts a region
 * inside the bitmap, and CopyToContext hands the bitmap to another context's CopyBmp.
 */
#include "CIxoOffscreenContext.h"

#include <algorithm>
#include <cstring>

#include "CIxoBmp.h"
#include "CIxoSemaphore.h"
#include "IxoUtilMac.h"

namespace {

// The clipping of both off-screen blits. The order of the steps changes the result when both
// origins are negative, so every blit keeps this one. False when nothing is left.
bool ClipBlit(int& x, int& y, int& w, int& h, int& sx, int& sy, const CIxoBmp& dst,
              const CIxoBmp& src) {
    // A negative origin on one side shortens the blit and moves the other side's origin by the
    // same amount, so the pixels stay paired. With x = -4, sx = -10 and w = 50, this step gives w
    // = 46, sx = -6, x = 0; the sx step then gives w = 40, x = 6, sx = 0.
    if (x < 0) {
        w += x;
        sx -= x;
        x = 0;
    }
    if (y < 0) {
        h += y;
        sy -= y;
        y = 0;
    }
    if (sx < 0) {
        w += sx;
        x -= sx;
        sx = 0;
    }
    if (sy < 0) {
        h += sy;
        y -= sy;
        sy = 0;
    }
    // With x = 80, w = 40 and a destination 100 wide, w becomes 20. An origin beyond the edge
    // makes w zero or negative, which the final test rejects.
    if (x + w > dst.GetWidth())
        w = dst.GetWidth() - x;
    if (sx + w > src.GetWidth())
        w = src.GetWidth() - sx;
    if (y + h > dst.GetHeight())
        h = dst.GetHeight() - y;
    if (sy + h > src.GetHeight())
        h = src.GetHeight() - sy;
    return w > 0 && h > 0;
}

// Locks both bitmaps and takes their pixel addresses; on failure shows the lock alert and
// leaves nothing locked.
bool LockBoth(CIxoBmp& src, CIxoBmp& dst, const char* lockTitle, const char* ptrTitle,
              uint8_t*& srcPixels, uint8_t*& dstPixels) {
    if (!src.LockPixels()) {
        IxoMessageBox("Failed to lock source bmp.", lockTitle);
        return false;
    }
    if (!dst.LockPixels()) {
        src.UnlockPixels();
        IxoMessageBox("Failed to lock destination bmp.", lockTitle);
        return false;
    }
    srcPixels = src.GetPixelPtr();
    dstPixels = dst.GetPixelPtr();
    if (!srcPixels || !dstPixels) {
        // Both are unlocked before the alert is raised. When the function returns true instead,
        // the caller owes both UnlockPixels calls.
        dst.UnlockPixels();
        src.UnlockPixels();
        IxoMessageBox(!srcPixels ? "Source ptr = 0." : "Destination ptr = 0.", ptrTitle);
        return false;
    }
    return true;
}

// Fixed-point straight-alpha source-over; an opaque source copies exactly.
inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
    // Alpha 255 gives a16 = 65535 and inv = 0, which is why an opaque source copies exactly. The
    // two weights add up to 65535 and each channel term is at most 65535, so the sum in channel
    // still fits 32 bits. Alpha 128 gives weights 33023 and 32512; channel 200 over 100 then
    // yields 151.
    const uint32_t a16 = (s >> 24) * 256 + 255;
    const uint32_t inv = 65535 - a16;
    auto channel = [&](int shift) {
        uint32_t c = (s >> shift) & 0xFF;
        uint32_t cd = (d >> shift) & 0xFF;
        return (((c * 256 + 255) * a16 + (cd * 256 + 255) * inv) >> 24) << shift;
    };
    // The alphas are added rather than weighted like the colours. 200 over 100 gives 301, which
    // would wrap to 45 in the shift below without the clamp.
    uint32_t alpha = (a16 + (d >> 24) * 256 + 255) >> 8;
    if (alpha > 255)
        alpha = 255;
    return (alpha << 24) | channel(16) | channel(8) | channel(0);
}

} // namespace

// The base starts with a null port because the bitmap does not exist until the body runs; SetPort
// supplies it afterwards.
CIxoOffscreenContext::CIxoOffscreenContext(int w, int h) : CIxoDrawContext(nullptr) {
    m_pBmp = new CIxoBmp();
    m_bOwnsBmp = true;
    if (!m_pBmp->Create(w, h))
        IxoDebugPrintf("Failed to create offscreen bitmap.");
    SetPort(m_pBmp);
}

CIxoOffscreenContext::~CIxoOffscreenContext() {
    if (m_bOwnsBmp) {
        m_pBmp->Destroy();
        delete m_pBmp;
    }
}

bool CIxoOffscreenContext::Resize(int w, int h) {
    if (!m_pBmp->Resize(w, h)) {
        IxoDebugPrintf("Failed to resize.");
        return false;
    }
    SetPort(m_pBmp);
    return true;
}

void CIxoOffscreenContext::MacCopyBmp(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy) {
    if (!bmp || !ClipBlit(x, y, w, h, sx, sy, *m_pBmp, *bmp))
        return;
    uint8_t* srcPixels = nullptr;
    uint8_t* dstPixels = nullptr;
    if (!LockBoth(*bmp, *m_pBmp, "CIxoOffscreenContext::MacCopyBmp Error",
                  "CIxoOffscreenContext::Win32CopyBmp Erorr", srcPixels, dstPixels))
        return;
    const int srcStride = bmp->GetRowBytes();
    const int dstStride = m_pBmp->GetRowBytes();
    for (int row = 0; row < h; ++row) {
        const uint8_t* s = srcPixels + size_t(sy + row) * srcStride + size_t(sx) * 4;
        uint8_t* d = dstPixels + size_t(y + row) * dstStride + size_t(x) * 4;
        for (int col = 0; col < w; ++col, s += 4, d += 4) {
            uint32_t sp;
            uint32_t dp;
            // memcpy reads and writes the pixel without needing an aligned address and without
            // breaking the aliasing rules.
            std::memcpy(&sp, s, 4);
            std::memcpy(&dp, d, 4);
            dp = BlendPixel(sp, dp);
            std::memcpy(d, &dp, 4);
        }
    }
    m_pBmp->UnlockPixels();
    bmp->UnlockPixels();
}

void CIxoOffscreenContext::CopyBmpMax(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy) {
    if (!bmp || !ClipBlit(x, y, w, h, sx, sy, *m_pBmp, *bmp))
        return;
    uint8_t* srcPixels = nullptr;
    uint8_t* dstPixels = nullptr;
    if (!LockBoth(*bmp, *m_pBmp, "IXO:CIxoBmp Erorr", "IXO:CIxoBmp Erorr", srcPixels, dstPixels))
        return;
    CIxoSemaphore* lock = GetDrawSemaphore();
    // A context without a semaphore copies unguarded. If the wait does not take the semaphore, the
    // copy is skipped and Signal is not called, but both bitmaps are still unlocked below.
    if (!lock || lock->Wait() == CIxoSemaphore::kWaitTaken) {
        const int srcStride = bmp->GetRowBytes();
        const int dstStride = m_pBmp->GetRowBytes();
        for (int row = 0; row < h; ++row) {
            const uint8_t* s = srcPixels + size_t(sy + row) * srcStride + size_t(sx) * 4;
            uint8_t* d = dstPixels + size_t(y + row) * dstStride + size_t(x) * 4;
            // All four bytes are compared separately, alpha included, so the channel order does
            // not matter: 40 under 90 becomes 90, and 90 under 40 stays.
            for (int i = 0; i < w * 4; ++i)
                d[i] = std::max(d[i], s[i]);
        }
        if (lock)
            lock->Signal();
    }
    m_pBmp->UnlockPixels();
    bmp->UnlockPixels();
}

void CIxoOffscreenContext::MoveRect(const tagIxoRect* rect, int dx, int dy) {
    uint8_t* pixels = m_pBmp->GetPixelPtr();
    if (!rect || !pixels)
        return;
    int left = rect->left;
    int top = rect->top;
    int w = rect->right - left;
    int h = rect->bottom - top;
    if (left < 0) {
        w += left;
        left = 0;
    }
    if (top < 0) {
        h += top;
        top = 0;
    }
    w = std::min(w, m_pBmp->GetWidth() - left);
    h = std::min(h, m_pBmp->GetHeight() - top);
    int dstLeft = left + dx;
    int dstTop = top + dy;
    // A target above the top edge drops the source's first rows. Its bottom needs no check, since
    // it lies higher than the source's, which is already inside; only the other branch can run
    // past the end. Columns work alike: in a bitmap 100 wide, columns -10 to 50 moved by -20 end
    // as left = 20, w = 30, dstLeft = 0.
    if (dstTop < 0) {
        top -= dstTop;
        h += dstTop;
        dstTop = 0;
    } else {
        h = std::min(h, m_pBmp->GetHeight() - dstTop);
    }
    if (dstLeft < 0) {
        left -= dstLeft;
        w += dstLeft;
        dstLeft = 0;
    } else {
        w = std::min(w, m_pBmp->GetWidth() - dstLeft);
    }
    if (w <= 0 || h <= 0)
        return;
    const size_t stride = m_pBmp->GetRowBytes();
    // Rows in the order that reads an overlapping source before it is overwritten; within a row
    // memmove does the same for the columns.
    for (int i = 0; i < h; ++i) {
        // With dy = 1 and h = 3 the rows go 2, 1, 0; starting at 0 would overwrite row 1 before it
        // was read.
        int row = dy < 0 ? i : h - 1 - i;
        std::memmove(pixels + (dstTop + row) * stride + size_t(dstLeft) * 4,
                     pixels + (top + row) * stride + size_t(left) * 4, size_t(w) * 4);
    }
}

void CIxoOffscreenContext::CopyToContext(CIxoDrawContext* context) {
    CopyToContext(context, 0, 0, m_pBmp->GetWidth(), m_pBmp->GetHeight(), 0, 0);
}

void CIxoOffscreenContext::CopyToContext(CIxoDrawContext* context, int x, int y, int w, int h,
                                         int sx, int sy) {
    if (context)
        context->CopyBmp(x, y, w, h, m_pBmp, sx, sy);
}
