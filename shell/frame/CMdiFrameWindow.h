#pragma once
#include <functional>
#include <vector>

#include "CIxoMdiFrameWindow.h"

class CAppMain;
class CLibraryWindow;

/// The application's frame: the framework frame plus the list of open library windows, the
/// frame rectangle kept in the application's preferences, and the question to every library
/// before the application quits. Main thread only.
class CMdiFrameWindow : public CIxoMdiFrameWindow {
public:
    CMdiFrameWindow() = default;
    ~CMdiFrameWindow() override = default;

    /// Set before Create; receives the frame rectangle.
    void SetAppMain(CAppMain* app) { m_pAppMain = app; }

    bool Create(const char* title, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t attributes,
                CIxoMenuBar* menuBar) override;
    void OnSizeChanged(int32_t w, int32_t h) override;
    /// Moves are not recorded: the preferences keep the position they were read with.
    void OnMoved(int32_t, int32_t) override {}

    /// False at once while a dialog is open; otherwise asks each library window in list order
    /// whether it may close, stopping at the first refusal. Closes nothing itself.
    bool CloseAllWindow();
    /// At exit: each library window in list order closes its editors and goes, asking nothing
    /// (the quit asked already).
    void DestroyLibraryWindowsAtExit();
    /// Null outside 0..count-1.
    CLibraryWindow* GetLibraryWindow(int index) const;
    int GetLibraryWindowCount() const { return static_cast<int>(m_apLibraryWindow.size()); }
    void AddLibraryWindow(CLibraryWindow* window);
    /// Removes the first equal entry, keeping the order.
    void DeleteLibraryWindow(CLibraryWindow* window);

    /// Whether a library may close (it may ask to save its changes); the library window's
    /// code installs it. Without one every library agrees.
    using SaveChangesCheck = std::function<bool(CLibraryWindow* window)>;
    static void SetSaveChangesCheck(SaveChangesCheck check);

    void GetFrameRect(int* x, int* y, int* w, int* h) const;

private:
    void ReportRect();

    CAppMain* m_pAppMain = nullptr;
    std::vector<CLibraryWindow*> m_apLibraryWindow;
    int m_iX = 0;
    int m_iY = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
};
