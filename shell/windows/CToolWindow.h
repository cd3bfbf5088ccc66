#pragma once
#include "CBaseWindow.h"
#include "CProgram.h"
#include <cstdint>

/// What sets one tool window apart: its bus kind, fixed size and title, and whether it is on
/// the bus.
struct tagToolWindowKind {
    uint32_t m_uKind; ///< WINKIND_...
    int32_t m_iWidth;
    int32_t m_iHeight;
    uint32_t m_uAttributes;
    const char* m_pTitle; ///< whatever title the opener passes
    bool m_bOnBus;
};

/// The preference words {show, x, y} a tool window keeps up to date (null: none).
struct tagToolWindowPrefs {
    int* m_pShow;
    int* m_pX;
    int* m_pY;
};

/// The life the status log, the MIDI monitor and the version window share: a top window of
/// the frame with one layer drawn on the 30 ms timer, numbered from the bus's window counter,
/// deaf to its parent's close, and the only owner of its g_sGlobal pointer: it clears the
/// pointer when it closes (close box or Destroy(false)) and again when it is destroyed, so
/// nothing is left pointing at a deleted window.
///
/// Main thread only.
class CToolWindow : public CBaseWindow {
public:
    /// Takes the next window number, makes the window at its fixed size, titles it, turns its
    /// timer listener on, joins the bus (when the kind says so) and is ready.
    virtual bool Create(const char* title, int32_t x, int32_t y, tagWindowParam param);
    using CBaseWindow::Create;

    bool OnCreate() override;
    void OnDestroy() override;
    /// Clears the window's g_sGlobal pointer, then the base's close (which clears the show
    /// word unless Destroy(false) detached it).
    bool OnClose() override;
    void OnMoved(int32_t x, int32_t y) override;
    void OnParentClose() override {}
    void SetWindowTitle() override;

protected:
    CToolWindow(const tagToolWindowKind& kind, tagToolWindowPrefs prefs);

    /// Makes and creates the main layer; null when it cannot be made.
    virtual CBaseLayer* MakeLayer() = 0;
    /// Clears the window's g_sGlobal pointer when it points here.
    virtual void ForgetSelf() = 0;

private:
    void StorePrefs();

    tagToolWindowKind m_sKind;
    tagToolWindowPrefs m_sPrefs;
    // The preference words mirrored in the window-info record the base keeps up to date.
    tagProgramWindowInfo m_sInfo{0, -1, -1};
};
