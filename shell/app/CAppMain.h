#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CIxoApp.h"

class CIxoPreferences;
class CIxoWindow;
class CMdiFrameWindow;
class CMMTimer;

/// How the start-up reaches a tool window whose class lives elsewhere (MIDI monitor, status
/// log, version window): each window's code supplies the three steps.
struct tagToolWindowMaker {
    /// The open window, null while closed.
    std::function<CIxoWindow*()> find;
    /// Makes the window titled title at (x, y) in the frame and records it in g_sGlobal; null
    /// when it cannot be made. The opener shows and activates it.
    std::function<CIxoWindow*(const char* title, int x, int y)> make;
    /// Closes it at exit keeping its show flag, so that it reopens at the next start.
    std::function<void(CIxoWindow*)> closeAtExit;
};

/// Opens one library file in a new library window in the frame (shown on success, destroyed
/// on failure); false when it did not open.
using LibraryFileOpener = std::function<bool(const char* path)>;

/// The application object: start-up and shutdown of everything the editor runs on, the
/// preferences, the tool-window openers, the open-documents list and the quit request.
///
/// One instance exists (the program's static one; tests make their own). Main thread only.
class CAppMain : public CIxoApp {
public:
    static constexpr int kNameSize = 64;
    static const char m_pClipboardType[14][kNameSize];
    static const char m_pMenuBarName[2][kNameSize];
    static const char m_pBmpName[96][kNameSize];

    enum class EToolWindow { MidiMonitor, StatusLog, VersionInfo };

    CAppMain();
    ~CAppMain() override;

    /// The application object, null when the first one made is not a CAppMain.
    static CAppMain* GetInstance();

    bool InitInstance() override;
    void ExitInstance() override;
    bool Initialize();
    bool ReadSettings();
    bool WriteSettings();
    void LoadImages();
    void LoadMenuBar();
    void UnloadMenuBar();
    void SetWindowRect(int x, int y, int w, int h);
    void GetWindowRect(int* x, int* y, int* w, int* h) const;

    void OpenMidiMonitorWindow();
    void OpenLogWindow();
    void OpenVersionInfoWindow();

    /// True while no dialog is open and no control holds the mouse.
    bool CheckCommandExecutable() const;
    /// Opens each library file in turn; a file that is no library, or cannot be read or
    /// loaded, is skipped (logged) and the others still open. Nothing while commands are not
    /// executable.
    void OpenDocuments(const std::vector<std::string>& paths);
    void OnOpenDocuments(const std::vector<std::string>& paths) override;
    /// A quit request from outside (the session, the frame's close box): the quit command
    /// while commands are executable, else nothing. Always handled.
    int OnMacQuit() override;
    /// Every library may ask to save; then the frame goes and the event loop ends.
    void OnCommandFileQuit() override;

    CMdiFrameWindow* GetFrame() const { return m_pFrameWindow; }

    // Seams for the windows that later parts of the program make, and for tests.
    void SetToolWindowMaker(EToolWindow kind, tagToolWindowMaker maker);
    void SetLibraryFileOpener(LibraryFileOpener opener) { m_openLibrary = std::move(opener); }
    /// Starts the 30 ms timer; tests replace it to make start-up fail there.
    std::function<bool(CMMTimer* timer, int ms)> m_startTimer;

private:
    void OpenToolWindow(EToolWindow kind, const char* title, int x, int y);
    void CloseToolWindowAtExit(EToolWindow kind);
    tagToolWindowMaker& Maker(EToolWindow kind) { return m_aMakers[static_cast<int>(kind)]; }
    void OpenMidiPorts();

    CMdiFrameWindow* m_pFrameWindow = nullptr;
    CIxoPreferences* m_pPreferences = nullptr;
    int m_iX = 0;
    int m_iY = 0;
    int m_iWidth = 0;
    int m_iHeight = 0;
    uint32_t m_uiLastStepTime = 0;

    bool m_bInitialized = false;
    tagToolWindowMaker m_aMakers[3];
    LibraryFileOpener m_openLibrary;
};

/// Supplies the tool-window makers and the library opener of the windows built so far; each
/// window's own code adds itself here. Called by the application's constructor.
void InstallShellWindowMakers(CAppMain& app);
