// Every data-file reader on the same bytes: the library, a program file, a global-data file and
// a formant-motion file (into a new bank and into an existing one).
#include "CBankList.h"
#include "CGlobal.h"
#include "CMemoryFile.h"
#include "CProgram.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    {
        CMemoryFile file(bytes);
        CBankList library;
        library.LoadFromFile(file);
        library.GetFileName();
    }
    {
        CMemoryFile file(bytes);
        CProgram program;
        program.LoadFromFile(file, true);
    }
    {
        CMemoryFile file(bytes);
        CGlobal global;
        global.LoadFromFile(file);
    }
    {
        CMemoryFile file(bytes);
        CBank fresh;
        fresh.LoadFromFile(file);
    }
    {
        CMemoryFile file(bytes);
        CBank motions;
        motions.ChangeBankType(kBankTypeFormantRec);
        motions.LoadFromFile(file);
    }
    return 0;
}
