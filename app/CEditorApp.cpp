/*
 * Plugs the program's own windows into the application shell: the constructor runs the three
 * installers, then hands over callbacks that open, create and check library windows.
 */
#include "CEditorApp.h"

#include "CLibraryWindow.h"
#include "CMdiFrameWindow.h"
#include "GlobalEditor.h"
#include "ProgramEditorMakers.h"
#include "ToolWindowMakers.h"

CEditorApp::CEditorApp() {
    InstallToolWindowMakers(*this);
    InstallGlobalEditor();
    InstallProgramEditorMakers();
    // The callback asks for the frame when called, not now.
    SetLibraryFileOpener([this](const char* path) {
        return CLibraryWindow::OpenLibraryFile(GetFrame(), path) != nullptr;
    });
    m_newLibrary = [this] { CLibraryWindow::NewLibrary(GetFrame()); };
    m_openLibraryChosen = [this] { CLibraryWindow::OpenLibrary(GetFrame()); };
    CMdiFrameWindow::SetSaveChangesCheck(
        [](CLibraryWindow* window) { return window->CheckSaveChanges(); });
}
