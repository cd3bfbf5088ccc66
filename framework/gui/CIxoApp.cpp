/*
 * Starts and ends the Qt application and turns its events into virtual hooks. Run makes a
 * QApplication if there is none, collects the file arguments and installs the event filter, then
 * calls InitInstance, OnOpenDocuments and the event loop, with ExitInstance last. While the loop
 * runs, the filter sends quit requests to OnMacQuit and keys at top-level widgets to
 * MacHandleEvent, which picks a hook by class and then by kind. The hook's answer travels back the
 * same way: handled stops the toolkit's own delivery, not handled lets it continue.
 */
#include "CIxoApp.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QKeyEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "CIxoKey.h"
#include "CIxoMouse.h"
#include "CIxoWindow.h"
#include "IxoEventStatus.h"
#include "IxoResource.h"

CIxoApp* CIxoApp::sm_pInstance = nullptr;

// The same pairs as the dispatch switches below accept: command kinds 1 and 2, keyboard 1 to 6,
// menu 1 and 2, so 2 + 6 + 2 = 10. A new kind belongs in both places.
const CIxoApp::tagEventType CIxoApp::sm_amMacEventList[10] = {
    {kClassCommand, 1},  {kClassCommand, 2},  {kClassKeyboard, 1}, {kClassKeyboard, 2},
    {kClassKeyboard, 3}, {kClassKeyboard, 4}, {kClassKeyboard, 5}, {kClassKeyboard, 6},
    {kClassMenu, 1},     {kClassMenu, 2},
};

namespace {

struct StandardCommand {
    uint32_t id;
    void (CIxoApp::*hook)();
};

// The hooks are virtual, so a call through the stored pointer runs the derived class's override.
// OnMacCommand takes the first match, so the ids must be distinct; the order is otherwise free.
const StandardCommand kStandardCommands[] = {
    {CIxoApp::kCommandFileNew, &CIxoApp::OnCommandFileNew},
    {CIxoApp::kCommandFileOpen, &CIxoApp::OnCommandFileOpen},
    {CIxoApp::kCommandFileClose, &CIxoApp::OnCommandFileClose},
    {CIxoApp::kCommandFileSave, &CIxoApp::OnCommandFileSave},
    {CIxoApp::kCommandFileSaveAs, &CIxoApp::OnCommandFileSaveAs},
    {CIxoApp::kCommandFileQuit, &CIxoApp::OnCommandFileQuit},
    {CIxoApp::kCommandEditUndo, &CIxoApp::OnCommandEditUndo},
    {CIxoApp::kCommandEditCut, &CIxoApp::OnCommandEditCut},
    {CIxoApp::kCommandEditCopy, &CIxoApp::OnCommandEditCopy},
    {CIxoApp::kCommandEditPaste, &CIxoApp::OnCommandEditPaste},
    {CIxoApp::kCommandEditClear, &CIxoApp::OnCommandEditClear},
    {CIxoApp::kCommandEditSelectAll, &CIxoApp::OnCommandEditSelectAll},
};
static_assert(std::size(kStandardCommands) == 12);

} // namespace

// The application-level handler on the toolkit side: quit requests, and keys that went up to a
// top-level widget without being taken on the way.
struct CIxoApp::Impl : public QObject {
    explicit Impl(CIxoApp* owner) : m_pOwner(owner) {}

    // The owner may be constructed before the toolkit's application object exists, so Run attaches
    // the filter, not the constructor.
    void Install() {
        if (qApp && !m_bInstalled) {
            qApp->installEventFilter(this);
            m_bInstalled = true;
        }
    }
    ~Impl() override {
        // Run may already have deleted the application object it made; qApp is then null and there
        // is nothing to detach from.
        if (qApp && m_bInstalled)
            qApp->removeEventFilter(this);
    }

    // Installed on qApp, this sees the events of every object in the main thread before the
    // receiver does. True swallows the event, false lets normal delivery go on.
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::Quit && receiver == qApp && !m_bInQuit) {
            // While OnMacQuit runs, a nested Quit event fails the test above and goes to the
            // toolkit instead of entering the hook again.
            m_bInQuit = true;
            bool handled = m_pOwner->OnMacQuit() == kIxoEventHandled;
            m_bInQuit = false;
            return handled;
        }
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        // Each stop on a key's way up through the widgets passes here. Without the isWindow test,
        // one press could reach the hooks once per widget.
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (!widget || !widget->isWindow())
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        tagIxoAppEvent event;
        event.eventClass = kClassKeyboard;
        event.platformEvent = e;
        if (e->type() == QEvent::KeyRelease)
            event.kind = 3;
        else
            event.kind = key->isAutoRepeat() ? 2 : 1;
        // Modifier keys replace the kind chosen above: pressing Shift gives 1 and then 4,
        // releasing it gives 3 and then 4. A hook has to look at platformEvent to tell the two
        // apart.
        switch (key->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            event.kind = 4;
            break;
        default:
            break;
        }
        return m_pOwner->MacHandleEvent(&event) == kIxoEventHandled;
    }

    CIxoApp* m_pOwner;
    bool m_bInstalled = false;
    bool m_bInQuit = false;
};

CIxoApp::CIxoApp() : m_pImpl(std::make_unique<Impl>(this)) {
    if (!sm_pInstance)
        sm_pInstance = this;
}

// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
CIxoApp::~CIxoApp() = default;

bool CIxoApp::InitInstance() {
    CIxoMouse::Initialize();
    CIxoKey::Initialize();
    return true;
}

// Undoes InitInstance in reverse order. Run calls this even when InitInstance returned false, so
// an override must cope with a start that got only part of the way.
void CIxoApp::ExitInstance() {
    CIxoKey::Uninitialize();
    CIxoMouse::Uninitialize();
}

namespace {

// A variable set to the empty string counts as unset.
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The toolkit aborts the process when its platform cannot reach a display; say it in one line
// instead. Only the desktop platforms need one (offscreen, minimal and the like do not).
bool DisplayMissing(int argc, char** argv) {
    std::string platform = EnvSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    // The command line overrides the environment, and the last such option wins. An option at the
    // very end has no value after it and is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] && (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "--platform")))
            platform = argv[i + 1] ? argv[i + 1] : "";
    const bool any = platform.empty();
    if (any)
        return !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
    // A prefix test, so a name with a suffix such as "wayland-egl" is treated like its base name.
    // With "offscreen" neither prefix matches, and the result is false even when no display is
    // set.
    if (platform.rfind("xcb", 0) == 0)
        return !EnvSet("DISPLAY");
    if (platform.rfind("wayland", 0) == 0)
        return !EnvSet("WAYLAND_DISPLAY");
    return false;
}

} // namespace

int32_t CIxoApp::Run() {
    // The program's entry only calls Run, so the toolkit's application object is made here.
    static char name[] = "q7editor";
    // Static because the toolkit goes on using argv while the application object lives.
    static char* argv[] = {name, nullptr};
    return Run(1, argv);
}

int32_t CIxoApp::Run(int argc, char** argv) {
    // The toolkit keeps a reference to argc for the application object's whole life.
    static int s_argc = 0;
    // Stays empty when an application object already exists; that one is used but not deleted
    // here.
    std::unique_ptr<QApplication> made;
    if (!qApp) {
        if (DisplayMissing(argc, argv)) {
            std::fprintf(stderr,
                         "%s: no display to open (DISPLAY and WAYLAND_DISPLAY are unset); "
                         "start it inside a desktop session, or without one as "
                         "\"xvfb-run -a %s\"\n",
                         argc > 0 && argv[0] ? argv[0] : "q7editor",
                         argc > 0 && argv[0] ? argv[0] : "q7editor");
            // Nothing has been initialised yet, so ExitInstance is not called on this path.
            return 1;
        }
        s_argc = argc;
        made = std::make_unique<QApplication>(s_argc, argv);
        // The program's own icon on its windows, not the toolkit's.
        QApplication::setWindowIcon(QIcon(QString::fromStdString(IxoResourcePath("q7editor.png"))));
    }
    m_asCommandLineFiles.clear();
    // The toolkit removes the options it understands, so its list serves when the object was made
    // here: "-platform xcb a.txt" leaves just a.txt. With an existing application object, argv is
    // taken as passed.
    const QStringList arguments = QCoreApplication::arguments();
    if (made)
        for (qsizetype i = 1; i < arguments.size(); ++i)
            m_asCommandLineFiles.push_back(QFile::encodeName(arguments[i]).toStdString());
    else
        for (int i = 1; i < argc; ++i)
            if (argv[i])
                m_asCommandLineFiles.emplace_back(argv[i]);

    CIxoMouse::SetCursorByIndex(kIxoCursorArrow);
    // Needs qApp, so it follows the creation above; it precedes InitInstance so that events are
    // already routed while the application sets itself up.
    m_pImpl->Install();
    int32_t status = 0;
    if (InitInstance()) {
        OnOpenDocuments(m_asCommandLineFiles);
        // The loop's exit code is dropped: status stays 0 however the loop ended.
        QApplication::exec();
    } else {
        status = 1;
    }
    ExitInstance();
    // Windows deleted later (a sub-window's deleteLater) go before the application object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    made.reset();
    return status;
}

void CIxoApp::OnCommandFileQuit() {
    if (m_pFrameWindow)
        m_pFrameWindow->Destroy();
    else
        MacQuitApplicationEventLoop();
}

int CIxoApp::OnMacQuit() {
    OnCommandFileQuit();
    return kIxoEventHandled;
}

int CIxoApp::OnMacCommand(uint32_t commandId) {
    for (const StandardCommand& command : kStandardCommands)
        if (command.id == commandId) {
            (this->*command.hook)();
            // Handled means that the id was found, even if the hook is the empty base version.
            return kIxoEventHandled;
        }
    return kIxoEventNotHandled;
}

int CIxoApp::MacHandleEvent(tagIxoAppEvent* event) {
    if (!event)
        return kIxoEventNotHandled;
    switch (event->eventClass) {
    case kClassCommand:
        return OnMacEventCommand(event, event->kind);
    case kClassKeyboard:
        return OnMacEventKeyboard(event, event->kind);
    case kClassMenu:
        return OnMacEventMenu(event, event->kind);
    default:
        return kIxoEventNotHandled;
    }
}

int CIxoApp::OnMacEventCommand(tagIxoAppEvent* event, uint32_t kind) {
    switch (kind) {
    case 1:
        return OnMacEventCommandProcess(event);
    case 2:
        return OnMacEventCommandUpdateStatus(event);
    default:
        return kIxoEventNotHandled;
    }
}

// The event filter produces kinds 1 to 4 only; 5 and 6 have to come from another caller of
// MacHandleEvent.
int CIxoApp::OnMacEventKeyboard(tagIxoAppEvent* event, uint32_t kind) {
    switch (kind) {
    case 1:
        return OnMacEventKeyboardRawKeyDown(event);
    case 2:
        return OnMacEventKeyboardRawKeyRepeat(event);
    case 3:
        return OnMacEventKeyboardRawKeyUp(event);
    case 4:
        return OnMacEventKeyboardRawKeyModifiersChanged(event);
    case 5:
        return OnMacEventKeyboardHotKeyPressed(event);
    case 6:
        return OnMacEventKeyboardHotKeyReleased(event);
    default:
        return kIxoEventNotHandled;
    }
}

int CIxoApp::OnMacEventMenu(tagIxoAppEvent*, uint32_t kind) {
    bool handled = false;
    if (kind == 1)
        handled = OnMenuBeginTracking();
    else if (kind == 2)
        handled = OnMenuEndTracking();
    return handled ? kIxoEventHandled : kIxoEventNotHandled;
}

// A null event is looked up as id 0.
int CIxoApp::OnMacEventCommandProcess(tagIxoAppEvent* event) {
    return OnMacCommand(event ? event->commandId : 0);
}

int CIxoApp::OnMacEventCommandUpdateStatus(tagIxoAppEvent*) {
    return kIxoEventNotHandled;
}
// The base keyboard hooks decline, so the filter returns false and the toolkit carries on with the
// key. An override that answers kIxoEventHandled keeps the key from the widget.
int CIxoApp::OnMacEventKeyboardRawKeyDown(tagIxoAppEvent*) {
    return kIxoEventNotHandled;
}
int CIxoApp::OnMacEventKeyboardRawKeyRepeat(tagIxoAppEvent*) {
    return kIxoEventNotHandled;
}
int CIxoApp::OnMacEventKeyboardRawKeyUp(tagIxoAppEvent*) {
    return kIxoEventNotHandled;
}
int CIxoApp::OnMacEventKeyboardRawKeyModifiersChanged(tagIxoAppEvent*) {
    return kIxoEventNotHandled;
}
int CIxoApp::OnMacEventKeyboardHotKeyPressed(tagIxoAppEvent*) {
    return kIxoEventNotHandled;
}
int CIxoApp::OnMacEventKeyboardHotKeyReleased(tagIxoAppEvent*) {
    return kIxoEventNotHandled;
}

// exit() ends the loop directly; quit() would come back to us as another quit request.
void CIxoApp::MacQuitApplicationEventLoop() {
    // A call made before exec has started does not stop the loop that starts later.
    QCoreApplication::exit(0);
}
