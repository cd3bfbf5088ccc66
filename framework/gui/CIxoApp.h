#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IxoUtil.h"

class CIxoWindow;

/// One application-level event as the hooks see it.
struct tagIxoAppEvent {
    /// "cmds", "keyb" or "menu" as a four-character code.
    uint32_t eventClass = 0;
    uint32_t kind = 0;
    /// The command id of a command event (class "cmds").
    uint32_t commandId = 0;
    /// The toolkit's event behind it (a QEvent*), null when there is none.
    void* platformEvent = nullptr;
};

/// The root of the running program: the event loop, the application events and one hook per
/// standard menu command.
///
/// Exactly one object exists per process (the first constructed is the singleton). Menu
/// commands arrive as four-character ids; quit requests end in OnMacQuit; keys no window took
/// reach the keyboard hooks. Threads: main thread only.
class CIxoApp {
public:
    static constexpr uint32_t kClassCommand = IxoFourCharCode("cmds");
    static constexpr uint32_t kClassKeyboard = IxoFourCharCode("keyb");
    static constexpr uint32_t kClassMenu = IxoFourCharCode("menu");

    static constexpr uint32_t kCommandFileNew = IxoFourCharCode("new ");
    static constexpr uint32_t kCommandFileOpen = IxoFourCharCode("open");
    static constexpr uint32_t kCommandFileClose = IxoFourCharCode("clos");
    static constexpr uint32_t kCommandFileSave = IxoFourCharCode("save");
    static constexpr uint32_t kCommandFileSaveAs = IxoFourCharCode("svas");
    static constexpr uint32_t kCommandFileQuit = IxoFourCharCode("quit");
    static constexpr uint32_t kCommandEditUndo = IxoFourCharCode("undo");
    static constexpr uint32_t kCommandEditCut = IxoFourCharCode("cut ");
    static constexpr uint32_t kCommandEditCopy = IxoFourCharCode("copy");
    static constexpr uint32_t kCommandEditPaste = IxoFourCharCode("past");
    static constexpr uint32_t kCommandEditClear = IxoFourCharCode("clea");
    static constexpr uint32_t kCommandEditSelectAll = IxoFourCharCode("sall");

    /// The (class, kind) pairs the application event handler serves.
    struct tagEventType {
        uint32_t eventClass;
        uint32_t kind;
    };
    static const tagEventType sm_amMacEventList[10];
    static CIxoApp* sm_pInstance;

    CIxoApp();
    virtual ~CIxoApp();
    CIxoApp(const CIxoApp&) = delete;
    CIxoApp& operator=(const CIxoApp&) = delete;

    /// Initialises mouse and keyboard focus; true.
    virtual bool InitInstance();
    /// Uninitialises keyboard focus, then mouse.
    virtual void ExitInstance();
    /// InitInstance, then OnOpenDocuments with the files named on the command line, the event
    /// loop until it is ended, ExitInstance; 0. When InitInstance refuses: ExitInstance and 1,
    /// without an event loop. Makes the toolkit's application object when none exists yet
    /// (with argc/argv, which must outlive the call) and deletes it only after ExitInstance,
    /// once the windows it deleted are gone: ExitInstance must leave no window, menu bar or
    /// popup menu behind. Without a display it says so on stderr and returns 1.
    virtual int32_t Run(int argc, char** argv);
    int32_t Run();
    /// The files named on the command line (toolkit options taken out), in the file system's
    /// encoding; empty before Run.
    const std::vector<std::string>& GetCommandLineFiles() const { return m_asCommandLineFiles; }
    /// Files to open, as the command line names them; called once after InitInstance.
    virtual void OnOpenDocuments(const std::vector<std::string>&) {}

    virtual void OnCommandFileNew() {}
    virtual void OnCommandFileOpen() {}
    virtual void OnCommandFileClose() {}
    virtual void OnCommandFileSave() {}
    virtual void OnCommandFileSaveAs() {}
    /// Destroys the frame window (which ends the loop), or without one ends the loop.
    virtual void OnCommandFileQuit();
    virtual void OnCommandEditUndo() {}
    virtual void OnCommandEditCut() {}
    virtual void OnCommandEditCopy() {}
    virtual void OnCommandEditPaste() {}
    virtual void OnCommandEditClear() {}
    virtual void OnCommandEditSelectAll() {}
    virtual bool OnMenuBeginTracking() { return false; }
    virtual bool OnMenuEndTracking() { return false; }
    /// A quit request: OnCommandFileQuit; handled.
    virtual int OnMacQuit();
    /// The standard command table: handled for its ids, not handled for any other.
    virtual int OnMacCommand(uint32_t commandId);
    virtual int OnMacEventCommand(tagIxoAppEvent* event, uint32_t kind);
    virtual int OnMacEventKeyboard(tagIxoAppEvent* event, uint32_t kind);
    virtual int OnMacEventMenu(tagIxoAppEvent* event, uint32_t kind);
    virtual int OnMacEventCommandProcess(tagIxoAppEvent* event);
    virtual int OnMacEventCommandUpdateStatus(tagIxoAppEvent* event);
    virtual int OnMacEventKeyboardRawKeyDown(tagIxoAppEvent* event);
    virtual int OnMacEventKeyboardRawKeyRepeat(tagIxoAppEvent* event);
    virtual int OnMacEventKeyboardRawKeyUp(tagIxoAppEvent* event);
    virtual int OnMacEventKeyboardRawKeyModifiersChanged(tagIxoAppEvent* event);
    virtual int OnMacEventKeyboardHotKeyPressed(tagIxoAppEvent* event);
    virtual int OnMacEventKeyboardHotKeyReleased(tagIxoAppEvent* event);

    /// The application event handler: dispatches by class and answers 0 or -9874.
    int MacHandleEvent(tagIxoAppEvent* event);
    /// Ends the event loop (what the frame window's Destroy calls).
    static void MacQuitApplicationEventLoop();

    /// The frame window (not owned), set by the application once it has made its frame.
    void SetFrameWindow(CIxoWindow* frame) { m_pFrameWindow = frame; }
    CIxoWindow* GetFrameWindow() const { return m_pFrameWindow; }

private:
    struct Impl;
    CIxoWindow* m_pFrameWindow = nullptr;
    std::vector<std::string> m_asCommandLineFiles;
    std::unique_ptr<Impl> m_pImpl;
};
