#include "CAppMain.h"
#include "ToolWindowMakers.h"

// The windows that plug into the start-up: each tool window's and the library window's code
// adds its maker or opener here as it is built.
void InstallShellWindowMakers(CAppMain& app) {
    InstallToolWindowMakers(app);
}
