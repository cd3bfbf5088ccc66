#pragma once
#include "CProgram.h"

class CBankList;
class CIxoFile;
struct tagBankHeader;

// How many programs a bank holds, as the synthesizer does.
inline constexpr int kProgramCount = 128;

// The programs of a program bank.
class CProgramList {
public:
    static constexpr int kCount = kProgramCount;

    // Every program starts as the default program; with clear false they start all zero, for a
    // list that is loaded at once (LoadFromFile sets every program).
    explicit CProgramList(bool clear = true);
    void Clear();
    // The records of one bank, from the first record on; programs the bank does not hold, and on
    // a failure the damaged one and those after it, become the default program.
    bool LoadFromFile(CIxoFile& file, const tagBankHeader* header);
    // The tab-separated report: one heading line and a line per program.
    bool SaveReport(CIxoFile& file, const CBankList* library);

    CProgram m_aProgram[kCount];
};
