/*
 * Fills, resets and reports the fixed array of programs in a bank. Loading walks the records in
 * file order and counts only those both read and stepped past; that count then tells where
 * resetting to the default begins, so a short bank and a damaged record take the same path. The
 * report's heading columns must stay in step with the line each program writes for itself.
 */
#include "CProgramList.h"

#include "CIxoFile.h"
#include "DataFileBlocks.h"
#include "FileWriteLine.h"

CProgramList::CProgramList(bool clear) {
    if (clear)
        Clear();
}

void CProgramList::Clear() {
    ClearRecordsFrom(m_aProgram, 0);
}

bool CProgramList::LoadFromFile(CIxoFile& file, const tagBankHeader* header) {
    long start = 0;
    if (!BankRecordsStart(file, header, "Program List", start))
        return false;
    int i = 0;
    bool ok = true;
    while (ok && i < header->recordCount && i < kCount) {
        ok = m_aProgram[i].LoadFromFile(file, false);
        // Records sit at fixed distances; the next one never lies behind what was just read.
        long pos = 0;
        // The distance is worked out in 64 bits, so a large record size cannot overflow before the
        // range check.
        ok = ok && file.GetPos(&pos) &&
             SeekWithin(file, int64_t(start) + int64_t(i + 1) * header->recordSize, pos);
        if (ok)
            ++i;
    }
    ClearRecordsFrom(m_aProgram, i);
    if (ok)
        LogAddedRecords("Program", i, kCount);
    return ok;
}

bool CProgramList::SaveReport(CIxoFile& file, const CBankList* /*library*/) {
    FileWriteLine(file, "No.\tProgram Name\tCategory\tProgrammer Name\tPriority\tComment\t");
    for (const char* heading : {"Voice Mode", "T1 SW", "T1 Name", "T2 SW", "T2 Name"})
        FileWriteLine(file, "%s\t", heading);
    FileWriteLine(file, "Arp SW\tArp Assign\n");
    for (int i = 0; i < kCount; ++i)
        m_aProgram[i].SaveReport(file, i, nullptr);
    return true;
}
