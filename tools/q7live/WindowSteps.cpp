// Start-up and the tool windows: the splash while the program loads, the status log and the
// MIDI monitor inside the frame, and the places they are kept at from one start to the next.
#include "Finders.h"
#include "Steps.h"

#include "CIxoWindowWidget.h"
#include "CY7460SplashWindow.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <fstream>
#include <map>

namespace q7live {

namespace {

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
        const QImage screen = LiveDriver::Capture(top, top->rect());
        const int lit = CountPixels(screen, [](QRgb c) { return (c & 0xffffff) != 0; });
        screen.save(QString::fromStdString(run.out) + "/0-splash-screen.png");
        if (lit < screen.width() * screen.height() / 4)
            run.driver->Fail("splash", "black on the screen", false);
        else
            run.driver->Pass("splash");
    }
};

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

// "x,y wxh", as a problem names a place.
std::string Place(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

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
            problem += " \"" + name + "\" at " + Place(r) + " reaches out of the frame's " +
                       std::to_string(sub->parentWidget()->width()) + "x" +
                       std::to_string(sub->parentWidget()->height()) + ";";
        for (const QRect& other : seen)
            if (other.intersects(r))
                problem += " \"" + name + "\" overlaps another tool window;";
        seen.push_back(r);
    }
    return problem.empty() ? std::string() : "on first start:" + problem;
}

} // namespace

void WatchSplash() {
    // The application owns the filter: it goes with it.
    auto* splash = new SplashWatch;
    splash->setParent(qApp);
    qApp->installEventFilter(splash);
}

void AddStartUp(LiveDriver& d) {
    d.Add({"start-up",
           {},
           [] { return SubWindow("Log") != nullptr; },
           [] { return WhollyInside({"Log"}); },
           true});
}

void AddMonitorAndQuit(LiveDriver& d) {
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

void AddStartUpAgain(LiveDriver& d) {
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
                       moved += " \"" + name + "\" at " + Place(found->second) + ", left at " +
                                Place(rect) + ";";
               }
               return moved.empty() ? std::string() : "not where they were left:" + moved;
           },
           true});
}

} // namespace q7live
