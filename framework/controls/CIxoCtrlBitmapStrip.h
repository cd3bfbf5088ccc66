#pragma once
#include "CIxoControl.h"
#include "IxoCtrlShared.h"
#include <algorithm>

/// Creation record of a strip whose value is the frame shown: ten words as the application's
/// tables give them.
struct tagIxoCtrlFrameStripParam {
    int32_t x;
    int32_t y;
    int32_t width;  ///< 0: the strip's width
    int32_t height; ///< 0: strip height / frames
    CIxoBmp* bmp;   ///< the frames, stacked top to bottom
    CIxoBmp* backBmp;
    int32_t backX;
    int32_t backY;
    int32_t reserved;
    int32_t frames;
};

/// Creation record of a strip with a released and a pressed frame for each state: ten words as
/// the application's tables give them.
struct tagIxoCtrlStateStripParam {
    int32_t x;
    int32_t y;
    int32_t width;  ///< 0: the strip's width
    int32_t height; ///< 0: strip height / (states x 2)
    CIxoBmp* bmp;   ///< two frames per state (released, pressed), stacked top to bottom
    CIxoBmp* backBmp;
    int32_t backX;
    int32_t backY;
    int32_t states;
    int32_t reserved;
};

/// The rectangle at (x, y) of a control that shows one frame of strip: a zero width is the
/// strip's, a zero height the strip's split into count x perCount frames (both 0 without a
/// strip). False when a zero height has no count to divide by.
bool IxoCtrlStripRect(int32_t x, int32_t y, int32_t width, int32_t height, const CIxoBmp* strip,
                      int32_t count, int32_t perCount, tagIxoRect* rect);

/// Base of the controls that show one frame of a bitmap strip over their piece of background
/// (button, switch, knob, LED, bitmap list).
///
/// tParam is the control's creation record; it starts with x, y, width, height, bmp, backBmp,
/// backX, backY. Each control says which frame it shows and what goes under it; by default the
/// value is the frame, over a cleared rectangle. Main thread only.
template <class tParam> class CIxoCtrlBitmapStrip : public CIxoControl {
public:
    /// Clamped into the value range.
    void SetIntValue(int32_t value, bool redraw) override {
        IxoCtrlStoreShown(this, m_iValue,
                          std::max(GetMinIntValue(), std::min(value, GetMaxIntValue())), redraw);
    }
    void Draw(CIxoDrawContext* context) override {
        if (!context || !m_bVisible)
            return;
        DrawUnderStrip(context);
        IxoCtrlDrawFrame(context, m_sRect, m_sParam.backBmp, m_sParam.backX, m_sParam.backY,
                         m_sParam.bmp, ShownFrame());
    }

    /// Swaps the strip (a disabled or special look); marks for redraw when it changes.
    void SetStripBmp(CIxoBmp* bmp) { IxoCtrlStoreShown(this, m_sParam.bmp, bmp); }
    const tParam& GetParam() const { return m_sParam; }

protected:
    explicit CIxoCtrlBitmapStrip(const tParam& initParam) : m_sParam(initParam) {}

    /// Copies the record and places the control (see IxoCtrlStripRect); false, with nothing
    /// changed, when the strip cannot be divided.
    bool CreateStrip(const tParam* param, int32_t count, int32_t perCount, int32_t id,
                     int32_t extra) {
        tagIxoRect rect;
        if (!IxoCtrlStripRect(param->x, param->y, param->width, param->height, param->bmp, count,
                              perCount, &rect))
            return false;
        m_sParam = *param;
        m_sRect = rect;
        m_iId = id;
        m_iExtraValue = extra;
        return true;
    }
    /// Stores the size taken from the strip in the record copy.
    void WriteSizeBack() {
        m_sParam.width = IxoGetRectWidth(&m_sRect);
        m_sParam.height = IxoGetRectHeight(&m_sRect);
    }

    virtual int32_t ShownFrame() const { return m_iValue; }
    /// What the background and the strip are drawn over.
    virtual void DrawUnderStrip(CIxoDrawContext* context) {
        context->ClearRect(m_sRect.left, m_sRect.top, IxoGetRectWidth(&m_sRect),
                           IxoGetRectHeight(&m_sRect));
    }

    tParam m_sParam;
};
