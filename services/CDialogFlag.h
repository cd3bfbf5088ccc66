#pragma once

/// Scope mark for the application's open-dialog count (g_sGlobal.m_iDialogCount): while the
/// count is not zero, menu commands and Apple events are refused. Main thread only.
class CDialogFlag {
public:
    CDialogFlag();
    virtual ~CDialogFlag();
    CDialogFlag(const CDialogFlag&) = delete;
    CDialogFlag& operator=(const CDialogFlag&) = delete;

    /// Raises the count by one.
    static void Show();
    /// Lowers the count by one, never below zero, and returns the new count.
    static int Hide();
    static bool IsDialogShown();
};
