#include "GlobalEditor.h"

#include "CGlobalEditLayer.h"
#include "CLibraryWindow.h"

CLibraryPageLayer* MakeGlobalEditorLayer(int type) {
    switch (type) {
    case -1:
        return new CGlobalEditLayer();
    default:
        return nullptr;
    }
}

void InstallGlobalEditor() {
    CLibraryWindow::SetGlobalLayerMaker(&MakeGlobalEditorLayer);
}
