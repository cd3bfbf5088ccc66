#include "GlobalEditor.h"

#include "CGlobalEditGlobalPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CLibraryWindow.h"

CLibraryPageLayer* MakeGlobalEditorLayer(int type) {
    switch (type) {
    case -1:
        return new CGlobalEditLayer();
    case 0:
        return new CGlobalEditGlobalPageLayer();
    default:
        return nullptr;
    }
}

void InstallGlobalEditor() {
    CLibraryWindow::SetGlobalLayerMaker(&MakeGlobalEditorLayer);
}
