#pragma once
#include "CIxoCtrlCharStaticText.h"
#include <cstdint>
#include <memory>
#include <vector>

/// Creation record of the edit text: the static text's fields, then the value drag and colours.
struct tagIxoCtrlCharEditTextParam : tagIxoCtrlCharStaticTextParam {
    /// One line of one column, as the default record.
    tagIxoCtrlCharEditTextParam() {
        m_iLines = 1;
        m_iColumns = 1;
    }

    int32_t m_iMin = 0;               ///< the control's integer minimum
    int32_t m_iMax = 100;             ///< the control's integer maximum
    int32_t m_iStep = 10;             ///< value change per pixel of vertical drag
    CIxoBmp* m_pBmpSelChar = nullptr; ///< font of selected characters; null: the normal font
    uint32_t m_uSelBackColor = 0;     ///< kept, not drawn
    uint32_t m_uBackColor = 0;        ///< filled behind the text; 0: none
};

/// A one-line bitmap-font field: a value field dragged vertically, and on request an in-place
/// text editor with cursor, selection and keyboard input.
///
/// While editing, a hidden toolkit widget of the field's window holds the keyboard focus and
/// hands its keys to the field as raw character codes. The field reports and does not decide:
/// its value and text change only through its listener. Time reaches it only through OnIdle.
/// Create leaves the created flag alone: the owner sets it before calling Create.
/// Main thread only.
class CIxoCtrlCharEditText : public CIxoControl {
public:
    static const tagIxoCtrlCharEditTextParam sm_mInitParam;
    /// Size of the edit buffer, terminator included.
    static constexpr int32_t kEditBufferSize = 1024;
    static constexpr int32_t kBlinkHalfPeriodMs = 250;

    CIxoCtrlCharEditText();
    ~CIxoCtrlCharEditText() override;

    /// False, with nothing left allocated, for a missing record or font or a column or line
    /// count that is not positive.
    bool Create(const tagIxoCtrlCharEditTextParam* param, int32_t id, int32_t extra);
    void Destroy() override;
    void Draw(CIxoDrawContext* context) override;
    /// The background only.
    void Erase(CIxoDrawContext* context) override;
    /// Paints when marked, then blinks the cursor while editing or times a long press.
    void OnIdle(int32_t elapsed) override;
    /// text is a NUL-terminated char string: the edited text while editing, else the shown one.
    void SetPtrValue(void* text, bool redraw) override;

    bool OnIxoMouseLButtonDown(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseLButtonDoubleClick(CIxoMouse* mouse, int32_t x, int32_t y,
                                      int32_t modifiers) override;
    bool OnIxoMouseLButtonUp(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseRButtonDown(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseMove(CIxoMouse* mouse, int32_t x, int32_t y, int32_t modifiers) override;
    bool OnIxoMouseLostCapture(CIxoMouse* mouse) override;

    /// The editing keys: 8 backspace, 9 a space, 13 commit, 27 cancel, 28..31 left, right, up,
    /// down; a character of 32 or more (or a negative one, Latin-1 above 127) is inserted.
    /// Other control codes are ignored and answered false.
    bool OnIxoKeyChar(CIxoKey* key, int32_t code, int32_t modifiers) override;
    bool OnIxoKeyGetFocus(CIxoKey* key) override;
    bool OnIxoKeyLostFocus(CIxoKey* key) override;

    /// Starts editing text (null: the shown text) with all of it selected; false when already
    /// editing or when the field cannot take the keyboard (no window, no key object).
    bool EnterEdit(const char* text);
    /// Ends editing without reporting anything.
    void LeaveEdit();
    /// One raw key from the hidden widget, filtered as the platform's edit control did; true
    /// when consumed.
    bool MacHandleRawKey(int32_t code);

    bool IsEditing() const { return m_bEditing; }
    const char* GetEditText() const { return m_acEdit.empty() ? "" : m_acEdit.data(); }
    const char* GetDisplayText() const { return m_acDisplay.empty() ? "" : m_acDisplay.data(); }
    int32_t GetCursorPos() const { return m_iCursorPos; }
    int32_t GetSelectionStart() const { return m_iSelStart; }
    int32_t GetSelectionEnd() const { return m_iSelEnd; }
    int32_t GetBlinkTime() const { return m_iBlinkTime; }
    /// The value change per pixel of a vertical drag without Shift.
    void SetDragStep(int32_t step) { m_sParam.m_iStep = step; }
    /// Swaps the font (a disabled or special look); marks for redraw when it changes.
    void SetFontBmp(CIxoBmp* bmp) { IxoCtrlStoreShown(this, m_sParam.m_pBmpChar, bmp); }
    const tagIxoCtrlCharEditTextParam& GetParam() const { return m_sParam; }

    void SetCursorPos(int32_t pos);
    void SetSelection(int32_t start, int32_t end);

private:
    struct Impl;

    int32_t TextLength() const;
    int32_t CellBoundary(int32_t x) const;
    void DrawBackground(CIxoDrawContext* context);
    void Insert(char c);
    void Backspace();
    void DeleteForward();
    void DeleteSelection();
    void RemoveAt(int32_t pos);
    void MoveCursor(int32_t code);
    void Commit();
    void Cancel();
    bool MacCreateEditText();
    void MacDisposeEditText();
    void FocusHiddenControl();

    tagIxoCtrlCharEditTextParam m_sParam = sm_mInitParam;
    std::vector<char> m_acDisplay; ///< lines x (columns + 1)
    bool m_bEditing = false;
    std::vector<char> m_acEdit; ///< kEditBufferSize bytes, NUL-terminated
    int32_t m_iEditLength = kEditBufferSize;
    int32_t m_iCursorPos = 0;
    int32_t m_iCursorLine = 0;
    int32_t m_iBlinkTime = 0;
    int32_t m_iCursorOffsetY = 0;
    tagIxoPoint m_sDragPoint{0, 0};
    int32_t m_iDragValue = 0;
    int32_t m_iLastValue = 0;
    bool m_bPressed = false;
    /// A value drag reported its begin and has not reported its end yet.
    bool m_bDragEditOpen = false;
    int32_t m_iSelAnchor = 0;
    int32_t m_iSelStart = 0;
    int32_t m_iSelEnd = 0;
    std::unique_ptr<Impl> m_pImpl;
};
