#pragma once
// The toolkit application of a test, a benchmark or a tool: on the offscreen platform unless the
// environment names another, so that its windows never reach a real display by chance.
#include <QApplication>
#include <cstdlib>

class OffscreenApplication : public QApplication {
public:
    OffscreenApplication(int& argc, char** argv) : QApplication(OffscreenFirst(argc), argv) {}

private:
    // The platform is chosen when the application is made: before the base is.
    static int& OffscreenFirst(int& argc) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return argc;
    }
};

/// The application of a benchmark, made on first use.
inline QApplication& OffscreenApp() {
    // A benchmark whose main owns the application (so that it ends before the toolkit's own
    // exit handlers run) gets that one.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static OffscreenApplication app(argc, argv);
    return app;
}
