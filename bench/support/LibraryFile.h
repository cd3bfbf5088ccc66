#pragma once
// A new library saved as a file, for the benchmarks that open one.
#include "CBankList.h"
#include "CIxoFile.h"

#include <string>

inline bool WriteLibrary(const std::string& folder, const std::string& name) {
    CBankList library;
    library.MakeNewLibrary();
    CIxoFile file;
    return file.MacCreateOpen(folder.c_str(), name, CIxoFile::kModeWrite, 0, 0) &&
           library.SaveToFile(file) && file.Close();
}
