#pragma once
#include "CIxoWindow.h"

class CIxoMdiFrameWindow;

/// The frame drawn around a document window's content, in pixels: the left, right and bottom
/// borders, and top from the frame's top edge down to the content (the title bar included).
struct tagIxoFrameBorder {
    int32_t left, top, right, bottom;
};

/// A document window inside the MDI frame: a sub-window of the frame's area with a fixed
/// content size.
///
/// Its menu bar becomes the application's whenever it becomes active; when no document window
/// is active any more (after a deactivation or a close), the frame's menu bar comes back.
/// Main thread only.
class CIxoMdiChildWindow : public CIxoWindow {
public:
    CIxoMdiChildWindow();
    ~CIxoMdiChildWindow() override;

    /// False when the window exists already or frame is null. The child gets the frame's
    /// application; its menu bar is installed at once.
    virtual bool Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                        uint32_t attributes, CIxoMenuBar* menuBar, CIxoMdiFrameWindow* frame);

    /// The frame a document window of these attributes gets in frame's area. Without an area
    /// (no frame, or one not made yet) the frame the window coordinates assume: a title bar of
    /// kIxoWindowTitleHeight and no borders.
    static tagIxoFrameBorder GetFrameBorder(uint32_t attributes, CIxoMdiFrameWindow* frame);

    int32_t OnMacActivated() override;
    int32_t OnMacDeactivated() override;
    int32_t OnMacClosed() override;

private:
    void GiveBackFrameMenuBar();
};
