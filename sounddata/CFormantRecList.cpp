#include "CFormantRecList.h"

#include "CIxoFile.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"

// Each motion is made cleared.
CFormantRecList::CFormantRecList() = default;

void CFormantRecList::Clear() {
    for (CFormantRec& motion : m_aFormantRec)
        motion.Clear();
}

bool CFormantRecList::LoadFromFile(CIxoFile& file, const tagBankHeader* header) {
    long start = 0;
    if (!header)
        return false;
    if (!file.GetPos(&start)) {
        LogPrintf("Load Formant Motion List : Can not get current position.");
        return false;
    }
    // Records differ in length, so they are read one after the other.
    int i = 0;
    while (i < header->recordCount && i < kCount) {
        if (!m_aFormantRec[i].LoadFromFile(file))
            return false;
        ++i;
    }
    for (int j = i; j < kCount; ++j)
        m_aFormantRec[j].Clear();
    if (i < kCount)
        LogPrintf("Add Formant Motion : %d ~ %d", i + 1, kCount);
    long pos = 0;
    return file.GetPos(&pos) && SeekWithin(file, int64_t(start) + header->dataSize, pos);
}
