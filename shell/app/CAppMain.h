#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CIxoApp.h"
#include "IxoUtil.h"

struct tagIxoFrameBorder;

class CBaseWindow;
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

    /// The menu commands: 0 for each of the application's 40 ids (whether or not anything
    /// happened; most are dropped while commands are not executable), -9874 for any other.
    int OnMacCommand(uint32_t commandId) override;
    void OnCommandFileNew() override;
    void OnCommandFileOpen() override;
    void OnCommandOpenPreference();
    void OnCommandShowValueLayer();
    /// Moves the active editor to the neighbouring program (+1 or -1) at most once per
    /// g_sGlobal.m_iIncDecDelay milliseconds, and sends the new program to the edit buffer.
    void SendChangeTargetProgramMessage(int step);
    /// Sends the program a step has reached to the synthesizer's edit buffer, unless it is
    /// there already.
    void DumpToCurrent(CBaseWindow* window, int program);
    /// The active child window of the frame, null when none (or it is no CBaseWindow).
    CBaseWindow* GetActiveWindow() const;

    CMdiFrameWindow* GetFrame() const { return m_pFrameWindow; }

    // Seams for the windows that later parts of the program make, and for tests.
    void SetToolWindowMaker(EToolWindow kind, tagToolWindowMaker maker);
    void SetLibraryFileOpener(LibraryFileOpener opener) { m_openLibrary = std::move(opener); }
    /// Starts the 30 ms timer; tests replace it to make start-up fail there.
    std::function<bool(CMMTimer* timer, int ms)> m_startTimer;
    /// Milliseconds of the system clock, for the program step's interval; tests replace it.
    std::function<uint32_t()> m_clock;
    /// New and open from the menu: a library window in the frame (the program installs them).
    std::function<void()> m_newLibrary;
    std::function<void()> m_openLibraryChosen;
    /// Runs the preferences dialog over the frame and returns its result (1 OK); tests
    /// replace it.
    std::function<int()> m_runPreferences;
    /// The MIDI client's name, the product's own unless a test gives one of its process's own
    /// (test processes share a JACK server).
    std::string m_midiClientName;

private:
    void OpenToolWindow(EToolWindow kind, const char* title, int x, int y);
    bool BringForward(EToolWindow kind);
    // The monitor and the log: placed from their saved place, which they store back.
    void OpenPlacedToolWindow(EToolWindow kind, const char* title, int& show, int& x, int& y,
                              tagIxoPoint (*place)(int, int, const tagIxoRect&,
                                                   const tagIxoFrameBorder&));
    void CloseToolWindowAtExit(EToolWindow kind);
    tagToolWindowMaker& Maker(EToolWindow kind) { return m_aMakers[static_cast<int>(kind)]; }
    void OpenMidiPorts();
    bool WithPreferences(const std::function<void(CIxoPreferences&)>& work);
    void ReadSettingsFrom(CIxoPreferences& preferences);
    void WriteSettingsTo(CIxoPreferences& preferences);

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
