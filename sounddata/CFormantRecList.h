#pragma once
#include "CFormantRec.h"

class CIxoFile;
struct tagBankHeader;

// The 16 motions of a formant-motion bank.
class CFormantRecList {
public:
    static constexpr int kCount = 16;

    // Every motion starts cleared.
    CFormantRecList();
    void Clear();
    // The records of one bank, from the first record on; the file ends up at the end of the
    // bank's data. Motions the bank does not hold are cleared.
    bool LoadFromFile(CIxoFile& file, const tagBankHeader* header);

    CFormantRec m_aFormantRec[kCount];
};
