#include "Finders.h"

#include "CBaseWindow.h"
#include "CIxoControl.h"
#include "CIxoWindowLayer.h"
#include "CIxoWindowWidget.h"
#include "CLibraryWindow.h"
#include "CPageSelectLayer.h"
#include "CProgramEditWindow.h"
#include "CProgramListLayer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace q7live {

QWidget* SubWindow(const std::string& titleStart) {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            if (sub->isVisible() && sub->windowTitle().toStdString().rfind(titleStart, 0) == 0)
                return sub;
    return nullptr;
}

QWidget* ContentOf(QWidget* sub) {
    auto* s = qobject_cast<QMdiSubWindow*>(sub);
    return s ? s->widget() : nullptr;
}

CIxoWindow* WindowOf(QWidget* sub) {
    return IxoGetWindowOfWidget(sub);
}

// The sub-window of the (first) library window.
QWidget* LibrarySub() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            if (sub->isVisible() && dynamic_cast<CLibraryWindow*>(WindowOf(sub)))
                return sub;
    return nullptr;
}

CLibraryWindow* Library() {
    return dynamic_cast<CLibraryWindow*>(WindowOf(LibrarySub()));
}

// A point of a window's client area, in screen coordinates.
QPoint At(QWidget* sub, int x, int y) {
    QWidget* content = ContentOf(sub);
    return content ? content->mapToGlobal(QPoint(x, y)) : QPoint();
}

QPoint LibraryAt(int x, int y) {
    return At(LibrarySub(), x, y);
}

// The library window's program cell (bank page 0), in client coordinates.
QPoint CellAt(int index) {
    const CLibraryWindow* lib = Library();
    const int width =
        lib && lib->GetProgramListLayer() ? lib->GetProgramListLayer()->GetCellWidth() : 183;
    return LibraryAt(CProgramListLayer::kLeft + (index / CProgramListLayer::kRows) * width + 30,
                     CPageSelectLayer::kHeight + CProgramListLayer::kTop +
                         (index % CProgramListLayer::kRows) * CProgramListLayer::kCellHeight + 6);
}

QMenuBar* MenuBar() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* bar = qobject_cast<QMenuBar*>(w))
            if (bar->isVisible())
                return bar;
    return nullptr;
}

QAction* MenuTitle(const QString& title) {
    QMenuBar* bar = MenuBar();
    if (!bar)
        return nullptr;
    for (QAction* a : bar->actions())
        if (a->text().remove('&') == title)
            return a;
    return nullptr;
}

QMenu* OpenMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w))
            if (menu->isVisible())
                return menu;
    return nullptr;
}

int SubWindowCount() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            n += sub->isVisible() ? 1 : 0;
    return n;
}

// The layer that holds a window's controls.
CIxoWindowLayer* MainLayer(CIxoWindow* window) {
    if (auto* base = dynamic_cast<CBaseWindow*>(window))
        if (base->GetMainLayer())
            return base->GetMainLayer();
    CIxoWindowLayer* main = nullptr;
    for (int i = 0; window && i < window->GetLayerCount(); ++i)
        if (CIxoWindowLayer* layer = window->GetLayer(i))
            if (!main || layer->GetControlCount() > main->GetControlCount())
                main = layer;
    return main;
}

// A control of a framework window: its place in the window, from the layer that holds it.
QPoint ControlCentre(QWidget* sub, int index) {
    CIxoWindow* window = WindowOf(sub);
    if (!window)
        return {};
    CIxoWindowLayer* main = MainLayer(window);
    CIxoControl* control = main ? main->GetControl(index) : nullptr;
    if (!control)
        return {};
    const tagIxoRect& r = control->m_sRect;
    const tagIxoRect& l = main->GetRect();
    return At(sub, l.left + (r.left + r.right) / 2, l.top + (r.top + r.bottom) / 2);
}

// A button of the dialog or alert in front, by its text.
QAbstractButton* DialogButton(const QString& text) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove('&') == text)
                    return b;
    return nullptr;
}

QWidget* FrontSub() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            if (sub->isVisible() && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
                return sub;
    return nullptr;
}

// No transfer is running: its progress window is gone.
bool Idle() {
    return DialogButton("Cancel") == nullptr;
}

// The program editor (its children's titles start as its own does).
QWidget* ProgramSub() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            if (sub->isVisible() && dynamic_cast<CProgramEditWindow*>(WindowOf(sub)))
                return sub;
    return nullptr;
}

QPoint ProgramControl(int index) {
    return ControlCentre(ProgramSub(), index);
}

// The alert in front whose text holds part; null when there is none.
QMessageBox* AlertSays(const std::string& part) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top))
            if (box->isVisible() &&
                (box->text() + " " + box->informativeText()).toStdString().find(part) !=
                    std::string::npos)
                return box;
    return nullptr;
}

// The cell is chosen, no automatic dump is owed or going (the release of the press that chose
// a cell sends it) and the keyboard is the library's again: a key that comes while the dump's
// progress window is up is that window's, and one that comes before the window manager has
// given the focus back goes nowhere.
bool Dumped(int cell) {
    CLibraryWindow* lib = Library();
    const CProgramListLayer* list = lib ? lib->GetProgramListLayer() : nullptr;
    QWidget* sub = LibrarySub();
    const bool keys = sub && QGuiApplication::focusWindow() &&
                      QGuiApplication::focusWindow() == sub->window()->windowHandle() &&
                      FrontSub() == sub;
    return list && list->GetFirstSelected() == cell && !list->IsAutoDumpPending() && Idle() && keys;
}

} // namespace q7live
