/*
 * Starts the application, carries out its top-level commands and shuts it down. InitInstance shows
 * a splash, lets Initialize read the settings and build the shared objects in g_sGlobal, then
 * creates the frame and reopens the tool windows marked as shown. Tool windows are found, made and
 * closed through functions registered per kind with SetToolWindowMaker, and library files are
 * handed to m_openLibrary once their first bytes match. ExitInstance first silences MIDI and the
 * timer, saves the settings, closes the windows, and only then frees the managers, semaphores and
 * images they may use. It also has to cope with a start that stopped part of the way through.
 */
#include "CAppMain.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "CAlert.h"
#include "CCustomMenu.h"
#include "CFileManager.h"
#include "CGlobal.h"
#include "CIxoBmp.h"
#include "CIxoClipboard.h"
#include "CIxoControl.h"
#include "CIxoDrag.h"
#include "CIxoDrawContext.h"
#include "CIxoKey.h"
#include "CIxoMenuBar.h"
#include "CIxoMidi.h"
#include "CIxoMouse.h"
#include "CIxoSemaphore.h"
#include "CLogManager.h"
#include "CMMTimer.h"
#include "CMdiFrameWindow.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CSemaphoreLock.h"
#include "CWindowManager.h"
#include "CY7460SplashWindow.h"
#include "CommonAlert.h"
#include "CommonUtil.h"
#include "FxManager.h"
#include "ParamFuncProg.h"
#include "SGlobal.h"
#include "ScreenGeometry.h"
#include "StartupPlacement.h"

namespace {

constexpr uint32_t kFrameAttributes = 0x8000011;
constexpr const char* kMidiClientName = "R7OdezoDarezo";
// The library file's first four bytes.
constexpr char kLibraryMagic[4] = {'7', '3', '0', 'L'};

// Ties a g_sGlobal slot to its semaphore's name, so that making and deleting walk the same list
// and a new semaphore needs just one more row.
struct tagSemaphoreSlot {
    CIxoSemaphore* SGlobal::*slot;
    const char* name;
};
// In the order they are made; deleted last first.
constexpr tagSemaphoreSlot kSemaphores[] = {
    {&SGlobal::m_pSemaphore, "Semaphore"},
    {&SGlobal::m_pTimerSemaphore, "TimerSemaphore"},
    {&SGlobal::m_pProgressSemaphore, "ProgressSemaphore"},
    {&SGlobal::m_pMidiMonitorSemaphore, "MidiMonitorSemaphore"},
    {&SGlobal::m_pMessageSemaphore, "MessageSemaphore"},
    {&SGlobal::m_pValueLayerSemaphore, "ValueLayerSemaphore"},
    {&SGlobal::m_pAutoDumpSemaphore, "AutoDumpSemaphore"},
};

constexpr tagCurrentProgramInfo kNoProgram{false, 0, -1, nullptr};

// The manager copies the opened name into the very buffer it is given (g_sGlobal's), so it
// gets a copy of the saved name.
void OpenPort(bool input, const char* saved) {
    // A saved name too long for the buffer is cut, and snprintf still ends it with a zero.
    char name[SGlobal::kDeviceNameSize];
    std::snprintf(name, sizeof name, "%s", saved);
    CMidiManager* manager = g_sGlobal.m_pMidiManager;
    // A missing manager counts as a failed open. A successful open that has no name to show is not
    // logged at all.
    const bool opened =
        manager && (input ? manager->MidiInOpenByName(name) : manager->MidiOutOpenByName(name));
    if (!opened)
        LogPrintf("%s (%s)",
                  input ? "Failed to open MIDI input port." : "Failed to open MIDI output port.",
                  name);
    else if (name[0])
        LogPrintf("%s %s", input ? "MIDI input port: " : "MIDI output port: ", name);
}

// Takes the pointer by reference so the slot itself becomes null. Deleting a null pointer does
// nothing, so slots that a broken-off start never filled can be passed too.
template <typename T> void DeleteSlot(T*& slot) {
    delete slot;
    slot = nullptr;
}

} // namespace

CAppMain::CAppMain() : m_midiClientName(kMidiClientName) {
    // Initialize starts the timer through this member instead of calling Start itself, so another
    // function can be put in its place.
    m_startTimer = [](CMMTimer* timer, int ms) { return timer->Start(ms); };
    m_clock = [] {
        using namespace std::chrono;
        // Keeps the low 32 bits of the milliseconds, which wrap after about 49.7 days. Compare two
        // readings by unsigned subtraction, not by size: from 4294967290 to 5 the difference is
        // 11.
        return static_cast<uint32_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

CAppMain::~CAppMain() = default;

CAppMain* CAppMain::GetInstance() {
    // Gives null when there is no application object yet or when it is not a CAppMain.
    return dynamic_cast<CAppMain*>(CIxoApp::sm_pInstance);
}

// Replaces whatever was registered for this kind. Register before InitInstance runs, because it
// may reopen the monitor and the status log, and a kind without a make function opens nothing.
void CAppMain::SetToolWindowMaker(EToolWindow kind, tagToolWindowMaker maker) {
    Maker(kind) = std::move(maker);
}

bool CAppMain::InitInstance() {
    const bool base = CIxoApp::InitInstance();
    CIxoDrawContext::Initialize();

    auto* splash = new CY7460SplashWindow();
    if (splash->Create(this)) {
        splash->Show();
        // Loading blocks the event loop: the splash is painted before it starts.
        splash->PaintNow();
    } else {
        delete splash;
        // From here on a null splash means there is none to take down.
        splash = nullptr;
    }
    CIxoDrag::Initialize();
    // This and StructInitialize are undone in the opposite order near the end of ExitInstance.
    InitializeParameterConverter();
    StructInitialize();

    if (!Initialize()) {
        // Initialize has already shown an alert that names the step that failed; this is the
        // general one after it.
        MessageAlert("Failed to application initialize.", "Error");
        if (splash)
            splash->Destroy();
        return false;
    }
    if (splash)
        splash->Destroy();

    tagIxoRect desktop{};
    GetDesktopRect(&desktop);
    // The stored rectangle may come from a larger screen, and reading it only made sure of a size
    // of at least 1, so it is fitted to the present desktop here. The function gets the desktop's
    // width and height, not its origin.
    const tagFrameRect rect =
        ClampFrameRect({m_iX, m_iY, m_iWidth, m_iHeight}, desktop.right - desktop.left,
                       desktop.bottom - desktop.top);
    // Held by a unique_ptr so that the early return after a failed Create deletes the frame.
    auto frame = std::make_unique<CMdiFrameWindow>();
    frame->SetApplication(this);
    frame->SetAppMain(this);
    if (!frame->Create("Q7 Viziz Editor", rect.x, rect.y, rect.w, rect.h, kFrameAttributes,
                       g_sGlobal.m_apMenuBar[0])) {
        // No event loop without a window.
        MessageAlert("Failed to application initialize.", "Error");
        return false;
    }
    // Ownership passes to m_pFrameWindow. The toolkit and g_sGlobal get plain pointers to the same
    // frame, and ExitInstance clears both before it deletes it.
    m_pFrameWindow = frame.release();
    SetFrameWindow(m_pFrameWindow);
    g_sGlobal.m_pMainFrame = m_pFrameWindow;
    m_pFrameWindow->Show();

    // The frame has to exist first, because tool windows are placed inside its client area.
    if (g_sGlobal.m_iMidiMonitorWindowShow != 0)
        OpenMidiMonitorWindow();
    if (g_sGlobal.m_iStatusLogWindowShow != 0)
        OpenLogWindow();
    if (g_sGlobal.m_pCustomMenu)
        g_sGlobal.m_pCustomMenu->CheckItem(IxoFourCharCode("ShVL"), 0, g_sGlobal.m_bShowValueLayer);
    return base;
}

// Runs the start-up steps in order of dependence and remembers a failure as text, so that later
// stages are skipped and a single alert reports it. Objects already made are left in g_sGlobal for
// ExitInstance to free. Missing MIDI support, a port that does not open, a refused image or a menu
// bar that does not load does not end the start.
bool CAppMain::Initialize() {
    const char* failure = nullptr;
    InstallLogPrintfSink();
    InstallNewerVersionQuestion();
    if (!ReadSettings()) {
        failure = "Failed to read settings.";
    } else {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        OnParamFuncInitialize();
        OnParamGlobalInitialize();
        Init_fxmngparam();

        g_sGlobal.m_bDumpOnActivate = true;
        g_sGlobal.m_bModeChangeOnActivate = true;
        g_sGlobal.m_bMessageEnabled = true;
        g_sGlobal.m_bModifiedNotify = true;
        g_sGlobal.m_pMidiMonitorWindow = nullptr;
        g_sGlobal.m_pStatusLogWindow = nullptr;
        g_sGlobal.m_pVersionInfoWindow = nullptr;
        g_sGlobal.m_sCurrentProgramInfo = kNoProgram;
        g_sGlobal.m_sSpareProgramInfo = kNoProgram;
        g_sGlobal.m_sCurrentFormantRecInfo = kNoProgram;
        g_sGlobal.m_pCurrentProgram = nullptr;
        g_sGlobal.m_pSpareProgram = nullptr;
        g_sGlobal.m_pCurrentFormantRec = nullptr;

        // Made before the MIDI client, the timer and the windows, since code on other threads may
        // take them as soon as those run.
        for (const tagSemaphoreSlot& semaphore : kSemaphores)
            g_sGlobal.*semaphore.slot = new CIxoSemaphore(0, 1, semaphore.name);

        g_sGlobal.m_pMidi = new CIxoMidi();
        // Only noted here: the status log does not exist yet, so the message waits until the log
        // manager has been set up.
        const bool midiAvailable = g_sGlobal.m_pMidi->Create(m_midiClientName.c_str());

        g_sGlobal.m_pClipboard = new CIxoClipboard();
        for (int i = 0; i < SGlobal::kClipboardTypeCount; ++i)
            g_sGlobal.m_aiClipboardType[i] = CIxoClipboard::RegisterType(m_pClipboardType[i]);

        LoadImages();
        LoadMenuBar();
        g_sGlobal.m_pCustomMenu = new CCustomMenu();
        // Built on the main menu bar, which is why LoadMenuBar has to come first.
        g_sGlobal.m_pCustomMenu->Create(g_sGlobal.m_apMenuBar[1]);

        g_sGlobal.m_pMMTimer = new CMMTimer();
        if (!g_sGlobal.m_pMMTimer->Create())
            failure = "Can not create CMMTimer.";
        else if (!m_startTimer(g_sGlobal.m_pMMTimer, 30))
            failure = "Can not start MMTimer.";
        if (!failure) {
            g_sGlobal.m_pFileManager = new CFileManager();
            g_sGlobal.m_pWindowManager = new CWindowManager();
            g_sGlobal.m_pWindowManager->Create();
            g_sGlobal.m_pLogManager = new CLogManager();
            // The log reports through the window manager, so that object must exist before the log
            // is connected.
            g_sGlobal.m_pLogManager->SetBus(g_sGlobal.m_pWindowManager);
            // What the MIDI layer reports by itself (kept from its start until now) goes to the
            // status log. The receive thread reports too: it is handed the log's own handle.
            g_sGlobal.m_pMidi->SetReportSink(
                [log = g_sGlobal.m_pLogManager->Writer()](const char* text) { log.Add(text); });
            if (!midiAvailable)
                LogPrintf("MIDI is unavailable: no ALSA sequencer and no JACK server.");

            g_sGlobal.m_pMidiManager = new CMidiManager();
            if (!g_sGlobal.m_pMidiManager->Create())
                failure = "Can not create CMidiManager";
        }
        if (!failure) {
            // Connected only after the manager's Create has succeeded, so incoming MIDI does not
            // reach a manager that is not ready.
            g_sGlobal.m_pMidi->SetListener(g_sGlobal.m_pMidiManager);
            OpenMidiPorts();
            // The controls read a static of their own, so the stored knob mode, already limited to
            // 0 to 2, is copied there.
            CIxoControl::sm_iGlobalKnobMode = g_sGlobal.m_iKnobMode;
            if (g_sGlobal.m_pCustomMenu)
                g_sGlobal.m_pCustomMenu->EnableItem(IxoFourCharCode("pref"), 0, true);
        }
    }
    if (failure) {
        MessageAlertFormated("Error", "Initialize : %s", failure);
        return false;
    }
    // ExitInstance writes the settings only if this is set, so a failed start cannot overwrite
    // them.
    m_bInitialized = true;
    return true;
}

void CAppMain::OpenMidiPorts() {
    OpenPort(true, g_sGlobal.m_sMidiInDevice);
    OpenPort(false, g_sGlobal.m_sMidiOutDevice);
}

void CAppMain::LoadImages() {
    // Every image is read and checked here, so a missing or damaged one is refused at start;
    // each is decoded when first drawn, which keeps both the start and the memory of images
    // never shown small.
    for (int i = 0; i < SGlobal::kBitmapCount; ++i) {
        // Each slot gets an object even when its image is refused, so the slot is not null. Slot
        // 0, for example, is loaded from the name "LcdChar".
        g_sGlobal.m_apBmp[i] = new CIxoBmp();
        g_sGlobal.m_apBmp[i]->LoadPNGChecked(m_pBmpName[i]); // a refused image is left empty
    }
}

void CAppMain::LoadMenuBar() {
    for (int i = 0; i < SGlobal::kMenuBarCount; ++i) {
        auto* bar = new CIxoMenuBar();
        // Stored before loading, so a bar that fails to load still has an owner and is freed by
        // UnloadMenuBar.
        g_sGlobal.m_apMenuBar[i] = bar;
        if (!bar->LoadFromNib("main", m_pMenuBarName[i]))
            MessageAlert("Failed to load Menu Bar.", "Error");
    }
}

void CAppMain::UnloadMenuBar() {
    for (CIxoMenuBar*& bar : g_sGlobal.m_apMenuBar) {
        if (bar)
            bar->Destroy();
        DeleteSlot(bar);
    }
}

// Records the rectangle that WriteSettingsTo will store; it does not move the window.
void CAppMain::SetWindowRect(int x, int y, int w, int h) {
    m_iX = x;
    m_iY = y;
    m_iWidth = w;
    m_iHeight = h;
}

// Pass null for any value that is not wanted.
void CAppMain::GetWindowRect(int* x, int* y, int* w, int* h) const {
    if (x)
        *x = m_iX;
    if (y)
        *y = m_iY;
    if (w)
        *w = m_iWidth;
    if (h)
        *h = m_iHeight;
}

void CAppMain::OpenToolWindow(EToolWindow kind, const char* title, int x, int y) {
    tagToolWindowMaker& maker = Maker(kind);
    // A kind with no make function, or one whose window could not be made, is passed over without
    // a message.
    CIxoWindow* window = maker.make ? maker.make(title, x, y) : nullptr;
    if (window) {
        window->Show();
        window->Activate();
    }
}

bool CAppMain::BringForward(EToolWindow kind) {
    // An open tool window comes forward instead of a second one.
    tagToolWindowMaker& maker = Maker(kind);
    CIxoWindow* window = maker.find ? maker.find() : nullptr;
    if (!window)
        return false;
    window->Show();
    window->Activate();
    return true;
}

// show, x and y refer to the g_sGlobal fields of that window, so what is set here is also what the
// next save stores. The saved position, or the default of -1, goes to place together with the
// client area and the frame border, and the result replaces it.
void CAppMain::OpenPlacedToolWindow(EToolWindow kind, const char* title, int& show, int& x, int& y,
                                    tagIxoPoint (*place)(int, int, const tagIxoRect&,
                                                         const tagIxoFrameBorder&)) {
    // A window that is already open keeps its place, and its stored position is left alone.
    if (BringForward(kind))
        return;
    tagIxoRect client{};
    GetFrameClientRect(&client);
    // The attributes the status log and the monitor are made with.
    constexpr uint32_t kToolWindowAttributes = 9;
    const tagIxoPoint placed =
        place(x, y, client,
              CIxoMdiChildWindow::GetFrameBorder(kToolWindowAttributes,
                                                 CIxoMdiFrameWindow::GetMainFrame()));
    x = placed.x;
    y = placed.y;
    show = 1;
    // The receive thread reads the monitor's pointer under this semaphore.
    CSemaphoreLock lock(kind == EToolWindow::MidiMonitor ? g_sGlobal.m_pMidiMonitorSemaphore
                                                         : nullptr);
    // The lock lasts until this function returns, so it covers making the window as well as
    // showing it.
    OpenToolWindow(kind, title, x, y);
}

void CAppMain::OpenMidiMonitorWindow() {
    OpenPlacedToolWindow(EToolWindow::MidiMonitor, "Midi Monitor",
                         g_sGlobal.m_iMidiMonitorWindowShow, g_sGlobal.m_iMidiMonitorWindowX,
                         g_sGlobal.m_iMidiMonitorWindowY, PlaceMidiMonitorWindow);
}

void CAppMain::OpenLogWindow() {
    OpenPlacedToolWindow(EToolWindow::StatusLog, "Status", g_sGlobal.m_iStatusLogWindowShow,
                         g_sGlobal.m_iStatusLogWindowX, g_sGlobal.m_iStatusLogWindowY,
                         PlaceLogWindow);
}

void CAppMain::OpenVersionInfoWindow() {
    if (BringForward(EToolWindow::VersionInfo))
        return;
    tagIxoRect client{};
    GetFrameClientRect(&client);
    // Worked out afresh at each opening and not stored; this window also has no show setting, so
    // it is not reopened at the next start.
    const tagIxoPoint place = PlaceVersionInfoWindow(client);
    OpenToolWindow(EToolWindow::VersionInfo, "Version", place.x, place.y);
}

void CAppMain::CloseToolWindowAtExit(EToolWindow kind) {
    // Closing deletes the window and clears its own g_sGlobal pointer: nothing to delete here.
    tagToolWindowMaker& maker = Maker(kind);
    CIxoWindow* window = maker.find ? maker.find() : nullptr;
    if (window && maker.closeAtExit)
        maker.closeAtExit(window);
}

// Commands are refused while a dialog is counted as open or the mouse is captured, as during a
// drag. Having no mouse object counts as no capture.
bool CAppMain::CheckCommandExecutable() const {
    if (g_sGlobal.m_iDialogCount != 0)
        return false;
    return !CIxoMouse::sm_pInstance || !CIxoMouse::sm_pInstance->GetCapture();
}

void CAppMain::OnOpenDocuments(const std::vector<std::string>& paths) {
    OpenDocuments(paths);
}

void CAppMain::OpenDocuments(const std::vector<std::string>& paths) {
    // Checked once for the whole list: if commands are blocked, all the paths are dropped without
    // a log entry. After that, a file that fails is logged and the rest are still tried.
    if (!CheckCommandExecutable())
        return;
    for (const std::string& path : paths) {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            LogPrintf("Can not open %s", path.c_str());
            continue;
        }
        char magic[4] = {};
        const size_t read = std::fread(magic, 1, sizeof magic, file);
        std::fclose(file);
        // A file shorter than four bytes fails on the count before its contents matter. One that
        // begins with 730L passes and is handed on by path, with this handle already closed.
        if (read != sizeof magic || std::memcmp(magic, kLibraryMagic, sizeof magic) != 0) {
            LogPrintf("Not a library file: %s", path.c_str());
            continue;
        }
        if (!m_openLibrary || !m_openLibrary(path.c_str()))
            LogPrintf("Can not open %s", path.c_str());
    }
}

int CAppMain::OnMacQuit() {
    if (CheckCommandExecutable())
        OnCommandFileQuit();
    // The result is 0 whether or not the quit went ahead.
    return 0;
}

void CAppMain::OnCommandFileQuit() {
    if (!CheckCommandExecutable())
        return;
    // Without a frame there is nothing to close, so the event loop is ended directly.
    if (!m_pFrameWindow) {
        MacQuitApplicationEventLoop();
        return;
    }
    // A false result from CloseAllWindow stops the quit and leaves the frame in place.
    if (m_pFrameWindow->CloseAllWindow())
        m_pFrameWindow->Destroy();
}

void CAppMain::ExitInstance() {
    // Has to come before MidiOutClose, because notes still sounding can only be ended while the
    // output port is open.
    if (g_sGlobal.m_pMidiManager)
        g_sGlobal.m_pMidiManager->AllNoteOff();
    // Stopped early so that it does not fire during the teardown; the object itself is destroyed
    // further down.
    if (g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->Stop();
    if (g_sGlobal.m_pMidiManager) {
        g_sGlobal.m_pMidiManager->MidiInClose();
        g_sGlobal.m_pMidiManager->MidiOutClose();
    }
    if (g_sGlobal.m_pMidi) {
        // Detached before the manager is deleted below, so that the MIDI object keeps no pointer
        // to it.
        g_sGlobal.m_pMidi->SetListener(nullptr);
        // Waits for a report on its way: none reaches the log once it is going.
        g_sGlobal.m_pMidi->SetReportSink(nullptr);
    }
    // A start that failed half-way keeps the preferences as they were.
    if (m_bInitialized)
        WriteSettings();

    CloseToolWindowAtExit(EToolWindow::StatusLog);
    CloseToolWindowAtExit(EToolWindow::MidiMonitor);
    // Deleting the frame would take the toolkit's windows but leave ours, with their layers
    // and images: every window goes through its own teardown first, while the managers it
    // talks to still exist.
    CloseToolWindowAtExit(EToolWindow::VersionInfo);
    if (m_pFrameWindow)
        m_pFrameWindow->DestroyLibraryWindowsAtExit();
    // Both shared pointers are cleared first, so code that runs during the frame's deletion finds
    // no frame through them.
    SetFrameWindow(nullptr);
    g_sGlobal.m_pMainFrame = nullptr;
    DeleteSlot(m_pFrameWindow);

    // No thread logging now or later reaches the bus once the log lets go of it.
    if (g_sGlobal.m_pLogManager)
        g_sGlobal.m_pLogManager->SetBus(nullptr);
    if (g_sGlobal.m_pWindowManager)
        g_sGlobal.m_pWindowManager->Destroy();
    DeleteSlot(g_sGlobal.m_pWindowManager);
    DeleteSlot(g_sGlobal.m_pLogManager);
    DeleteSlot(g_sGlobal.m_pFileManager);
    // Goes before UnloadMenuBar, because it was created on one of those menu bars.
    if (g_sGlobal.m_pCustomMenu)
        g_sGlobal.m_pCustomMenu->Destroy();
    DeleteSlot(g_sGlobal.m_pCustomMenu);
    // The manager was made after the MIDI object and is its listener, so it is taken down first.
    if (g_sGlobal.m_pMidiManager)
        g_sGlobal.m_pMidiManager->Destroy();
    DeleteSlot(g_sGlobal.m_pMidiManager);
    if (g_sGlobal.m_pMidi)
        g_sGlobal.m_pMidi->Destroy();
    DeleteSlot(g_sGlobal.m_pMidi);
    if (g_sGlobal.m_pMMTimer)
        g_sGlobal.m_pMMTimer->Destroy();
    DeleteSlot(g_sGlobal.m_pMMTimer);

    OnParamGlobalUninitialize();
    OnParamFuncUninitialize();

    // Deleted only now that the windows, managers and timer that might take them are gone. The
    // order is the reverse of making: AutoDumpSemaphore first, Semaphore last.
    for (auto it = std::rbegin(kSemaphores); it != std::rend(kSemaphores); ++it)
        DeleteSlot(g_sGlobal.*(it->slot));

    DeleteSlot(g_sGlobal.m_pClipboard);
    // The windows that draw these images were closed above, so none is left to use them.
    for (CIxoBmp*& bmp : g_sGlobal.m_apBmp)
        DeleteSlot(bmp);
    UnloadMenuBar();

    StructUninitialize();
    UninitializeParameterConverter();

    CIxoDrawContext::Uninitialize();
    CIxoDrag::Uninitialize();
    // If this function ran again, it would not write the settings a second time.
    m_bInitialized = false;
    CIxoApp::ExitInstance();
}
