/*
 * Exercises a text field drawn from bitmap fonts. Outside editing, a vertical drag proposes
 * integer values to the listener; while editing, keys and mouse change the text, cursor and
 * selection. The listener logs its callbacks, so tests compare their order as well as their
 * content. Keys arrive either as character codes given straight to the field or as Qt events
 * through its hidden widget, and drawing is checked by the colour of one pixel per cell. The mouse
 * and key singletons must exist before the field is used and outlive it.
 */
#include "BitmapFontSupport.h"
#include "CIxoControlListener.h"
#include "CIxoCtrlCharEditText.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindow.h"
#include "CIxoWindowLayer.h"
#include "CIxoWindowWidget.h"
#include "QtInput.h"
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The mouse, focus and event hooks return false, which leaves the field's own handling running:
// after "up" it still reports "end" and "lost".
class CFieldListener : public CIxoControlListener {
public:
    explicit CFieldListener(CIxoCtrlCharEditText* field) : m_pField(field) {}
    void OnIxoCtrlIntValueChanged(CIxoControl*, int32_t value) override {
        m_log.push_back("value " + std::to_string(value));
    }
    void OnIxoCtrlPtrValueChanged(CIxoControl*, void* text) override {
        // The suffix shows whether the field was still in edit mode during the callback, which the
        // final text alone could not tell.
        m_log.push_back(std::string("text ") + static_cast<const char*>(text) +
                        (m_pField->IsEditing() ? " editing" : ""));
    }
    bool OnIxoCtrlDefaultIntValueRequired(CIxoControl*, int32_t* value) override {
        // A negative default means that none is offered, and value stays untouched.
        if (m_iDefault < 0)
            return false;
        *value = m_iDefault;
        m_log.push_back("default");
        return true;
    }
    void OnIxoCtrlBeginEdit(CIxoControl*) override { m_log.push_back("begin"); }
    void OnIxoCtrlEndEdit(CIxoControl*) override { m_log.push_back("end"); }
    bool OnIxoCtrlMouseLButtonUp(CIxoControl*, int32_t, int32_t, int32_t) override {
        m_log.push_back("up");
        return false;
    }
    bool OnIxoCtrlMouseLButtonLongDown(CIxoControl*, int32_t, int32_t, int32_t) override {
        m_log.push_back("long");
        return false;
    }
    bool OnIxoCtrlMouseLostCapture(CIxoControl*) override {
        m_log.push_back("lost");
        return false;
    }
    bool OnIxoCtrlKeyGetFocus(CIxoControl*) override {
        m_log.push_back("focus");
        return false;
    }
    bool OnIxoCtrlKeyLostFocus(CIxoControl*) override {
        m_log.push_back("unfocus");
        return false;
    }
    bool OnIxoCtrlEvent(CIxoControl*, int32_t code, int32_t value, void* text) override {
        m_log.push_back("event " + std::to_string(code) + " " + std::to_string(value) + " " +
                        static_cast<const char*>(text));
        return false;
    }
    Log Take() {
        Log out;
        // The swap empties the log, so each check sees only the reports since the last one.
        out.swap(m_log);
        return out;
    }

    Log m_log;
    int32_t m_iDefault = -1;

private:
    CIxoCtrlCharEditText* m_pField;
};

// A real window, because editing needs the window's widget for its hidden key receiver.
class EditTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        CIxoMouse::Initialize();
        CIxoKey::Initialize();
        m_window = new CIxoWindow();
        ASSERT_TRUE(m_window->Create("Edit", 40, 30, 120, 60, 9, nullptr, nullptr, nullptr));
        m_window->Show();
        m_window->Activate();
        // Activation arrives as events; the window focuses its content then, not later.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(m_layer.Create(0, 0, 120, 60, m_window));
        m_layer.Show(false);
        m_param.m_iX = 10;
        m_param.m_iY = 5;
        // Zero sizes are derived from the font: its cells are 6 wide, so eight columns make a
        // field 48 wide.
        m_param.m_iWidth = 0;
        m_param.m_iHeight = 0;
        m_param.m_pBmpChar = m_font.get();
        m_param.m_pBmpSelChar = m_selFont.get();
        m_param.m_iCharWidth = 0;
        m_param.m_iCharHeight = 0;
        m_param.m_iColumns = 8;
        m_field.m_bCreated = true;
        ASSERT_TRUE(m_field.Create(&m_param, 1, 0));
        m_layer.AddControl(&m_field, false);
        m_field.Show(false);
        // Attached last, so the log of each test starts without reports from the setup.
        m_field.m_pListener = &m_listener;
    }
    void TearDown() override {
        // Taken down from the inside out. The singletons go last, because a field destroyed while
        // editing still has to give up the key focus.
        m_field.Destroy();
        m_layer.Destroy();
        m_window->Destroy();
        // Qt objects released with deleteLater are deleted only when this event is processed, so
        // it is forced before the key singleton goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CIxoKey::Uninitialize();
        CIxoMouse::Uninitialize();
    }

    void Show(const char* text) { m_field.SetPtrValue(const_cast<char*>(text), true); }
    void Type(const char* text) {
        // Codes above 127 are passed on as negative numbers, for example 200 as -56.
        for (const char* c = text; *c; ++c)
            m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, static_cast<signed char>(*c), 0);
    }
    QWidget* Hidden() const {
        return static_cast<QWidget*>(CIxoKey::sm_pInstance->GetFocusTarget());
    }
    // A key as the user types it: the window hands it to whatever has the toolkit's focus.
    bool Press(int key, const QString& text = QString(), Qt::KeyboardModifiers mods = {}) {
        return QtInput::Key(m_window, key, text, mods);
    }
    // Rows are absolute and the column stays at 3, so only the vertical distance from the press
    // counts.
    void Drag(std::initializer_list<int> ys, int modifiers = 0) {
        for (int y : ys)
            m_field.OnIxoMouseMove(CIxoMouse::sm_pInstance, 3, y, modifiers);
    }
    uint32_t Cell(int j) {
        // Draws before reading. The point is the middle of the cell: cell 2 is read at x = 10 + 12
        // + 3 = 25, y = 9.
        m_field.Update(true, false);
        return BmpPixel(m_layer.GetOffscreenContext()->GetBmp(), 10 + j * 6 + 3, 5 + 4);
    }
    std::string Edit() const { return m_field.GetEditText(); }

    // The two fonts differ in the red part of their colours, so a pixel also tells whether its
    // cell is selected. Both are declared before the field, which gets plain pointers to them.
    std::unique_ptr<CIxoBmp> m_font = MakeBlockFont(6, 9, 0);
    std::unique_ptr<CIxoBmp> m_selFont = MakeBlockFont(6, 9, 1);
    CIxoWindow* m_window = nullptr;
    CIxoWindowLayer m_layer;
    tagIxoCtrlCharEditTextParam m_param;
    CIxoCtrlCharEditText m_field;
    CFieldListener m_listener{&m_field};
};

TEST_F(EditTextTest, CreateTakesTheRangeAndRefusesIncompleteRecords) {
    // The fixture sets no range, so 0 and 100 come without being asked for.
    EXPECT_EQ(m_field.GetMinIntValue(), 0);
    EXPECT_EQ(m_field.GetMaxIntValue(), 100);
    EXPECT_EQ(IxoGetRectWidth(&m_field.m_sRect), 48);
    CIxoCtrlCharEditText other;
    EXPECT_FALSE(other.Create(nullptr, 0, 0));
    tagIxoCtrlCharEditTextParam param = m_param;
    param.m_iColumns = 0;
    EXPECT_FALSE(other.Create(&param, 0, 0));
    // Starts again from the valid record, so each refusal has a single cause.
    param = m_param;
    param.m_pBmpChar = nullptr;
    EXPECT_FALSE(other.Create(&param, 0, 0));
}

TEST_F(EditTextTest, DisplayShowsLowSevenBitsOfEveryCode) {
    const char text[] = {'N', char(200), 0};
    Show(text);
    EXPECT_EQ(Cell(0), GlyphColour('N'));
    EXPECT_EQ(Cell(1), GlyphColour(200 - 128));
    // Cells behind the text show glyph 0.
    EXPECT_EQ(Cell(2), GlyphColour(0));
}

struct DragCase {
    const char* what;
    int32_t start;
    std::vector<int> ys; // pointer rows after a press at row 10
    int modifiers;
    Log reports;
};

TEST_F(EditTextTest, ValueDragStepsSnapsAndClamps) {
    // A row is worth ten, and the result is the next multiple of ten in the direction of the move:
    // from 25 one row up gives 30, one row down 20. With shift a row is worth one and nothing
    // snaps. In the maximum case 20 rows up lead from 100 to 300 and 10 rows back to 200, so the
    // clamped value stays 100.
    const DragCase cases[] = {
        {"up by 3 from 25 snaps first", 25, {9, 8, 7}, 0, {"value 30", "value 40", "value 50"}},
        {"down by 1 from 25", 25, {11}, 0, {"value 20"}},
        {"shift moves by one", 25, {9, 8}, kIxoModifierShift, {"value 26", "value 27"}},
        // The accumulator runs on past the maximum, so coming back shows nothing yet.
        {"past the maximum", 100, {-10, 0}, 0, {}},
        {"horizontal move snaps down", 25, {10}, 0, {"value 20"}},
    };
    for (const DragCase& c : cases) {
        // The field is shared by all cases, so the start value is set anew.
        m_field.SetIntValue(c.start, false);
        m_field.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, 3, 10, 0);
        EXPECT_EQ(m_listener.Take(), Log{"begin"}) << c.what;
        for (int y : c.ys)
            m_field.OnIxoMouseMove(CIxoMouse::sm_pInstance, 3, y, c.modifiers);
        EXPECT_EQ(m_listener.Take(), c.reports) << c.what;
        m_field.OnIxoMouseLButtonUp(CIxoMouse::sm_pInstance, 3, c.ys.back(), 0);
        // The release hook comes first, then the end of the edit, and the lost capture last.
        EXPECT_EQ(m_listener.Take(), (Log{"up", "end", "lost"})) << c.what;
        EXPECT_EQ(m_field.GetIntValue(), c.start) << "the listener sets the value";
    }
}

TEST_F(EditTextTest, BelowZeroTheDragFollowsThePointer) {
    m_param.m_iMin = -100;
    // The range is read by Create, so the changed record has to be passed again.
    ASSERT_TRUE(m_field.Create(&m_param, 1, 0));
    // The next multiple of ten in the direction of the move holds for negative values too: from
    // -25, down gives -30 and up gives -20.
    for (auto [y, expected] : {std::pair{11, "value -30"}, std::pair{9, "value -20"}}) {
        m_field.SetIntValue(-25, false);
        m_field.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, 3, 10, 0);
        m_field.OnIxoMouseMove(CIxoMouse::sm_pInstance, 3, y, 0);
        EXPECT_EQ(m_listener.Take(), (Log{"begin", expected}));
        m_field.OnIxoMouseLButtonUp(CIxoMouse::sm_pInstance, 3, y, 0);
        m_listener.Take();
    }
}

TEST_F(EditTextTest, CommandClickTakesTheDefaultBeforeTheDrag) {
    m_listener.m_iDefault = 70;
    m_field.SetIntValue(25, false);
    m_field.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, 3, 10, kIxoModifierCommand);
    EXPECT_EQ(m_field.GetIntValue(), 70);
    Drag({9});
    // One row up from 70 gives 80; a drag that still started from 25 would report 30.
    EXPECT_EQ(m_listener.Take(), (Log{"default", "begin", "value 80"}));
}

TEST_F(EditTextTest, LostCaptureEndsTheEditOnceAndMovesWithoutItChangeNothing) {
    m_field.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, 3, 10, 0);
    CIxoMouse::sm_pInstance->SetCapture(nullptr); // taken by someone else
    EXPECT_EQ(m_listener.Take(), (Log{"begin", "end", "lost"}));
    Drag({0});
    m_field.OnIxoMouseLButtonUp(CIxoMouse::sm_pInstance, 3, 0, 0);
    // The release hook is still called, but the edit has already ended and is not reported a
    // second time.
    EXPECT_EQ(m_listener.Take(), Log{"up"});
}

TEST_F(EditTextTest, LongPressIsReportedOnceAndNotAfterAMove) {
    m_field.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, 3, 10, 0);
    m_listener.Take();
    m_field.OnIdle(300);
    EXPECT_TRUE(m_listener.Take().empty());
    // The time adds up: 300 is too short, 600 is enough, and the third call must not report again.
    m_field.OnIdle(300);
    m_field.OnIdle(300);
    EXPECT_EQ(m_listener.Take(), Log{"long"});
    m_field.OnIxoMouseLButtonUp(CIxoMouse::sm_pInstance, 3, 10, 0);

    m_field.OnIxoMouseLButtonDown(CIxoMouse::sm_pInstance, 3, 10, 0);
    // The pointer stays at the same place; the move event alone cancels the long press.
    m_field.OnIxoMouseMove(CIxoMouse::sm_pInstance, 3, 10, 0);
    m_listener.Take();
    m_field.OnIdle(600);
    EXPECT_TRUE(m_listener.Take().empty());
}

TEST_F(EditTextTest, TypingReplacesTheSelectionAndEscapeReportsTheOldText) {
    Show("NAME");
    // With a null text the edit starts from the displayed one, fully selected and with the cursor
    // at its end.
    ASSERT_TRUE(m_field.EnterEdit(nullptr));
    EXPECT_EQ(m_listener.Take(), Log{"focus"});
    EXPECT_TRUE(m_field.IsEditing());
    EXPECT_EQ(m_field.GetSelectionStart(), 0);
    EXPECT_EQ(m_field.GetSelectionEnd(), 4);
    EXPECT_EQ(m_field.GetCursorPos(), 4);
    EXPECT_FALSE(m_field.EnterEdit("OTHER")); // already editing: nothing changes
    EXPECT_EQ(Edit(), "NAME");

    Type("X");
    EXPECT_EQ(Edit(), "X");
    EXPECT_EQ(m_field.GetCursorPos(), 1);
    // A value other than the initial one shows that the event carries the current value.
    m_field.SetIntValue(42, false);
    // Code 27 is Escape. The listener gets the text from before the edit, not the typed X, and
    // only after the focus is gone.
    EXPECT_TRUE(m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 27, 0));
    EXPECT_FALSE(m_field.IsEditing());
    EXPECT_EQ(m_listener.Take(), (Log{"unfocus", "event 0 42 NAME"}));
    EXPECT_EQ(CIxoKey::sm_pInstance->GetFocus(), nullptr);
}

TEST_F(EditTextTest, ReturnReportsTheTextAfterLeavingEditMode) {
    ASSERT_TRUE(m_field.EnterEdit("AB"));
    Type("C");
    m_listener.Take();
    EXPECT_TRUE(m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 13, 0));
    // No "editing" suffix: the field had left edit mode before it reported.
    EXPECT_EQ(m_listener.Take(), (Log{"unfocus", "text C"}));
    EXPECT_STREQ(m_field.GetDisplayText(), ""); // the listener decides what is shown
}

TEST_F(EditTextTest, TheTextHoldsAtMostOneCharacterPerColumn) {
    ASSERT_TRUE(m_field.EnterEdit("ABCDEFGH"));
    // Clears the selection but leaves the cursor at the end. With the full selection still set, Z
    // would replace the whole text.
    m_field.SetSelection(0, 0);
    Type("Z");
    EXPECT_EQ(Edit(), "ABCDEFGH");
    m_field.LeaveEdit();
    ASSERT_TRUE(m_field.EnterEdit("0123456789"));
    EXPECT_EQ(Edit(), "01234567"); // the terminator keeps its byte
}

TEST_F(EditTextTest, ANewTextWhileEditingKeepsTheCursorInsideIt) {
    ASSERT_TRUE(m_field.EnterEdit("ABCDEF"));
    m_field.SetSelection(0, 0);
    // While editing, a new text goes into the edit buffer and not into the display. The cursor was
    // at 6 and is pulled back to 2.
    m_field.SetPtrValue(const_cast<char*>("XY"), true);
    EXPECT_EQ(m_field.GetCursorPos(), 2);
    Type("Z");
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 8, 0);
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 8, 0);
    // Z makes it XYZ, and two backspaces leave X.
    EXPECT_EQ(Edit(), "X");
    EXPECT_STREQ(m_field.GetDisplayText(), "");
}

TEST_F(EditTextTest, ControlCodesAreNeverInserted) {
    ASSERT_TRUE(m_field.EnterEdit("AB"));
    m_field.SetSelection(0, 0);
    // False means that the code was not consumed.
    for (int32_t code : {0, 1, 4, 7, 16, 26, 127})
        EXPECT_FALSE(m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, code, 0)) << code;
    EXPECT_EQ(Edit(), "AB");
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 9, 0);   // Tab as a key code types a space
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, -56, 0); // Latin-1 200
    EXPECT_EQ(Edit(), std::string("AB ") + char(200));
    EXPECT_EQ(Cell(3), 0u);             // shown as an empty cell while editing
    EXPECT_EQ(Cell(4), GlyphColour(1)); // the cursor
    EXPECT_EQ(Cell(5), GlyphColour(0));
}

TEST_F(EditTextTest, CursorKeysStopAtTheEndsAndCollapseTheSelection) {
    ASSERT_TRUE(m_field.EnterEdit("ABCD"));
    struct Step {
        int32_t code;
        // Codes 28 and 29 step left and right, 30 and 31 jump to the start and the end. At either
        // end they do nothing more, and neither does backspace at 0.
        int32_t cursor;
    } steps[] = {{28, 0}, {28, 0}, {29, 1}, {31, 4}, {29, 4}, {30, 0}, {8, 0}};
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 28, 0); // the selection 0..4 collapses to 0
    EXPECT_EQ(m_field.GetSelectionEnd(), 0);
    for (const Step& s : steps) {
        m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, s.code, 0);
        EXPECT_EQ(m_field.GetCursorPos(), s.cursor) << s.code;
    }
    m_field.SetSelection(1, 3);
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 31, 0);
    // With a selection, 31 goes to the selection's end at 3, not to the end of the text at 4.
    EXPECT_EQ(m_field.GetCursorPos(), 3);
    EXPECT_EQ(m_field.GetSelectionStart(), m_field.GetSelectionEnd());
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 8, 0);
    // Without a selection, backspace removes the character before the cursor, here the C.
    EXPECT_EQ(Edit(), "ABD");
    m_field.SetSelection(0, 2);
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 8, 0);
    // With a selection it removes just that, and the cursor lands at its start.
    EXPECT_EQ(Edit(), "D");
    EXPECT_EQ(m_field.GetCursorPos(), 0);
}

TEST_F(EditTextTest, RawKeysFromTheHiddenReceiver) {
    ASSERT_TRUE(m_field.EnterEdit("ABC"));
    ASSERT_NE(Hidden(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Hidden());
    m_field.SetSelection(0, 0);
    EXPECT_TRUE(Press(Qt::Key_Tab, "\t"));
    // Home is consumed but does not move the cursor: Left then steps from 3 to 2, and Delete
    // removes the C ahead of it.
    EXPECT_TRUE(Press(Qt::Key_Home));
    EXPECT_EQ(Edit(), "ABC");
    EXPECT_TRUE(Press(Qt::Key_Left));
    EXPECT_TRUE(Press(Qt::Key_Delete, "\x7f"));
    EXPECT_EQ(Edit(), "AB");
    EXPECT_TRUE(Press(Qt::Key_Period, "."));
    EXPECT_TRUE(Press(Qt::Key_ParenLeft, "("));
    EXPECT_EQ(Edit(), "AB.(");
    // F5, a control combination and End are left unhandled, so the press returns false and the
    // text stays the same.
    EXPECT_FALSE(Press(Qt::Key_F5));
    EXPECT_FALSE(Press(Qt::Key_A, "\x01", Qt::ControlModifier));
    EXPECT_FALSE(Press(Qt::Key_End));
    EXPECT_TRUE(Press(0x20AC, QString(QChar(0x20AC)))); // outside Latin-1: dropped
    EXPECT_EQ(Edit(), "AB.(");
    m_listener.Take();
    EXPECT_TRUE(Press(Qt::Key_Enter, "\r"));
    EXPECT_EQ(m_listener.Take(), (Log{"unfocus", "text AB.("}));
}

TEST_F(EditTextTest, MouseSelectsByNearestCellBoundary) {
    ASSERT_TRUE(m_field.EnterEdit("ABCDEF"));
    // The field stands at (10, 5) of the window; points below are the field's own.
    QtInput::Press(m_window, 10 + 10, 5 + 4);
    EXPECT_EQ(m_field.GetCursorPos(), 2);
    EXPECT_EQ(m_field.GetSelectionEnd(), 0);
    // The press at 2 stays the anchor. Dragging to its left gives 0 to 2, so start and end are
    // kept in order.
    QtInput::Move(m_window, 10 + 2, 5 + 4);
    EXPECT_EQ(m_field.GetSelectionStart(), 0);
    EXPECT_EQ(m_field.GetSelectionEnd(), 2);
    QtInput::Move(m_window, 10 + 100, 5 + 4); // beyond the text: its end
    EXPECT_EQ(m_field.GetSelectionStart(), 2);
    EXPECT_EQ(m_field.GetSelectionEnd(), 6);
    QtInput::Release(m_window, 10 + 100, 5 + 4);
    EXPECT_EQ(m_listener.Take(), (Log{"focus", "lost"})); // no value edit was begun
    // The selection now runs from 2 to 6: B is drawn with the normal font and C with the selection
    // font.
    EXPECT_EQ(Cell(1), GlyphColour('B', 0));
    EXPECT_EQ(Cell(2), GlyphColour('C', 1));

    QtInput::DoubleClick(m_window, 10 + 3, 5 + 4);
    // A double click selects the whole text and puts the cursor at its end.
    EXPECT_EQ(m_field.GetSelectionStart(), 0);
    EXPECT_EQ(m_field.GetSelectionEnd(), 6);
    EXPECT_EQ(m_field.GetCursorPos(), 6);
    EXPECT_FALSE(m_field.OnIxoMouseRButtonDown(CIxoMouse::sm_pInstance, 3, 4, 0));
}

TEST_F(EditTextTest, CursorBlinksInHalfPeriodsAndRestartsOnAMove) {
    ASSERT_TRUE(m_field.EnterEdit("AB"));
    m_field.SetSelection(0, 0);
    EXPECT_EQ(Cell(2), GlyphColour(1)); // the cursor after the text
    // Reading the cell has just redrawn the field, so m_bNeedDraw can only be set again by the
    // blinking.
    m_field.OnIdle(200);
    EXPECT_FALSE(m_field.m_bNeedDraw);
    m_field.OnIdle(100);
    EXPECT_TRUE(m_field.m_bNeedDraw);
    EXPECT_EQ(Cell(2), GlyphColour(0));
    m_field.OnIdle(240);
    EXPECT_TRUE(m_field.m_bNeedDraw); // wrapped: visible again
    // 200 + 100 + 240 = 540, which wraps at a period of 500 to 40. The cursor is visible in the
    // first half of it.
    EXPECT_EQ(m_field.GetBlinkTime(), 40);
    m_field.OnIdle(300);
    // At 340 the cursor is hidden; a cursor key restarts the period, so it shows at once in its
    // new cell.
    m_field.OnIxoKeyChar(CIxoKey::sm_pInstance, 28, 0);
    EXPECT_EQ(m_field.GetBlinkTime(), 0);
    EXPECT_EQ(Cell(1), GlyphColour(1));
}

TEST_F(EditTextTest, LosingThePlatformFocusEndsEditing) {
    ASSERT_TRUE(m_field.EnterEdit("AB"));
    auto* other = new CIxoWindow();
    ASSERT_TRUE(other->Create("Other", 300, 30, 50, 50, 9, nullptr, nullptr, nullptr));
    QtInput::Prepare(other); // the user turns to another window
    EXPECT_FALSE(m_field.IsEditing());
    // Neither a text nor an event is reported, so the listener learns of this end only through the
    // lost focus.
    EXPECT_EQ(m_listener.Take(), (Log{"focus", "unfocus"}));
    EXPECT_EQ(CIxoKey::sm_pInstance->GetFocus(), nullptr);
    other->Destroy();
}

TEST_F(EditTextTest, TabKeepsTheEditAndNoIdleReceiverTakesTheFocus) {
    // An earlier field that edited once keeps its hidden receiver.
    CIxoCtrlCharEditText earlier;
    tagIxoCtrlCharEditTextParam param = m_param;
    // Placed below the other field, which ends at y = 14, so the two do not overlap.
    param.m_iY = 30;
    earlier.m_bCreated = true;
    ASSERT_TRUE(earlier.Create(&param, 2, 0));
    m_layer.AddControl(&earlier, false);
    ASSERT_TRUE(earlier.EnterEdit("OLD"));
    earlier.LeaveEdit();

    ASSERT_TRUE(m_field.EnterEdit("AB"));
    QWidget* receiver = Hidden();
    m_field.SetSelection(0, 0);
    // Qt would normally use these keys to move the focus to another widget; here they are consumed
    // and the receiver keeps it.
    for (int key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        EXPECT_TRUE(Press(key, key == Qt::Key_Tab ? "\t" : "")) << key;
        EXPECT_TRUE(m_field.IsEditing()) << key;
        EXPECT_EQ(QApplication::focusWidget(), receiver) << key;
    }
    EXPECT_EQ(Edit(), "AB"); // consumed, nothing happens
    EXPECT_TRUE(Press(Qt::Key_C, "C"));
    EXPECT_EQ(Edit(), "ABC");
    // Only the receiver in use may accept the focus, so the one left by the earlier field cannot
    // be reached by Tab.
    for (QWidget* child : IxoGetWindowWidget(m_window)->findChildren<QWidget*>())
        EXPECT_EQ(child->focusPolicy() == Qt::NoFocus, child != receiver);
    // The earlier field is local while the layer lives on until TearDown, so it has to leave the
    // layer first.
    m_layer.RemoveControl(&earlier, false);
    earlier.Destroy();
}

TEST_F(EditTextTest, ActivatingTheWindowAgainEndsEditing) {
    ASSERT_TRUE(m_field.EnterEdit("AB"));
    m_window->MacNotifyActivation(false);
    // Focusing the content takes the toolkit focus from the hidden receiver, and that ends the
    // edit.
    m_window->MacNotifyActivation(true); // the window focuses its content
    EXPECT_FALSE(m_field.IsEditing());
    EXPECT_EQ(CIxoKey::sm_pInstance->GetFocus(), nullptr);
}

TEST_F(EditTextTest, ReleasedFocusKeepsEditingUntilClickedAgain) {
    ASSERT_TRUE(m_field.EnterEdit("AB"));
    QWidget* hidden = Hidden();
    CIxoKey::sm_pInstance->ReleaseFocus(); // another control takes the keyboard
    EXPECT_TRUE(m_field.IsEditing());
    EXPECT_FALSE(Press(Qt::Key_X, "X")); // no keys until clicked
    // The point is x = 12 in the field, the boundary behind AB, so the next key is appended.
    QtInput::Click(m_window, 22, 9);     // on the field
    EXPECT_EQ(QApplication::focusWidget(), hidden);
    EXPECT_TRUE(Press(Qt::Key_X, "X"));
    EXPECT_EQ(Edit(), "ABX");

    // Another listener that takes the key focus now keeps it, though the field's widget
    // loses the toolkit focus to it.
    struct COther : CIxoKeyListener {
        int lost = 0;
        bool OnIxoKeyLostFocus(CIxoKey*) override { return ++lost, true; }
    } holder;
    CIxoKey::sm_pInstance->SetFocus(&holder, IxoGetWindowWidget(m_window));
    // The field's widget losing the toolkit focus must not be taken for a loss by the new holder.
    EXPECT_EQ(holder.lost, 0);
    EXPECT_EQ(CIxoKey::sm_pInstance->GetFocus(), &holder);
    EXPECT_TRUE(m_field.IsEditing());
    // The holder is local, so the key singleton has to let go of it before the test returns.
    CIxoKey::sm_pInstance->ReleaseFocus();
    m_field.LeaveEdit();
    EXPECT_FALSE(m_field.IsEditing());
}

TEST_F(EditTextTest, EditingNeedsAWindowAndDestroyLeavesNoFocusBehind) {
    CIxoCtrlCharEditText loose;
    loose.m_bCreated = true;
    ASSERT_TRUE(loose.Create(&m_param, 2, 0));
    // The hidden key receiver needs a window, which a field reaches only through its layer.
    EXPECT_FALSE(loose.EnterEdit("A")); // in no layer
    EXPECT_FALSE(loose.IsEditing());

    ASSERT_TRUE(m_field.EnterEdit("AB"));
    // TearDown destroys this field again, so a second Destroy has to be accepted.
    m_field.Destroy();
    EXPECT_FALSE(m_field.IsEditing());
    EXPECT_EQ(CIxoKey::sm_pInstance->GetFocus(), nullptr);
    // The receiver is deleted only when this event is processed; after that the focus target must
    // be null and not a dangling pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CIxoKey::sm_pInstance->GetFocusTarget(), nullptr);
}

} // namespace
