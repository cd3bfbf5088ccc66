#include "GlobalEditor.h"

#include "CGlobalEditCcMapPageLayer.h"
#include "CGlobalEditFormantRecPageLayer.h"
#include "CGlobalEditGlobalPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CLibraryWindow.h"

CLibraryPageLayer* MakeGlobalEditorLayer(int type) {
    switch (type) {
    case -1:
        return new CGlobalEditLayer();
    case 0:
        return new CGlobalEditGlobalPageLayer();
    case 3:
        return new CGlobalEditCcMapPageLayer();
    case 4:
        return new CGlobalEditFormantRecPageLayer();
    default:
        return nullptr;
    }
}

void InstallGlobalEditor() {
    CLibraryWindow::SetGlobalLayerMaker(&MakeGlobalEditorLayer);
}
