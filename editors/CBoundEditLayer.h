#pragma once
#include "CBaseLayer.h"
#include "ValueStrings.h"
#include <cstdint>

class CCustomEditText;
class CCustomLed;
class CIxoBmp;

/// What the table-driven editor layers share: creation over their static binding tables,
/// controls joined in index order, every bound control loaded or re-read through its change
/// handler with writes and the modified notice off, the full redraw over the background and
/// the tear-down of the controls. Main thread only.
class CBoundEditLayer : public CBaseLayer {
public:
    /// The value control i shows for what is stored (the stored value by default).
    virtual int32_t ReadControl(int32_t i) { return GetControlParameter(i); }
    /// Every bound control from the record; nothing is written.
    virtual void LoadValues();
    /// The bound controls whose stored value differs from the shown one, LEDs always; nothing
    /// is written.
    void CheckParameter() override;
    void Refresh() override { m_bRefreshAll = true; }
    /// The pointer over the layer outside its controls: the message hides, the arrow shows.
    bool OnIxoMouseMove(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;

protected:
    /// Writes and the modified notice off for the guard's lifetime.
    class WritesOff {
    public:
        explicit WritesOff(CBaseLayer* layer);
        ~WritesOff();
        WritesOff(const WritesOff&) = delete;
        WritesOff& operator=(const WritesOff&) = delete;

    private:
        CBaseLayer* m_pLayer;
        bool m_bNotify;
        bool m_bWrites;
    };

    /// A w x h layer over the window's whole area, bound to the static tables.
    bool CreateBound(CBaseWindow* window, int32_t w, int32_t h, const tagControlParameter* table,
                     const ChangedProc* procs, int32_t count);
    /// The next control by index: this layer listens to it; it shows when the layer draws.
    void AddBound(CIxoControl* control, CCustomControl* custom);
    /// Runs the change handler of every bound control with what it should show, or only of
    /// those that show something else (LEDs always).
    void RunChangedProcs(bool changedOnly);
    /// OnTimer's drawing: the background, the logo ending at logoRight and every control when a
    /// refresh is due, else only the controls that changed; now: painted at once.
    void DrawControls(CIxoBmp* background, int32_t logoRight, bool now = false);
    /// Lights the one of count LEDs whose value is value (clipped to 0..max), darkens the rest.
    static void LightLed(CCustomLed* leds, int32_t count, int32_t value, int32_t max);
    /// The value of the lit one of count LEDs; -1 when none is.
    static int32_t LitLed(CCustomLed* leds, int32_t count);
    /// A list field's change: field shows value as its text in texts (as its number counted
    /// from 1 without texts), and value is stored for control, marking the window modified.
    void StoreChoice(CIxoControl* control, CCustomEditText* field, int32_t value,
                     const char (*texts)[kValueTextSize]);
    /// One 30 ms tick of a drag over the layer: resting past 300 ms it brings the window
    /// forward, once until the drag moves on.
    void CountDragHover();
    /// OnDestroy's first half: waits for the creation, leaves the bus, destroys the controls.
    void DestroyControls();

    bool m_bRefreshAll = true;

private:
    const tagControlParameter* m_pTable = nullptr;
    const ChangedProc* m_pProcs = nullptr;
    int32_t m_iTableCount = 0;
};
