#pragma once
#include "CIxoControl.h"

/// Creation record of the bitmap list: ten words as the application's tables give them.
struct tagIxoCtrlBitmapListParam {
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

/// A display-only frame selector (frame = value); it leaves the mouse to whatever lies below.
///
/// Main thread only.
class CIxoCtrlBitmapList : public CIxoControl {
public:
    static const tagIxoCtrlBitmapListParam sm_mInitParam;

    CIxoCtrlBitmapList();

    /// False for a null record. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlBitmapListParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    void SetIntValue(int32_t value, bool redraw) override;
    void Draw(CIxoDrawContext* context) override;

    const tagIxoCtrlBitmapListParam& GetParam() const { return m_sParam; }

private:
    tagIxoCtrlBitmapListParam m_sParam;
};
