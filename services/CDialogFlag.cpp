#include "CDialogFlag.h"

#include "SGlobal.h"

CDialogFlag::CDialogFlag() {
    Show();
}

CDialogFlag::~CDialogFlag() {
    Hide();
}

void CDialogFlag::Show() {
    ++g_sGlobal.m_iDialogCount;
}

int CDialogFlag::Hide() {
    // An unbalanced Hide must not leave the count negative: that would read as a dialog being
    // open and lock the menus for the rest of the run.
    if (g_sGlobal.m_iDialogCount > 0)
        --g_sGlobal.m_iDialogCount;
    return g_sGlobal.m_iDialogCount;
}

bool CDialogFlag::IsDialogShown() {
    return g_sGlobal.m_iDialogCount != 0;
}
