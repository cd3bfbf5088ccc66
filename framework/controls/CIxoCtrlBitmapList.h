#pragma once
#include "CIxoCtrlBitmapStrip.h"

/// Creation record of the bitmap list.
using tagIxoCtrlBitmapListParam = tagIxoCtrlFrameStripParam;

/// A display-only frame selector (frame = value); it leaves the mouse to whatever lies below.
///
/// Main thread only.
class CIxoCtrlBitmapList : public CIxoCtrlBitmapStrip<tagIxoCtrlBitmapListParam> {
public:
    static const tagIxoCtrlBitmapListParam sm_mInitParam;

    CIxoCtrlBitmapList();

    /// False for a null record. The caller sets the created flag.
    virtual bool Create(const tagIxoCtrlBitmapListParam* param, int32_t id, int32_t extra);
    void Destroy() override;

protected:
    /// No clearing: the frame is drawn over whatever the layer holds.
    void DrawUnderStrip(CIxoDrawContext*) override {}
};
