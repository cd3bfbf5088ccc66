/*
 * Shows items as a grid of text cells and turns mouse and key input into requests to the listener.
 * Input does not flip selected flags here: SelectCell asks through Request, the listener answers,
 * for example with SetItemSelected, and SelectFinish closes the group. An item has a list index
 * and, while in view, a view index counted from the first cell; m_iTopLine links the two. Changes
 * mark items and the control, and Update then has Draw repaint the marked cells or the whole
 * rectangle. m_abCellOccupied tells which cells need wiping once their item is gone.
 */
#include "CIxoCtrlList.h"
#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "CIxoCtrlListItem.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindowLayer.h"
#include "IxoCtrlShared.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// What the button release still has to do after a press. kPendingRangeDone means the press has
// already finished the selection, so the release adds nothing.
enum : int32_t {
    kPendingNone = 0,
    kPendingSelectAlone = 1,
    kPendingToggle = 2,
    kPendingRangeDone = 3,
};

// Cells beyond this many would make the occupied flags unreasonably large.
constexpr int64_t kMaxCells = 1 << 20;

} // namespace

const tagIxoCtrlListParam CIxoCtrlList::sm_mInitParam{};

CIxoCtrlList::CIxoCtrlList() = default;

CIxoCtrlList::~CIxoCtrlList() {
    if (m_bCreated)
        CIxoCtrlList::Destroy();
    // AddItem does not ask for a created control, so items can exist even when Destroy was
    // skipped. After Destroy the vector is empty and this does nothing.
    DeleteItems();
}

// The checks and the one allocation come before the record is copied, so a refused call leaves the
// previous record and geometry in place.
bool CIxoCtrlList::Create(const tagIxoCtrlListParam* param, int32_t id, int32_t extra) {
    if (!param || !param->m_pBmpFont || param->m_iWidth <= 0 || param->m_iHeight <= 0)
        return false;
    // The geometry divides by both counts.
    if (param->m_iColumns <= 0 || param->m_iRows <= 0 ||
        int64_t(param->m_iColumns) * param->m_iRows > kMaxCells)
        return false;
    try {
        // Every cell starts as occupied, so the first cell-by-cell pass also wipes the cells that
        // have no item.
        m_abCellOccupied.assign(size_t(param->m_iColumns) * size_t(param->m_iRows), 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_sParam = *param;
    m_sRect = {m_sParam.m_iX, m_sParam.m_iY, m_sParam.m_iX + m_sParam.m_iWidth,
               m_sParam.m_iY + m_sParam.m_iHeight};
    SetMinIntValue(0);
    SetMaxIntValue(m_sParam.m_iMaxItems);
    m_iTopLine = 0;
    // The cell size stays fractional and is truncated only when a coordinate is needed. A width of
    // 200 with 16 columns gives 12.5, so the columns start at 0, 12, 25 and so on, and the error
    // does not add up.
    m_fCellWidth = float(m_sParam.m_iWidth) / float(m_sParam.m_iColumns);
    m_fCellHeight = float(m_sParam.m_iHeight) / float(m_sParam.m_iRows);
    // The defaults read the font bitmap as one column of 128 equal rows: a bitmap 8 wide and 1280
    // high gives characters of 8 by 10.
    if (m_sParam.m_iCharWidth == 0)
        m_sParam.m_iCharWidth = m_sParam.m_pBmpFont->GetWidth();
    if (m_sParam.m_iCharHeight == 0)
        m_sParam.m_iCharHeight = m_sParam.m_pBmpFont->GetHeight() / 128;
    // Needs the character height settled above. The margin is subtracted because DrawCell adds it
    // again: a cell height of 20, characters of 10 and a margin of 2 give 3, and the text is drawn
    // at 5, centred in the cell.
    if (m_sParam.m_iTextY == 0)
        m_sParam.m_iTextY =
            int32_t(0.5f * m_fCellHeight) - m_sParam.m_iCharHeight / 2 - m_sParam.m_iCellMarginY;
    m_iId = id;
    m_iExtraValue = extra;
    m_bNeedDraw = true;
    m_bCreated = true;
    m_bIndividualUpdate = false;
    m_bFlush = true;
    return true;
}

void CIxoCtrlList::DeleteItems() {
    for (CIxoCtrlListItem* item : m_apItems)
        delete item;
    // Swapping with an empty vector gives the storage back as well, which clear alone does not
    // promise.
    std::vector<CIxoCtrlListItem*>().swap(m_apItems);
}

// The list owns its items, so pointers obtained from AddItem or GetItem are dead after this call.
void CIxoCtrlList::Destroy() {
    DeleteItems();
    std::vector<uint8_t>().swap(m_abCellOccupied);
    m_sParam = sm_mInitParam;
    CIxoControl::Destroy();
}

// Items -----------------------------------------------------------------------------------------

CIxoCtrlListItem* CIxoCtrlList::AddItem() {
    // A maximum of 0 means no limit. The caller gets null when the list is full or memory runs
    // out; otherwise the returned item still belongs to the list.
    if (m_sParam.m_iMaxItems != 0 && GetNumItems() >= m_sParam.m_iMaxItems)
        return nullptr;
    auto* item = new (std::nothrow) CIxoCtrlListItem();
    if (!item)
        return nullptr;
    try {
        m_apItems.push_back(item);
    } catch (const std::bad_alloc&) {
        delete item; // the list keeps the items it had
        return nullptr;
    }
    item->m_iIndex = GetNumItems() - 1;
    item->m_bNeedDraw = true;
    m_bNeedDraw = true;
    return item;
}

void CIxoCtrlList::DeleteItem(int32_t index) {
    if (index < 0 || index >= GetNumItems())
        return;
    delete m_apItems[size_t(index)];
    m_apItems.erase(m_apItems.begin() + index);
    // The items behind the gap move up one place and need their new index and a redraw. Deleting
    // item 2 of 5 turns 3 and 4 into 2 and 3; the cell left empty at the end is wiped by DrawList
    // through its occupied flag.
    for (int32_t i = index; i < GetNumItems(); ++i) {
        m_apItems[size_t(i)]->m_iIndex = i;
        m_apItems[size_t(i)]->m_bNeedDraw = true;
    }
    m_bNeedDraw = true;
}

void CIxoCtrlList::ClearItems() {
    DeleteItems();
    m_bNeedDraw = true;
}

CIxoCtrlListItem* CIxoCtrlList::GetItem(int32_t index) const {
    if (index < 0 || index >= GetNumItems())
        return nullptr;
    return m_apItems[size_t(index)];
}

bool CIxoCtrlList::GetItemSelected(int32_t index) const {
    const CIxoCtrlListItem* item = GetItem(index);
    return item && item->m_bSelected;
}

// Works on the item directly and not through Request, so the listener can use it to carry out a
// kIxoListSelectItem request.
void CIxoCtrlList::SetItemSelected(int32_t index, bool on) {
    if (CIxoCtrlListItem* item = GetItem(index)) {
        item->SetSelected(on);
        m_bNeedDraw = true;
    }
}

// Sends a request with value 0, deselect, for each selected item. Without a listener that acts on
// it the flags stay as they are.
void CIxoCtrlList::ClearItemSelected() {
    // Index loop: the listener changes the flags while we walk.
    for (int32_t i = 0; i < GetNumItems(); ++i)
        if (m_apItems[size_t(i)]->m_bSelected)
            Request(kIxoListSelectItem, 0, m_apItems[size_t(i)]);
    m_bNeedDraw = true;
}

// With several items selected this is the one with the lowest index. Shift ranges and the arrow
// keys start from it.
int32_t CIxoCtrlList::GetSelectedItemIndex() const {
    for (int32_t i = 0; i < GetNumItems(); ++i)
        if (m_apItems[size_t(i)]->m_bSelected)
            return i;
    return -1;
}

int32_t CIxoCtrlList::GetNumSelectedItems() const {
    return int32_t(std::count_if(m_apItems.begin(), m_apItems.end(),
                                 [](const CIxoCtrlListItem* item) { return item->m_bSelected; }));
}

int32_t CIxoCtrlList::GetDropTargetItemIndex() const {
    for (int32_t i = 0; i < GetNumItems(); ++i)
        if (m_apItems[size_t(i)]->m_bDropTarget)
            return i;
    return -1;
}

// Keeps at most one drop target by clearing the old one first. An invalid index leaves the current
// target alone, while a valid index with on false clears the target wherever it is.
void CIxoCtrlList::SetItemDropTarget(int32_t index, bool on) {
    CIxoCtrlListItem* item = GetItem(index);
    if (!item)
        return;
    ClearItemDropTarget();
    if (on) {
        item->m_bDropTarget = true;
        item->m_bNeedDraw = true;
    }
    m_bNeedDraw = true;
}

void CIxoCtrlList::ClearItemDropTarget() {
    for (CIxoCtrlListItem* item : m_apItems)
        if (item->m_bDropTarget) {
            item->m_bDropTarget = false;
            item->m_bNeedDraw = true;
        }
    m_bNeedDraw = true;
}

int32_t CIxoCtrlList::PointToIndex(int32_t x, int32_t y) {
    return ViewIndexToIndex(PointToViewIndex(x, y));
}

// The pointer may refer to a local of the calling method, such as a point or the drag info, so the
// listener may use it only during the call.
void CIxoCtrlList::Request(int32_t code, int32_t value, void* pointer) {
    if (m_pListener)
        m_pListener->OnIxoCtrlEvent(this, code, value, pointer);
}

// Mode 0 selects the item alone, mode 1 adds it and mode 2 toggles it. Mode 0 also deselects and
// reselects an item that was already selected. An index without an item is ignored.
void CIxoCtrlList::SelectCell(int32_t index, int32_t mode) {
    CIxoCtrlListItem* item = GetItem(index);
    if (!item)
        return;
    switch (mode) {
    case 0:
        ClearItemSelected();
        Request(kIxoListSelectItem, 1, item);
        break;
    case 1:
        if (!item->m_bSelected)
            Request(kIxoListSelectItem, 1, item);
        break;
    case 2:
        Request(kIxoListSelectItem, item->m_bSelected ? 0 : 1, item);
        break;
    default:
        break;
    }
}

// Forgets a press in progress, so the coming release changes no selection and a move starts no
// drag.
void CIxoCtrlList::ResetClickState() {
    m_iPendingAction = kPendingNone;
    m_iPressedItem = -1;
    m_iPressState = 0;
}

// Sent once after a group of select requests, so the listener can tell when the selection is
// complete.
void CIxoCtrlList::SelectFinish() {
    m_bNeedDraw = true;
    Request(kIxoListSelectFinished, 0, nullptr);
}

// Scrolling -------------------------------------------------------------------------------------

int32_t CIxoCtrlList::ItemsPerLine() const {
    return m_sParam.m_bDownColumnsFirst ? m_sParam.m_iRows : m_sParam.m_iColumns;
}

// A line is the unit of scrolling: a column when items run downwards first, otherwise a row. A
// partly filled line counts as well, so 10 items at 4 per line make 3 lines.
int32_t CIxoCtrlList::GetNumLines() const {
    const int32_t perLine = ItemsPerLine();
    if (perLine <= 0)
        return 0;
    return (GetNumItems() + perLine - 1) / perLine;
}

int32_t CIxoCtrlList::GetNumViewLines() const {
    return m_sParam.m_bDownColumnsFirst ? m_sParam.m_iColumns : m_sParam.m_iRows;
}

int32_t CIxoCtrlList::GetItemLine(int32_t index) {
    const int32_t perLine = ItemsPerLine();
    return perLine > 0 ? index / perLine : 0;
}

void CIxoCtrlList::SetCurrentLine(int32_t line) {
    // Upper bound first: a list without lines stays at line 0 instead of -1, which would
    // shift every item added later by a line.
    line = std::max(std::min(line, GetNumLines() - 1), 0);
    if (line == m_iTopLine)
        return;
    // A new top line puts every item in a different cell. Items out of view are marked too, but
    // Draw does not count them.
    for (CIxoCtrlListItem* item : m_apItems)
        item->m_bNeedDraw = true;
    m_iTopLine = line;
    m_bNeedDraw = true;
}

void CIxoCtrlList::AutoScroll(int32_t index, int32_t mode) {
    const int32_t line = GetItemLine(index);
    const int32_t view = GetNumViewLines();
    if (mode == 0) {
        if (line < m_iTopLine)
            SetCurrentLine(line);
        else if (line >= m_iTopLine + view)
            SetCurrentLine(line - view + 1);
    } else if (mode == 1 && view > 0) {
        SetCurrentLine(view * (line / view));
    }
    m_bNeedDraw = true;
}

bool CIxoCtrlList::CheckNeedScroll(int32_t index) {
    const int32_t line = GetItemLine(index);
    return line < m_iTopLine || line >= m_iTopLine + GetNumViewLines();
}

// Geometry --------------------------------------------------------------------------------------

void CIxoCtrlList::ViewIndexToCellIndicator(int32_t view, int32_t* column, int32_t* row) {
    // With 4 columns and 3 rows, view index 5 is column 1, row 2 when filling downwards and column
    // 1, row 1 otherwise. PointToViewIndex does the reverse and has to keep the same order.
    const int32_t r = m_sParam.m_iRows;
    const int32_t c = m_sParam.m_iColumns;
    if (r <= 0 || c <= 0) {
        *column = *row = 0;
    } else if (m_sParam.m_bDownColumnsFirst) {
        *column = view / r;
        *row = view % r;
    } else {
        *column = view % c;
        *row = view / c;
    }
}

// The result is in layer coordinates because the control's corner is added, whereas
// PointToViewIndex takes points relative to the control.
void CIxoCtrlList::CellIndicatorToPoint(int32_t column, int32_t row, tagIxoPoint* point) {
    point->x = m_sRect.left + int32_t(float(column) * m_fCellWidth);
    point->y = m_sRect.top + int32_t(float(row) * m_fCellHeight);
}

void CIxoCtrlList::ViewIndexToPoint(int32_t view, tagIxoPoint* point) {
    int32_t column = 0;
    int32_t row = 0;
    ViewIndexToCellIndicator(view, &column, &row);
    CellIndicatorToPoint(column, row, point);
}

int32_t CIxoCtrlList::PointToViewIndex(int32_t x, int32_t y, int32_t* offsetX, int32_t* offsetY) {
    if (m_fCellWidth <= 0.0f || m_fCellHeight <= 0.0f)
        return -1;
    const int32_t column = int32_t(float(x) / m_fCellWidth);
    const int32_t row = int32_t(float(y) / m_fCellHeight);
    const int32_t view = m_sParam.m_bDownColumnsFirst ? m_sParam.m_iRows * column + row
                                                      : m_sParam.m_iColumns * row + column;
    // The offsets lead from the point back to the cell's corner, so inside a cell they are zero or
    // negative: with cells 12.5 wide, x = 30 lies in column 2 and gives 25 - 30 = -5.
    if (offsetX)
        *offsetX = int32_t(m_fCellWidth * float(column)) - x;
    if (offsetY)
        *offsetY = int32_t(float(row) * m_fCellHeight) - y;
    return view;
}

int32_t CIxoCtrlList::ViewIndexToIndex(int32_t view) {
    // A point beyond the last column or row would otherwise land on an item out of view.
    if (view < 0 || view >= GetNumViewItems())
        return -1;
    // With the top line at 2 and 4 items per line, view index 1 is item 9. A cell after the last
    // item gives -1.
    const int32_t index = view + m_iTopLine * ItemsPerLine();
    return index >= 0 && index < GetNumItems() ? index : -1;
}

int32_t CIxoCtrlList::IndexToViewIndex(int32_t index) {
    const int32_t view = index - m_iTopLine * ItemsPerLine();
    return view >= 0 && view < GetNumViewItems() ? view : -1;
}

void CIxoCtrlList::CellRect(int32_t view, tagIxoRect* rect) {
    int32_t column = 0;
    int32_t row = 0;
    ViewIndexToCellIndicator(view, &column, &row);
    tagIxoPoint topLeft;
    CellIndicatorToPoint(column, row, &topLeft);
    rect->left = topLeft.x;
    rect->top = topLeft.y;
    // The far edges are the start of the next cell, not the near edge plus a rounded size. With
    // cells 12.5 wide the first spans 0 to 12 and the second 12 to 25, so no gap opens between
    // them.
    rect->right = m_sRect.left + int32_t(float(column + 1) * m_fCellWidth);
    rect->bottom = m_sRect.top + int32_t(float(row + 1) * m_fCellHeight);
}

// Drawing ---------------------------------------------------------------------------------------

bool CIxoCtrlList::Update(bool force, bool flush) {
    // A visible control is drawn and a hidden one is erased once. Without a layer the flags stay
    // set, so the work is done on a later call.
    if (m_bVisible) {
        if ((!force && !m_bNeedDraw) || !m_pLayer)
            return false;
        // A forced update (after a move, or when shown again) has no marked cells to go by.
        if (force)
            for (CIxoCtrlListItem* item : m_apItems)
                item->m_bNeedDraw = true;
        // Cleared before drawing, so a change marked while Draw runs is kept for the next update.
        m_bNeedDraw = false;
        m_bFlush = flush;
        Draw(m_pLayer->GetOffscreenContext());
        return true;
    }
    if (!m_bNeedErase || !m_pLayer)
        return false;
    m_bNeedErase = false;
    Erase(m_pLayer->GetOffscreenContext());
    m_pLayer->CopyToWindow(&m_sRect, flush);
    return true;
}

void CIxoCtrlList::PaintBackground(CIxoDrawContext* context, const tagIxoRect& rect) {
    const int32_t w = IxoGetRectWidth(&rect);
    const int32_t h = IxoGetRectHeight(&rect);
    // Cleared first: blending over what the cell showed before would keep it.
    context->ClearRect(rect.left, rect.top, w, h);
    // The source position follows the place within the control, so a repainted part matches its
    // surroundings. With the control at 100, a part at 125 and m_iBackX at 10, the copy starts at
    // column 35 of the bitmap.
    if (m_sParam.m_pBmpBack)
        context->CopyBmp(rect.left, rect.top, w, h, m_sParam.m_pBmpBack,
                         rect.left + m_sParam.m_iBackX - m_sRect.left,
                         rect.top + m_sParam.m_iBackY - m_sRect.top);
}

void CIxoCtrlList::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible || !m_bCreated)
        return;
    // Below the limit each marked cell is repainted and copied to the window by itself; from the
    // limit on, one repaint and one copy cover everything. No marked cell also takes the first
    // way, which still wipes cells that lost their item.
    int32_t marked = 0;
    for (int32_t i = 0; i < GetNumItems(); ++i)
        if (m_apItems[size_t(i)]->m_bNeedDraw && IndexToViewIndex(i) != -1)
            ++marked;
    if (marked < kIndividualUpdateLimit) {
        m_bIndividualUpdate = true;
        DrawList(context, false);
        return;
    }
    m_bIndividualUpdate = false;
    PaintBackground(context, m_sRect);
    DrawList(context, true);
    if (m_pLayer)
        m_pLayer->CopyToWindow(&m_sRect, m_bFlush);
}

void CIxoCtrlList::DrawList(CIxoDrawContext* context, bool all) {
    // The smaller count keeps the loop within the occupied flags that Create allocated.
    const int32_t cells = std::min<int32_t>(GetNumViewItems(), int32_t(m_abCellOccupied.size()));
    for (int32_t v = 0; v < cells; ++v) {
        const int32_t index = ViewIndexToIndex(v);
        if (index != -1) {
            DrawCell(context, index, all);
            m_abCellOccupied[size_t(v)] = 1;
        } else if (m_abCellOccupied[size_t(v)]) {
            // The flag drops in a full redraw too, where EraseCell does nothing because the
            // background has just been painted. An empty cell is therefore wiped once, not on
            // every pass.
            m_abCellOccupied[size_t(v)] = 0;
            EraseCell(context, v, all);
        }
    }
}

void CIxoCtrlList::DrawCell(CIxoDrawContext* context, int32_t index, bool all) {
    const int32_t view = IndexToViewIndex(index);
    CIxoCtrlListItem* item = GetItem(index);
    // A hidden item returns before its mark is cleared, so it is still due for drawing when it
    // becomes visible.
    if (view == -1 || !item || (!all && !item->m_bNeedDraw) || !item->m_bVisible)
        return;
    item->m_bNeedDraw = false;
    tagIxoRect cell;
    CellRect(view, &cell);
    const int32_t w = IxoGetRectWidth(&cell);
    const int32_t h = IxoGetRectHeight(&cell);
    if (w <= 0 || h <= 0)
        return;
    CIxoOffscreenContext content(w, h);
    // The background goes into the cell image only for a single-cell update, since the ClearRect
    // below removes what was there. In a full redraw PaintBackground has already laid it under the
    // cells.
    if (m_bIndividualUpdate && m_sParam.m_pBmpBack)
        content.CopyBmp(0, 0, w, h, m_sParam.m_pBmpBack,
                        cell.left + m_sParam.m_iBackX - m_sRect.left,
                        cell.top + m_sParam.m_iBackY - m_sRect.top);
    DrawCell(&content, item, index, w, h);
    if (m_bIndividualUpdate)
        context->ClearRect(cell.left, cell.top, w, h);
    content.CopyToContext(context, cell.left, cell.top, w, h, 0, 0);
    if (m_bIndividualUpdate && m_pLayer)
        m_pLayer->CopyToWindow(&cell, m_bFlush);
}

void CIxoCtrlList::EraseCell(CIxoDrawContext* context, int32_t view, bool) {
    if (!m_bIndividualUpdate)
        return;
    tagIxoRect cell;
    CellRect(view, &cell);
    const tagIxoRect inner{cell.left + m_sParam.m_iCellMarginX, cell.top + m_sParam.m_iCellMarginY,
                           cell.right - m_sParam.m_iCellMarginX,
                           cell.bottom - m_sParam.m_iCellMarginY};
    PaintBackground(context, inner);
    if (m_pLayer)
        m_pLayer->CopyToWindow(&inner, m_bFlush);
}

// Draws relative to the cell's own corner, so the same code serves the list and the drag image.
// The order matters: the selection fill covers the grid lines beneath it, and the drop frame and
// text must come after the fill.
void CIxoCtrlList::DrawCell(CIxoOffscreenContext* context, CIxoCtrlListItem* item, int32_t index,
                            int32_t w, int32_t h) {
    if (!context || !item)
        return;
    const int32_t mx = m_sParam.m_iCellMarginX;
    const int32_t my = m_sParam.m_iCellMarginY;
    const int32_t iw = w - 2 * mx;
    const int32_t ih = h - 2 * my;
    const int32_t rows = m_sParam.m_iRows;
    const int32_t count = GetNumItems();
    const int32_t view = IndexToViewIndex(index);
    int32_t column = 0;
    int32_t row = 0;
    ViewIndexToCellIndicator(view, &column, &row);

    if (m_sParam.m_uGridColor != 0) {
        context->SetPenColor(m_sParam.m_uGridColor);
        context->MoveTo(mx, my + ih);
        context->LineTo(mx, my);
        context->LineTo(mx + iw, my);
        // Without margins the neighbours draw the shared edges; only the last column and row
        // close the grid, inside their own cells.
        if (mx != 0) {
            context->MoveTo(mx + iw, my);
            context->LineTo(mx + iw, my + ih);
        } else if (index + rows >= count || view + rows >= GetNumViewItems()) {
            context->MoveTo(iw - 1, my);
            context->LineTo(iw - 1, my + ih);
        }
        if (my != 0) {
            context->MoveTo(mx, my + ih);
            context->LineTo(mx + iw, my + ih);
        } else if (row + 1 >= rows || index + 1 >= count) {
            context->MoveTo(mx, ih - 1);
            context->LineTo(mx + iw - 1, ih - 1);
        }
    }
    CIxoBmp* font = m_sParam.m_pBmpFont;
    if (item->m_bSelected) {
        context->SetBrushColor(m_sParam.m_uSelectedColor);
        context->FillRect(mx, my, iw, ih);
        if (m_sParam.m_pBmpSelFont)
            font = m_sParam.m_pBmpSelFont;
    }
    if (item->m_bDropTarget) {
        context->SetPenColor(m_sParam.m_uDropFrameColor);
        context->FrameRect(mx, my, iw, ih);
    }
    // Tested last, so a disabled item that is also selected gets the disabled font. If that bitmap
    // is absent, the font chosen above stays.
    if (!item->m_bEnabled && m_sParam.m_pBmpDisableFont)
        font = m_sParam.m_pBmpDisableFont;

    const int32_t cw = m_sParam.m_iCharWidth;
    if (cw <= 0)
        return;
    const char* caption = item->GetCaption();
    // Only whole characters that fit are drawn: an inner width of 50 and characters 8 wide leave
    // room for 6. A cell narrower than its margins gives no characters.
    const int32_t n = std::min(int32_t(strlen(caption)), iw / cw);
    if (n <= 0)
        return;
    // A text position of 0 means centred. With an inner width of 50 and 6 characters of 8, the
    // text starts 25 - 24 = 1 pixel after the margin.
    const int32_t x = mx + (m_sParam.m_iTextX != 0 ? m_sParam.m_iTextX : iw / 2 - (cw * n) / 2);
    const int32_t y = my + m_sParam.m_iTextY;
    context->DrawBmpText(x, y, caption, n, font, cw, m_sParam.m_iCharHeight);
}

void CIxoCtrlList::DrawDragImage(CIxoDrawContext* context, int32_t index) {
    CIxoCtrlListItem* item = GetItem(index);
    if (!context || !item)
        return;
    // A copy with neutral states gives a plain picture of the cell and leaves the real item's
    // flags, including its redraw mark, untouched.
    CIxoCtrlListItem copy;
    copy.Assign(*item);
    copy.m_bDropTarget = false;
    copy.m_bHold = false;
    copy.m_bSelected = false;
    copy.m_bEnabled = true;
    const int32_t w = int32_t(m_fCellWidth);
    const int32_t h = int32_t(m_fCellHeight);
    if (w <= 0 || h <= 0)
        return;
    CIxoOffscreenContext image(w, h);
    DrawCell(&image, &copy, index, w, h);
    image.CopyToContext(context, 0, 0, w, h, 0, 0);
}

// Mouse, keys and drags -------------------------------------------------------------------------

void CIxoCtrlList::ToLayer(int32_t x, int32_t y, tagIxoPoint* point) const {
    *point = {x, y};
    // Goes through global coordinates to reach the layer's. Without a layer the point stays
    // global.
    LocalToGlobal(point);
    if (m_pLayer)
        m_pLayer->GlobalToLocal(point);
}

bool CIxoCtrlList::OnIxoMouseLButtonDown(CIxoMouse*, int32_t x, int32_t y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    const int32_t index = PointToIndex(x, y);
    // A click with Control asks for the context menu like the right button does, but leaves the
    // selection alone. The index is -1 over an empty cell.
    if (modifiers & kIxoModifierControl) {
        tagIxoPoint point;
        ToLayer(x, y, &point);
        Request(kIxoListContextMenu, index, &point);
        return true;
    }
    m_iPendingAction = kPendingNone;
    if (index == -1)
        return true;
    // Read before any request, because the answers change the flags. It anchors a Shift range: if
    // 2 is the first selected item, clicking 5 adds 2 to 5 and clicking 0 adds 0 to 2.
    const int32_t first = GetSelectedItemIndex();
    if (m_sParam.m_bMultipleSelection && (modifiers & kIxoModifierCommand)) {
        // The toggle waits for the release, so a drag that starts with this press keeps the
        // selection as it is.
        m_iPendingAction = kPendingToggle;
    } else if (m_sParam.m_bMultipleSelection && (modifiers & kIxoModifierShift)) {
        // With nothing selected first is -1, which SelectCell ignores: the range starts at 0.
        if (first < index)
            for (int32_t k = first; k <= index; ++k)
                SelectCell(k, 1);
        else
            for (int32_t k = index; k <= first; ++k)
                SelectCell(k, 1);
        SelectFinish();
        m_iPendingAction = kPendingRangeDone;
    } else {
        // An unselected item is selected at once, so a drag can take it along. One that is already
        // selected waits for the release, or pressing it would break up a multiple selection
        // before it could be dragged.
        if (!GetItemSelected(index))
            SelectCell(index, 0);
        m_iPendingAction = kPendingSelectAlone;
    }
    m_iPressedItem = index;
    m_iPressState = 1;
    m_sPressPoint = {x, y};
    return true;
}

bool CIxoCtrlList::OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers))
        return true;
    // The distance is the sum of both axes. Up to the slop the press still counts as a click, so a
    // slightly unsteady hand starts no drag.
    if (m_iPressState != 1 ||
        std::abs(x - m_sPressPoint.x) + std::abs(y - m_sPressPoint.y) <= kClickSlop)
        return false;
    // The click ends here even if dragging is disabled: the release then finds no pending action
    // and selects nothing.
    m_iPressState = 0;
    m_iPendingAction = kPendingNone;
    if (!m_sParam.m_bDragEnabled)
        return false;
    // The drag info carries global coordinates, unlike the context menu, whose point is relative
    // to the layer.
    tagIxoPoint screen{x, y};
    LocalToGlobal(&screen);
    tagListItemDragInfo info{m_iPressedItem, screen.x, screen.y, 0, 0};
    PointToViewIndex(x, y, &info.m_iOffsetX, &info.m_iOffsetY);
    Request(kIxoListBeginDrag, m_iPressedItem, &info);
    return true;
}

bool CIxoCtrlList::OnIxoMouseLButtonUp(CIxoMouse*, int32_t x, int32_t y, int32_t modifiers) {
    // Comes before the listener is asked, so the capture is released even when the listener takes
    // the event.
    IxoCtrlReleaseCapture(this);
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonUp(this, x, y, modifiers))
        return true;
    const int32_t index = PointToIndex(x, y);
    m_iPressedItem = -1;
    m_iPressState = 0;
    // The pending action applies to the item under the pointer now. A release over an empty cell
    // drops it without a request.
    if (index != -1 && m_iPendingAction == kPendingSelectAlone) {
        SelectCell(index, 0);
        SelectFinish();
    } else if (index != -1 && m_iPendingAction == kPendingToggle) {
        SelectCell(index, 2);
        SelectFinish();
    }
    m_iPendingAction = kPendingNone;
    return true;
}

// The listener sees the second press as an ordinary button press. If it declines, the item is
// selected alone and opened, with the open request in place of SelectFinish.
bool CIxoCtrlList::OnIxoMouseLButtonDoubleClick(CIxoMouse*, int32_t x, int32_t y,
                                                int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    const int32_t index = PointToIndex(x, y);
    if (index == -1)
        return false;
    SelectCell(index, 0);
    Request(kIxoListOpenItem, index, GetItem(index));
    return true;
}

// Settles the selection on the press, so that the menu requested in OnIxoMouseRButtonUp finds the
// clicked item selected.
bool CIxoCtrlList::OnIxoMouseRButtonDown(CIxoMouse*, int32_t x, int32_t y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseRButtonDown(this, x, y, modifiers))
        return true;
    const int32_t index = PointToIndex(x, y);
    if (index == -1 || GetItemSelected(index))
        return false; // a selected item keeps the selection for the context menu
    SelectCell(index, 0);
    SelectFinish();
    return true;
}

bool CIxoCtrlList::OnIxoMouseRButtonUp(CIxoMouse*, int32_t x, int32_t y, int32_t modifiers) {
    if (m_pListener && m_pListener->OnIxoCtrlMouseRButtonUp(this, x, y, modifiers))
        return true;
    const int32_t index = PointToIndex(x, y);
    tagIxoPoint point;
    ToLayer(x, y, &point);
    // Sent for an empty cell as well, with index -1, so the listener can offer a menu for the list
    // itself.
    Request(kIxoListContextMenu, index, &point);
    return true;
}

bool CIxoCtrlList::OnIxoMouseLostCapture(CIxoMouse*) {
    if (m_pListener)
        m_pListener->OnIxoCtrlMouseLostCapture(this);
    return true;
}

bool CIxoCtrlList::OnIxoKeyChar(CIxoKey*, int32_t code, int32_t argument) {
    const int32_t rows = m_sParam.m_iRows;
    const int32_t columns = m_sParam.m_iColumns;
    const bool down = m_sParam.m_bDownColumnsFirst;
    const int32_t count = GetNumItems();
    // Relies on the four arrow codes being consecutive, from left to down. The switch below treats
    // what remains after left, up and right as down.
    const bool arrow = code >= kIxoKeyLeft && code <= kIxoKeyDown;
    int32_t c = GetSelectedItemIndex();
    bool move = false;
    if (c == -1) {
        if (arrow) {
            // Without a selection any arrow goes to the first item. In an empty list SelectCell
            // ignores index 0.
            c = 0;
            move = true;
        }
    } else if (code == kIxoKeyReturn) {
        SelectCell(c, 0);
        Request(kIxoListOpenItem, c, GetItem(c));
        return true;
    } else if (arrow) {
        move = true;
        // Along the fill direction a step is one item, across it a whole line. With 3 rows filled
        // downwards, left from item 4 leads to 1, while from item 2 it would leave the list, so c
        // stays and the same item is selected again.
        switch (code) {
        case kIxoKeyLeft:
            if (down ? c - rows >= 0 : c > 0)
                c -= down ? rows : 1;
            break;
        case kIxoKeyUp:
            if (down ? c > 0 : c - columns >= 0)
                c -= down ? 1 : columns;
            break;
        case kIxoKeyRight:
            if (down ? c + rows < count : c < count - 1)
                c += down ? rows : 1;
            break;
        default:
            if (down ? c < count - 1 : c + columns < count)
                c += down ? 1 : columns;
            break;
        }
    }
    if (move) {
        SelectCell(c, 0);
        // The list does not scroll by itself here; the listener is asked to, and may use
        // AutoScroll for it.
        if (CheckNeedScroll(c))
            Request(kIxoListScrollToItem, c, nullptr);
        SelectFinish();
        return true;
    }
    // Other keys go to the listener with the selected index, or -1 for none. The result stays
    // false, so the key does not count as handled.
    int32_t key[2] = {code, argument};
    Request(kIxoListKey, c, key);
    return false;
}
