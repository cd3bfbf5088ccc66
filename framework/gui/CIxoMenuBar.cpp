/*
 * Loads a menu bar from a designer file and turns its actions into command events for the
 * application object. LoadFromNib builds the form, wires its actions and menus through
 * ConnectActions and keeps the form as their owner. SetMenuBar then lends the actions to the host
 * window's own bar and records this object as the current one. The command methods search the held
 * bar by id on each call, so they work whether or not it is shown.
 */
#include "CIxoMenuBar.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QUiLoader>
#include <QWidget>
#include <string>

#include "CIxoApp.h"
#include "IxoMenuBarQt.h"
#include "IxoMouseQt.h"
#include "IxoResource.h"
#include "IxoTextQt.h"

namespace {

// Turns null when the window is deleted; Host then falls back to the window around the screen
// widget.
QPointer<QMainWindow> g_pHost;
CIxoMenuBar* g_pCurrent = nullptr;

QMainWindow* Host() {
    if (g_pHost)
        return g_pHost;
    QWidget* screen = IxoGetScreenWidget();
    // Null when no screen widget is set or its top-level window is no QMainWindow; SetMenuBar and
    // Destroy then skip the host's bar.
    return screen ? qobject_cast<QMainWindow*>(screen->window()) : nullptr;
}

// "new " and the like; anything but four Latin-1 characters is no command.
uint32_t CommandOf(const QAction* action) {
    QByteArray code = action->property("command").toString().toLatin1();
    // An action without the property yields an empty string and ends here too. The 0 stands for no
    // command, and both SendCommand and Find refuse it.
    if (code.size() != 4)
        return 0;
    return IxoPackFourChars(code.constData());
}

void SendCommand(QAction* action) {
    uint32_t id = CommandOf(action);
    if (!id || !CIxoApp::sm_pInstance)
        return;
    tagIxoAppEvent event;
    event.eventClass = CIxoApp::kClassCommand;
    event.kind = 1;
    event.commandId = id;
    event.platformEvent = action;
    CIxoApp::sm_pInstance->MacHandleEvent(&event);
}

void SendMenuTracking(uint32_t kind) {
    if (!CIxoApp::sm_pInstance)
        return;
    tagIxoAppEvent event;
    event.eventClass = CIxoApp::kClassMenu;
    event.kind = kind;
    CIxoApp::sm_pInstance->MacHandleEvent(&event);
}

// Every item with the id, depth first in menu order.
void CollectCommand(const QList<QAction*>& actions, uint32_t id, QList<QAction*>& found) {
    for (QAction* action : actions) {
        // An action that opens a submenu is never matched itself, even if it carries the id; only
        // the entries below it are.
        if (QMenu* menu = action->menu())
            CollectCommand(menu->actions(), id, found);
        else if (!action->isSeparator() && CommandOf(action) == id)
            found.append(action);
    }
}

// Every item, in submenus too, sends its command; every menu reports its tracking.
void ConnectActions(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            QObject::connect(menu, &QMenu::aboutToShow, menu, [] { SendMenuTracking(1); });
            QObject::connect(menu, &QMenu::aboutToHide, menu, [] { SendMenuTracking(2); });
            ConnectActions(menu->actions());
        } else if (!action->isSeparator()) {
            // The action is also the context object, so the connection ends with it and the
            // captured pointer cannot outlive it.
            QObject::connect(action, &QAction::triggered, action,
                             [action] { SendCommand(action); });
        }
    }
}

} // namespace

struct CIxoMenuBar::Impl {
    // The loaded form owns the menus; it is never shown.
    std::unique_ptr<QWidget> form;
    // Points into form, or at form itself when the file's root widget is the menu bar, so it must
    // not be deleted separately.
    QPointer<QMenuBar> bar;

    QList<QAction*> Find(uint32_t id) const;
};

CIxoMenuBar::CIxoMenuBar() : m_pImpl(std::make_unique<Impl>()) {}

CIxoMenuBar::~CIxoMenuBar() {
    Destroy();
}

bool CIxoMenuBar::Load(int) {
    return false;
}

bool CIxoMenuBar::LoadFromNib(const char* nibName, const char* menuBarName) {
    if (m_pImpl->form || !nibName || !menuBarName)
        return false;
    QFile file(
        QString::fromStdString(IxoResourcePath(std::string(nibName) + "/" + menuBarName + ".ui")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QUiLoader loader;
    // Our interface files use only the toolkit's own widgets; the designer plug-ins would pull
    // in Qt Quick and the network module at the first load.
    loader.clearPluginPaths();
    std::unique_ptr<QWidget> form(loader.load(&file));
    if (!form)
        return false;
    auto* bar = qobject_cast<QMenuBar*>(form.get());
    if (!bar)
        bar = form->findChild<QMenuBar*>();
    if (!bar)
        return false;
    ConnectActions(bar->actions());
    m_pImpl->bar = bar;
    m_pImpl->form = std::move(form);
    return true;
}

bool CIxoMenuBar::Destroy() {
    if (!m_pImpl->form)
        return false;
    // Only the bar shown last touches the host. Destroying another loaded bar leaves the visible
    // menus alone.
    if (g_pCurrent == this) {
        if (QMainWindow* host = Host())
            host->menuBar()->clear();
        g_pCurrent = nullptr;
    }
    m_pImpl->form.reset();
    m_pImpl->bar = nullptr;
    return true;
}

bool CIxoMenuBar::SetMenuBar() {
    if (!m_pImpl->bar)
        return false;
    if (QMainWindow* host = Host()) {
        // The host keeps its own bar and shows our menus in it, so that switching bars never
        // hands our menus to the host to delete.
        QMenuBar* shown = host->menuBar();
        // QMenuBar::clear only detaches the actions. Those of the previous bar still belong to its
        // own form, so that bar can be shown again later.
        shown->clear();
        for (QAction* action : m_pImpl->bar->actions())
            shown->addAction(action);
    }
    g_pCurrent = this;
    MacCheckMenuMgrAttr();
    return true;
}

bool CIxoMenuBar::IsLoaded() const {
    return m_pImpl->form != nullptr;
}

QList<QAction*> CIxoMenuBar::Impl::Find(uint32_t id) const {
    QList<QAction*> found;
    // Without the test for 0, that id would match every action lacking a valid command, and
    // EnableCommand(0, false) would disable them all.
    if (bar && id)
        CollectCommand(bar->actions(), id, found);
    return found;
}

bool CIxoMenuBar::EnableCommand(uint32_t commandId, bool enable) {
    const QList<QAction*> found = m_pImpl->Find(commandId);
    for (QAction* action : found)
        action->setEnabled(enable);
    return !found.isEmpty();
}

bool CIxoMenuBar::IsCommandEnabled(uint32_t commandId) const {
    const QList<QAction*> found = m_pImpl->Find(commandId);
    return !found.isEmpty() && found.first()->isEnabled();
}

bool CIxoMenuBar::CheckCommand(uint32_t commandId, bool check) {
    const QList<QAction*> found = m_pImpl->Find(commandId);
    for (QAction* action : found) {
        // setChecked has no effect on an action that is not checkable, so this comes first. The
        // action stays checkable after its mark is removed.
        action->setCheckable(true);
        action->setChecked(check);
    }
    return !found.isEmpty();
}

bool CIxoMenuBar::IsCommandChecked(uint32_t commandId) const {
    const QList<QAction*> found = m_pImpl->Find(commandId);
    return !found.isEmpty() && found.first()->isChecked();
}

bool CIxoMenuBar::RenameCommand(uint32_t commandId, const char* text) {
    if (!text)
        return false;
    const QList<QAction*> found = m_pImpl->Find(commandId);
    if (found.isEmpty())
        return false;
    found.first()->setText(IxoTextToQString(text));
    return true;
}

std::string CIxoMenuBar::GetCommandText(uint32_t commandId) const {
    const QList<QAction*> found = m_pImpl->Find(commandId);
    return found.isEmpty() ? std::string() : found.first()->text().toLatin1().toStdString();
}

CIxoMenuBar* CIxoMenuBar::GetCurrent() {
    return g_pCurrent;
}

void IxoSetMenuBarHost(QMainWindow* host) {
    // Null restores the search through the screen widget. Menus already shown are not moved; the
    // next SetMenuBar or Destroy works on the new host.
    g_pHost = host;
}
