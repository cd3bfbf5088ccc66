#pragma once
#include "CProgram.h"

#include <memory>

class CIxoFile;
class CProgramList;
class CGlobal;
class CFormantRecList;

constexpr int kBankTypeNone = 0;
constexpr int kBankTypeProgram = 1;
constexpr int kBankTypeGlobal = 3;
constexpr int kBankTypeFormantRec = 4;

// One typed bank of a library: 128 programs, one global record or 16 formant motions. The bank
// owns its payload.
//
// Threading: main thread only (the MIDI manager fills banks on the main thread after each wait).
class CBank {
public:
    CBank();
    ~CBank();
    CBank(const CBank&) = delete;
    CBank& operator=(const CBank&) = delete;

    int GetType() const { return m_iType; }
    CProgramList* GetProgramList() const { return m_pProgramList.get(); }
    CGlobal* GetGlobal() const { return m_pGlobal.get(); }
    CFormantRecList* GetFormantRecList() const { return m_pFormantRecList.get(); }

    // Nothing when the type is the bank's own; otherwise a new payload (programs cleared to the
    // default, a global cleared to the default, cleared motions). Any other type leaves the
    // bank untyped.
    void ChangeBankType(int type);
    // The bytes this bank takes in a library file.
    int GetFileSize() const;
    // A typed bank loads only a bank of its own type, into a fresh payload that replaces the
    // old one on success; an untyped bank takes the file's type and loads in place.
    bool LoadFromFile(CIxoFile& file);
    bool SaveToFile(CIxoFile& file);

    tagProgramWindowInfo m_sWindowInfo;
    char m_szName[33];

private:
    // With fill false a new program list is left for the caller to load or clear.
    void MakePayload(int type, bool fill);
    bool LoadPayload(CIxoFile& file, const struct tagBankHeader& header);

    int m_iType;
    std::unique_ptr<CProgramList> m_pProgramList;
    std::unique_ptr<CGlobal> m_pGlobal;
    std::unique_ptr<CFormantRecList> m_pFormantRecList;
};
