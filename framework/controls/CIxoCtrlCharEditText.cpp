/*
 * Draws text from a glyph strip and lets the user change it in two ways: dragging up or down
 * reports numbers, and typing edits a single line. EnterEdit copies the text into m_acEdit and
 * gives the key focus to an off-screen Qt widget, whose keys pass through MacHandleRawKey to
 * OnIxoKeyChar. Return and Escape first leave the edit and then tell the listener. Typed text does
 * not reach m_acDisplay by itself: SetPtrValue puts it there, and only while no edit runs.
 * m_bEditing decides which buffer and which mouse behaviour apply.
 */
#include "CIxoCtrlCharEditText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <new>

#include "CIxoBmp.h"
#include "CIxoControlListener.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoWindowLayer.h"
#include "CIxoWindowWidget.h"
#include "IxoCtrlShared.h"

namespace {

// Used for both x and y in the content widget's coordinates: a field of 120 by 20 covers x -500 to
// -381 and y -500 to -481, out of sight.
constexpr int32_t kHiddenControlOffset = -500;

// Raw character codes of the keys that type no character, as the platform's edit control
// delivered them.
struct tagRawKey {
    int key;
    int32_t code;
};
// These codes are not the kIxoKey set: Left is 28 here and 37 there, Delete 127 and 46.
// OnIxoKeyChar expects the codes of this table; it would insert a 37 as a percent sign.
constexpr tagRawKey kRawKeys[] = {
    {Qt::Key_Home, 1},      {Qt::Key_Enter, 3},   {Qt::Key_End, 4},     {Qt::Key_Help, 5},
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},     {Qt::Key_Backtab, 9}, {Qt::Key_PageUp, 11},
    {Qt::Key_PageDown, 12}, {Qt::Key_Return, 13}, {Qt::Key_Escape, 27}, {Qt::Key_Left, 28},
    {Qt::Key_Right, 29},    {Qt::Key_Up, 30},     {Qt::Key_Down, 31},   {Qt::Key_Delete, 127},
};
constexpr int32_t kRawFunctionKey = 16;
// A character outside Latin-1: taken, and dropped.
constexpr int32_t kRawMultiByte = -1000;

// The raw code of a key press, false when it carries neither a known key nor a character.
bool RawKeyCode(const QKeyEvent* event, int32_t* code) {
    // The table comes before the text test because Return, Tab and Backspace carry control
    // characters as their text, which the test further down turns away.
    for (const tagRawKey& raw : kRawKeys)
        if (raw.key == event->key()) {
            *code = raw.code;
            return true;
        }
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35) {
        *code = kRawFunctionKey;
        return true;
    }
    const QString text = event->text();
    if (text.size() != 1)
        return false;
    // Characters above 127 leave as negative codes: U+00E9 is 233 and becomes -23, which Insert
    // stores as the same byte, 0xE9.
    const char16_t c = text.at(0).unicode();
    // A control character here comes from Ctrl with a letter: a shortcut, not typing.
    if (c < 32 || c == 127)
        return false;
    *code = c > 255 ? kRawMultiByte : static_cast<signed char>(c);
    return true;
}

// Stands in for the platform's hidden edit-text control: it sits outside the window's visible
// area, holds the keyboard focus while the field edits and hands every key to the field.
class CHiddenEditWidget : public QWidget {
public:
    CHiddenEditWidget(CIxoCtrlCharEditText* field, QWidget* parent)
        : QWidget(parent), m_pField(field) {
        // Never in the Tab chain: Tab in another field must not land on this one.
        setFocusPolicy(Qt::NoFocus);
        // With input methods off, typing arrives as key presses, which is what this widget
        // handles.
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    // Cuts the link before the delayed deletion, so that events arriving in between find no field
    // and are ignored.
    void Detach() { m_pField = nullptr; }
    /// While its field edits the receiver takes the focus it is given, never by Tab.
    void SetEditing(bool editing) { setFocusPolicy(editing ? Qt::ClickFocus : Qt::NoFocus); }
    // While the field moves the focus away itself it reports the loss on its own.
    bool m_bQuiet = false;

protected:
    bool event(QEvent* event) override {
        // Tab and Backtab are the field's keys here: the toolkit would move the focus with
        // them before the key handler sees them, and so end the edit.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        int32_t code = 0;
        if (!m_pField || !RawKeyCode(event, &code)) {
            event->ignore();
            return;
        }
        if (code == kRawMultiByte) {
            event->accept();
            return;
        }
        // A press that is not accepted goes on to the parent widget; function keys take that way,
        // because MacHandleRawKey returns false for them.
        event->setAccepted(m_pField->MacHandleRawKey(code));
    }
    void keyReleaseEvent(QKeyEvent* event) override { event->ignore(); }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        // A popup hands the focus back when it closes. Anything else (another widget, the
        // window's own activation) ends the edit: keys would reach the field through the
        // window's key table, where an arrow reads as a character.
        if (event->reason() == Qt::PopupFocusReason || !m_pField || m_bQuiet)
            return;
        // Only the field's own focus is lost here; whoever holds the key focus now keeps it.
        CIxoKey* key = CIxoKey::sm_pInstance;
        if (key && key->GetFocus() == m_pField)
            key->OnKeyLostFocus();
    }

private:
    CIxoCtrlCharEditText* m_pField;
};

// Division rounded toward minus infinity, where C++ rounds toward zero: -7 / 5 is -1 with
// remainder -2, the signs differ, and the result becomes -2. b must not be 0.
int32_t FloorDiv(int32_t a, int32_t b) {
    int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

// The QPointer turns null by itself if the parent window deletes the widget first.
// handlerInstalled then stays set until MacDisposeEditText clears it, and blocks a new widget
// until that call.
struct CIxoCtrlCharEditText::Impl {
    QPointer<CHiddenEditWidget> hidden;
    bool handlerInstalled = false;
};

const tagIxoCtrlCharEditTextParam CIxoCtrlCharEditText::sm_mInitParam{};

CIxoCtrlCharEditText::CIxoCtrlCharEditText() : m_pImpl(std::make_unique<Impl>()) {}

CIxoCtrlCharEditText::~CIxoCtrlCharEditText() {
    // An owner being torn down is not called back from here.
    m_pListener = nullptr;
    if (m_bCreated) {
        CIxoCtrlCharEditText::Destroy();
    } else {
        // Create does not set the created flag itself, so a field without it can still hold the
        // key focus or a hidden widget; both are given up here.
        CIxoKey* key = CIxoKey::sm_pInstance;
        if (key && key->GetFocus() == this)
            key->ReleaseFocus();
        MacDisposeEditText();
    }
}

bool CIxoCtrlCharEditText::Create(const tagIxoCtrlCharEditTextParam* param, int32_t id,
                                  int32_t extra) {
    if (!param || !param->m_pBmpChar || param->m_iColumns <= 0 || param->m_iLines <= 0)
        return false;
    try {
        // Sized as lines times columns plus one: 2 lines of 16 give 34 bytes. Draw reads the lines
        // packed without gaps, at indexes 0 to 31. Both buffers are allocated before any other
        // member changes, so a failure leaves the record and rectangle as they were.
        m_acDisplay.assign(size_t(param->m_iLines) * (size_t(param->m_iColumns) + 1), '\0');
        m_acEdit.assign(kEditBufferSize, '\0');
    } catch (const std::bad_alloc&) {
        // Swapping with a temporary gives the memory back, and the empty buffers make EnterEdit,
        // SetPtrValue and OnIxoKeyChar return at once.
        std::vector<char>().swap(m_acDisplay);
        std::vector<char>().swap(m_acEdit);
        return false;
    }
    m_sParam = *param;
    // Has to run before the rectangle is built, which uses the width and height of the completed
    // copy.
    CIxoCtrlCharStaticText::CompleteParam(&m_sParam);
    m_bEditing = false;
    // Counts the terminator: 16 columns give 17, so at most 16 characters can be typed, or fewer
    // when kEditBufferSize is the smaller limit.
    m_iEditLength = std::min(m_sParam.m_iColumns + 1, kEditBufferSize);
    m_iCursorPos = 0;
    m_iCursorLine = 0;
    m_iBlinkTime = 0;
    m_iDragValue = 0;
    m_iLastValue = 0;
    m_iSelStart = m_iSelEnd = m_iSelAnchor = 0;
    m_sRect = {m_sParam.m_iX, m_sParam.m_iY, m_sParam.m_iX + m_sParam.m_iWidth,
               m_sParam.m_iY + m_sParam.m_iHeight};
    m_iId = id;
    m_iExtraValue = extra;
    SetMinIntValue(m_sParam.m_iMin);
    SetMaxIntValue(m_sParam.m_iMax);
    return true;
}

void CIxoCtrlCharEditText::Destroy() {
    // The edit, the focus and the widget go first: each can still lead back into this field, which
    // needs its buffers and its record until then.
    LeaveEdit();
    CIxoKey* key = CIxoKey::sm_pInstance;
    if (key && key->GetFocus() == this)
        key->ReleaseFocus();
    MacDisposeEditText();
    std::vector<char>().swap(m_acDisplay);
    std::vector<char>().swap(m_acEdit);
    m_iEditLength = kEditBufferSize;
    m_sParam = sm_mInitParam;
    CIxoControl::Destroy();
}

// Hidden control ---------------------------------------------------------------------------

bool CIxoCtrlCharEditText::MacCreateEditText() {
    // Allows one hidden widget at a time; MacDisposeEditText must run before another can be made.
    if (m_pImpl->handlerInstalled)
        return false;
    // The field must already sit in a layer that has a window, since the hidden widget becomes a
    // child of the window's content widget.
    CIxoWindow* window = m_pLayer ? m_pLayer->GetWindow() : nullptr;
    QWidget* content = window ? IxoGetWindowWidget(window) : nullptr;
    if (!content)
        return false;
    auto* hidden = new (std::nothrow) CHiddenEditWidget(this, content);
    if (!hidden)
        return false;
    hidden->setGeometry(kHiddenControlOffset, kHiddenControlOffset,
                        std::max(1, IxoGetRectWidth(&m_sRect)),
                        std::max(1, IxoGetRectHeight(&m_sRect)));
    // Shown, not hidden: the toolkit gives no keyboard focus to a hidden widget. Its place
    // outside the content keeps it out of sight.
    hidden->show();
    m_pImpl->hidden = hidden;
    m_pImpl->handlerInstalled = true;
    return true;
}

void CIxoCtrlCharEditText::MacDisposeEditText() {
    CHiddenEditWidget* hidden = m_pImpl->hidden.data();
    // The members are cleared before the widget is touched, so a nested call finds nothing left to
    // dispose of. Detach and m_bQuiet keep clearFocus below from being reported as the end of an
    // edit.
    m_pImpl->hidden = nullptr;
    m_pImpl->handlerInstalled = false;
    if (!hidden)
        return;
    hidden->Detach();
    hidden->m_bQuiet = true;
    hidden->clearFocus();
    hidden->hide();
    // Later: the key that ends the edit may still be inside the widget's own handler.
    hidden->deleteLater();
}

void CIxoCtrlCharEditText::FocusHiddenControl() {
    if (CHiddenEditWidget* hidden = m_pImpl->hidden.data()) {
        // Qt gives the keyboard to a focused widget only while its window is active, hence the
        // activation first.
        hidden->window()->activateWindow();
        hidden->setFocus(Qt::OtherFocusReason);
    }
}

// Starts an edit with the given text, or with the displayed text when it is null. Returns false if
// an edit is already running, the buffers are empty, or the widget or the focus cannot be had; a
// failure after the copy removes the widget again.
bool CIxoCtrlCharEditText::EnterEdit(const char* text) {
    if (m_bEditing || m_acEdit.empty())
        return false;
    CIxoKey* key = CIxoKey::sm_pInstance;
    const char* source = text ? text : m_acDisplay.data();
    // One byte stays for the terminator.
    const size_t n = strnlen(source, size_t(m_iEditLength - 1));
    std::memset(m_acEdit.data(), 0, m_acEdit.size());
    std::memcpy(m_acEdit.data(), source, n);
    m_iCursorPos = int32_t(n);
    m_iSelStart = m_iSelEnd = 0;
    MacDisposeEditText();
    if (!key || !MacCreateEditText()) {
        MacDisposeEditText();
        return false;
    }
    // m_bEditing is not set here but in OnIxoKeyGetFocus, so the test that follows tells whether
    // the focus really arrived at this field.
    key->SetFocus(this, m_pImpl->hidden.data());
    if (!m_bEditing || key->GetFocus() != this) {
        if (key->GetFocus() == this)
            key->ReleaseFocus();
        m_bEditing = false;
        MacDisposeEditText();
        return false;
    }
    // Needs m_bEditing, so it follows the focus change. With everything selected, the first
    // character typed replaces the whole text.
    SetSelection(0, TextLength());
    CIxoMouse::SetCursorById(kIxoCursorIBeam);
    return true;
}

// Ends the edit without committing or restoring any text, and does no harm when none is running.
// The hidden widget is only barred from the focus, not deleted, because Commit and Cancel run
// inside its key handler; the next EnterEdit or Destroy disposes of it.
void CIxoCtrlCharEditText::LeaveEdit() {
    CIxoKey* key = CIxoKey::sm_pInstance;
    if (key && key->GetFocus() == this) {
        // The focus-out is reported here, whether or not the widget really had the focus.
        if (CHiddenEditWidget* hidden = m_pImpl->hidden.data()) {
            // Silences focusOutEvent for this one call; otherwise the loss would be reported there
            // and once more below.
            hidden->m_bQuiet = true;
            hidden->clearFocus();
            hidden->m_bQuiet = false;
        }
        key->OnKeyLostFocus();
        key->ReleaseFocus();
    }
    // Catches an edit that is still marked as running after the steps above, for instance when
    // another listener already holds the key focus.
    if (m_bEditing) {
        m_bEditing = false;
        m_bNeedDraw = true;
    }
    if (CHiddenEditWidget* hidden = m_pImpl->hidden.data())
        hidden->SetEditing(false);
}

bool CIxoCtrlCharEditText::OnIxoKeyGetFocus(CIxoKey*) {
    if (m_pListener)
        m_pListener->OnIxoCtrlKeyGetFocus(this);
    m_bEditing = true;
    // EnterEdit has made the widget by now; a focus that comes by another way gets one here.
    // Without a window there is none, and the result is false.
    if (!m_pImpl->hidden)
        MacCreateEditText();
    if (CHiddenEditWidget* hidden = m_pImpl->hidden.data())
        hidden->SetEditing(true);
    m_bNeedDraw = true;
    return m_pImpl->hidden != nullptr;
}

bool CIxoCtrlCharEditText::OnIxoKeyLostFocus(CIxoKey*) {
    if (m_pListener)
        m_pListener->OnIxoCtrlKeyLostFocus(this);
    CIxoMouse::SetCursorById(kIxoCursorArrow);
    // The typed text stays in m_acEdit, neither reported nor copied to the display, until the next
    // EnterEdit overwrites it.
    m_bEditing = false;
    if (CHiddenEditWidget* hidden = m_pImpl->hidden.data())
        hidden->SetEditing(false);
    m_bNeedDraw = true;
    return true;
}

bool CIxoCtrlCharEditText::MacHandleRawKey(int32_t code) {
    switch (code) {
    // Home, Help, Tab and the page keys are consumed without effect. Tab must stop here, because
    // OnIxoKeyChar would turn code 9 into a space.
    case 1:
    case 5:
    case 9:
    case 11:
    case 12:
        return true;
    // The keypad's Enter is passed on as 13, so it commits just as Return does.
    case 3:
        return OnIxoKeyChar(CIxoKey::sm_pInstance, 13, 0);
    case kRawFunctionKey:
        return false;
    // Forward delete is handled here because OnIxoKeyChar turns code 127 away.
    case 127:
        if (m_bEditing)
            DeleteForward();
        return true;
    default:
        return OnIxoKeyChar(CIxoKey::sm_pInstance, static_cast<signed char>(code), 0);
    }
}

// Editing ------------------------------------------------------------------------------------

int32_t CIxoCtrlCharEditText::TextLength() const {
    if (m_acEdit.empty())
        return 0;
    // The bound keeps the scan inside the edit area even if no terminator is found.
    return int32_t(strnlen(m_acEdit.data(), size_t(m_iEditLength)));
}

void CIxoCtrlCharEditText::SetCursorPos(int32_t pos) {
    // A position outside the text is dropped, not clamped: Left at position 0 asks for -1 and the
    // cursor stays. The blink restarts either way, so the cursor shows at once after a key.
    if (pos >= 0 && pos <= TextLength())
        m_iCursorPos = pos;
    m_iBlinkTime = 0;
    m_bNeedDraw = true;
}

void CIxoCtrlCharEditText::SetSelection(int32_t start, int32_t end) {
    if (!m_bEditing)
        return;
    const int32_t length = TextLength();
    // The selection runs from start up to but not including end, and start wins when they are
    // crossed. For a text of 5, (3, 9) becomes 3 to 5 and (4, 2) becomes the empty 4 to 4.
    m_iSelStart = std::clamp(start, 0, length);
    m_iSelEnd = std::max(std::clamp(end, 0, length), m_iSelStart);
    m_bNeedDraw = true;
}

bool CIxoCtrlCharEditText::OnIxoKeyChar(CIxoKey*, int32_t code, int32_t) {
    if (!m_bEditing || m_acEdit.empty())
        return false;
    switch (code) {
    case 8:
        Backspace();
        return true;
    case 9:
        Insert(' ');
        return true;
    case 13:
        Commit();
        return true;
    case 27:
        Cancel();
        return true;
    case 28:
    case 29:
    case 30:
    case 31:
        MoveCursor(code);
        return true;
    default:
        break;
    }
    // A control code would end up inside a name: only characters go in.
    if ((code >= 0 && code < 32) || code == 127 || code < -128 || code > 255)
        return false;
    // Codes -128 to -1 and 128 to 255 both get this far and meet in the same byte: -23 and 233 are
    // both stored as 0xE9.
    Insert(static_cast<char>(code));
    return true;
}

void CIxoCtrlCharEditText::Insert(char c) {
    // Removing the selection first makes room, so typing over selected text works even when the
    // field is full.
    if (m_iSelStart != m_iSelEnd)
        DeleteSelection();
    const int32_t length = TextLength();
    if (length >= m_iEditLength - 1)
        return;
    char* text = m_acEdit.data();
    // The extra byte moves the terminator along. In "abc" with the cursor at 1, 3 bytes move up
    // and an X gives "aXbc". The cursor must not lie beyond the text, or the size would go wrong.
    std::memmove(text + m_iCursorPos + 1, text + m_iCursorPos, size_t(length - m_iCursorPos + 1));
    text[m_iCursorPos] = c;
    SetCursorPos(m_iCursorPos + 1);
}

void CIxoCtrlCharEditText::RemoveAt(int32_t pos) {
    char* text = m_acEdit.data();
    // Closes the gap by moving the whole rest of the edit area, terminator included; with an edit
    // length of 17 and pos 2 that is 14 bytes. pos must lie within the area.
    std::memmove(text + pos, text + pos + 1, size_t(m_iEditLength - pos - 1));
    text[m_iEditLength - 1] = '\0';
}

void CIxoCtrlCharEditText::Backspace() {
    if (m_iSelStart != m_iSelEnd) {
        DeleteSelection();
    } else if (m_iCursorPos > 0) {
        // The text is shortened first, and the new position still fits it: "abc" with the cursor
        // at 3 becomes "ab" with the cursor at 2.
        RemoveAt(m_iCursorPos - 1);
        SetCursorPos(m_iCursorPos - 1);
    }
}

void CIxoCtrlCharEditText::DeleteForward() {
    if (m_iSelStart != m_iSelEnd)
        DeleteSelection();
    else if (m_iCursorPos < TextLength())
        RemoveAt(m_iCursorPos); // shown at the next blink change
}

void CIxoCtrlCharEditText::DeleteSelection() {
    char* text = m_acEdit.data();
    const int32_t length = TextLength();
    // In "hello" with 1 to 4 selected, the 2 bytes "o" and terminator move down to 1, leaving
    // "ho". Both ends must lie within the text.
    std::memmove(text + m_iSelStart, text + m_iSelEnd, size_t(length - m_iSelEnd + 1));
    // Kept aside because the next line resets the selection, while the cursor still has to go to
    // where it began.
    const int32_t start = m_iSelStart;
    m_iSelStart = m_iSelEnd = 0;
    SetCursorPos(start);
}

void CIxoCtrlCharEditText::MoveCursor(int32_t code) {
    // With a selection, Left and Up go to its start and Right and Down to its end. Without one,
    // Left and Right move by one character, Up goes to the beginning and Down to the end of the
    // text.
    const bool selected = m_iSelStart != m_iSelEnd;
    int32_t target = m_iCursorPos;
    switch (code) {
    case 28:
        target = selected ? m_iSelStart : m_iCursorPos - 1;
        break;
    case 29:
        target = selected ? m_iSelEnd : m_iCursorPos + 1;
        break;
    case 30:
        target = selected ? m_iSelStart : 0;
        break;
    default:
        target = selected ? m_iSelEnd : TextLength();
        break;
    }
    if (selected)
        SetSelection(0, 0);
    SetCursorPos(target);
}

void CIxoCtrlCharEditText::Commit() {
    // The edit must be over before the report: a listener that answers with SetPtrValue then
    // writes the display buffer. During an edit the same call would fill m_acEdit and the field
    // would go on showing the old text.
    LeaveEdit();
    IxoCtrlReportValue(this, m_acEdit.data());
}

void CIxoCtrlCharEditText::Cancel() {
    // The listener then gets event 0 with the current value and the display text, which the edit
    // has not touched.
    LeaveEdit();
    if (m_pListener)
        m_pListener->OnIxoCtrlEvent(this, 0, GetIntValue(), m_acDisplay.data());
}

void CIxoCtrlCharEditText::SetPtrValue(void* text, bool redraw) {
    if (m_acEdit.empty())
        return;
    const auto* source = static_cast<const char*>(text);
    // During an edit the new text replaces what is being typed; otherwise it replaces the first
    // display line. A null text clears the one or the other, and text that is too long is cut.
    if (m_bEditing) {
        const size_t n = source ? strnlen(source, size_t(m_iEditLength - 1)) : 0;
        std::memset(m_acEdit.data(), 0, size_t(m_iEditLength));
        if (n)
            std::memcpy(m_acEdit.data(), source, n);
        // Cursor and selection stay where they were, but never beyond the new text: the
        // editing operations move bytes from there.
        const int32_t length = int32_t(n);
        m_iCursorPos = std::min(m_iCursorPos, length);
        m_iSelAnchor = std::min(m_iSelAnchor, length);
        m_iSelEnd = std::min(m_iSelEnd, length);
        // Comes after m_iSelEnd has been limited, so that start cannot end up behind end.
        m_iSelStart = std::min(m_iSelStart, m_iSelEnd);
    } else {
        const size_t columns = size_t(m_sParam.m_iColumns);
        const size_t n = source ? strnlen(source, columns) : 0;
        std::memset(m_acDisplay.data(), 0, columns);
        if (n)
            std::memcpy(m_acDisplay.data(), source, n);
    }
    if (redraw)
        m_bNeedDraw = true;
}

// Mouse ---------------------------------------------------------------------------------------

int32_t CIxoCtrlCharEditText::CellBoundary(int32_t x) const {
    // Rounds to the nearest gap between characters: with cells 8 wide, x 3 gives 0 and x 4 gives
    // 1. The minimum of 1 avoids a division by zero, and a position left of the field gives 0.
    const int32_t cw = std::max(1, m_sParam.m_iCharWidth);
    return std::clamp((x + cw / 2) / cw, 0, TextLength());
}

bool CIxoCtrlCharEditText::OnIxoMouseLButtonDown(CIxoMouse*, int32_t x, int32_t y,
                                                 int32_t modifiers) {
    if (m_bEditing) {
        FocusHiddenControl();
        IxoCtrlSetCapture(this);
        SetSelection(0, 0);
        // The anchor stays fixed while the mouse is dragged; OnIxoMouseMove selects between it and
        // the pointer.
        m_iSelAnchor = CellBoundary(x);
        SetCursorPos(m_iSelAnchor);
        return true;
    }
    // A press that arrives while an earlier drag still holds the mouse ends that drag first.
    IxoCtrlReleaseCapture(this);
    m_bPressed = true;
    m_iMouseDownCounter = 0;
    IxoCtrlReleaseKeyFocus();
    // A listener that returns true keeps the press for itself, and no value drag begins.
    if (m_pListener && m_pListener->OnIxoCtrlMouseLButtonDown(this, x, y, modifiers))
        return true;
    IxoCtrlApplyDefaultOnCommand(this, modifiers);
    m_sDragPoint = {x, y};
    m_iDragValue = m_iLastValue = GetIntValue();
    // Remembers that a begin was reported, so that OnIxoMouseLostCapture sends exactly one end for
    // it.
    m_bDragEditOpen = true;
    IxoCtrlReportBeginEdit(this);
    IxoCtrlSetCapture(this);
    IxoCtrlReleaseKeyFocus();
    return true;
}

bool CIxoCtrlCharEditText::OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t modifiers) {
    m_iMouseDownCounter = kMouseDownCounterStopped;
    if (m_pListener && m_pListener->OnIxoCtrlMouseMove(this, x, y, modifiers))
        return true;
    if (m_bEditing) {
        CIxoMouse::SetCursorById(kIxoCursorIBeam);
        if (!IxoCtrlHoldsCapture(this))
            return false;
        const int32_t boundary = CellBoundary(x);
        SetCursorPos(boundary);
        SetSelection(std::min(m_iSelAnchor, boundary), std::max(m_iSelAnchor, boundary));
        return true;
    }
    if (!IxoCtrlHoldsCapture(this))
        return false;
    int32_t step = 1;
    if (!(modifiers & kIxoModifierShift)) {
        // Say the value is 47 and the step 10. One pixel up snaps to 40 and adds 10, giving 50;
        // one pixel down snaps to 50 and takes off 10, giving 40. With Shift held the step stays 1
        // and nothing snaps.
        step = m_sParam.m_iStep;
        // Snap down to the multiple below (toward minus infinity), one step up when moving
        // down, so that the first move lands on a multiple in the direction of the motion.
        if (step != 0 && m_iDragValue % step != 0)
            m_iDragValue = step * FloorDiv(m_iDragValue, step) + (y > m_sDragPoint.y ? step : 0);
    }
    // Moving up, to a smaller y, raises the value. The sum is formed in 64 bits because step times
    // distance can exceed 32.
    const int64_t moved = int64_t(m_iDragValue) + int64_t(step) * (m_sDragPoint.y - y);
    m_iDragValue = int32_t(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
    // Only the reported value is limited, not m_iDragValue: with a maximum of 127, a drag that
    // reached 140 must come back 13 before the value begins to fall. The inner minimum keeps the
    // bounds in order for std::clamp if the range is reversed.
    const int32_t value =
        std::clamp(m_iDragValue, std::min(GetMinIntValue(), GetMaxIntValue()), GetMaxIntValue());
    if (value != m_iLastValue) {
        m_iLastValue = value;
        IxoCtrlReportValue(this, value);
    }
    m_sDragPoint = {x, y};
    return true;
}

bool CIxoCtrlCharEditText::OnIxoMouseLButtonUp(CIxoMouse*, int32_t x, int32_t y,
                                               int32_t modifiers) {
    if (m_bEditing) {
        CIxoMouse::SetCursorById(kIxoCursorIBeam);
        IxoCtrlReleaseCapture(this);
        return true;
    }
    m_bPressed = false;
    if (m_pListener)
        m_pListener->OnIxoCtrlMouseLButtonUp(this, x, y, modifiers);
    // No end of edit is reported here; that is left to OnIxoMouseLostCapture, so a drag cut short
    // by something else closes in the same way.
    IxoCtrlReleaseCapture(this);
    return true;
}

bool CIxoCtrlCharEditText::OnIxoMouseLostCapture(CIxoMouse*) {
    m_bPressed = false;
    // End only what was begun: an edit-mode selection drag began no value edit.
    if (m_bDragEditOpen) {
        // Cleared before the report, so that a nested loss of capture does not report the end
        // twice.
        m_bDragEditOpen = false;
        IxoCtrlReportEndEdit(this);
    }
    if (m_pListener)
        m_pListener->OnIxoCtrlMouseLostCapture(this);
    return true;
}

bool CIxoCtrlCharEditText::OnIxoMouseLButtonDoubleClick(CIxoMouse*, int32_t x, int32_t y,
                                                        int32_t modifiers) {
    if (m_bEditing) {
        FocusHiddenControl();
        SetSelection(0, TextLength());
        SetCursorPos(m_iSelEnd);
        return true;
    }
    return m_pListener && m_pListener->OnIxoCtrlMouseLButtonDoubleClick(this, x, y, modifiers);
}

bool CIxoCtrlCharEditText::OnIxoMouseRButtonDown(CIxoMouse*, int32_t x, int32_t y,
                                                 int32_t modifiers) {
    // While editing, the listener is not asked about right clicks.
    if (m_bEditing)
        return false;
    return m_pListener && m_pListener->OnIxoCtrlMouseRButtonDown(this, x, y, modifiers);
}

// Drawing and time ----------------------------------------------------------------------------

void CIxoCtrlCharEditText::DrawBackground(CIxoDrawContext* context) {
    const int32_t w = IxoGetRectWidth(&m_sRect);
    const int32_t h = IxoGetRectHeight(&m_sRect);
    context->ClearRect(m_sRect.left, m_sRect.top, w, h);
    // Colour 0 means no fill, so the cleared area or the bitmap shows instead.
    if (m_sParam.m_uBackColor != 0) {
        context->SetBrushColor(m_sParam.m_uBackColor);
        context->FillRect(m_sRect.left, m_sRect.top, w, h);
    }
    if (m_sParam.m_pBmpBack)
        context->CopyBmp(m_sRect.left, m_sRect.top, w, h, m_sParam.m_pBmpBack, m_sParam.m_iBackX,
                         m_sParam.m_iBackY);
}

void CIxoCtrlCharEditText::Erase(CIxoDrawContext* context) {
    if (context)
        DrawBackground(context);
}

void CIxoCtrlCharEditText::Draw(CIxoDrawContext* context) {
    if (!context || !m_bVisible)
        return;
    DrawBackground(context);
    if (m_acDisplay.empty())
        return;
    CIxoBmp* font = m_sParam.m_pBmpChar;
    const int32_t cw = m_sParam.m_iCharWidth;
    const int32_t gh = m_sParam.m_iCharHeight;
    // Limits the drawn glyph height to that of the field, in case the font is taller.
    const int32_t ch = std::min(gh, IxoGetRectHeight(&m_sRect));
    const int32_t columns = m_sParam.m_iColumns;
    const int32_t left = m_sRect.left;
    const int32_t top = m_sRect.top;
    auto glyph = [&](int32_t x, int32_t y, int32_t code, CIxoBmp* bmp) {
        CIxoCtrlCharStaticText::DrawGlyph(context, x, y, code, bmp, cw, ch);
    };
    if (!m_bEditing) {
        for (int32_t k = 0; k < m_sParam.m_iLines; ++k)
            for (int32_t j = 0; j < columns; ++j)
                glyph(left + j * cw, top + k * gh, m_acDisplay[size_t(k * columns + j)] & 0x7F,
                      font);
        return;
    }
    CIxoBmp* selFont = m_sParam.m_pBmpSelChar ? m_sParam.m_pBmpSelChar : font;
    // During an edit only the first line is drawn; cells after the text get glyph 0.
    const int32_t length = std::min(TextLength(), columns);
    for (int32_t j = 0; j < columns; ++j) {
        if (j >= length) {
            glyph(left + j * cw, top, 0, font);
            continue;
        }
        const bool selected = j >= m_iSelStart && j < m_iSelEnd;
        glyph(left + j * cw, top, static_cast<signed char>(m_acEdit[size_t(j)]),
              selected ? selFont : font);
    }
    // The cursor is glyph 1, drawn over the text in the first half of the blink cycle. Behind the
    // last column, where a full text leaves it, it is not drawn.
    if (m_iBlinkTime < kBlinkHalfPeriodMs && m_iCursorPos < columns)
        glyph(left + m_iCursorPos * cw, top + ch * m_iCursorLine + m_iCursorOffsetY, 1, font);
}

void CIxoCtrlCharEditText::OnIdle(int32_t elapsed) {
    Update(false, true);
    if (m_bEditing) {
        const int32_t cycle = 2 * kBlinkHalfPeriodMs;
        const int32_t old = m_iBlinkTime;
        // Time runs around a cycle of two half periods; a negative elapsed time counts as 0. A
        // redraw is asked for only when the cursor changes, on passing the half or on wrapping to
        // the start.
        const int32_t next = int32_t((int64_t(old) + std::max(elapsed, 0)) % cycle);
        if (next < old || (old < kBlinkHalfPeriodMs && next >= kBlinkHalfPeriodMs))
            m_bNeedDraw = true;
        m_iBlinkTime = next;
    } else if (m_bPressed) {
        UpdateMouseDownCounter(elapsed);
    }
}
