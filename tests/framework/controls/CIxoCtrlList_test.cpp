/*
 * Tests a list control that lays out its items in a grid of cells and leaves selecting, opening,
 * scrolling and dragging to its listener. The listener here carries out the selection requests and
 * logs each request as text, so a test can compare both the order of requests and the selection
 * they lead to. Make creates the list, fills it and puts it into a layer; Click and the key calls
 * then feed it events. Geometry, scrolling, drawing and item limits are checked directly on the
 * list and on the layer's pixels.
 */
#include "BitmapFontSupport.h"
#include "CIxoControlListener.h"
#include "CIxoCtrlList.h"
#include "CIxoCtrlListItem.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindowLayer.h"
#include "ControlTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr uint32_t kBack = 0xFF203040;
constexpr uint32_t kSelected = 0xFF00C000;
constexpr uint32_t kDropFrame = 0xFFC00000;
constexpr uint32_t kGrid = 0xFF0000C0;
constexpr int kLeft = 10; // the list's place in the layer
constexpr int kTop = 20;

// Applies selection requests as the application's listeners do and logs every request.
class CListListener : public CIxoControlListener {
public:
    bool OnIxoCtrlEvent(CIxoControl*, int32_t code, int32_t value, void* pointer) override {
        // The type behind pointer depends on the code: an item for a selection, a drag record, a
        // point for a context menu, or two integers (key code and modifiers) for a key. A cast
        // under the wrong code would read foreign memory.
        switch (code) {
        case kIxoListSelectItem: {
            auto* item = static_cast<CIxoCtrlListItem*>(pointer);
            // The mark is set here, during the request. The selections the tests expect afterwards
            // rest on this line, with a value of 0 meaning deselect.
            item->SetSelected(value != 0);
            m_log.push_back((value ? "sel " : "desel ") + std::to_string(item->m_iIndex));
            break;
        }
        case kIxoListSelectFinished:
            m_log.push_back("finish");
            break;
        case kIxoListOpenItem:
            m_log.push_back("open " + std::to_string(value));
            break;
        case kIxoListScrollToItem:
            m_log.push_back("scroll " + std::to_string(value));
            break;
        case kIxoListBeginDrag:
            // The record is copied so that the test can read it after the event has returned.
            m_drag = *static_cast<tagListItemDragInfo*>(pointer);
            m_log.push_back("drag " + std::to_string(value));
            break;
        case kIxoListContextMenu: {
            auto* point = static_cast<tagIxoPoint*>(pointer);
            m_log.push_back("context " + std::to_string(value) + " " + std::to_string(point->x) +
                            "," + std::to_string(point->y));
            break;
        }
        case kIxoListKey: {
            auto* key = static_cast<int32_t*>(pointer);
            m_log.push_back("key " + std::to_string(value) + " " + std::to_string(key[0]) + "," +
                            std::to_string(key[1]));
            break;
        }
        default:
            m_log.push_back("code " + std::to_string(code));
        }
        return true;
    }
    bool OnIxoCtrlDragTrackingInControl(CIxoControl* list, CIxoDragFlavor*, int32_t x, int32_t y,
                                        int32_t, int32_t* effect) override {
        auto* l = static_cast<CIxoCtrlList*>(list);
        // The coordinates are local to the list, as PointToIndex expects them. The effect set
        // below is handed back to the caller of the tracking call.
        l->SetItemDropTarget(l->PointToIndex(x, y), true);
        *effect = 2;
        return true;
    }
    Log Take() {
        Log out;
        out.swap(m_log);
        return out;
    }

    Log m_log;
    tagListItemDragInfo m_drag{};
};

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoMouse::Initialize();
        ASSERT_TRUE(m_layer.Create(0, 0, 260, 320, nullptr));
        m_layer.Show(false);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so the list goes before the layer. Taking it out
        // here keeps the layer from holding a pointer to a destroyed control.
        m_layer.RemoveAllControls();
        CIxoMouse::Uninitialize();
    }

    // A list of columns x rows cells of cellW x cellH, filled down the columns.
    tagIxoCtrlListParam Param(int columns, int rows, int cellW = 30, int cellH = 9) {
        tagIxoCtrlListParam p;
        p.m_iX = kLeft;
        p.m_iY = kTop;
        p.m_iWidth = columns * cellW;
        p.m_iHeight = rows * cellH;
        p.m_pBmpFont = m_font.get();
        p.m_iColumns = columns;
        p.m_iRows = rows;
        p.m_uSelectedColor = kSelected;
        p.m_uDropFrameColor = kDropFrame;
        return p;
    }
    void Make(const tagIxoCtrlListParam& param, int items) {
        ASSERT_TRUE(m_list.Create(&param, 7, 0));
        // Captions are the last digit of the index. As the block font gives a glyph its own
        // colour, one pixel in the middle of a cell tells which item is shown there.
        for (int i = 0; i < items; ++i)
            m_list.AddItem()->SetCaption(std::to_string(i % 10).c_str());
        m_layer.AddControl(&m_list, false);
        m_list.Show(false);
        m_list.m_pListener = &m_listener;
    }
    void Select(const std::vector<int>& indexes) {
        for (int i : indexes)
            m_list.GetItem(i)->SetSelected(true);
    }
    std::vector<int> Selected() {
        std::vector<int> out;
        for (int i = 0; i < m_list.GetNumItems(); ++i)
            if (m_list.GetItemSelected(i))
                out.push_back(i);
        return out;
    }
    // Control-local centre of the cell that shows item index (top line 0, 30 x 9 cells).
    tagIxoPoint CentreOf(int index) {
        // With 16 rows, item 7 lies in column 0 and row 7, so its centre is (15, 67). The formula
        // holds for lists filled down the columns and not scrolled.
        const int rows = m_list.GetParam().m_iRows;
        return {(index / rows) * 30 + 15, (index % rows) * 9 + 4};
    }
    void Click(int index, int modifiers = 0, int dx = 0, int dy = 0) {
        const tagIxoPoint p = CentreOf(index);
        m_list.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, p.x, p.y, modifiers);
        // Without an offset no move is sent at all, so a plain click consists of a press and a
        // release at the same point.
        if (dx || dy)
            m_list.OnIxoMouseMove(CIxoMouse::sm_pInstance, p.x + dx, p.y + dy, 0);
        m_list.OnIxoMouseLButtonUp(CIxoMouse::sm_pInstance, p.x + dx, p.y + dy, 0);
    }
    uint32_t Pixel(int x, int y) { return BmpPixel(m_layer.GetOffscreenContext()->GetBmp(), x, y); }
    // Nothing drawn there: blending blank cell pixels leaves at most an alpha of 1.
    bool Blank(int x, int y) { return (Pixel(x, y) >> 24) <= 1; }

    // The fonts are declared before the list and so outlive it; the list's record keeps plain
    // pointers to them.
    std::unique_ptr<CIxoBmp> m_font = MakeBlockFont(6, 9, 0);
    std::unique_ptr<CIxoBmp> m_selFont = MakeBlockFont(6, 9, 1);
    CIxoWindowLayer m_layer;
    CIxoCtrlList m_list;
    CListListener m_listener;
};

TEST_F(ListTest, CreateChecksTheRecordAndFillsInTheFont) {
    tagIxoCtrlListParam p = Param(3, 32);
    EXPECT_FALSE(m_list.Create(nullptr, 0, 0));
    // The unary plus turns each lambda into a function pointer. That gives the braces one common
    // element type, which differing lambda types would not have.
    for (auto spoil : {+[](tagIxoCtrlListParam& q) { q.m_pBmpFont = nullptr; },
                       +[](tagIxoCtrlListParam& q) { q.m_iWidth = 0; },
                       +[](tagIxoCtrlListParam& q) { q.m_iHeight = -2; },
                       +[](tagIxoCtrlListParam& q) { q.m_iColumns = 0; }}) {
        tagIxoCtrlListParam bad = p;
        spoil(bad);
        EXPECT_FALSE(m_list.Create(&bad, 0, 0));
        EXPECT_FALSE(m_list.m_bCreated);
    }
    p.m_iHeight = 32 * 12; // 12-pixel rows: the caption is centred 2 below the top
    ASSERT_TRUE(m_list.Create(&p, 4, 5));
    EXPECT_TRUE(m_list.m_bCreated);
    EXPECT_EQ(m_list.GetParam().m_iCharWidth, 6);
    EXPECT_EQ(m_list.GetParam().m_iCharHeight, 9);
    EXPECT_EQ(m_list.GetParam().m_iTextY, 2); // 6 - 9 / 2
    EXPECT_EQ(m_list.GetCellWidth(), 30.0f);
    m_list.Destroy();
    EXPECT_FALSE(m_list.m_bCreated);
    EXPECT_EQ(m_list.GetParam().m_iColumns, 0);
    EXPECT_TRUE(m_list.GetParam().m_bDownColumnsFirst);
}

TEST_F(ListTest, GeometryOfBothFillOrders) {
    Make(Param(3, 32), 100);
    int column = 0, row = 0;
    // Cell 40 with 32 rows is column 40 / 32 = 1 and row 40 % 32 = 8. Its point in the layer is 30
    // to the right of and 8 * 9 = 72 below the list's corner.
    m_list.ViewIndexToCellIndicator(40, &column, &row);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 8);
    tagIxoPoint point;
    m_list.ViewIndexToPoint(40, &point);
    EXPECT_EQ(point.x, kLeft + 30);
    EXPECT_EQ(point.y, kTop + 72);
    int32_t ox = 0, oy = 0;
    // This direction takes local coordinates: 47 / 30 = 1 and 75 / 9 = 8 lead back to cell 40. The
    // offsets run from the point to the cell's corner, 30 - 47 = -17 and 72 - 75 = -3.
    EXPECT_EQ(m_list.PointToViewIndex(47, 75, &ox, &oy), 40);
    EXPECT_EQ(ox, -17);
    EXPECT_EQ(oy, -3);
    m_list.SetCurrentLine(1);
    // When columns are filled first, a line is a column. Scrolled by one line of 32 items, cell 40
    // shows item 72, and item 31 has left the view.
    EXPECT_EQ(m_list.ViewIndexToIndex(40), 72);
    EXPECT_EQ(m_list.IndexToViewIndex(72), 40);
    EXPECT_EQ(m_list.IndexToViewIndex(31), -1);
    EXPECT_EQ(m_list.ViewIndexToIndex(95), -1); // item 127 does not exist
    EXPECT_EQ(m_list.PointToIndex(95, 4), -1);  // beyond the last column

    CIxoCtrlList rows;
    tagIxoCtrlListParam p = Param(3, 4);
    p.m_bDownColumnsFirst = false;
    ASSERT_TRUE(rows.Create(&p, 0, 0));
    // Filled along the rows, cell 7 of three columns is column 7 % 3 = 1 and row 7 / 3 = 2. A line
    // is now a row, so four lines are in view.
    rows.ViewIndexToCellIndicator(7, &column, &row);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(rows.PointToViewIndex(35, 20), 7);
    EXPECT_EQ(rows.GetNumViewLines(), 4);
}

TEST_F(ListTest, LinesAndScrolling) {
    Make(Param(3, 32), 68);
    EXPECT_EQ(m_list.GetNumLines(), 3);
    m_list.SetCurrentLine(5);
    // 68 items need 68 / 32 rounded up, that is three lines, and a larger line number is held at
    // the last one, 2.
    EXPECT_EQ(m_list.GetCurrentLine(), 2);
    m_list.SetCurrentLine(0);
    m_list.AutoScroll(70, 0); // line 2 is shown already
    EXPECT_EQ(m_list.GetCurrentLine(), 0);
    m_list.AutoScroll(70, 1);
    EXPECT_EQ(m_list.GetCurrentLine(), 0);
    EXPECT_FALSE(m_list.CheckNeedScroll(70));

    CIxoCtrlList narrow;
    const tagIxoCtrlListParam one = Param(1, 32);
    ASSERT_TRUE(narrow.Create(&one, 0, 0));
    for (int i = 0; i < 68; ++i)
        narrow.AddItem();
    EXPECT_TRUE(narrow.CheckNeedScroll(70));
    narrow.AutoScroll(70, 0);
    EXPECT_EQ(narrow.GetCurrentLine(), 2);
    narrow.AutoScroll(3, 0);
    EXPECT_EQ(narrow.GetCurrentLine(), 0);
    narrow.AutoScroll(40, 7); // an unknown mode does not scroll
    EXPECT_EQ(narrow.GetCurrentLine(), 0);
}

TEST_F(ListTest, AnEmptyListStaysAtLineZeroAndErasesItsCellsOnce) {
    auto back = MakeFilled(260, 320, kBack);
    tagIxoCtrlListParam p = Param(2, 4);
    p.m_pBmpBack = back.get();
    Make(p, 8);
    m_list.Update(true, false);
    EXPECT_EQ(Pixel(kLeft + 15, kTop + 4), GlyphColour('0'));
    m_list.ClearItems();
    m_list.SetCurrentLine(0);
    EXPECT_EQ(m_list.GetCurrentLine(), 0);
    m_list.SetCurrentLine(-4);
    EXPECT_EQ(m_list.GetCurrentLine(), 0);
    // Nothing is forced here, yet the cells that held items 0 and 7 must show the background
    // again.
    m_list.Update(false, false);
    EXPECT_EQ(Pixel(kLeft + 15, kTop + 4), kBack);
    EXPECT_EQ(Pixel(kLeft + 45, kTop + 31), kBack);

    // Items added afterwards start in the first cell, not a line further on.
    m_list.AddItem()->SetCaption("7");
    EXPECT_EQ(m_list.ViewIndexToIndex(0), 0);
    m_list.Update(false, false);
    EXPECT_EQ(Pixel(kLeft + 15, kTop + 4), GlyphColour('7'));
}

TEST_F(ListTest, ItemsHonourTheLimitAndRenumber) {
    tagIxoCtrlListParam p = Param(1, 16);
    p.m_iMaxItems = 16;
    Make(p, 16);
    EXPECT_EQ(m_list.AddItem(), nullptr);
    EXPECT_EQ(m_list.GetNumItems(), 16);
    EXPECT_EQ(m_list.GetMaxIntValue(), 16);
    // The items behind the deleted one move up and get new indexes, while their captions stay: the
    // old item 4 is now number 3.
    m_list.DeleteItem(3);
    EXPECT_EQ(m_list.GetItem(3)->m_iIndex, 3);
    EXPECT_STREQ(m_list.GetItem(3)->GetCaption(), "4");
    EXPECT_EQ(m_list.GetItem(15), nullptr);
    EXPECT_EQ(m_list.GetItem(-1), nullptr);
    EXPECT_FALSE(m_list.GetItemSelected(99));
    m_list.SetItemSelected(99, true); // ignored

    CIxoCtrlListItem item;
    item.SetCaption(std::string(300, 'x').c_str());
    EXPECT_EQ(std::string(item.GetCaption()).size(), 256u);
    item.m_bNeedDraw = false;
    // Text is compared after being cut to 256 characters, so a caption that differs only beyond
    // that causes no redraw.
    item.SetCaption(std::string(299, 'x').c_str()); // the same first 256 characters
    EXPECT_FALSE(item.m_bNeedDraw);
}

TEST_F(ListTest, DropTargetIsExclusiveAndFramed) {
    Make(Param(2, 4), 8);
    m_list.SetItemDropTarget(1, true);
    m_list.SetItemDropTarget(3, true);
    EXPECT_EQ(m_list.GetDropTargetItemIndex(), 3);
    EXPECT_FALSE(m_list.GetItem(1)->m_bDropTarget);
    m_list.SetItemDropTarget(42, true); // ignored: the mark stays
    EXPECT_EQ(m_list.GetDropTargetItemIndex(), 3);
    m_list.Update(true, false);
    // Item 3 is in row 3, 27 pixels down. Its frame shows at the cell's first and last columns, 0
    // and 29, and item 1, which lost the mark, has none.
    EXPECT_EQ(Pixel(kLeft + 0, kTop + 27 + 4), kDropFrame);
    EXPECT_EQ(Pixel(kLeft + 29, kTop + 27 + 4), kDropFrame);
    EXPECT_NE(Pixel(kLeft + 0, kTop + 9 + 4), kDropFrame);
    m_list.ClearItemDropTarget();
    EXPECT_EQ(m_list.GetDropTargetItemIndex(), -1);
}

TEST_F(ListTest, CaptionsAreCutToTheCellAndCentred) {
    Make(Param(1, 1, 200, 9), 1);
    std::string caption;
    for (int i = 0; i < 40; ++i)
        caption += char('A' + i % 26);
    m_list.GetItem(0)->SetCaption(caption.c_str());
    m_list.Update(true, false);
    // 33 glyphs of 6 pixels from x 1 (100 - 198 / 2); the 34th does not fit.
    EXPECT_TRUE(Blank(kLeft + 0, kTop + 4));
    EXPECT_EQ(Pixel(kLeft + 1, kTop + 4), GlyphColour('A'));
    EXPECT_EQ(Pixel(kLeft + 1 + 32 * 6, kTop + 4), GlyphColour(caption[32]));
    EXPECT_TRUE(Blank(kLeft + 199, kTop + 4));

    tagIxoCtrlListParam p = Param(1, 1, 200, 9);
    p.m_iTextX = 5;
    // A second Create changes the record but keeps the items, so item 0 can be used straight away.
    // With a text position of 5 the caption starts there and is no longer centred.
    ASSERT_TRUE(m_list.Create(&p, 7, 0));
    m_list.GetItem(0)->SetCaption("Q");
    m_list.Update(true, false);
    EXPECT_EQ(Pixel(kLeft + 5, kTop + 4), GlyphColour('Q'));
    EXPECT_TRUE(Blank(kLeft + 4, kTop + 4));
}

TEST_F(ListTest, SelectionGridAndFontsAtTheirPixels) {
    auto disabled = MakeBlockFont(6, 9, 2);
    tagIxoCtrlListParam p = Param(2, 2);
    p.m_uGridColor = kGrid;
    p.m_pBmpSelFont = m_selFont.get();
    p.m_pBmpDisableFont = disabled.get();
    Make(p, 3);
    // Three items in a 2 x 2 grid leave one cell empty: items 0 and 1 fill column 0 and item 2
    // stands at the top of column 1.
    Select({1});
    m_list.GetItem(2)->m_bEnabled = false;
    m_list.Update(true, false);
    // Item 0 (column 0, row 0): left and top grid edges, caption in the normal font.
    EXPECT_EQ(Pixel(kLeft + 0, kTop + 4), kGrid);
    EXPECT_EQ(Pixel(kLeft + 5, kTop + 0), kGrid);
    EXPECT_EQ(Pixel(kLeft + 15, kTop + 4), GlyphColour('0'));
    EXPECT_TRUE(Blank(kLeft + 29, kTop + 4)); // a neighbour on the right draws that edge
    // Item 1 (row 1, the last row): filled over its grid, the selected font.
    EXPECT_EQ(Pixel(kLeft + 2, kTop + 9 + 4), kSelected);
    EXPECT_EQ(Pixel(kLeft + 15, kTop + 9 + 4), GlyphColour('1', 1));
    // Item 2 (last column): its right edge, and the disabled font.
    EXPECT_EQ(Pixel(kLeft + 59, kTop + 4), kGrid);
    EXPECT_EQ(Pixel(kLeft + 45, kTop + 4), GlyphColour('2', 2));
    EXPECT_EQ(Pixel(kLeft + 55, kTop + 8), kGrid); // the last item closes the bottom

    // The image is one cell in size, and the item is drawn with its corner at (0, 0) wherever it
    // stands in the list.
    CIxoOffscreenContext image(30, 9);
    m_list.DrawDragImage(&image, 1);
    EXPECT_EQ(BmpPixel(image.GetBmp(), 15, 4), GlyphColour('1')); // drawn unselected
    EXPECT_EQ(BmpPixel(image.GetBmp(), 0, 4), kGrid);
}

TEST_F(ListTest, FewChangesRepaintSingleCellsAndManyTheWhole) {
    Make(Param(2, 4), 8);
    m_list.Update(true, false);
    // Four marked items of eight are repainted one by one, and five switch to a full repaint. Item
    // 7 is never marked itself, so the white patch over its cell survives the first pass and is
    // replaced by its caption in the second.
    for (int marks : {4, 5}) {
        // Scribbles over an unmarked cell: only a whole repaint paints over them.
        FillBmp(m_layer.GetOffscreenContext()->GetBmp(), kLeft + 30, kTop + 27, 30, 9, 0xFFFFFFFF);
        for (int i = 0; i < marks; ++i)
            m_list.GetItem(i)->m_bNeedDraw = true;
        // The item marks were set directly, without telling the list, so the list's own mark is
        // set by hand too.
        m_list.m_bNeedDraw = true;
        m_list.Update(false, false);
        EXPECT_EQ(Pixel(kLeft + 45, kTop + 27 + 4), marks < 5 ? 0xFFFFFFFFu : GlyphColour('7'))
            << marks;
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(m_list.GetItem(i)->m_bNeedDraw);
    }
    // Moved with a redraw: every cell appears at the new place, none marked.
    EXPECT_TRUE(m_list.Move(kLeft + 100, kTop, true));
    EXPECT_EQ(Pixel(kLeft + 100 + 15, kTop + 4), GlyphColour('0'));
    EXPECT_EQ(Pixel(kLeft + 100 + 45, kTop + 27 + 4), GlyphColour('7'));
}

// Multiple selection, 1 column x 16 rows: each case starts with its selection, clicks an item
// and expects the requests and the resulting selection.
struct ClickCase {
    const char* what;
    std::vector<int> selected;
    int item;
    int modifiers;
    Log requests;
    std::vector<int> after;
};

TEST_F(ListTest, ClicksWithMultipleSelection) {
    tagIxoCtrlListParam p = Param(1, 16);
    p.m_bMultipleSelection = true;
    Make(p, 16);
    // Shift adds the items between the clicked one and the nearest end of the selection: from {4,
    // 6} a click on 1 adds 1 to 3, and with nothing selected it starts at 0. A plain click inside
    // a selection reduces it to the clicked item. Elsewhere item 5 is selected by the press and
    // again by the release, hence the repeated requests. "finish" closes each sequence once.
    const ClickCase cases[] = {
        {"shift extends",
         {2},
         5,
         kIxoModifierShift,
         {"sel 3", "sel 4", "sel 5", "finish"},
         {2, 3, 4, 5}},
        {"shift from nothing",
         {},
         3,
         kIxoModifierShift,
         {"sel 0", "sel 1", "sel 2", "sel 3", "finish"},
         {0, 1, 2, 3}},
        {"shift upwards",
         {4, 6},
         1,
         kIxoModifierShift,
         {"sel 1", "sel 2", "sel 3", "finish"},
         {1, 2, 3, 4, 6}},
        {"command deselects on release",
         {2, 7},
         7,
         kIxoModifierCommand,
         {"desel 7", "finish"},
         {2}},
        {"command adds", {2}, 7, kIxoModifierCommand, {"sel 7", "finish"}, {2, 7}},
        {"plain click in a selection",
         {1, 2, 3},
         2,
         0,
         {"desel 1", "desel 2", "desel 3", "sel 2", "finish"},
         {2}},
        {"plain click elsewhere",
         {1, 3},
         5,
         0,
         {"desel 1", "desel 3", "sel 5", "desel 5", "sel 5", "finish"},
         {5}},
    };
    for (const ClickCase& c : cases) {
        m_list.ClearItemSelected();
        Select(c.selected);
        // Drops whatever the preparation may have logged, so the comparison covers the click
        // alone.
        m_listener.Take();
        Click(c.item, c.modifiers);
        EXPECT_EQ(m_listener.Take(), c.requests) << c.what;
        EXPECT_EQ(Selected(), c.after) << c.what;
    }
}

TEST_F(ListTest, SingleSelectionTreatsModifiersAsAPlainClick) {
    Make(Param(3, 32), 68);
    // In a list with multiple selection, shift would give items 2 to 5 and command would give 2
    // and 5. Here the clicked item replaces the old one in both cases.
    for (int modifiers : {kIxoModifierShift, kIxoModifierCommand}) {
        m_list.ClearItemSelected();
        Select({2});
        m_listener.Take();
        Click(5, modifiers);
        EXPECT_EQ(Selected(), std::vector<int>{5}) << modifiers;
    }
}

TEST_F(ListTest, AResetClickStateLeavesTheReleaseWithoutEffect) {
    Make(Param(1, 16), 16);
    Select({1, 2});
    const tagIxoPoint at = CentreOf(2);
    m_list.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, at.x, at.y, 0);
    // Pressing an item that is already selected changes nothing yet; the selection is reduced on
    // release. Once the click state is reset, that pending step is gone and both items stay
    // selected.
    m_list.ResetClickState();
    m_listener.Take();
    m_list.OnIxoMouseLButtonUp(CIxoMouse::sm_pInstance, at.x, at.y, 0);
    EXPECT_TRUE(m_listener.Take().empty());
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
}

TEST_F(ListTest, AMoveOfMoreThanThreePixelsStartsADrag) {
    tagIxoCtrlListParam p = Param(1, 16);
    p.m_bMultipleSelection = true;
    Make(p, 16);
    Select({2, 7});
    m_listener.Take();
    // The offsets add up to 2 + 1 = 3, which doesn't exceed the limit, so the release still
    // toggles item 7. With 3 + 1 = 4 below, a drag begins.
    Click(7, kIxoModifierCommand, 2, 1); // 3 pixels: still a click
    EXPECT_EQ(Selected(), std::vector<int>{2});

    Select({7});
    m_listener.Take();
    Click(7, kIxoModifierCommand, 3, 1);
    EXPECT_EQ(m_listener.Take(), Log{"drag 7"});
    EXPECT_EQ(Selected(), (std::vector<int>{2, 7})); // the release changed nothing
    const tagIxoPoint from = CentreOf(7);
    EXPECT_EQ(m_listener.m_drag.m_iIndex, 7);
    EXPECT_EQ(m_listener.m_drag.m_iX, kLeft + from.x + 3);
    EXPECT_EQ(m_listener.m_drag.m_iY, kTop + from.y + 1);
    // The drag position is given in layer coordinates, but the offsets lead from the mouse to the
    // cell's corner: the cell starts at y 63 and the mouse is at 67 + 1 = 68, which gives -5.
    EXPECT_EQ(m_listener.m_drag.m_iOffsetX, -(from.x + 3));
    EXPECT_EQ(m_listener.m_drag.m_iOffsetY, -5);

    // With dragging switched off, a move beyond the limit still cancels the click, so item 7 keeps
    // its selection.
    p.m_bDragEnabled = false;
    ASSERT_TRUE(m_list.Create(&p, 7, 0));
    m_listener.Take();
    Click(7, kIxoModifierCommand, 4, 0);
    EXPECT_TRUE(m_listener.Take().empty()); // neither a drag nor the toggle
}

TEST_F(ListTest, ContextClicksDoubleClicksAndDrags) {
    Make(Param(1, 16), 16);
    const tagIxoPoint at = CentreOf(4);
    EXPECT_TRUE(
        m_list.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, at.x, at.y, kIxoModifierControl));
    // Item 4 has its centre at (15, 40), and the point is reported in layer coordinates, hence
    // 25,60. The control click opens the menu without selecting the item.
    EXPECT_EQ(m_listener.Take(), Log{"context 4 25,60"});
    EXPECT_TRUE(Selected().empty());

    EXPECT_TRUE(m_list.OnIxoMouseRButtonDown(CIxoMouse::sm_pInstance, at.x, at.y, 0));
    EXPECT_TRUE(m_list.OnIxoMouseRButtonUp(CIxoMouse::sm_pInstance, at.x, at.y, 0));
    EXPECT_EQ(m_listener.Take(), (Log{"sel 4", "finish", "context 4 25,60"}));
    // Item 4 is selected by now, and a further right press on it returns false.
    EXPECT_FALSE(m_list.OnIxoMouseRButtonDown(CIxoMouse::sm_pInstance, at.x, at.y, 0));

    // Row 55 / 9 = 6 is hit. The double click moves the selection and then asks to open the item,
    // without a "finish" in between.
    EXPECT_TRUE(m_list.OnIxoMouseLButtonDoubleClick(CIxoMouse::sm_pInstance, 5, 9 * 6 + 1, 0));
    EXPECT_EQ(m_listener.Take(), (Log{"desel 4", "sel 6", "open 6"}));

    int32_t effect = 0;
    // The local y of 29 falls into row 3. The listener marks that item as drop target and sets the
    // effect to 2, and both must reach the caller through the list.
    EXPECT_TRUE(m_list.OnIxoDragTrackingInWindow(nullptr, nullptr, 5, 9 * 3 + 2, 0, &effect));
    EXPECT_EQ(effect, 2);
    EXPECT_EQ(m_list.GetDropTargetItemIndex(), 3);
    // The listener has no handler of its own for receiving a drop, and the list returns false.
    EXPECT_FALSE(m_list.OnIxoDragReceive(nullptr, nullptr, 5, 5, 0, &effect));
}

TEST_F(ListTest, DoubleClickInAWindowOpensTheItem) {
    CControlWindow window(&m_layer, 260, 320);
    Make(Param(1, 16), 16);
    const tagIxoPoint at = CentreOf(6);
    QtInput::DoubleClick(window.Get(), kLeft + at.x, kTop + at.y);
    const Log requests = m_listener.Take();
    // Real input may log requests for the first click as well, so only the last one is compared.
    // The assertion keeps back() from being called on an empty log.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "open 6");
    EXPECT_EQ(Selected(), std::vector<int>{6});
    // The window is a local and goes away before TearDown runs, so the list is taken out of the
    // layer while the window still exists.
    m_layer.RemoveAllControls();
}

struct KeyCase {
    const char* what;
    int columns;
    int rows;
    int items;
    std::vector<int> selected;
    int32_t code;
    Log requests;
    bool used;
};

TEST_F(ListTest, KeysMoveOpenOrPassOn) {
    // The codes are 37 left, 38 up, 39 right, 40 down, 13 return and 46 delete. Arrows move by one
    // item or by a column of rows, so right from 10 gives 10 + 32 = 42. A target that doesn't
    // exist, such as 20 + 32 = 52 of 50 items, selects the current item again. Return opens the
    // first selected item and drops the others. Unused keys go to the listener with that first
    // index, or -1 when nothing is selected.
    const KeyCase cases[] = {
        {"arrow with nothing selected", 1, 16, 16, {}, 40, {"sel 0", "finish"}, true},
        {"down on the last item", 1, 16, 16, {15}, 40, {"desel 15", "sel 15", "finish"}, true},
        {"left in one column", 1, 16, 16, {5}, 37, {"desel 5", "sel 5", "finish"}, true},
        {"right in one column", 1, 16, 16, {5}, 39, {"desel 5", "sel 5", "finish"}, true},
        {"up", 1, 16, 16, {5}, 38, {"desel 5", "sel 4", "finish"}, true},
        {"right by a column", 3, 32, 68, {10}, 39, {"desel 10", "sel 42", "finish"}, true},
        {"right with no item there", 3, 32, 50, {20}, 39, {"desel 20", "sel 20", "finish"}, true},
        {"down out of view", 1, 4, 8, {3}, 40, {"desel 3", "sel 4", "scroll 4", "finish"}, true},
        {"return opens", 1, 16, 16, {3, 5}, 13, {"desel 3", "desel 5", "sel 3", "open 3"}, true},
        {"return with nothing", 1, 16, 16, {}, 13, {"key -1 13,9"}, false},
        {"delete passes on", 1, 16, 16, {3, 5}, 46, {"key 3 46,9"}, false},
    };
    for (const KeyCase& c : cases) {
        CIxoCtrlList list;
        const tagIxoCtrlListParam p = Param(c.columns, c.rows);
        ASSERT_TRUE(list.Create(&p, 0, 0));
        for (int i = 0; i < c.items; ++i)
            list.AddItem()->m_iIndex = i;
        for (int i : c.selected)
            list.GetItem(i)->SetSelected(true);
        list.m_pListener = &m_listener;
        // The result tells whether the list used the key itself. For a key that was passed on it
        // is false, even though the listener returns true.
        EXPECT_EQ(list.OnIxoKeyChar(nullptr, c.code, 9), c.used) << c.what;
        EXPECT_EQ(m_listener.Take(), c.requests) << c.what;
    }
}

TEST_F(ListTest, RowFirstArrowsMoveByRows) {
    tagIxoCtrlListParam p = Param(4, 3);
    p.m_bDownColumnsFirst = false;
    Make(p, 10);
    Select({5});
    m_listener.Take();
    // Filled along rows of four, up and down move by 4 and left and right by 1: 5 goes to 1, back
    // to 5, then to 9. A second down would need item 13 of ten, so 9 stays. Each step starts from
    // the selection the one before it left.
    for (auto [code, expected] : {std::pair{38, 1}, std::pair{40, 5}, std::pair{40, 9},
                                  std::pair{40, 9}, std::pair{37, 8}, std::pair{39, 9}}) {
        m_list.OnIxoKeyChar(nullptr, code, 0);
        EXPECT_EQ(m_list.GetSelectedItemIndex(), expected) << code;
    }
}

} // namespace
