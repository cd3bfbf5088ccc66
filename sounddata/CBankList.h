#pragma once
#include "CBank.h"

#include <memory>
#include <string>
#include <vector>

class CIxoFile;

// A library: the ordered list of typed banks one library file holds (in practice a program
// bank, a global-data bank and a formant-motion bank), how its program list was last shown, the
// file it came from and whether it changed since.
//
// Threading: main thread only; a library window owns its list.
class CBankList {
public:
    CBankList();
    ~CBankList();
    CBankList(const CBankList&) = delete;
    CBankList& operator=(const CBankList&) = delete;

    // Nothing at all while the list holds no bank; otherwise removes every bank, empties the
    // file name and resets the program-list values and version words.
    void Clear();
    // Null for a type outside 0..5; a type without payload gives an untyped bank.
    CBank* AddBank(int type);
    // The first bank of the type; null when there is none.
    CBank* GetBank(int type) const;
    int GetBankCount() const { return static_cast<int>(m_apBank.size()); }
    CBank* GetBankAt(int i) const;
    // The file name, or "Untitled"; cut to 46 characters and "..." when longer than 50.
    const char* GetFileName();
    void SetModified(bool modified) { m_bModified = modified; }
    bool GetModified() const { return m_bModified; }
    // Makes a new library: a program, a global-data and a formant-motion bank, all default.
    void MakeNewLibrary();

    bool LoadFromFile(CIxoFile& file);
    bool SaveToFile(CIxoFile& file);

    int m_iViewMode;
    int m_iCategoryHold;
    int m_iColumns128;
    int m_iColumns64;
    char m_szFileName[256];
    std::string m_sFileRef;
    int m_aiVersion[2]; // the file's second and third version words
    bool m_bModified;
    char m_szDisplayName[256];

private:
    void ResetViewValues();
    bool LoadLibrary(CIxoFile& file, const char*& reason);
    bool SaveLibrary(CIxoFile& file);

    std::vector<std::unique_ptr<CBank>> m_apBank;
};
