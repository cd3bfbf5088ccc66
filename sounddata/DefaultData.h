#pragma once
#include "CGlobal.h"

class CIxoFile;

// The default data files "InitProgram.q7p" (the INIT template program) and "InitGlobal.q7g",
// written by the build from these tables so that they cannot drift from the program.
tagY7300GlobalData MakeDefaultGlobalData();
bool WriteDefaultProgramFile(CIxoFile& file);
bool WriteDefaultGlobalFile(CIxoFile& file);
