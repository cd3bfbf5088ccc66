#pragma once
#include "CAppMain.h"

/// The editor's application object: the shell's start-up with the program's windows plugged in
/// (the tool windows, the library windows and the editors). The program makes the one instance;
/// tests and tools that bring up the whole editor make their own.
class CEditorApp : public CAppMain {
public:
    CEditorApp();
};
