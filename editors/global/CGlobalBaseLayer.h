#pragma once
#include "CIxoCtrlList.h"
#include "CLibraryPageLayer.h"

/// Base of the global editor's pages: reads and writes the library's global record by field
/// address (type 0 common, 1 MIDI, 2 controller map, 3 pedal and switch; index within it).
/// Main thread only.
class CGlobalBaseLayer : public CLibraryPageLayer {
public:
    CGlobalBaseLayer();

    /// The sub-page type the library window knows the page by; -1 for none.
    virtual int32_t GetGlobalType() { return -1; }
    /// -1 without a global record.
    virtual int GetGlobalParameter(int type, int index);
    /// Clipped to the field's range; nothing without a record or while writes are disabled.
    virtual void SetGlobalParameter(int type, int index, int value);
    virtual void SetCategoryName(int, const char*) {}
    bool GetCategoryName(char*, int, int) override { return false; }
    /// The pointing hand over an enabled control, the arrow elsewhere on the page.
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) override {
        PointAt(control);
        return false;
    }
    /// Taken: the editor's frame under the page must not put its own arrow over the page's.
    bool OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t) override {
        PointAtBackground(x, y);
        return true;
    }

protected:
    /// Where a page lies in the editor's background.
    static constexpr int32_t kPageBackX = 28;
    static constexpr int32_t kPageBackY = 121;
    /// A page's timer tick, the caller holding "Semaphore": after a redraw request the
    /// editor's background, read at the page's place, under every control; otherwise only the
    /// dirty controls.
    void DrawPage(bool& refresh);
    /// The pages' lists share the LCD look: fonts, cell size, selection and grid colours.
    static tagIxoCtrlListParam PageListParam(int32_t x, int32_t y, int32_t width, int32_t height,
                                             int32_t backX, int32_t backY, CIxoBmp* back,
                                             int32_t columns, int32_t rows);
};
