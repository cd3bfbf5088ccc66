/*
 * Turns a page type into a newly allocated layer and registers that function with the library
 * window class, so the window needs no knowledge of these layer classes.
 */
#include "GlobalEditor.h"

#include "CGlobalEditCcMapPageLayer.h"
#include "CGlobalEditFormantRecPageLayer.h"
#include "CGlobalEditGlobalPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CLibraryWindow.h"

// Nothing here keeps the new layer: ownership passes to the caller.
CLibraryPageLayer* MakeGlobalEditorLayer(int type) {
    switch (type) {
    case CLibraryWindow::kGlobalFrame:
        return new CGlobalEditLayer();
    case CLibraryWindow::kGlobalPageGlobal:
        return new CGlobalEditGlobalPageLayer();
    case CLibraryWindow::kGlobalPageCcMap:
        return new CGlobalEditCcMapPageLayer();
    case CLibraryWindow::kGlobalPageFormantRec:
        return new CGlobalEditFormantRecPageLayer();
    default:
        return nullptr;
    }
}

void InstallGlobalEditor() {
    CLibraryWindow::SetGlobalLayerMaker(&MakeGlobalEditorLayer);
}
