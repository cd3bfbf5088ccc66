#include "Finders.h"

#include "CBaseWindow.h"
#include "CIxoControl.h"
#include "CIxoWindowLayer.h"
#include "CIxoWindowWidget.h"
#include "CLibraryWindow.h"
#include "CPageSelectLayer.h"
#include "CProgramEditWindow.h"
#include "CProgramListLayer.h"
#include "LiveDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace q7live {

namespace {

// The first shown widget of a kind among these that holds.
template <class Kind, class Holds> Kind* FirstShown(const QWidgetList& among, Holds holds) {
    for (QWidget* w : among)
        if (auto* found = qobject_cast<Kind*>(w))
            if (found->isVisible() && holds(found))
                return found;
    return nullptr;
}

template <class Kind> Kind* FirstShown(const QWidgetList& among) {
    return FirstShown<Kind>(among, [](Kind*) { return true; });
}

// The shown sub-window whose framework window is of a kind.
template <class Window> QWidget* SubOf() {
    return FirstShown<QMdiSubWindow>(QApplication::allWidgets(), [](QMdiSubWindow* sub) {
        return dynamic_cast<Window*>(WindowOf(sub)) != nullptr;
    });
}

} // namespace

QWidget* SubWindow(const std::string& titleStart) {
    return FirstShown<QMdiSubWindow>(QApplication::allWidgets(), [&](QMdiSubWindow* sub) {
        return sub->windowTitle().toStdString().rfind(titleStart, 0) == 0;
    });
}

int SubWindowCount() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            n += sub->isVisible() ? 1 : 0;
    return n;
}

QWidget* FrontSub() {
    return FirstShown<QMdiSubWindow>(QApplication::allWidgets(), [](QMdiSubWindow* sub) {
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    });
}

QWidget* LibrarySub() {
    return SubOf<CLibraryWindow>();
}

CLibraryWindow* Library() {
    return dynamic_cast<CLibraryWindow*>(WindowOf(LibrarySub()));
}

QWidget* ProgramSub() {
    return SubOf<CProgramEditWindow>();
}

QWidget* ContentOf(QWidget* sub) {
    auto* s = qobject_cast<QMdiSubWindow*>(sub);
    return s ? s->widget() : nullptr;
}

CIxoWindow* WindowOf(QWidget* sub) {
    return IxoGetWindowOfWidget(sub);
}

CIxoWindowLayer* MainLayer(CIxoWindow* window) {
    if (auto* base = dynamic_cast<CBaseWindow*>(window))
        if (base->GetMainLayer())
            return base->GetMainLayer();
    // Else the layer with the most controls.
    CIxoWindowLayer* main = nullptr;
    for (int i = 0; window && i < window->GetLayerCount(); ++i)
        if (CIxoWindowLayer* layer = window->GetLayer(i))
            if (!main || layer->GetControlCount() > main->GetControlCount())
                main = layer;
    return main;
}

QPoint At(QWidget* sub, int x, int y) {
    QWidget* content = ContentOf(sub);
    return content ? content->mapToGlobal(QPoint(x, y)) : QPoint();
}

QPoint LayerAt(QWidget* sub, const CIxoWindowLayer* layer, int x, int y) {
    const tagIxoRect& l = layer->GetRect();
    return At(sub, l.left + x, l.top + y);
}

QPoint CellAt(int index) {
    const CLibraryWindow* lib = Library();
    const int width =
        lib && lib->GetProgramListLayer() ? lib->GetProgramListLayer()->GetCellWidth() : 183;
    return At(LibrarySub(),
              CProgramListLayer::kLeft + (index / CProgramListLayer::kRows) * width + 30,
              CPageSelectLayer::kHeight + CProgramListLayer::kTop +
                  (index % CProgramListLayer::kRows) * CProgramListLayer::kCellHeight + 6);
}

QPoint ControlCentre(QWidget* sub, int index) {
    CIxoWindow* window = WindowOf(sub);
    if (!window)
        return {};
    CIxoWindowLayer* main = MainLayer(window);
    CIxoControl* control = main ? main->GetControl(index) : nullptr;
    if (!control)
        return {};
    const tagIxoRect& r = control->m_sRect;
    return LayerAt(sub, main, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

QPoint ProgramControl(int index) {
    return ControlCentre(ProgramSub(), index);
}

QMenuBar* MenuBar() {
    return FirstShown<QMenuBar>(QApplication::allWidgets());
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
    return FirstShown<QMenu>(QApplication::topLevelWidgets());
}

QAbstractButton* DialogButton(const QString& text) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            for (QAbstractButton* b : top->findChildren<QAbstractButton*>())
                if (b->isVisible() && b->text().remove('&') == text)
                    return b;
    return nullptr;
}

QMessageBox* AlertSays(const std::string& part) {
    return FirstShown<QMessageBox>(QApplication::topLevelWidgets(), [&](QMessageBox* box) {
        return (box->text() + " " + box->informativeText()).toStdString().find(part) !=
               std::string::npos;
    });
}

bool Idle() {
    return DialogButton("Cancel") == nullptr;
}

// The cell is chosen, no automatic dump is owed or going (the release of the press that chose
// a cell sends it) and the keyboard is the library's again: a key that comes while the dump's
// progress window is up is that window's, and one that comes before the window manager has
// given the focus back goes nowhere. The toolkit may not have heard of the progress window's
// focus at all when it closes again: only the X server tells where a key goes now.
bool Dumped(int cell) {
    CLibraryWindow* lib = Library();
    const CProgramListLayer* list = lib ? lib->GetProgramListLayer() : nullptr;
    QWidget* sub = LibrarySub();
    const bool keys = sub && QGuiApplication::focusWindow() &&
                      QGuiApplication::focusWindow() == sub->window()->windowHandle() &&
                      FrontSub() == sub && LiveDriver::HasKeys(sub);
    return list && list->GetFirstSelected() == cell && !list->IsAutoDumpPending() && Idle() && keys;
}

} // namespace q7live
