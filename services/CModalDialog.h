#pragma once
#include <cstdint>
#include <memory>

#include "IxoUtil.h"

class CIxoWindow;

/// Base of the dialogs built from a window description of an interface file: "main" is the
/// folder resources/main/, the dialog its file "<name>.ui". An item (signature, id) is the
/// widget named "<signature>_<id>"; buttons and actions carry their command id in the string
/// property "command" (a decimal number or a four-character code).
///
/// Threads: main thread only. Execute runs a modal loop that dispatches other events
/// (timers too); the open-dialog count keeps menu commands out meanwhile.
class CModalDialog {
public:
    static constexpr uint32_t kSignature = IxoFourCharCode("Y436");
    static constexpr unsigned kCommandOk = 500;
    static constexpr unsigned kCommandCancel = 501;
    static constexpr unsigned kCommandPlatformOk = IxoFourCharCode("ok  ");
    static constexpr unsigned kCommandPlatformCancel = IxoFourCharCode("not!");
    static constexpr int kResultClosed = -1;
    static constexpr int kShowFailed = -1;

    CModalDialog();
    virtual ~CModalDialog();
    CModalDialog(const CModalDialog&) = delete;
    CModalDialog& operator=(const CModalDialog&) = delete;

    virtual void OnInitialize(void* data);
    /// Called with the command id of every command the dialog's controls send; second argument 0.
    virtual void OnEvent(unsigned command, int, void* data);
    virtual const char* MacGetNibName();
    virtual const char* GetDialogName();
    /// When true, Escape sends the platform's cancel command to OnEvent.
    virtual bool GetEscapeCloseEnable();

    /// Runs the dialog application-modal and returns the result given to Exit (0 when the
    /// dialog could not be shown).
    int Execute(CIxoWindow* parent, void* data);
    /// Shows the dialog and returns at once: 0 when it is shown, kShowFailed when its window
    /// could not be made.
    int ShowModalWindow(CIxoWindow* parent, bool appModal, void* data);
    /// A dialog of ShowModalWindow is on the screen when this returns, for a caller that
    /// blocks next.
    void PaintNow();
    /// Stores the result; closes a dialog of ShowModalWindow, ends the loop of Execute.
    void Exit(int result);
    /// Closes the window of ShowModalWindow; false when there is none.
    bool Destroy();
    bool HasWindow() const;
    /// The window given to Execute or ShowModalWindow.
    CIxoWindow* GetParentWindow() const { return m_pParent; }
    int GetResult() const { return m_iResult; }
    /// Why the last Execute or ShowModalWindow failed, or empty.
    const char* GetLastError() const { return m_pszLastError; }

    void SetDialogTitle(const char* title);
    bool GetItemText(unsigned long signature, unsigned long id, char* buffer, int size);
    /// The item's text as typed, in UTF-8 (GetItemText gives '?' for what Latin-1 cannot hold).
    bool GetItemTextUtf8(unsigned long signature, unsigned long id, char* buffer, int size);
    bool SetItemText(unsigned long signature, unsigned long id, const char* text);
    int GetItemValue(unsigned long signature, unsigned long id);
    bool SetItemValue(unsigned long signature, unsigned long id, int value);
    int GetComboSelected(unsigned long signature, unsigned long id);
    void SetComboSelected(unsigned long signature, unsigned long id, int index);
    int GetItemProgress(unsigned long signature, unsigned long id);
    int SetItemProgress(unsigned long signature, unsigned long id, int value);
    bool GetItemCheck(unsigned long signature, unsigned long id);
    void SetItemCheck(unsigned long signature, unsigned long id, bool check);
    void ClearComboItem(unsigned long signature, unsigned long id);
    void AddComboItem(unsigned long signature, unsigned long id, const char* text);
    bool GetComboItem(unsigned long signature, unsigned long id, int index, char* buffer, int size);
    bool SetFocus(unsigned long signature, unsigned long id);
    bool GetFocus(unsigned long* signature, unsigned long* id);
    int GetItemMinValue(unsigned long signature, unsigned long id);
    int SetItemMinValue(unsigned long signature, unsigned long id, int value);
    int GetItemMaxValue(unsigned long signature, unsigned long id);
    int SetItemMaxValue(unsigned long signature, unsigned long id, int value);

    /// Sends a command as the dialog's controls do (Escape and tests use it).
    void SendCommand(unsigned command);

private:
    struct Impl;
    bool MakeWindow();

    CIxoWindow* m_pParent = nullptr;
    void* m_pData = nullptr;
    int m_iResult = 0;
    int m_iMode = 0; // 0 Execute, 1 ShowModalWindow
    bool m_bAppModal = false;
    const char* m_pszLastError = "";
    std::unique_ptr<Impl> m_pImpl;
};
