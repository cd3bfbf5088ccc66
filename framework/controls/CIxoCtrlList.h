#pragma once
#include "CIxoDragForwardingControl.h"
#include <cstdint>
#include <vector>

class CIxoBmp;
class CIxoCtrlListItem;
class CIxoOffscreenContext;

/// Creation record of CIxoCtrlList.
struct tagIxoCtrlListParam {
    int32_t m_iX = 0;
    int32_t m_iY = 0;
    int32_t m_iWidth = 0;  ///< > 0
    int32_t m_iHeight = 0; ///< > 0
    int32_t m_iBackX = 0;  ///< point of the background under the control's top-left corner
    int32_t m_iBackY = 0;
    CIxoBmp* m_pBmpBack = nullptr;        ///< null: a cleared background
    CIxoBmp* m_pBmpFont = nullptr;        ///< 128 glyphs stacked by code; required
    CIxoBmp* m_pBmpSelFont = nullptr;     ///< selected items; null: the normal font
    CIxoBmp* m_pBmpDisableFont = nullptr; ///< disabled items; null: the normal font
    int32_t m_iCharWidth = 0;             ///< 0: the font's width
    int32_t m_iCharHeight = 0;            ///< 0: the font's height / 128
    int32_t m_iMaxItems = 0;              ///< 0: no limit
    int32_t m_iColumns = 0;               ///< > 0
    int32_t m_iRows = 0;                  ///< > 0
    int32_t m_iCellMarginX = 0;
    int32_t m_iCellMarginY = 0;
    int32_t m_iTextX = 0; ///< from the inner left edge; 0: centred
    int32_t m_iTextY = 0; ///< from the inner top edge; 0: centred in the cell
    bool m_bDownColumnsFirst = true;
    bool m_bMultipleSelection = false;
    bool m_bDragEnabled = true;
    bool m_bSpare = true;
    bool m_bShowIcons = false;
    uint32_t m_uSelectedColor = 0;  ///< fill of a selected cell's inner rectangle
    uint32_t m_uHeldColor = 0;      ///< not used
    uint32_t m_uDropFrameColor = 0; ///< frame of the drop target's inner rectangle
    uint32_t m_uGridColor = 0;      ///< 0: no grid
};

/// What the list sends with the drag-begin request: where the drag image goes relative to the
/// pointer.
struct tagListItemDragInfo {
    int32_t m_iIndex;
    int32_t m_iX; ///< pointer, screen coordinates
    int32_t m_iY;
    int32_t m_iOffsetX; ///< cell's left edge minus the pointer's control-local x (<= 0)
    int32_t m_iOffsetY;
};

// Codes of the list's OnIxoCtrlEvent requests and notices.
enum : int32_t {
    kIxoListSelectItem = 0,     ///< int: 1 select, 0 deselect; pointer: the item
    kIxoListSelectFinished = 1, ///< 0, null
    kIxoListOpenItem = 2,       ///< item index, the item
    kIxoListScrollToItem = 4,   ///< item index, null
    kIxoListBeginDrag = 5,      ///< pressed item index, tagListItemDragInfo*
    kIxoListContextMenu = 6,    ///< item index or -1, tagIxoPoint* in layer coordinates
    kIxoListKey = 7,            ///< first selected index or -1, int32_t[2] {key code, argument}
};

/// A grid of one-line text cells that scrolls by whole lines.
///
/// Items fill the cells down each column first (a line is a column) or along each row first (a
/// line is a row). The list never sets a selection itself: it asks its listener (code 0) and
/// tells it when a change is complete (code 1). It repaints single cells when few changed and
/// all of itself otherwise. It takes neither the mouse capture nor the keyboard focus; drags
/// over it go to the listener. Main thread only.
class CIxoCtrlList : public CIxoDragForwardingControl {
public:
    static const tagIxoCtrlListParam sm_mInitParam;
    /// Fewer marked cells than this are repainted one by one.
    static constexpr int32_t kIndividualUpdateLimit = 5;
    /// A press moved further than this (|dx| + |dy|) is no longer a click.
    static constexpr int32_t kClickSlop = 3;

    CIxoCtrlList();
    ~CIxoCtrlList() override;

    /// False for a missing record or font, a size that is not positive or no cells. Sets the
    /// created flag itself.
    bool Create(const tagIxoCtrlListParam* param, int32_t id, int32_t extra);
    void Destroy() override;

    // Items; every index operation ignores an index outside 0 .. count - 1.
    /// Null at the item limit or without memory.
    CIxoCtrlListItem* AddItem();
    /// Later items move up and are renumbered.
    void DeleteItem(int32_t index);
    void ClearItems();
    CIxoCtrlListItem* GetItem(int32_t index) const;
    int32_t GetNumItems() const { return static_cast<int32_t>(m_apItems.size()); }
    bool GetItemSelected(int32_t index) const;
    void SetItemSelected(int32_t index, bool on);
    /// Asks the listener to deselect every selected item.
    void ClearItemSelected();
    int32_t GetSelectedItemIndex() const;
    int32_t GetNumSelectedItems() const;
    int32_t GetDropTargetItemIndex() const;
    /// Clears every drop-target mark, then marks index when on.
    void SetItemDropTarget(int32_t index, bool on);
    void ClearItemDropTarget();
    /// The item under a control-local point, -1 when none.
    int32_t PointToIndex(int32_t x, int32_t y);
    /// Requests for index: mode 0 select it alone, 1 add it, 2 toggle it.
    void SelectCell(int32_t index, int32_t mode);
    /// Marks the list and sends code 1.
    void SelectFinish();
    /// Forgets a press in progress, so that its release selects nothing (the window went
    /// inactive in between).
    void ResetClickState();

    // Scrolling, in lines.
    int32_t GetNumLines() const;
    int32_t GetNumViewLines() const;
    int32_t GetCurrentLine() const { return m_iTopLine; }
    /// Clamped to the lines there are; an empty list stays at line 0.
    void SetCurrentLine(int32_t line);
    /// Mode 0: the least scrolling that shows the item; mode 1: the page that holds it.
    void AutoScroll(int32_t index, int32_t mode);
    bool CheckNeedScroll(int32_t index);

    bool Update(bool force, bool flush) override;
    void Draw(CIxoDrawContext* context) override;
    /// The item's cell without the selection, drop and enabled marks, at (0, 0) of context.
    void DrawDragImage(CIxoDrawContext* context, int32_t index);

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int32_t x, int32_t y,
                                      int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseRButtonUp(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

    /// Keys as the window delivers them: 13 opens, 37..40 move the selection; anything else
    /// goes to the listener (code 7) and answers false.
    bool OnIxoKeyChar(CIxoKey* key, int32_t code, int32_t argument) override;
    virtual int32_t GetItemLine(int32_t index);
    /// Layer coordinates of a cell's top-left corner.
    virtual void CellIndicatorToPoint(int32_t column, int32_t row, tagIxoPoint* point);
    virtual void ViewIndexToCellIndicator(int32_t view, int32_t* column, int32_t* row);
    virtual void ViewIndexToPoint(int32_t view, tagIxoPoint* point);
    /// x, y control-local; the offsets (when asked) are the cell's top-left minus the point.
    virtual int32_t PointToViewIndex(int32_t x, int32_t y, int32_t* offsetX = nullptr,
                                     int32_t* offsetY = nullptr);
    /// -1 when no item shows in that cell.
    virtual int32_t ViewIndexToIndex(int32_t view);
    /// -1 when the item is out of view.
    virtual int32_t IndexToViewIndex(int32_t index);
    virtual void DrawList(CIxoDrawContext* context, bool all);
    virtual void DrawCell(CIxoDrawContext* context, int32_t index, bool all);
    virtual void EraseCell(CIxoDrawContext* context, int32_t view, bool flag);
    /// The content of a w x h cell: grid lines, selection fill, drop frame and caption.
    virtual void DrawCell(CIxoOffscreenContext* context, CIxoCtrlListItem* item, int32_t index,
                          int32_t w, int32_t h);
    int32_t GetNumViewItems() const { return m_sParam.m_iRows * m_sParam.m_iColumns; }

    const tagIxoCtrlListParam& GetParam() const { return m_sParam; }
    float GetCellWidth() const { return m_fCellWidth; }
    float GetCellHeight() const { return m_fCellHeight; }

private:
    int32_t ItemsPerLine() const;
    void CellRect(int32_t view, tagIxoRect* rect);
    /// Background (or transparent black) over rect, layer coordinates.
    void PaintBackground(CIxoDrawContext* context, const tagIxoRect& rect);
    void DeleteItems();
    void Request(int32_t code, int32_t value, void* pointer);
    void ToLayer(int32_t x, int32_t y, tagIxoPoint* point) const;

    tagIxoCtrlListParam m_sParam = sm_mInitParam;
    std::vector<CIxoCtrlListItem*> m_apItems;
    std::vector<uint8_t> m_abCellOccupied;
    int32_t m_iTopLine = 0;
    float m_fCellWidth = 0.0f;
    float m_fCellHeight = 0.0f;
    bool m_bIndividualUpdate = false;
    bool m_bFlush = true;
    // Click state.
    int32_t m_iPendingAction = 0;
    int32_t m_iPressedItem = -1;
    int32_t m_iPressState = 0;
    tagIxoPoint m_sPressPoint{0, 0};
};
