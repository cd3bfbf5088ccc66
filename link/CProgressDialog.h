#pragma once
#include "CModalDialog.h"

/// The app-modal window a synthesizer transfer shows: title, progress bar, comment, Cancel.
///
/// Threads: main thread only. The Cancel command reaches the MIDI manager's TerminateProcess,
/// which the transfer loop reads on the same thread between items.
class CProgressDialog : public CModalDialog {
public:
    static constexpr unsigned long kItemBar = 1005;
    static constexpr unsigned long kItemComment = 1006;

    static const char* const sm_pMacNibName;
    static const char* const sm_pDialogName;

    CProgressDialog();
    ~CProgressDialog() override;

    /// Stores the items done and shows progress * 100 / maximum per cent.
    void SetProgress(int progress);
    int GetProgress() const { return m_iProgress; }
    /// Stores the item count and shows the stored progress against it.
    void SetMaxProgress(int maximum);
    int GetMaxProgress() const { return m_iMaxProgress; }
    void SetComment(const char* text);
    /// The per cent the bar shows for the stored values.
    int GetPercent() const;

    void OnInitialize(void* data) override;
    void OnEvent(unsigned command, int, void* data) override;
    const char* MacGetNibName() override;
    const char* GetDialogName() override;

private:
    int m_iProgress = 0;
    int m_iMaxProgress = 100;
};
