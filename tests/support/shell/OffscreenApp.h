#pragma once
// The toolkit application of a benchmark, made on first use, on the offscreen platform unless
// the environment names another.
#include <QApplication>
#include <cstdlib>

inline QApplication& OffscreenApp() {
    // A benchmark whose main owns the application (so that it ends before the toolkit's own
    // exit handlers run) gets that one.
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}
