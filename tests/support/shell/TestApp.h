#pragma once
#include "CAppMain.h"

/// The one application object of a test process: its images, its run, its preferences.
inline CAppMain& TestApp() {
    static CAppMain app;
    return app;
}
