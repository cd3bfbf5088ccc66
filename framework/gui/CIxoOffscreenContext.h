#pragma once
#include "CIxoDrawContext.h"

/// A drawing context whose surface is a bitmap of its own (a layer's image, a drag image).
///
/// Its blits blend pixel by pixel with fixed-point straight-alpha source-over and ignore the
/// global alpha; shapes are drawn as on any context.
///
/// Threads: main thread only; the blits run under the "DrawContext" semaphore.
class CIxoOffscreenContext : public CIxoDrawContext {
public:
    /// Makes and owns a w x h bitmap; when that fails the context has a bitmap of size 0 and
    /// every blit into it does nothing.
    CIxoOffscreenContext(int w, int h);
    ~CIxoOffscreenContext() override;

    /// New size; the contents are lost and the new pixels are 0.
    bool Resize(int w, int h);
    CIxoBmp* GetBmp() const { return m_pBmp; }

    /// Blends the source region over the own bitmap.
    void MacCopyBmp(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy) override;
    /// Each destination byte becomes the larger of itself and the source byte.
    void CopyBmpMax(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy) override;
    /// Moves the pixels of rect by (dx, dy) inside the own bitmap; overlap-safe. Uncovered pixels
    /// keep their values.
    virtual void MoveRect(const tagIxoRect* rect, int dx, int dy);
    /// The whole bitmap to the other surface's origin.
    virtual void CopyToContext(CIxoDrawContext* context);
    /// The region of the own bitmap at (sx, sy) to (x, y) of the other surface.
    virtual void CopyToContext(CIxoDrawContext* context, int x, int y, int w, int h, int sx,
                               int sy);

private:
    bool m_bOwnsBmp = false;
    CIxoBmp* m_pBmp = nullptr;
};
