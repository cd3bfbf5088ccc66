#pragma once
#include "CIxoDragListener.h"
#include "CIxoKeyListener.h"
#include "CIxoMouseRouter.h"
#include "IxoUtil.h"
#include <cstdint>

class CIxoBmp;
class CIxoControlListener;
class CIxoDrawContext;
class CIxoWindowLayer;

/// Base of every control: a rectangle in a layer that draws itself into the layer's bitmap.
///
/// Painting is pulled: a change only marks the control (needs-draw), and the owner's periodic
/// Update(false, ...) paints exactly the marked controls. Owners and concrete controls read and
/// write the fields directly. Main thread only.
class CIxoControl : public CIxoScreenMouseRouter, public CIxoKeyListener, public CIxoDragListener {
public:
    CIxoControl();
    ~CIxoControl() override;
    CIxoControl(const CIxoControl&) = delete;
    CIxoControl& operator=(const CIxoControl&) = delete;

    // Control coordinates; the base takes nothing.
    bool OnIxoMouseLButtonDown(CIxoMouse*, int32_t, int32_t, int32_t) override { return false; }
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse*, int32_t, int32_t, int32_t) override {
        return false;
    }
    bool OnIxoMouseLButtonUp(CIxoMouse*, int32_t, int32_t, int32_t) override { return false; }
    bool OnIxoMouseMove(CIxoMouse*, int32_t, int32_t, int32_t) override { return false; }

    virtual void Initialize() {}
    virtual void Destroy();
    virtual bool Move(int32_t x, int32_t y, bool redraw);
    virtual bool Resize(int32_t w, int32_t h, bool redraw);
    /// Base: clears the control's rectangle to transparent black.
    virtual void Draw(CIxoDrawContext* context);
    virtual void Erase(CIxoDrawContext*) {}
    /// Paints a marked (or forced) control, or erases a hidden one, then copies its rectangle
    /// to the window (at once, or into the window's pending area).
    virtual bool Update(bool force, bool now);
    /// Whether Update(false, ...) would paint or erase anything: owners that sweep many
    /// controls every tick skip the rest without a call.
    bool IsUpdatePending() const { return m_bVisible ? m_bNeedDraw : m_bNeedErase; }
    virtual void OnIdle(int32_t elapsed);
    virtual void SetBackBmp(CIxoBmp*, bool) {}

    // The base setters store the number only: no clamping, no notice, no redraw.
    virtual float GetFloatValue() { return m_fValue; }
    virtual void SetFloatValue(float value, bool) { m_fValue = value; }
    virtual float GetMinFloatValue() { return m_fMinValue; }
    virtual void SetMinFloatValue(float value) { m_fMinValue = value; }
    virtual float GetMaxFloatValue() { return m_fMaxValue; }
    virtual void SetMaxFloatValue(float value) { m_fMaxValue = value; }
    virtual int32_t GetIntValue() { return m_iValue; }
    virtual void SetIntValue(int32_t value, bool) { m_iValue = value; }
    virtual int32_t GetMinIntValue() { return m_iMinValue; }
    virtual void SetMinIntValue(int32_t value) { m_iMinValue = value; }
    virtual int32_t GetMaxIntValue() { return m_iMaxValue; }
    virtual void SetMaxIntValue(int32_t value) { m_iMaxValue = value; }
    virtual void* GetPtrValue() { return nullptr; }
    virtual void SetPtrValue(void*, bool) {}
    virtual bool GetParameter(int32_t, void**) { return false; }
    virtual void SetParameter(int32_t, int32_t, void*, bool) {}

    /// The layer lets go of the control.
    virtual void OnRemoveFromParent(CIxoWindowLayer*) { m_pLayer = nullptr; }

    void GetRect(tagIxoRect* rect) const;
    bool GlobalToLocal(tagIxoPoint* point) const;
    bool LocalToGlobal(tagIxoPoint* point) const;
    void Show(bool redraw);
    void Hide(bool redraw);
    void SetBackColor(uint32_t colour, bool redraw);
    void SetMouseCursorForMouseDown();
    /// Feeds the press timer; reports a long press once, after 500 ms in total.
    void UpdateMouseDownCounter(int32_t elapsed);

    /// Knob drag mode shared by all knobs: 0 circular, 1 relative circular, 2 linear.
    static int32_t sm_iGlobalKnobMode;
    /// Counter value that stops the long-press timer (the pointer moved).
    static constexpr int32_t kMouseDownCounterStopped = 2147483647;

    tagIxoRect m_sRect{0, 0, 0, 0};
    int32_t m_iId = 0;
    int32_t m_iExtraValue = 0;
    CIxoControlListener* m_pListener = nullptr;
    CIxoWindowLayer* m_pLayer = nullptr;
    float m_fValue = 0.0f;
    float m_fMinValue = 0.0f;
    float m_fMaxValue = 1.0f;
    int32_t m_iValue = 0;
    int32_t m_iMinValue = 0;
    int32_t m_iMaxValue = 1;
    bool m_bCreated = false;
    bool m_bVisible = false;
    bool m_bNeedDraw = true;
    bool m_bNeedErase = false;
    int32_t m_iMouseDownCounter = 0;
    uint32_t m_uBackColor = 0;
    int32_t m_iMouseDownCursor = -1;
    bool m_bDragInside = false;

protected:
    // Screen coordinates, while the control holds the capture: the left button and moves
    // are converted and passed on; the control takes no other kind.
    bool RouteScreenMouse(EIxoMouseKind kind, const tagIxoMouseHit& event) override;

private:
    bool MoveTo(const tagIxoRect& rect, bool redraw);
    bool ScreenToControl(int32_t* x, int32_t* y) const;
};
