#include "CFormantRecList.h"

#include "CIxoFile.h"
#include "DataFileBlocks.h"

// Each motion is made cleared.
CFormantRecList::CFormantRecList() = default;

void CFormantRecList::Clear() {
    ClearRecordsFrom(m_aFormantRec, 0);
}

bool CFormantRecList::LoadFromFile(CIxoFile& file, const tagBankHeader* header) {
    long start = 0;
    if (!BankRecordsStart(file, header, "Formant Motion List", start))
        return false;
    // Records differ in length, so they are read one after the other.
    int i = 0;
    while (i < header->recordCount && i < kCount) {
        if (!m_aFormantRec[i].LoadFromFile(file))
            return false;
        ++i;
    }
    ClearRecordsFrom(m_aFormantRec, i);
    LogAddedRecords("Formant Motion", i, kCount);
    long pos = 0;
    return file.GetPos(&pos) && SeekWithin(file, int64_t(start) + header->dataSize, pos);
}
