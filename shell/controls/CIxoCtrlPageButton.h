#pragma once
#include "CIxoControlListener.h"
#include "CIxoDragForwardingControl.h"
#include <cstdint>

class CIxoBmp;

/// Creation record of a page-button row (twenty words).
struct tagIxoCtrlPageButtonParam {
    int32_t m_iX;
    int32_t m_iY;
    int32_t m_iWidth;  ///< > 0
    int32_t m_iHeight; ///< > 0
    int32_t m_iBackX;  ///< source point in the background
    int32_t m_iBackY;
    CIxoBmp* m_pBmpBack;        ///< null: none
    CIxoBmp* m_pBmpFont;        ///< 128 glyphs by code; null: no labels
    CIxoBmp* m_pBmpSelFont;     ///< null: the font
    CIxoBmp* m_pBmpDisableFont; ///< null: the font chosen so far
    int32_t m_iCharWidth;       ///< 0: the font's width
    int32_t m_iCharHeight;      ///< 0: the font's height / 128
    int32_t m_iTabWidth;
    int32_t m_iTabHeight;
    int32_t m_iGap;
    int32_t m_iTextX; ///< -1: centred
    int32_t m_iTextY; ///< -1: centred
    uint32_t m_uFrameColor;
    uint32_t m_uSelectColor;
    int32_t m_bDragSwitch; ///< a drag resting over a tab selects it
};

/// One tab of a page-button row.
struct tagIxoCtrlPageButtonItem {
    static constexpr int kLabelSize = 32;
    char m_acLabel[kLabelSize]; ///< at most 31 characters, terminated
    bool m_bEnabled;
    bool m_bVisible;
    int32_t m_iIndex;
    int32_t m_iLeft; ///< layer coordinates
    int32_t m_iTop;
    int32_t m_iRight;
    int32_t m_iBottom;
};

/// A row of labelled page tabs; a click on a tab, or a drag resting over one, tells the
/// listener which tab was chosen. The selected tab is the control's value; the control never
/// selects on its own.
///
/// Time reaches it only through OnIdle (the owner's timer tick). Main thread only.
class CIxoCtrlPageButton : public CIxoDragForwardingControl {
public:
    static constexpr uint32_t kHoverSwitchMs = 800;

    CIxoCtrlPageButton() = default;
    ~CIxoCtrlPageButton() override;

    bool Create(const tagIxoCtrlPageButtonParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    void Draw(CIxoDrawContext* context) override;
    void Erase(CIxoDrawContext* context) override;
    void OnIdle(int32_t elapsed) override;
    /// Selects a tab: clamped to the last tab, then to 0.
    void SetIntValue(int32_t index, bool redraw) override;

    /// Appends a tab and returns its index (0, with the row emptied, when memory runs out).
    int32_t AddButton(const char* label, bool enabled, bool visible);
    void ClearButtons();
    void SetButtonEnabled(int32_t index, bool enabled);
    bool GetButtonEnabled(int32_t index) const;
    void SetButtonVisible(int32_t index, bool visible);
    bool GetButtonVisible(int32_t index) const;
    int32_t GetButtonCount() const { return m_iCount; }
    const tagIxoCtrlPageButtonItem* GetButton(int32_t index) const;
    /// The first visible, enabled tab strictly containing the point (layer coordinates); -1.
    int32_t PointToIndex(int32_t x, int32_t y) const;
    /// The same for a point in the control's own coordinates.
    int32_t ControlPointToIndex(int32_t x, int32_t y) const;
    /// How many label characters fit a tab (0 without a glyph width).
    int32_t GetMaxLabelChars() const;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int x, int y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse*) override { return false; }
    // Moves and releases over the tabs reach the listener (a drag may start from a tab).
    bool OnIxoMouseMove(CIxoMouse*, int x, int y, int32_t modifiers) override {
        return m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers);
    }
    bool OnIxoMouseLButtonUp(CIxoMouse*, int x, int y, int32_t modifiers) override {
        return m_pListener && m_pListener->OnIxoCtrlMouseLButtonUp(this, x, y, modifiers);
    }

    const tagIxoCtrlPageButtonParam& GetParam() const { return m_sParam; }
    bool IsDragOver() const { return m_bDragOver; }

protected:
    // A drag over the row: where it is, for the hover switch, and the effect the row offers.
    void BeforeForwardDrag(EIxoDragMessage message, int x, int y, int* effect) override;

private:
    int32_t m_iCount = 0;
    tagIxoCtrlPageButtonItem* m_pItems = nullptr;
    int32_t m_iHoverIndex = -1;
    bool m_bHoverArmed = false;
    bool m_bDragOver = false;
    uint32_t m_uHoverStart = 0;
    uint32_t m_uElapsed = 0;
    tagIxoPoint m_sDragPoint{0, 0}; // control coordinates of the last drag event
    tagIxoCtrlPageButtonParam m_sParam{};
};
