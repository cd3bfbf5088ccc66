#include "CAppMain.h"
#include "CLibraryWindow.h"
#include "CMdiFrameWindow.h"
#include "GlobalEditor.h"
#include "ProgramEditorMakers.h"
#include "ToolWindowMakers.h"

// The windows that plug into the start-up: the tool windows' makers, the editors' makers and
// the library window's openers.
void InstallShellWindowMakers(CAppMain& app) {
    InstallToolWindowMakers(app);
    InstallGlobalEditor();
    InstallProgramEditorMakers();
    CAppMain* main = &app;
    app.SetLibraryFileOpener([main](const char* path) {
        return CLibraryWindow::OpenLibraryFile(main->GetFrame(), path) != nullptr;
    });
    app.m_newLibrary = [main] { CLibraryWindow::NewLibrary(main->GetFrame()); };
    app.m_openLibraryChosen = [main] { CLibraryWindow::OpenLibrary(main->GetFrame()); };
    CMdiFrameWindow::SetSaveChangesCheck(
        [](CLibraryWindow* window) { return window->CheckSaveChanges(); });
}
