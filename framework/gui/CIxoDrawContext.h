#pragma once
#include <cstdint>

#include "IxoUtil.h"

class CIxoBmp;
class CIxoSemaphore;

/// The framework's one drawing interface: pen and brush shapes, bitmap blits, bitmap-font text.
///
/// A plain context draws on a bitmap it does not own (a window's composite image, its "port");
/// strokes and fills are rasterised by the toolkit, blits are straight-alpha source-over with the
/// context's global alpha. Coordinates are pixels from the top-left corner, y downwards. Area
/// operations cover the pixels x .. x+w-1; strokes run through pixel centres. Colours are
/// 0xAARRGGBB; angles are radians, 0 to the right, growing counter-clockwise on the screen.
///
/// Threads: a context is used by one thread at a time (the main thread). Bitmap blits are
/// serialised process-wide by the "DrawContext" semaphore while Initialize is in force.
class CIxoDrawContext {
public:
    /// port may be null (a subclass sets it later with SetPort); a context without a port draws
    /// nothing.
    explicit CIxoDrawContext(CIxoBmp* port);
    virtual ~CIxoDrawContext();
    CIxoDrawContext(const CIxoDrawContext&) = delete;
    CIxoDrawContext& operator=(const CIxoDrawContext&) = delete;

    virtual void MoveTo(float x, float y);
    virtual void MoveTo(int x, int y);
    /// Strokes from the current point to (x, y), then starts a new path at (x, y).
    virtual void LineTo(float x, float y);
    virtual void LineTo(int x, int y);
    /// Sets the rectangle to transparent black.
    virtual void ClearRect(float x, float y, float w, float h);
    virtual void ClearRect(int x, int y, int w, int h);
    virtual void FillRect(float x, float y, float w, float h);
    virtual void FillRect(int x, int y, int w, int h);
    /// With a one-pixel pen, exactly the outermost pixels of the w x h box.
    virtual void FrameRect(float x, float y, float w, float h);
    virtual void FrameRect(int x, int y, int w, int h);
    virtual void FillCircle(float x, float y, float r);
    virtual void FrameCircle(float x, float y, float r);
    /// Pie slice from angle start to end, clockwise on the screen when clockwise is true.
    virtual void FillArc(float x, float y, float r, float start, float end, bool clockwise);
    /// end = start - sweep, clockwise = sweep >= 0.
    virtual void FillArc(float x, float y, float r, float start, float sweep);
    virtual void FrameArc(float x, float y, float r, float start, float end, bool clockwise);
    virtual void FrameArc(float x, float y, float r, float start, float sweep);
    /// Copies the w x h region of bmp at (sx, sy) to (x, y), under "DrawContext".
    virtual void CopyBmp(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy);
    /// Byte-wise maximum blit; nothing on a plain context.
    virtual void CopyBmpMax(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy);
    /// Shifts the pixels inside rect by dx to the right and dy down; what is uncovered becomes
    /// transparent black.
    virtual void Scroll(const tagIxoRect* rect, int dx, int dy);
    /// Global opacity 0.0 .. 1.0 for everything drawn afterwards.
    virtual void SetAlpha(float alpha);
    /// Strokes, fills, frames, arcs and clears drawn afterwards stay inside rect (right and
    /// bottom exclusive) until ClearClipRect; blits and bitmap text are not limited.
    void SetClipRect(const tagIxoRect& rect);
    void ClearClipRect();
    /// The blit itself, without the lock; reached through CopyBmp.
    virtual void MacCopyBmp(int x, int y, int w, int h, CIxoBmp* bmp, int sx, int sy);

    /// Ends a repaint. Drawing reaches the port at once here, so this only marks the end.
    void Flush() {}
    void SetPenColor(uint32_t color) { m_uPenColor = color; }
    void SetBrushColor(uint32_t color) { m_uBrushColor = color; }
    void SetPenWidth(float width) { m_fPenWidth = width; }
    /// Up to len characters as cw x ch glyphs of a font bitmap of 128 glyphs stacked vertically
    /// (cw 0: the font's width; ch 0: its height / 128). A NUL ends the text; codes of 128 and
    /// above draw nothing but still take their cell.
    void DrawBmpText(int x, int y, const char* text, int len, CIxoBmp* font, int cw, int ch);

    CIxoBmp* GetPort() const { return m_pPort; }
    uint32_t GetPenColor() const { return m_uPenColor; }
    uint32_t GetBrushColor() const { return m_uBrushColor; }
    float GetPenWidth() const { return m_fPenWidth; }
    float GetAlpha() const { return m_fAlpha; }

    /// The first call makes the "DrawContext" semaphore; calls are counted.
    static bool Initialize();
    /// The last matching call deletes the semaphore; false.
    static bool Uninitialize();
    /// The "DrawContext" semaphore, null while no Initialize is in force.
    static CIxoSemaphore* GetDrawSemaphore();

protected:
    void SetPort(CIxoBmp* port) { m_pPort = port; }

private:
    enum class Shape { Fill, Frame };
    void Arc(Shape shape, float x, float y, float r, float start, float end, bool clockwise);
    const tagIxoRect* Clip() const { return m_bClipped ? &m_sClip : nullptr; }

    CIxoBmp* m_pPort = nullptr;
    uint32_t m_uPenColor = 0xFF000000;
    uint32_t m_uBrushColor = 0xFF000000;
    float m_fPenWidth = 1.0f;
    float m_fAlpha = 1.0f;
    float m_fCurrentX = 0.0f;
    float m_fCurrentY = 0.0f;
    tagIxoRect m_sClip{};
    bool m_bClipped = false;
};
