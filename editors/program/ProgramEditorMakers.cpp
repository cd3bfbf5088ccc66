/*
 * Registers MakeProgramEditWindow as the window maker of the program list layer.
 */
#include "ProgramEditorMakers.h"
#include "CProgramEditWindow.h"
#include "CProgramListLayer.h"

void InstallProgramEditorMakers() {
    CProgramListLayer::SetEditWindowMaker(MakeProgramEditWindow);
}
