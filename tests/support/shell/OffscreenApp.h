#pragma once
// The toolkit application of a benchmark, made on first use, on the offscreen platform unless
// the environment names another.
#include <QApplication>
#include <cstdlib>

inline QApplication& OffscreenApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication app(argc, argv);
    return app;
}
