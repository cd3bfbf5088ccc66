/*
 * Turns a count of finished items into a percentage for the bar and carries Cancel back to the
 * MIDI manager. Both number setters end in the same update, so a new maximum redraws the bar too;
 * Cancel just asks the transfer to stop, and nothing here closes the window.
 */
#include "CProgressDialog.h"

#include "CMidiManager.h"
#include "SGlobal.h"

const char* const CProgressDialog::sm_pMacNibName = "main";
const char* const CProgressDialog::sm_pDialogName = "DialogProgress";

CProgressDialog::CProgressDialog() = default;
CProgressDialog::~CProgressDialog() = default;

int CProgressDialog::GetPercent() const {
    // A maximum of 0 would divide by zero; nothing done of nothing shows an empty bar.
    if (m_iMaxProgress <= 0)
        return 0;
    // Widened before the multiplication so that large counts cannot overflow an int; the division
    // rounds down: 2 of 3 gives 200 / 3 = 66.
    return static_cast<int>(static_cast<long long>(m_iProgress) * 100 / m_iMaxProgress);
}

void CProgressDialog::SetProgress(int progress) {
    m_iProgress = progress;
    SetItemProgress(kSignature, kItemBar, GetPercent());
}

void CProgressDialog::SetMaxProgress(int maximum) {
    m_iMaxProgress = maximum;
    SetProgress(m_iProgress);
}

void CProgressDialog::SetComment(const char* text) {
    SetItemText(kSignature, kItemComment, text ? text : "");
}

void CProgressDialog::OnInitialize(void*) {}

void CProgressDialog::OnEvent(unsigned command, int, void*) {
    if ((command == kCommandCancel || command == kCommandPlatformCancel) &&
        g_sGlobal.m_pMidiManager)
        g_sGlobal.m_pMidiManager->TerminateProcess();
}

const char* CProgressDialog::MacGetNibName() {
    return sm_pMacNibName;
}
const char* CProgressDialog::GetDialogName() {
    return sm_pDialogName;
}
