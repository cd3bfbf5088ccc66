/*
 * Owns an ordered set of banks and reads or writes them as one library: a header with the view
 * values and bank count, then the banks in list order. Both directions pass through memory. Saving
 * builds the whole image before it touches the target file, and loading reads the rest of the file
 * at once and lets LoadLibrary() parse the copy. LoadLibrary() checks the header before it drops
 * the present banks, and each bank then loads from where the one before it ended.
 */
#include "CBankList.h"

#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoFile.h"
#include "CMemoryFile.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"

#include <cstdio>
#include <cstring>

namespace {
const char kLibraryMagic[] = "730L";
// AddBank() accepts this value itself, while GetBank() stops below it.
constexpr int kMaxTypeValue = 5;
// No library the editor can make comes near this; a longer file is not one.
constexpr long kMaxLibraryFileSize = 16L << 20;
} // namespace

CBankList::CBankList() : m_szFileName{}, m_aiVersion{1, 0}, m_bModified(false), m_szDisplayName{} {
    ResetViewValues();
}

CBankList::~CBankList() {
    Clear();
}

void CBankList::ResetViewValues() {
    m_iViewMode = 1;
    m_iCategoryHold = 0;
    m_iColumns128 = 1;
    m_iColumns64 = 39;
}

void CBankList::Clear() {
    // LoadLibrary() calls this after it has taken the view values and version words from the
    // header; on an empty list this return is what keeps them.
    if (m_apBank.empty())
        return;
    m_apBank.clear();
    m_szFileName[0] = '\0';
    ResetViewValues();
    m_aiVersion[0] = 1;
    m_aiVersion[1] = 0;
}

CBank* CBankList::AddBank(int type) {
    if (type < 0 || type > kMaxTypeValue)
        return nullptr;
    auto bank = std::make_unique<CBank>();
    // A type without payload, such as 2 or 5, still adds a bank, which then stays untyped.
    if (type != kBankTypeNone)
        bank->ChangeBankType(type);
    m_apBank.push_back(std::move(bank));
    return m_apBank.back().get();
}

// Type 0 is a valid request and finds the first untyped bank.
CBank* CBankList::GetBank(int type) const {
    if (type < 0 || type == 2 || type >= kMaxTypeValue)
        return nullptr;
    for (const auto& bank : m_apBank)
        if (bank->GetType() == type)
            return bank.get();
    return nullptr;
}

CBank* CBankList::GetBankAt(int i) const {
    return i >= 0 && i < GetBankCount() ? m_apBank[i].get() : nullptr;
}

const char* CBankList::GetFileName() {
    const char* name = m_szFileName[0] ? m_szFileName : "Untitled";
    // A name of 50 characters is shown whole; one of 51 becomes 46 characters and three dots, 49
    // in all. The result lives in m_szDisplayName and is overwritten by the next call.
    if (std::strlen(name) > 50)
        std::snprintf(m_szDisplayName, sizeof m_szDisplayName, "%.46s...", name);
    else
        std::snprintf(m_szDisplayName, sizeof m_szDisplayName, "%s", name);
    return m_szDisplayName;
}

void CBankList::MakeNewLibrary() {
    Clear();
    // The order of these calls is the order of the banks in the file and the index that
    // GetBankAt() takes.
    AddBank(kBankTypeProgram);
    AddBank(kBankTypeGlobal);
    AddBank(kBankTypeFormantRec);
    // Each payload was made as its default already.
}

bool CBankList::SaveToFile(CIxoFile& file) {
    // The library is built in memory and written in one piece.
    CMemoryFile memory;
    // A bank that fails to save ends the call here, before a byte has gone to the real file.
    if (!SaveLibrary(memory))
        return false;
    if (!WriteExact(file, memory.Bytes().data(), static_cast<long>(memory.Bytes().size()))) {
        LogPrintf("Save Library : Failed to write Library Data File.");
        return false;
    }
    return true;
}

bool CBankList::SaveLibrary(CIxoFile& file) {
    tagLibraryHeader header{};
    std::memcpy(header.magic, kLibraryMagic, 4);
    header.headerSize = kLibraryHeaderSize;
    // The sum starts at 0 from the header's initializer and covers the banks with their own
    // headers, but not the library header.
    for (const auto& bank : m_apBank)
        header.dataSize += bank->GetFileSize();
    header.version[0] = 1;
    header.version[1] = 1;
    header.version[2] = 0;
    header.bankCount = GetBankCount();
    header.viewMode = m_iViewMode;
    header.categoryHold = m_iCategoryHold;
    header.columns128 = m_iColumns128;
    header.columns64 = m_iColumns64;
    uint8_t bytes[kLibraryHeaderSize];
    PackLibraryHeader(header, bytes);
    if (!WriteExact(file, bytes, sizeof bytes))
        return false;
    for (const auto& bank : m_apBank)
        if (!bank->SaveToFile(file))
            return false;
    return true;
}

bool CBankList::LoadLibrary(CIxoFile& file, const char*& reason) {
    uint8_t bytes[kLibraryHeaderSize];
    if (!ReadExact(file, bytes, sizeof bytes)) {
        reason = "Can not read file.";
        return false;
    }
    tagLibraryHeader header{};
    UnpackLibraryHeader(bytes, header);
    if (!MagicIs(header.magic, kLibraryMagic)) {
        reason = "Can not open this file.";
        return false;
    }
    m_iViewMode = header.viewMode;
    m_iCategoryHold = header.categoryHold;
    m_iColumns128 = header.columns128;
    m_iColumns64 = header.columns64;
    // The second and third words are kept, but the question below looks at the first and second:
    // 1.1.9 loads silently, while 1.2.0 and 2.0.0 ask.
    m_aiVersion[0] = header.version[1];
    m_aiVersion[1] = header.version[2];
    // Library version words count as unsigned.
    if ((header.version[0] > 1 || header.version[1] > 1) &&
        AskNewerVersion("This file is saved by newer version RE Rudavi.\nContinue ?",
                        "Open Library File") != kAnswerYes) {
        reason = "Canceled.";
        return false;
    }
    // The memory file begins at the library's first byte, so size counts from there, and the space
    // behind the header divided by kBankHeaderSize is the most banks that could fit. That bound
    // keeps a wild bank count from driving the loop below.
    long size = 0;
    file.GetSize(&size);
    if (header.headerSize < kLibraryHeaderSize || header.dataSize < 0 ||
        !SeekWithin(file, header.headerSize, 0)) {
        reason = kBadBlockSizeText;
        return false;
    }
    if (!BlockFits(file, int64_t(header.headerSize) + header.dataSize)) {
        reason = "Can not read file.";
        return false;
    }
    // Every bank takes at least its header.
    if (header.bankCount <= 0 || header.bankCount > (size - header.headerSize) / kBankHeaderSize) {
        reason = "Invalid bank count.";
        return false;
    }
    // The present banks are gone from here on. A later failure leaves the banks read so far in the
    // list, including the one that failed.
    Clear();
    for (int i = 0; i < header.bankCount; ++i) {
        // The bank is added untyped so that LoadFromFile() takes its type from the file.
        CBank* bank = AddBank(kBankTypeNone);
        if (!bank || !bank->LoadFromFile(file)) {
            reason = "Failed to load Bank Data.";
            return false;
        }
    }
    long pos = 0;
    // The banks may not run past the declared data, and the seek leaves the position at its end,
    // which LoadFromFile() reads back.
    if (!file.GetPos(&pos) ||
        !SeekWithin(file, int64_t(header.headerSize) + header.dataSize, pos)) {
        reason = kBadBlockSizeText;
        return false;
    }
    return true;
}

bool CBankList::LoadFromFile(CIxoFile& file) {
    const char* reason = nullptr;
    long start = 0;
    long size = 0;
    bool ok = false;
    if (!file.GetPos(&start)) {
        reason = "Can not get current position.";
    } else if (!file.GetSize(&size) || size - start > kMaxLibraryFileSize || size < start) {
        // The limit is 16L << 20 = 16777216 bytes, counted from the start position and checked
        // before the buffer is allocated.
        reason = "Can not read file.";
    } else {
        // One read of the whole library, then parsing from memory.
        std::vector<uint8_t> bytes(static_cast<size_t>(size - start));
        if (!ReadExact(file, bytes.data(), static_cast<long>(bytes.size()))) {
            reason = "Can not read file.";
        } else {
            CMemoryFile memory(std::move(bytes));
            // LoadLibrary() sets reason on every path that returns false, so the log line below
            // has a text to print.
            ok = LoadLibrary(memory, reason);
            long end = 0;
            memory.GetPos(&end);
            // The file was read to its end, so it is put back to where parsing stopped: a start of
            // 100 and a parser position of 5000 give 5100. This happens after a failed parse too.
            file.SetPos(start + end, CIxoFile::kOriginStart);
        }
    }
    if (!ok) {
        LogPrintf("Open Library File : %s", reason);
        return false;
    }
    return true;
}
