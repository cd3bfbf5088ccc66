#pragma once
#include "CAppMain.h"
#include "CEditorApp.h"

/// The one application object of a test process, with the program's windows plugged in: its
/// images, its run, its preferences.
inline CAppMain& TestApp() {
    static CEditorApp app;
    return app;
}
