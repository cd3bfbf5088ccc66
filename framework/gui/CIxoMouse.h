#pragma once
#include <cstdint>
#include <memory>

#include "IxoInputCodes.h"
#include "IxoUtil.h"

class CIxoMouseListener;

/// One pointer event as the application-level mouse handler sees it.
struct tagIxoMouseEvent {
    /// The old platform's kinds: 1 button down, 2 button up, 5 moved, 6 dragged, 10 wheel.
    int kind = 0;
    /// 1 left, 2 right, 3 middle.
    int button = 0;
    /// Pointer position in screen coordinates.
    int x = 0;
    int y = 0;
    /// The toolkit's modifier word (see MacConvertKeyModifiers).
    uint32_t platformModifiers = 0;
    int axis = 0;
    int delta = 0;
};

/// The mouse capture, the pointer position, the modifier mapping and the theme cursors.
///
/// The capture holder receives left-button releases and moves anywhere on the screen through the
/// application-level handler, in screen coordinates (the MDI area's viewport, see IxoMouseQt.h).
/// Events that a framework window routes itself (its widget is marked) are left to that window.
///
/// Threads: main thread only.
class CIxoMouse {
public:
    enum {
        kEventButtonDown = 1,
        kEventButtonUp = 2,
        kEventMoved = 5,
        kEventDragged = 6,
        kEventWheelMoved = 10,
    };

    static CIxoMouse* sm_pInstance;
    static int32_t sm_iRefCount;
    static const int m_piMacCursorId[];
    static const int32_t m_iNumCursors;
    /// The five event kinds the application-level handler serves.
    static const int sm_aMacEventType[5];

    /// The first call makes the singleton and installs its handler; calls are counted.
    static bool Initialize();
    /// The last matching call deletes the singleton; false only when nothing was left to match.
    static bool Uninitialize();

    virtual ~CIxoMouse();

    /// Makes listener the holder; the previous holder (also the same one) is told it lost it.
    /// window is not used.
    void SetCapture(CIxoMouseListener* listener, void* window = nullptr);
    /// Tells the holder it lost the capture, then clears it.
    void ReleaseCapture();
    CIxoMouseListener* GetCapture() const { return m_pCapture; }
    /// Drops listener as the capture holder without calling it (it is being destroyed).
    void ForgetCapture(const CIxoMouseListener* listener) {
        if (m_pCapture == listener)
            m_pCapture = nullptr;
    }
    /// Current pointer position in screen coordinates.
    void GetPoint(tagIxoPoint* point);

    /// Ids outside 0..127 are ignored.
    static void SetCursorById(int id);
    /// 0 arrow, 1 copy, 2 alias, 4 I-beam, 8 closed hand, 9 open hand, 10 pointing hand,
    /// 17 resize left-right, ... (18 cursors); other indexes are ignored.
    static void SetCursorByIndex(int index);
    /// The index last shown (0 at start).
    static int GetCursorIndex();
    /// The kIxoModifier bits (Ctrl is Command, Alt is Option, Meta is Control) from the
    /// toolkit's modifier word; every other bit is dropped.
    static int32_t MacConvertKeyModifiers(uint32_t platformModifiers);

    /// The application-level handler: dispatches by kind and answers 0 or -9874.
    int MacHandleEvent(const tagIxoMouseEvent& event);

    virtual void OnLostCaptureBySystem();
    virtual int OnMacMouseDown(const tagIxoMouseEvent& event);
    virtual int OnMacMouseUp(const tagIxoMouseEvent& event);
    virtual int OnMacMouseMoved(const tagIxoMouseEvent& event);
    virtual int OnMacMouseDragged(const tagIxoMouseEvent& event);
    virtual int OnMacMouseWheelMoved(const tagIxoMouseEvent& event);

protected:
    CIxoMouse();

private:
    struct Impl;
    CIxoMouseListener* m_pCapture = nullptr;
    std::unique_ptr<Impl> m_pImpl;
};
