// Writes the default data files into the resources folder given as the only argument.
#include "CIxoFile.h"
#include "CommonUtil.h"
#include "DefaultData.h"

#include <cstdio>

namespace {

void PrintLog(const char* text) {
    std::fprintf(stderr, "%s\n", text);
}

// Returns true only when the create, the write callback and the close all succeed. A failed
// callback ends in Discard instead of Close and prints nothing here.
bool Make(const char* folder, const char* name, bool (*write)(CIxoFile&)) {
    CIxoFile file;
    if (!file.MacCreateOpen(folder, name, CIxoFile::kModeWrite, 0x20202020, 0)) {
        std::fprintf(stderr, "cannot create %s/%s\n", folder, name);
        return false;
    }
    if (!write(file)) {
        file.Discard();
        return false;
    }
    if (!file.Close()) {
        std::fprintf(stderr, "cannot write %s/%s\n", folder, name);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE-FOLDER\n", argv[0]);
        return 2;
    }
    SetLogPrintfSink(PrintLog);
    bool ok = Make(argv[1], "InitProgram.q7p", WriteDefaultProgramFile);
    // Make stands left of && so the second file is attempted even when the first failed; either
    // failure still gives exit status 1.
    ok = Make(argv[1], "InitGlobal.q7g", WriteDefaultGlobalFile) && ok;
    return ok ? 0 : 1;
}
