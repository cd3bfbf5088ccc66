#pragma once
#include "CIxoWindow.h"
#include <memory>

/// The application's frame: the main window whose MDI area is the desktop of every document
/// window.
///
/// The frame has no platform window of its own in the window sense: the inherited operations
/// that need one (Show, Hide, SetTitle, Resize, the layer stack...) do nothing or fail. Its
/// window and client rectangles are the desktop's (the MDI area's viewport), and destroying it
/// ends the event loop. Moves and resizes of the main window reach OnMoved and OnSizeChanged
/// with its content rectangle on the screen (the window manager's decorations left out), the
/// same rectangle Create takes, so that a saved rectangle comes back as it was. Main thread only.
class CIxoMdiFrameWindow : public CIxoWindow {
public:
    CIxoMdiFrameWindow();
    ~CIxoMdiFrameWindow() override;

    /// Shows the main window at (x, y, w, h) on the screen, clamped to it, and installs
    /// menuBar. Cannot fail; attributes are not used.
    virtual bool Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h,
                        uint32_t attributes, CIxoMenuBar* menuBar);
    /// Brings child to the front and makes it active; false for null.
    virtual bool ActivateChildWindow(CIxoWindow* child);
    /// Ends the event loop; the object stays.
    bool Destroy() override;
    void GetWindowRect(tagIxoRect* rect) override;
    void GetClientRect(tagIxoRect* rect) override;

    /// The frame made last and not yet deleted: dialogs and progress windows stay over its
    /// main window, and new windows are placed in its client rectangle. Null before.
    static CIxoMdiFrameWindow* GetMainFrame();

    /// The window of the active document window; null when none (or a dialog is in front).
    CIxoWindow* GetActiveChildWindow();

    /// The application handed to every child window; not owned.
    void SetApplication(CIxoApp* app) { m_pApplication = app; }
    CIxoApp* GetApplication() const { return m_pApplication; }
    const char* GetTitle() const { return m_szTitle; }

    struct Impl;
    Impl* MacGetImpl() const { return m_pImpl.get(); }

private:
    CIxoApp* m_pApplication = nullptr;
    char m_szTitle[256] = {};
    std::unique_ptr<Impl> m_pImpl;
};
