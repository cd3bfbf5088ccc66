// The live stage: the editor on a real X display, used as a musician uses it, every window
// read back from the X server after every step and compared with its own rendering.
//
//   q7live OUT first    start, a library, its pages, transfers, every editor, then quit;
//                       the kept window positions are written to OUT/positions.txt
//   q7live OUT again    start again: the windows open where the first run left them
//
// The synthesizer double runs on the JACK server named by JACK_DEFAULT_SERVER.
#include "CAlert.h"
#include "CAppMain.h"
#include "CBaseWindow.h"
#include "CEditorApp.h"
#include "CInsertFxEditWindow.h"
#include "CIxoControl.h"
#include "CIxoCtrlPageButton.h"
#include "CIxoMouse.h"
#include "CIxoWindowLayer.h"
#include "CIxoWindowWidget.h"
#include "CLibraryWindow.h"
#include "CMessageWindowLayer.h"
#include "CPageSelectLayer.h"
#include "CProgramEditLayer.h"
#include "CProgramEditWindow.h"
#include "CProgramListLayer.h"
#include "CSynthDouble.h"
#include "CTimbreEditLayer.h"
#include "CVocoderEditLayer.h"
#include "CY7460SplashWindow.h"
#include "LiveDriver.h"
#include "SGlobal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QSettings>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

using q7live::LiveDriver;
using q7live::Step;

namespace {

CEditorApp s_app;

struct Run {
    std::string out;
    bool again = false;
    std::unique_ptr<CSynthDouble> synth;
    std::unique_ptr<LiveDriver> driver;
    bool splashChecked = false;
};

Run& TheRun() {
    static Run run;
    return run;
}

// ---- Finding things on the screen ---------------------------------------------------------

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

// A click on the menu bar's title, then, once its menu is open, on the item: two steps of
// input.
std::vector<std::function<void()>> ChooseMenu(const QString& title, const QString& item) {
    return {[title] {
                QMenuBar* bar = MenuBar();
                QAction* a = MenuTitle(title);
                if (bar && a)
                    LiveDriver::Click(bar->mapToGlobal(bar->actionGeometry(a).center()));
                // On the screen, not only shown: a click before X maps it lands beneath.
                TheRun().driver->HoldUntil([] {
                    QMenu* menu = OpenMenu();
                    return menu && menu->windowHandle() && menu->windowHandle()->isExposed();
                });
            },
            [item] {
                QMenu* menu = OpenMenu();
                if (!menu)
                    return;
                for (QAction* a : menu->actions())
                    if (a->text().remove('&') == item) {
                        LiveDriver::Click(menu->mapToGlobal(menu->actionGeometry(a).center()));
                        return;
                    }
                LiveDriver::Key("Escape");
            }};
}

std::function<void()> Wait() {
    return [] {};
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

std::function<void()> ClickButton(const QString& text) {
    return [text] {
        if (QAbstractButton* b = DialogButton(text))
            LiveDriver::Click(b->mapToGlobal(b->rect().center()));
    };
}

QWidget* FrontSub();
std::string ShowsLogo(QWidget* sub);

// A step that opens a window, whose logo a user then sees: ready when one more sub-window is
// up than before the input.
Step Opening(std::string name, std::vector<std::function<void()>> input) {
    auto before = std::make_shared<int>(0);
    input.insert(input.begin(), [before] { *before = SubWindowCount(); });
    return {std::move(name), std::move(input), [before] { return SubWindowCount() > *before; },
            [] { return ShowsLogo(FrontSub()); }, true};
}

// The framework window in front, and a point of it or the centre of a control of its main
// layer (the one with the most controls).
QWidget* FrontSub() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            if (sub->isVisible() && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
                return sub;
    return nullptr;
}

// The insert-effect editor's first TYPE field.
CInsertFxEditLayer* FxLayer(QWidget** sub) {
    *sub = FrontSub();
    CIxoWindow* window = WindowOf(*sub);
    for (int i = 0; window && i < window->GetLayerCount(); ++i)
        if (auto* layer = dynamic_cast<CInsertFxEditLayer*>(window->GetLayer(i)))
            return layer;
    return nullptr;
}

QRect FxTypeRect() {
    QWidget* sub = nullptr;
    CInsertFxEditLayer* layer = FxLayer(&sub);
    CIxoControl* field = layer ? layer->GetControl(CInsertFxEditLayer::kFx1Type) : nullptr;
    if (!field)
        return {};
    const tagIxoRect& r = field->m_sRect;
    const tagIxoRect& l = layer->GetRect();
    return QRect(At(sub, l.left + r.left, l.top + r.top),
                 QSize(r.right - r.left, r.bottom - r.top));
}

QPoint FxTypeCentre() {
    return FxTypeRect().center();
}

QImage CaptureFxType() {
    const QRect r = FxTypeRect();
    return r.isEmpty() ? QImage() : LiveDriver::Capture(r);
}

// No transfer is running: its progress window is gone.
bool Idle() {
    return DialogButton("Cancel") == nullptr;
}

// The centre of tab of a layer's page buttons, found where the buttons answer the pointer.
QPoint PageTabCentre(CIxoWindowLayer* layer, int control, int tab) {
    auto* tabs = layer ? dynamic_cast<CIxoCtrlPageButton*>(layer->GetControl(control)) : nullptr;
    if (!tabs)
        return {};
    const tagIxoRect& r = tabs->m_sRect;
    const int y = (r.top + r.bottom) / 2;
    int first = -1, last = -1;
    for (int x = r.left; x < r.right; ++x)
        if (tabs->PointToIndex(x, y) == tab) {
            first = first < 0 ? x : first;
            last = x;
        }
    const tagIxoRect& l = layer->GetRect();
    return LibraryAt(l.left + (first + last) / 2, l.top + y);
}

// The library's PROGRAM and GLOBAL tabs.
QPoint TabCentre(int tab) {
    CLibraryWindow* lib = Library();
    return PageTabCentre(lib ? lib->GetPageSelectLayer() : nullptr, 1, tab);
}

// The global side's own tabs: GLOBAL, CC# MAP, FORMANT MOT.
QPoint GlobalTabCentre(int tab) {
    CLibraryWindow* lib = Library();
    return PageTabCentre(lib ? lib->GetGlobalEditLayer() : nullptr, 0, tab);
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

// ---- The pointer over a control ----------------------------------------------------------

// A point of a window's main layer on none of its controls (nor a program editor's drag
// handle), in screen coordinates.
QPoint BarePoint(QWidget* sub) {
    auto* layer = dynamic_cast<CBaseLayer*>(MainLayer(WindowOf(sub)));
    if (!layer)
        return {};
    auto* program = dynamic_cast<CProgramEditLayer*>(layer);
    const tagIxoRect& l = layer->GetRect();
    for (int y = 40; y < layer->GetHeight(); y += 7)
        for (int x = layer->GetWidth() - 190; x > 0; x -= 7) {
            bool free = true;
            for (int32_t i = 0; free && i < layer->GetControlCount(); ++i) {
                const tagIxoRect& r = layer->GetControl(i)->m_sRect;
                // A margin, so that the hand a control shows at its edge stays out of it.
                free = x < r.left - 4 || x > r.right + 4 || y < r.top - 4 || y > r.bottom + 4;
            }
            int32_t kind = 0, timbre = -1;
            if (free && program && program->CheckOnTrackDragArea(&kind, &timbre, x, y))
                free = false;
            if (free)
                return At(sub, l.left + x, l.top + y);
        }
    return {};
}

// What X shows for the pointing hand and the arrow, learnt once over our own windows.
const QImage& Hand() {
    static const QImage hand = LiveDriver::CursorOf(Qt::PointingHandCursor);
    return hand;
}
const QImage& Arrow() {
    static const QImage arrow = LiveDriver::CursorOf(Qt::ArrowCursor);
    return arrow;
}

// The message box on the screen: its white frame stands where the window last drew it.
bool BoxOnScreen(QWidget* sub, CMessageWindowLayer* message) {
    const tagIxoRect& r = message->GetLastRect();
    const tagIxoRect& l = message->GetRect();
    if (r.right <= r.left)
        return false;
    const QImage top = LiveDriver::Capture(
        QRect(At(sub, l.left + r.left, l.top + r.top), QSize(r.right - r.left, 1)));
    int white = 0;
    for (int x = 0; x < top.width(); ++x)
        white += (top.pixel(x, 0) & 0xffffff) == 0xffffff;
    return top.width() > 0 && white * 10 >= top.width() * 9;
}

// The front window shows caption beside the pointer and the pointing hand (the arrow over a
// dimmed control).
std::string ShowsCaption(const std::string& caption, bool live) {
    QWidget* sub = FrontSub();
    auto* window = dynamic_cast<CBaseWindow*>(WindowOf(sub));
    CMessageWindowLayer* message = window ? window->GetMessageWindow() : nullptr;
    if (!message)
        return "no message window in front";
    if (Hand() == Arrow())
        return "the X server shows one image for the hand and the arrow";
    std::string problem;
    if (!message->IsShowing() || caption != message->GetCaption())
        problem = "the message reads \"" + std::string(message->GetCaption()) + "\"" +
                  (message->IsShowing() ? "" : ", hidden") + ", not \"" + caption + "\"";
    else if (!BoxOnScreen(sub, message))
        problem = "the message \"" + caption + "\" is not on the screen";
    if (const QImage shown = LiveDriver::CursorImage(); shown != (live ? Hand() : Arrow()))
        problem += std::string(problem.empty() ? "" : "; ") + "the pointer is " +
                   (shown == Arrow()  ? "the arrow"
                    : shown == Hand() ? "the hand"
                                      : "neither") +
                   " (cursor " + std::to_string(CIxoMouse::GetCursorIndex()) + ")";
    return problem;
}

// Over the bare background: no message on the screen, the arrow.
std::string ShowsNoCaption() {
    QWidget* sub = FrontSub();
    auto* window = dynamic_cast<CBaseWindow*>(WindowOf(sub));
    CMessageWindowLayer* message = window ? window->GetMessageWindow() : nullptr;
    if (!message)
        return "no message window in front";
    std::string problem;
    if (message->IsShowing() || BoxOnScreen(sub, message))
        problem = "the message \"" + std::string(message->GetCaption()) + "\" stays";
    if (LiveDriver::CursorImage() != Arrow())
        problem += std::string(problem.empty() ? "" : "; ") + "the pointer is not the arrow";
    return problem;
}

// The pointer onto a control of the front window: its caption and the hand show (the arrow
// when the control is dimmed).
Step PointAt(const std::string& where, int control, const std::string& caption, bool live = true) {
    return {"pointer on " + where,
            {[control] { LiveDriver::MoveTo(ControlCentre(FrontSub(), control)); }},
            {},
            [caption, live] { return ShowsCaption(caption, live); },
            true};
}

Step PointAtBackground(const std::string& where) {
    return {"pointer onto the background of " + where,
            {[] { LiveDriver::MoveTo(BarePoint(FrontSub())); }},
            {},
            ShowsNoCaption,
            true};
}

// ---- Kept positions ----------------------------------------------------------------------

// Where the windows whose places are kept stand: the frame on the screen, the tool windows in
// the frame.
std::map<std::string, QRect> Positions() {
    std::map<std::string, QRect> at;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == "Q7 Viziz Editor")
            at["frame"] = top->frameGeometry();
    for (const char* name : {"Log", "MIDI Monitor"})
        if (QWidget* sub = SubWindow(name))
            at[name] = sub->geometry();
    return at;
}

void WritePositions(const std::string& file) {
    std::ofstream out(file);
    for (const auto& [name, r] : Positions())
        out << name << '\t' << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height()
            << '\n';
}

std::map<std::string, QRect> ReadPositions(const std::string& file) {
    std::map<std::string, QRect> at;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        int x = 0, y = 0, w = 0, h = 0;
        if (tab != std::string::npos &&
            std::sscanf(line.c_str() + tab + 1, "%d %d %d %d", &x, &y, &w, &h) == 4)
            at[line.substr(0, tab)] = QRect(x, y, w, h);
    }
    return at;
}

// ---- What a user checks ------------------------------------------------------------------

// The named tool windows stand wholly inside the frame, border and title bar included, and not
// over one another.
std::string WhollyInside(std::vector<std::string> names) {
    std::string problem;
    std::vector<QRect> seen;
    for (const std::string& name : names) {
        QWidget* sub = SubWindow(name);
        if (!sub || !sub->parentWidget()) {
            problem += " \"" + name + "\" not open;";
            continue;
        }
        const QRect r = sub->geometry();
        if (!sub->parentWidget()->rect().contains(r))
            problem += " \"" + name + "\" at " + std::to_string(r.x()) + "," +
                       std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
                       std::to_string(r.height()) + " reaches out of the frame's " +
                       std::to_string(sub->parentWidget()->width()) + "x" +
                       std::to_string(sub->parentWidget()->height()) + ";";
        for (const QRect& other : seen)
            if (other.intersects(r))
                problem += " \"" + name + "\" overlaps another tool window;";
        seen.push_back(r);
    }
    return problem.empty() ? std::string() : "on first start:" + problem;
}

// True when a capture of the rectangle is other than the pixels of image there: something was
// drawn over the printed background.
bool DrawnOver(QWidget* content, const QRect& rect, const QImage& background) {
    const QImage screen =
        LiveDriver::Capture(QRect(content->mapToGlobal(rect.topLeft()), rect.size()));
    const QImage back = background.copy(rect).convertToFormat(QImage::Format_RGB32);
    return !screen.isNull() && screen != back;
}

std::string LibraryShowsItsKeys() {
    QWidget* sub = LibrarySub();
    if (!sub)
        return "no library window";
    const QImage back(QString::fromLocal8Bit(std::getenv("Q7EDITOR_RESOURCES")) +
                      "/BG_PageSelect.png");
    if (back.isNull())
        return "BG_PageSelect.png not found";
    struct Part {
        const char* name;
        QRect rect;
    };
    // The tabs, the display and the keys stand where the background prints only labels.
    const Part parts[] = {{"PROGRAM/GLOBAL tabs", {24, 5, 225, 25}}};
    std::string missing;
    for (const Part& p : parts)
        if (!DrawnOver(ContentOf(sub), p.rect, back))
            missing += std::string(missing.empty() ? "" : ", ") + p.name;
    if (!missing.empty())
        return "not on the screen: " + missing;
    return ShowsLogo(sub);
}

// The shared logo ("Q7" in orange, top right) on the screen in a window's client area.
std::string ShowsLogo(QWidget* sub) {
    QWidget* content = ContentOf(sub);
    if (!content)
        return "no window";
    const QRect corner(content->width() - 170, 0, 170, 45);
    const QImage screen =
        LiveDriver::Capture(QRect(content->mapToGlobal(corner.topLeft()), corner.size()));
    int orange = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            orange += c.red() > 200 && c.green() > 100 && c.green() < 190 && c.blue() < 90;
        }
    return orange >= 30
               ? std::string()
               : "\"" + sub->windowTitle().toStdString() + "\" shows no logo on the screen";
}

// Values on a page of the library's global side: light text in the page's display.
std::string PageShowsValues() {
    QWidget* content = ContentOf(LibrarySub());
    if (!content)
        return "no library window";
    const QRect page(28, CPageSelectLayer::kHeight + 121, 735, 380);
    const QImage screen =
        LiveDriver::Capture(QRect(content->mapToGlobal(page.topLeft()), page.size()));
    int lit = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            lit += qGray(screen.pixel(x, y)) > 150;
    return lit >= 400 ? std::string() : "the page shows no values on the screen";
}

int SelectedCell() {
    CLibraryWindow* lib = Library();
    return lib && lib->GetProgramListLayer() ? lib->GetProgramListLayer()->GetFirstSelected() : -2;
}

std::function<std::string()> Selected(int cell) {
    return [cell] {
        const int now = SelectedCell();
        return now == cell
                   ? std::string()
                   : "cell " + std::to_string(now) + " selected, not " + std::to_string(cell);
    };
}

// ---- The splash, seen while the program loads ----------------------------------------------

class SplashWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !TheRun().splashChecked)
            if (auto* window = qobject_cast<QWindow*>(watched))
                if (QWidget* top = QWidget::find(window->winId()))
                    if (dynamic_cast<CY7460SplashWindow*>(IxoGetWindowOfWidget(top)))
                        QMetaObject::invokeMethod(
                            this, [top] { CheckSplash(top); }, Qt::QueuedConnection);
        return false;
    }

    static void CheckSplash(QWidget* top) {
        Run& run = TheRun();
        if (run.splashChecked || !top->isVisible())
            return;
        run.splashChecked = true;
        const QImage screen = LiveDriver::Capture(QRect(top->mapToGlobal(QPoint()), top->size()));
        int lit = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                lit += (screen.pixel(x, y) & 0xffffff) != 0;
        screen.save(QString::fromStdString(run.out) + "/0-splash-screen.png");
        if (lit < screen.width() * screen.height() / 4)
            run.driver->Fail("splash", "black on the screen", false);
        else
            run.driver->Pass("splash");
    }
};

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

// A key pressed once the cell is selected and its automatic dump is over.
std::function<void()> KeyWhenDumped(std::string key, int cell) {
    return [key, cell] {
        TheRun().driver->HoldUntil([key, cell] {
            if (!Dumped(cell))
                return false;
            LiveDriver::Key(key);
            return true;
        });
    };
}

// ---- The sessions --------------------------------------------------------------------------

void FirstSession(LiveDriver& d) {
    d.Add({"start-up",
           {},
           [] { return SubWindow("Log") != nullptr; },
           [] { return WhollyInside({"Log"}); },
           true});
    d.Add({"File > New", ChooseMenu("File", "New"), [] { return Library() != nullptr; },
           LibraryShowsItsKeys, true});
    d.Add({"click cell B3", {[] { LiveDriver::Click(CellAt(10)); }}, {}, Selected(10), true});
    // Each key waits for the automatic dump of the cell it reached.
    d.Add({"arrow down", {KeyWhenDumped("Down", 10)}, Idle, Selected(11), true});
    d.Add({"arrow down again", {KeyWhenDumped("Down", 11)}, Idle, Selected(12), true});
    d.Add({"drag cell B5 onto D1",
           {[] { LiveDriver::MoveTo(CellAt(12)); }, [] { LiveDriver::Button(1, true); },
            [] { LiveDriver::MoveTo(CellAt(12) + QPoint(8, 8)); },
            [] { LiveDriver::MoveTo(CellAt(20)); }, [] { LiveDriver::MoveTo(CellAt(24)); }, Wait(),
            [] { LiveDriver::MoveTo(CellAt(24) + QPoint(1, 0)); }, Wait(),
            [] { LiveDriver::Button(1, false); }, Wait()},
           Idle,
           {},
           true});
    d.Add({"GLOBAL tab",
           {[] { LiveDriver::Click(TabCentre(1)); }},
           [] { return Library() && Library()->GetCurrentPage() == 1; },
           PageShowsValues,
           true});
    d.Add({"CC# MAP page",
           {[] { LiveDriver::Click(GlobalTabCentre(1)); }},
           {},
           PageShowsValues,
           true});
    d.Add({"FORMANT MOT page",
           {[] { LiveDriver::Click(GlobalTabCentre(2)); }},
           {},
           PageShowsValues,
           true});
    d.Add({"GLOBAL page",
           {[] { LiveDriver::Click(GlobalTabCentre(0)); }},
           {},
           PageShowsValues,
           true});
    d.Add({"PROGRAM tab",
           {[] { LiveDriver::Click(TabCentre(0)); }},
           [] { return Library() && Library()->GetCurrentPage() == 0; },
           {},
           true});

    // Transfers: the question, the progress, the outcome.
    d.Add({"Receive All Programs",
           ChooseMenu("MIDI", "Receive All Programs"),
           [] { return AlertSays("Are you sure") != nullptr; },
           {},
           true});
    d.Add({"receiving",
           {ClickButton("OK")},
           [] { return DialogButton("Cancel") != nullptr; },
           {},
           true});
    d.Add({"received",
           {},
           [] { return AlertSays("Receive all programs succeeded.") != nullptr; },
           {},
           true,
           60000});
    d.Add({"its alert closed", {ClickButton("OK")}, [] { return !AlertSays(""); }, {}, true});
    d.Add({"Receive All Data, the synthesizer gone",
           {[] { TheRun().synth->SetSilent(true); }, Wait(),
            ChooseMenu("MIDI", "Receive All Data")[0], ChooseMenu("MIDI", "Receive All Data")[1]},
           [] { return AlertSays("Are you sure") != nullptr; },
           {},
           true});
    // The inquiry waits seconds for no answer: its window must be on the screen meanwhile,
    // read while it is still up (a program that paints nothing while it waits is only seen
    // again after the window has gone).
    d.Add({"the device inquiry",
           {ClickButton("OK")},
           [] { return DialogButton("Cancel") != nullptr; },
           [] {
               return DialogButton("Cancel") ? std::string()
                                             : "the progress window was never on the screen "
                                               "while the inquiry waited";
           },
           true});
    d.Add({"\"Device inquiry error\"",
           {},
           [] { return AlertSays("Device inquiry error") != nullptr; },
           {},
           true,
           30000});
    d.Add({"the error closed",
           {ClickButton("OK"), [] { TheRun().synth->SetSilent(false); }},
           [] { return !AlertSays(""); },
           {},
           true});

    // The program editor and every editor it opens, each looked at and closed again.
    // The cell is chosen first (its automatic dump goes out), then double clicked: both
    // presses in one go, as a hand makes them.
    d.Add(Opening("program editor", {[] {
                                         LiveDriver::Click(CellAt(12));
                                         TheRun().driver->HoldUntil([] { return Dumped(12); });
                                     },
                                     [] {
                                         LiveDriver::Click(CellAt(12));
                                         LiveDriver::Click(CellAt(12));
                                     }}));
    d.Add({"Layer mode", {[] { LiveDriver::Click(ProgramControl(69)); }}, Idle, {}, true});
    // The vocoder's switch, off and on again: each click turns it over.
    for (const int on : {0, 1})
        d.Add({on ? "vocoder on" : "vocoder off",
               {[] { LiveDriver::Click(ProgramControl(CProgramEditLayer::kSwitchVocoder)); }},
               Idle,
               [on] {
                   auto* window = dynamic_cast<CBaseWindow*>(WindowOf(ProgramSub()));
                   CBaseLayer* layer = window ? window->GetMainLayer() : nullptr;
                   const int now = layer ? layer->GetParameter(128, 6) : -1;
                   return now == on ? std::string()
                                    : "the vocoder is " + std::string(now ? "on" : "off");
               },
               true});
    const std::pair<const char*, int> children[] = {
        {"timbre 1", 10},    {"timbre 2", 11},  {"insert effects 1", 12}, {"insert effects 2", 13},
        {"mod seq 1", 14},   {"mod seq 2", 15}, {"knob assign 1", 16},    {"knob assign 2", 17},
        {"arpeggiator", 18}, {"vocoder", 19},   {"master effects", 20},   {"program detail", 21}};
    for (const auto& [name, control] : children) {
        const int index = control;
        const std::string shown = name;
        // The program editor comes to the front by its title bar, then its button is pressed.
        // The program editor is in front again once the last editor closed.
        d.Add(Opening(shown, {[] {
                                  QWidget* program = ProgramSub();
                                  TheRun().driver->HoldUntil([program] {
                                      return FrontSub() == program && WindowOf(program) &&
                                             WindowOf(program)->IsActive();
                                  });
                              },
                              [index] { LiveDriver::Click(ProgramControl(index)); }}));
        if (shown == "insert effects 1") {
            auto before = std::make_shared<QImage>();
            d.Add({"TYPE menu",
                   {[before] { *before = CaptureFxType(); },
                    [] { LiveDriver::Click(FxTypeCentre()); }},
                   [] { return OpenMenu() != nullptr; },
                   {},
                   true});
            d.Add({"another effect type",
                   {[] {
                       QMenu* menu = OpenMenu();
                       if (menu && menu->actions().size() > 3)
                           LiveDriver::Click(menu->mapToGlobal(
                               menu->actionGeometry(menu->actions().at(3)).center()));
                   }},
                   [] { return OpenMenu() == nullptr; },
                   [before] {
                       return CaptureFxType() != *before
                                  ? std::string()
                                  : "the TYPE field on the screen still shows the old type";
                   },
                   true});
        }
        if (shown == "timbre 1") {
            d.Add(PointAt("FILTER 1 CUTOFF", 17, "FILTER 1 CUTOFF"));
            d.Add(PointAtBackground("the timbre editor"));
        }
        if (shown == "vocoder") {
            d.Add(PointAt("RESONANCE", 6, "RESONANCE"));
            // Dimmed while formant motion modulates, as this program has it.
            d.Add(
                PointAt("GATE SENS, dimmed", CVocoderEditLayer::kKnobGateSens, "GATE SENS", false));
            d.Add(PointAtBackground("the vocoder editor"));
            d.Add(PointAt("BAND 1 PAN", CVocoderEditLayer::kFirstPan, "BAND 1 PAN"));
            d.Add(PointAt("AUDIO SOURCE", CVocoderEditLayer::kTextAudioSource, "AUDIO SOURCE"));
            d.Add(PointAtBackground("the vocoder editor"));
        }
        // Ctrl+W closes the editor in front; the program editor comes back to the front.
        auto open = std::make_shared<int>(0);
        d.Add({"closed again",
               {[open] {
                   *open = SubWindowCount();
                   if (FrontSub() != ProgramSub())
                       LiveDriver::Key("ctrl+w");
               }},
               [open] {
                   return Idle() && SubWindowCount() == *open - 1 && FrontSub() == ProgramSub();
               },
               {},
               true});
    }
    // The program editor's own fields, split mode making the split key live.
    d.Add({"Split mode", {[] { LiveDriver::Click(ProgramControl(70)); }}, Idle, {}, true});
    d.Add(PointAt("PROGRAM NAME", CProgramEditLayer::kTextName, "PROGRAM NAME"));
    d.Add(PointAt("ARPEGGIATOR BPM", CProgramEditLayer::kTextArpTempo, "ARPEGGIATOR BPM"));
    d.Add(PointAt("SPLIT KEY", CProgramEditLayer::kTextSplitKey, "SPLIT KEY"));
    d.Add(PointAtBackground("the program editor"));
    // Never opened before: the monitor takes its default place, under the status log.
    Step monitor = Opening("MIDI Monitor", ChooseMenu("Window", "MIDI Monitor"));
    monitor.check = [logo = monitor.check] {
        const std::string inside = WhollyInside({"Log", "MIDI Monitor"});
        return inside.empty() ? logo() : inside;
    };
    d.Add(monitor);
    d.Add({"positions noted",
           {[] { WritePositions(TheRun().out + "/../positions.txt"); }},
           {},
           {},
           false});
    d.Add({"quit",
           {[] { LiveDriver::Key("ctrl+q"); }},
           [] { return DialogButton("Don't Save") != nullptr; },
           {},
           true});
    Step leave{"quit without saving", {ClickButton("Don't Save")}, {}, {}, false};
    leave.ends = true;
    d.Add(leave);
}

void SecondSession(LiveDriver& d) {
    d.Add({"start-up again",
           {},
           [] { return SubWindow("Log") != nullptr && SubWindow("MIDI Monitor") != nullptr; },
           [] {
               const std::map<std::string, QRect> was =
                   ReadPositions(TheRun().out + "/../positions.txt");
               const std::map<std::string, QRect> now = Positions();
               std::string moved;
               for (const auto& [name, rect] : was) {
                   auto found = now.find(name);
                   if (found == now.end())
                       moved += " \"" + name + "\" not open;";
                   else if (found->second != rect)
                       moved += " \"" + name + "\" at " + std::to_string(found->second.x()) + "," +
                                std::to_string(found->second.y()) + " " +
                                std::to_string(found->second.width()) + "x" +
                                std::to_string(found->second.height()) + ", left at " +
                                std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
                                std::to_string(rect.width()) + "x" + std::to_string(rect.height()) +
                                ";";
               }
               return moved.empty() ? std::string() : "not where they were left:" + moved;
           },
           true});
}

void Install() {
    Run& run = TheRun();
    // The application owns the filter: it goes with it.
    auto* splash = new SplashWatch;
    splash->setParent(qApp);
    qApp->installEventFilter(splash);
    const char* timeout = std::getenv("Q7LIVE_TIMEOUT_MS");
    // Generous: a bound that ends only a step that has failed already, on a loaded machine too.
    run.driver = std::make_unique<LiveDriver>(QString::fromStdString(run.out),
                                              timeout ? std::atoi(timeout) : 30000);
    if (run.again)
        SecondSession(*run.driver);
    else
        FirstSession(*run.driver);
    // The steps start once the event loop runs, that is when start-up is over.
    QTimer::singleShot(0, [] {
        TheRun().driver->Start([](int) {
            // The session quits by itself; should it not have, the program is closed here,
            // its save question answered "Don't Save".
            CAlert::SetResponder([](const CAlert::Request&) { return 3; });
            QTimer::singleShot(0, [] { s_app.OnMacQuit(); });
        });
    });
}
Q_COREAPP_STARTUP_FUNCTION(Install)

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT first|again\n", argv[0]);
        return 2;
    }
    Run& run = TheRun();
    run.out = argv[1];
    run.again = std::string(argv[2]) == "again";
    std::filesystem::create_directories(run.out);
    run.synth = std::make_unique<CSynthDouble>();
    if (!run.synth->Open()) {
        std::fprintf(stderr, "q7live: the synthesizer double did not open on JACK\n");
        return 1;
    }
    if (!run.again) {
        // The editor finds the double where a user would have chosen it.
        const std::string config = std::string(std::getenv("HOME")) + "/.config/Vesk";
        std::filesystem::create_directories(config);
        std::ofstream(config + "/Q7 Viziz Editor.ini")
            << "[General]\nMidiInDevice=" << run.synth->SourceName()
            << "\nMidiOutDevice=" << run.synth->DestinationName()
            << "\nMainWindowX=8\nMainWindowY=8\nMainWindowWidth=1580\nMainWindowHeight=1150\n";
    }
    // Client names are machine-wide on JACK (a client's socket carries no server name): another
    // stage or test run elsewhere must never hold the editor's.
    s_app.m_midiClientName = EditorTestClientName();
    char* args[] = {argv[0], nullptr};
    const int status = s_app.Run(1, args);
    int failed = run.driver->Failed();
    if (const std::string step = run.driver->Unfinished(); !step.empty()) {
        std::printf("FAIL  %s: the program ended before this step\n", step.c_str());
        ++failed;
    }
    if (!run.splashChecked && !run.again) {
        std::printf("FAIL  splash: never on the screen while the program loaded\n");
        ++failed;
    }
    std::printf("live: %d passed, %d failed\n", run.driver->Passed(), failed);
    run.driver.reset();
    run.synth->Close();
    return status != 0 ? status : failed != 0 ? 1 : 0;
}
