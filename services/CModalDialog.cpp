/*
 * Runs a dialog loaded from a nib, either in a modal loop through Execute or without one through
 * ShowModalWindow. Both reset the state, build the window with MakeWindow and call OnInitialize
 * before running or showing it; the framework's callbacks then arrive through Impl and lead to
 * OnEvent or Exit. m_iMode records which way is in use, 0 for the loop and 1 for the other, and
 * decides how Exit ends the dialog. The item methods forward to the window, with checks, combo
 * selection and progress all built on the item's integer value.
 */
#include "CModalDialog.h"

#include "CDialogFlag.h"
#include "CIxoDialog.h"

// The window is the framework's; the dialog's reactions are ours.
struct CModalDialog::Impl : CIxoDialogListener {
    explicit Impl(CModalDialog* owner) : owner(owner) {}
    void OnIxoDialogCommand(unsigned command) override {
        // The data is the pointer last given to Execute or ShowModalWindow, so what it points to
        // must stay valid while the window is open.
        owner->OnEvent(command, 0, owner->m_pData);
    }
    void OnIxoDialogClose() override { owner->Exit(kResultClosed); }
    void OnIxoDialogEscape() override {
        // Escape becomes a cancel command rather than an Exit, so the result is left to whatever
        // handles the command.
        if (owner->GetEscapeCloseEnable())
            owner->SendCommand(kCommandPlatformCancel);
    }

    CModalDialog* owner;
    CIxoDialog window;
};

CModalDialog::CModalDialog() : m_pImpl(std::make_unique<Impl>(this)) {}

CModalDialog::~CModalDialog() {
    // A window left open would call back into a dead object.
    if (HasWindow()) {
        m_iMode = 1;
        Destroy();
    }
}

void CModalDialog::OnInitialize(void*) {}

void CModalDialog::OnEvent(unsigned, int, void*) {}

// Null makes MakeWindow refuse, so a dialog has to supply both this name and GetDialogName's.
const char* CModalDialog::MacGetNibName() {
    return nullptr;
}

const char* CModalDialog::GetDialogName() {
    return nullptr;
}

bool CModalDialog::GetEscapeCloseEnable() {
    return true;
}

bool CModalDialog::HasWindow() const {
    return m_pImpl->window.HasWindow();
}

bool CModalDialog::MakeWindow() {
    m_pszLastError = "";
    const char* nib = MacGetNibName();
    if (nib == nullptr || *nib == '\0') {
        m_pszLastError = "Nib file name is not specified.";
        return false;
    }
    const char* name = GetDialogName();
    if (name == nullptr || *name == '\0') {
        m_pszLastError = "Dialog name is not specified.";
        return false;
    }
    switch (m_pImpl->window.Load(nib, name, m_pImpl.get())) {
    case CIxoDialog::ELoad::Ok:
        return true;
    case CIxoDialog::ELoad::NoFile:
        m_pszLastError = "Can not create nib reference.";
        return false;
    case CIxoDialog::ELoad::NoWindow:
        break;
    }
    m_pszLastError = "Can not create window from nib.";
    return false;
}

void CModalDialog::SendCommand(unsigned command) {
    m_pImpl->window.SendCommand(command);
}

int CModalDialog::Execute(CIxoWindow* parent, void* data) {
    CDialogFlag flag;
    m_iResult = 0;
    m_pData = data;
    m_pParent = parent;
    // Set before OnInitialize, which may already call Exit, and Exit reads it.
    m_iMode = 0;
    m_bAppModal = false;
    // Returns 0 just as Exit(0) would; m_pszLastError tells why when it was MakeWindow that
    // refused.
    if (HasWindow() || !MakeWindow())
        return 0;
    OnInitialize(data);
    m_pImpl->window.RunModal();
    // A window that outlived the loop is closed here, otherwise the HasWindow test would refuse
    // the next Execute.
    if (HasWindow()) {
        m_iMode = 1; // Destroy's disposal, without a loop to end
        Destroy();
        m_iMode = 0;
    }
    return m_iResult;
}

void CModalDialog::PaintNow() {
    m_pImpl->window.PaintNow();
}

int CModalDialog::ShowModalWindow(CIxoWindow* parent, bool appModal, void* data) {
    m_iResult = 0;
    m_pData = data;
    m_pParent = parent;
    // Makes Exit close the window itself, since there is no Execute waiting to do it.
    m_iMode = 1;
    m_bAppModal = appModal;
    // A window that could not be made must not look like a dialog that closed with 0: callers
    // tell the two apart by kShowFailed.
    if (HasWindow() || !MakeWindow())
        return kShowFailed;
    OnInitialize(data);
    m_pImpl->window.Show(appModal); // OnInitialize may already have closed it
    return 0;
}

void CModalDialog::Exit(int result) {
    // Stored before anything is closed: under Execute, Exit(5) ends the loop and Execute then
    // returns 5.
    m_iResult = result;
    if (m_iMode == 1)
        Destroy();
    else
        m_pImpl->window.EndModal();
}

bool CModalDialog::Destroy() {
    return m_pImpl->window.Close();
}

void CModalDialog::SetDialogTitle(const char* title) {
    m_pImpl->window.SetTitle(title);
}

bool CModalDialog::GetItemText(unsigned long signature, unsigned long id, char* buffer, int size) {
    return m_pImpl->window.GetItemText(signature, id, buffer, size);
}

bool CModalDialog::GetItemTextUtf8(unsigned long signature, unsigned long id, char* buffer,
                                   int size) {
    return m_pImpl->window.GetItemTextUtf8(signature, id, buffer, size);
}

bool CModalDialog::SetItemText(unsigned long signature, unsigned long id, const char* text) {
    return m_pImpl->window.SetItemText(signature, id, text);
}

int CModalDialog::GetItemValue(unsigned long signature, unsigned long id) {
    return m_pImpl->window.GetItemValue(signature, id);
}

bool CModalDialog::SetItemValue(unsigned long signature, unsigned long id, int value) {
    m_pImpl->window.SetItemValue(signature, id, value);
    return true;
}

// The item's value counts from 1, so 3 reads as index 2 and 0 reads as -1.
int CModalDialog::GetComboSelected(unsigned long signature, unsigned long id) {
    return GetItemValue(signature, id) - 1;
}

// Inverse of GetComboSelected: index 2 stores 3, and -1 stores 0.
void CModalDialog::SetComboSelected(unsigned long signature, unsigned long id, int index) {
    SetItemValue(signature, id, index + 1);
}

int CModalDialog::GetItemProgress(unsigned long signature, unsigned long id) {
    return GetItemValue(signature, id);
}

int CModalDialog::SetItemProgress(unsigned long signature, unsigned long id, int value) {
    SetItemValue(signature, id, value);
    return 0;
}

// Any nonzero value reads as checked, though SetItemCheck writes only 0 or 1.
bool CModalDialog::GetItemCheck(unsigned long signature, unsigned long id) {
    return GetItemValue(signature, id) != 0;
}

void CModalDialog::SetItemCheck(unsigned long signature, unsigned long id, bool check) {
    SetItemValue(signature, id, check ? 1 : 0);
}

void CModalDialog::ClearComboItem(unsigned long signature, unsigned long id) {
    m_pImpl->window.ClearComboItem(signature, id);
}

void CModalDialog::AddComboItem(unsigned long signature, unsigned long id, const char* text) {
    m_pImpl->window.AddComboItem(signature, id, text);
}

bool CModalDialog::GetComboItem(unsigned long signature, unsigned long id, int index, char* buffer,
                                int size) {
    return m_pImpl->window.GetComboItem(signature, id, index, buffer, size);
}

bool CModalDialog::SetFocus(unsigned long signature, unsigned long id) {
    return m_pImpl->window.SetFocus(signature, id);
}

bool CModalDialog::GetFocus(unsigned long* signature, unsigned long* id) {
    return m_pImpl->window.GetFocus(signature, id);
}

// This and the three limit methods below ignore their arguments and return 0; SetItemValue and
// SetItemProgress pass values on without clamping them.
int CModalDialog::GetItemMinValue(unsigned long, unsigned long) {
    return 0;
}

int CModalDialog::SetItemMinValue(unsigned long, unsigned long, int) {
    return 0;
}

int CModalDialog::GetItemMaxValue(unsigned long, unsigned long) {
    return 0;
}

int CModalDialog::SetItemMaxValue(unsigned long, unsigned long, int) {
    return 0;
}
