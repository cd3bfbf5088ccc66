/*
 * Keeps one typed payload and moves it to and from a library file as a header followed by records.
 * The table kBankKinds ties a type to its file magic and record layout, and both directions look
 * the bank up there. At most one of the three payload pointers is set, and m_iType says which, so
 * the switches use that pointer without testing it. MakePayload() is what keeps the two in step.
 */
#include "CBank.h"

#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoFile.h"
#include "CProgramList.h"
#include "CommonUtil.h"
#include "DataFileBlocks.h"

#include <cstring>

namespace {

constexpr int kProgramRecordSize = 2336;
constexpr int kGlobalRecordSize = 128;

struct tagBankKind {
    int type;
    char magic[5];
    int recordCount;
    int recordSize; // 0: records differ in length
};

const tagBankKind kBankKinds[] = {
    {kBankTypeProgram, "730P", CProgramList::kCount, kProgramRecordSize},
    {kBankTypeGlobal, "730G", 1, kGlobalRecordSize},
    {kBankTypeFormantRec, "730F", CFormantRecList::kCount, 0},
};

const tagBankKind* KindOfType(int type) {
    for (const tagBankKind& kind : kBankKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

// The file's magic is four characters without a terminator, which is why it is taken as an array
// reference and not as a string.
const tagBankKind* KindOfMagic(const char (&magic)[4]) {
    for (const tagBankKind& kind : kBankKinds)
        if (MagicIs(magic, kind.magic))
            return &kind;
    return nullptr;
}

} // namespace

CBank::CBank() : m_sWindowInfo{0, -1, -1}, m_szName{}, m_iType(kBankTypeNone) {}

CBank::~CBank() = default;

void CBank::MakePayload(int type, bool fill) {
    m_pProgramList.reset();
    m_pGlobal.reset();
    m_pFormantRecList.reset();
    // A type that is not in the table ends as kBankTypeNone with no payload, after the old one has
    // already been freed.
    m_iType = KindOfType(type) ? type : kBankTypeNone;
    switch (m_iType) {
    case kBankTypeProgram:
        m_pProgramList = std::make_unique<CProgramList>(fill);
        break;
    case kBankTypeGlobal:
        // Never left undefined: a load the user declines keeps the default.
        m_pGlobal = std::make_unique<CGlobal>();
        m_pGlobal->Clear();
        break;
    case kBankTypeFormantRec:
        m_pFormantRecList = std::make_unique<CFormantRecList>();
        break;
    default:
        break;
    }
    m_sWindowInfo = {0, -1, -1};
}

void CBank::ChangeBankType(int type) {
    if (type == m_iType)
        return;
    MakePayload(type, true);
}

// Must agree with what the records really write, since SaveToFile() derives the header's dataSize
// from it. A program bank of 128 records takes 128 * 2336 = 299008 bytes after its header; motions
// differ in length and are added up one by one.
int CBank::GetFileSize() const {
    switch (m_iType) {
    case kBankTypeProgram:
        return kBankHeaderSize + CProgramList::kCount * kProgramRecordSize;
    case kBankTypeGlobal:
        return kBankHeaderSize + kGlobalRecordSize;
    case kBankTypeFormantRec: {
        int size = kBankHeaderSize;
        for (const CFormantRec& motion : m_pFormantRecList->m_aFormantRec)
            size += motion.GetFileSize();
        return size;
    }
    default:
        return kBankHeaderSize;
    }
}

bool CBank::SaveToFile(CIxoFile& file) {
    const tagBankKind* kind = KindOfType(m_iType);
    if (!kind)
        return false;
    tagBankHeader header{};
    std::memcpy(header.magic, kind->magic, 4);
    header.headerSize = kBankHeaderSize;
    header.dataSize = GetFileSize() - kBankHeaderSize;
    header.recordCount = kind->recordCount;
    header.recordSize = kind->recordSize;
    uint8_t bytes[kBankHeaderSize];
    PackBankHeader(header, bytes);
    if (!WriteExact(file, bytes, sizeof bytes))
        return false;
    switch (m_iType) {
    case kBankTypeProgram:
        for (CProgram& program : m_pProgramList->m_aProgram)
            if (!program.SaveToFile(file))
                return false;
        return true;
    case kBankTypeGlobal:
        return m_pGlobal->SaveToFile(file);
    // Only a formant bank gets here, because an untyped one was turned away by the KindOfType()
    // test above.
    default:
        for (CFormantRec& motion : m_pFormantRecList->m_aFormantRec)
            if (!motion.SaveToFile(file))
                return false;
        return true;
    }
}

bool CBank::LoadPayload(CIxoFile& file, const tagBankHeader& header) {
    switch (m_iType) {
    case kBankTypeProgram:
        return m_pProgramList->LoadFromFile(file, &header);
    case kBankTypeGlobal:
        // A header that announces no record fails the load, since there would be no global data to
        // read.
        return header.recordCount != 0 && m_pGlobal->LoadFromFile(file);
    default:
        return m_pFormantRecList->LoadFromFile(file, &header);
    }
}

bool CBank::LoadFromFile(CIxoFile& file) {
    const char* reason = nullptr;
    long start = 0;
    uint8_t bytes[kBankHeaderSize];
    tagBankHeader header{};
    const tagBankKind* kind = nullptr;
    if (!file.GetPos(&start)) {
        reason = "Can not get current position.";
    } else if (!ReadExact(file, bytes, sizeof bytes)) {
        reason = "Can not read file.";
    } else {
        UnpackBankHeader(bytes, header);
        kind = KindOfMagic(header.magic);
        // A header longer than kBankHeaderSize is accepted and its extra bytes are skipped by the
        // seek. The sums are made in 64 bits so that large sizes from the file cannot overflow.
        if (header.headerSize < kBankHeaderSize || header.dataSize < 0 ||
            !SeekWithin(file, int64_t(start) + header.headerSize, start))
            reason = kBadBlockSizeText;
        else if (!BlockFits(file, int64_t(start) + header.headerSize + header.dataSize))
            reason = "Can not read file.";
        else if (!kind)
            reason = "Unknown Bank Data.";
        else if (m_iType != kBankTypeNone && kind->type != m_iType)
            reason = "Bank type does not match.";
    }
    if (reason) {
        LogPrintf("Load Bank Data : %s", reason);
        return false;
    }

    // The records must end inside the bank's own data.
    auto endsWell = [&] {
        // The position after the last record is passed as the lower limit, so records that ran
        // past the declared end are refused. On success the file stands at the bank's end, where
        // the next bank starts, even if the records stopped earlier.
        long pos = 0;
        if (file.GetPos(&pos) &&
            SeekWithin(file, int64_t(start) + header.headerSize + header.dataSize, pos))
            return true;
        LogPrintf("Load Bank Data : %s", kBadBlockSizeText);
        return false;
    };
    bool ok;
    if (m_iType == kBankTypeNone) {
        // A new bank of a library: what loads before a failure stays.
        MakePayload(kind->type, false);
        ok = LoadPayload(file, header) && endsWell();
    } else {
        // An existing bank changes only when the whole bank loaded.
        CBank fresh;
        // A failure from here on drops only the temporary bank, and the present payload stays as
        // it was.
        fresh.MakePayload(m_iType, false);
        // Starting from a copy means that a load the user declines swaps the present values back
        // in, not the defaults.
        if (m_iType == kBankTypeGlobal)
            *fresh.m_pGlobal = *m_pGlobal;
        ok = fresh.LoadPayload(file, header) && endsWell();
        if (ok) {
            // The old payload is freed together with the temporary bank, so pointers taken earlier
            // from GetProgramList(), GetGlobal() or GetFormantRecList() must be fetched again. The
            // bank's name and window info are not swapped and stay.
            std::swap(m_pProgramList, fresh.m_pProgramList);
            std::swap(m_pGlobal, fresh.m_pGlobal);
            std::swap(m_pFormantRecList, fresh.m_pFormantRecList);
        }
    }
    return ok;
}
