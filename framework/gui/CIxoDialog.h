#pragma once
#include <memory>

class CIxoDialogListener;

/// A dialog window built from a window description of an interface file: the folder
/// resources/<folder>/ holds "<name>.ui". An item (signature, id) is the widget named
/// "<signature>_<id>"; buttons and actions carry their command id in the string property
/// "command" (a decimal number or a four-character code). Texts are the program's (IxoText.h).
///
/// Threads: main thread only. RunModal runs a modal loop that dispatches other events (timers
/// too). The listener is called from the window's own events; it may close the window there.
class CIxoDialog {
public:
    enum class ELoad { Ok, NoFile, NoWindow };

    CIxoDialog();
    ~CIxoDialog();
    CIxoDialog(const CIxoDialog&) = delete;
    CIxoDialog& operator=(const CIxoDialog&) = delete;

    /// Makes the (hidden) window; NoFile without an application or without the file.
    ELoad Load(const char* folder, const char* name, CIxoDialogListener* listener);
    bool HasWindow() const;
    /// Shows the window centred over the active window.
    void Show(bool appModal);
    /// Shows the window application-modal and returns after EndModal or Close; at once when
    /// EndModal came already after Load.
    void RunModal();
    /// A shown dialog is on the screen when this returns, for a caller that blocks next.
    void PaintNow();
    void EndModal();
    /// Hides and disposes of the window; false when there is none.
    bool Close();
    /// Sends a command to the listener as the dialog's controls do.
    void SendCommand(unsigned command);

    void SetTitle(const char* title);
    bool GetItemText(unsigned long signature, unsigned long id, char* buffer, int size);
    /// The item's text as typed, in UTF-8: the program's text turns what Latin-1 cannot hold
    /// into '?', which would hide it from a check for plain ASCII.
    bool GetItemTextUtf8(unsigned long signature, unsigned long id, char* buffer, int size);
    bool SetItemText(unsigned long signature, unsigned long id, const char* text);
    /// The 16-bit value of a slider, spin box, progress bar, check box (0, 1) or pop-up menu
    /// (the 1-based selection); 0 for anything else.
    int GetItemValue(unsigned long signature, unsigned long id);
    void SetItemValue(unsigned long signature, unsigned long id, int value);
    void ClearComboItem(unsigned long signature, unsigned long id);
    void AddComboItem(unsigned long signature, unsigned long id, const char* text);
    bool GetComboItem(unsigned long signature, unsigned long id, int index, char* buffer, int size);
    bool SetFocus(unsigned long signature, unsigned long id);
    bool GetFocus(unsigned long* signature, unsigned long* id);

private:
    struct Impl;
    friend class CIxoDialogFilter;
    std::unique_ptr<Impl> m_pImpl;
};

/// What a CIxoDialog reports.
class CIxoDialogListener {
public:
    virtual ~CIxoDialogListener() = default;
    /// A control sent its command.
    virtual void OnIxoDialogCommand(unsigned command) = 0;
    /// The close box was pressed; the window stays until the listener closes it.
    virtual void OnIxoDialogClose() = 0;
    /// Escape was pressed; it never closes the window by itself.
    virtual void OnIxoDialogEscape() = 0;
};
