/*
 * Packs programs, whole banks and formant motions into flat byte records and unpacks them again,
 * field by field. Each writer has a reader that must visit the same fields and gaps in the same
 * order, so a change to one needs the same change in the other. Both bank items open with a common
 * 68-byte header, which is checked before anything behind it is read. The unpackers fill local
 * copies first and hand them to the caller only after the last check, so a refused record changes
 * nothing there.
 */
#include "DragRecords.h"

#include "CBank.h"
#include "CFormantRec.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CProgramList.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <cstring>

namespace {

constexpr int kBankNameSize = 36;
// The program bank's stated size leaves out only the first 24 bytes: 327236 - 24 = 327212.
constexpr size_t kProgramBankPartSize = kProgramBankItemSize - kBankItemHeaderSize;
// In a global item the motions start at the offset where a program bank item would end; the gap
// before them is zero fill.
constexpr size_t kFormantPartOffset = kProgramBankItemSize;
constexpr size_t kGlobalOffset = 68;
constexpr int kLevelBytes = CFormantRec::kLevelCount;

// These tie the published sizes to the layout: 68 + 128 * 2556 = 327236, and 327236 + 16 * 12008 =
// 519364. Changing a field or a count without its size constant stops the build.
static_assert(kProgramBankItemSize == 68 + CProgramList::kCount * kProgramItemDataSize);
static_assert(kGlobalBankItemSize == kFormantPartOffset + 16 * kFormantRecItemSize);
static_assert(kFormantRecItemSize == 8 + kLevelBytes);

template <size_t N> bool Terminated(const char (&text)[N]) {
    return std::memchr(text, 0, N) != nullptr;
}

// The program's data in the order of the item, from offset 4 on; pack and unpack side by side.
void WriteProgramData(IxoByteWriter& w, const tagProgramData& d) {
    w.WriteBytes(&d.m_sParam, sizeof d.m_sParam);
    w.WriteBytes(d.m_szListName, sizeof d.m_szListName);
    w.WriteBytes(d.m_szProgrammer, sizeof d.m_szProgrammer);
    w.WriteBytes(d.m_szComment, sizeof d.m_szComment);
    // A byte that belongs to no field; ReadProgramData skips it at the same place, as it does the
    // eight at the end.
    w.WriteFill(0, 1);
    w.WriteS32LE(d.m_iPriority);
    for (const tagProgramWindowInfo& info : d.m_asWindowInfo) {
        w.WriteS32LE(info.m_iOpen);
        w.WriteS32LE(info.m_iX);
        w.WriteS32LE(info.m_iY);
    }
    for (const auto& timbre : d.m_aiOscCtrlValue)
        for (int v : timbre)
            w.WriteS32LE(v);
    for (const auto& fx : d.m_aiDelayTimeRatio)
        for (int v : fx)
            w.WriteS32LE(v);
    w.WriteFill(0, 8);
}

// Goes through an int32_t so that v keeps its value when the read fails.
bool ReadInt(IxoByteReader& r, int& v) {
    int32_t x = 0;
    if (!r.ReadS32LE(x))
        return false;
    v = x;
    return true;
}

bool ReadProgramData(IxoByteReader& r, tagProgramData& d) {
    r.ReadBytes(&d.m_sParam, sizeof d.m_sParam);
    r.ReadBytes(d.m_szListName, sizeof d.m_szListName);
    r.ReadBytes(d.m_szProgrammer, sizeof d.m_szProgrammer);
    r.ReadBytes(d.m_szComment, sizeof d.m_szComment);
    r.Skip(1);
    ReadInt(r, d.m_iPriority);
    for (tagProgramWindowInfo& info : d.m_asWindowInfo) {
        ReadInt(r, info.m_iOpen);
        ReadInt(r, info.m_iX);
        ReadInt(r, info.m_iY);
    }
    for (auto& timbre : d.m_aiOscCtrlValue)
        for (int& v : timbre)
            ReadInt(r, v);
    for (auto& fx : d.m_aiDelayTimeRatio)
        for (int& v : fx)
            ReadInt(r, v);
    r.Skip(8);
    // The single reads above go unchecked; this one test after the last of them covers the whole
    // record. On failure d may be partly filled, so callers pass a scratch copy.
    if (!r.Ok())
        return false;
    // The texts come as raw arrays, so each needs a NUL within its own bounds before it can be
    // used as a string.
    return Terminated(d.m_szListName) && Terminated(d.m_szProgrammer) &&
           Terminated(d.m_szComment) && d.m_iPriority >= 0 && d.m_iPriority < kPriorityCount;
}

// Eight words and the zeroed name field make 32 + 36 = 68 bytes; the bank type is the last word,
// at offset 28.
void WriteBankHeader(IxoByteWriter& w, int page, size_t total, int content, size_t bankSize,
                     int windowNumber, int bankType) {
    w.WriteS32LE(page);
    w.WriteS32LE(int32_t(total));
    w.WriteS32LE(content);
    w.WriteS32LE(int32_t(bankSize));
    w.WriteS32LE(windowNumber);
    w.WriteS32LE(0);
    w.WriteS32LE(-1);
    w.WriteS32LE(bankType);
    w.WriteFill(0, kBankNameSize);
}

// The header words that make an item what it claims to be, and its bank-type word.
bool CheckBankHeader(IxoByteReader& r, size_t size, int page, size_t total, int content,
                     size_t bankSize, int bankType) {
    tagBankItemHeader h{};
    // ReadBankItemHeader works on a reader of its own, so r has not moved yet and the skip below
    // starts from the item's first byte.
    if (size != total || !ReadBankItemHeader(r.Current(), r.Remaining(), &h))
        return false;
    r.Skip(kBankItemHeaderSize);
    int32_t type = 0;
    // Steps over the word written as -1, which is not checked; the type follows at offset 28, and
    // after the name r stands at 68.
    r.Skip(4);
    r.ReadS32LE(type);
    r.Skip(kBankNameSize);
    return r.Ok() && h.m_iPage == page && size_t(h.m_iTotalSize) == total &&
           h.m_iContent == content && size_t(h.m_iBankSize) == bankSize && type == bankType;
}

void WriteLevels(IxoByteWriter& w, int dataSize, const uint8_t* levels) {
    w.WriteS32LE(dataSize);
    w.WriteBytes(levels, kLevelBytes);
}

// All level bytes are read whatever the data size says; judging that size is left to the caller.
bool ReadLevels(IxoByteReader& r, tagFormantLevels& out) {
    if (!ReadInt(r, out.m_iDataSize))
        return false;
    return r.ReadBytes(out.m_aucLevel, kLevelBytes);
}

} // namespace

std::vector<uint8_t> PackProgramItem(int index, const tagProgramData& data) {
    IxoByteWriter w;
    w.WriteS32LE(index);
    WriteProgramData(w, data);
    return w.Take();
}

bool UnpackProgramItem(const void* bytes, size_t size, int* index, tagProgramData* out) {
    if (size != kProgramItemSize)
        return false;
    IxoByteReader r(bytes, size);
    int source = -1;
    tagProgramData data{};
    // The source index is tested before the data is read, and nothing may be left over: 4 + 2556
    // bytes must use up the item exactly.
    if (!ReadInt(r, source) || source < 0 || source >= CProgramList::kCount ||
        !ReadProgramData(r, data) || r.Remaining() != 0)
        return false;
    // A caller that does not need the source index may pass null.
    if (index)
        *index = source;
    *out = data;
    return true;
}

void CopyProgramData(CProgram& program, const tagProgramData& data) {
    program.m_sData = data;
}

bool ReadBankItemHeader(const void* bytes, size_t size, tagBankItemHeader* header) {
    // Needs only the five words it reads, 20 bytes, and checks none of their values; header is
    // written only when all five arrived.
    IxoByteReader r(bytes, size);
    tagBankItemHeader h{};
    ReadInt(r, h.m_iPage);
    ReadInt(r, h.m_iTotalSize);
    ReadInt(r, h.m_iContent);
    ReadInt(r, h.m_iBankSize);
    ReadInt(r, h.m_iWindowNumber);
    if (!r.Ok())
        return false;
    *header = h;
    return true;
}

std::vector<uint8_t> PackProgramBankItem(int windowNumber, const CProgram* programs) {
    IxoByteWriter w;
    WriteBankHeader(w, 0, kProgramBankItemSize, 1, kProgramBankPartSize, windowNumber,
                    kBankTypeProgram);
    // programs must point to kCount entries; their position in the item is their only index.
    for (int i = 0; i < CProgramList::kCount; ++i)
        WriteProgramData(w, programs[i].m_sData);
    return w.Take();
}

bool UnpackProgramBankItem(const void* bytes, size_t size, tagProgramData* programs) {
    IxoByteReader r(bytes, size);
    if (!CheckBankHeader(r, size, 0, kProgramBankItemSize, 1, kProgramBankPartSize,
                         kBankTypeProgram))
        return false;
    // Collects all 128 programs first, so that a bad last one still leaves the caller's array as
    // it was.
    std::vector<tagProgramData> read(CProgramList::kCount);
    for (tagProgramData& d : read)
        if (!ReadProgramData(r, d))
            return false;
    for (int i = 0; i < CProgramList::kCount; ++i)
        programs[i] = read[i];
    return true;
}

std::vector<uint8_t> PackGlobalBankItem(int windowNumber, const CGlobal& global,
                                        const CFormantRec* motions) {
    IxoByteWriter w;
    WriteBankHeader(w, 1, kGlobalBankItemSize, 2, 0, windowNumber, kBankTypeGlobal);
    w.WriteBytes(global.m_sData.m_aucData, kGlobalDataSize);
    // Fills from 68 + 80 = 148 up to 327236, which is 327088 zero bytes.
    w.WriteFill(0, kFormantPartOffset - w.Size());
    for (int m = 0; m < CFormantRecList::kCount; ++m) {
        // The slot word is always 0 here and skipped on reading: the order of the motions gives
        // the slot.
        w.WriteS32LE(0);
        WriteLevels(w, motions[m].GetDataSize(), motions[m].GetData());
    }
    return w.Take();
}

bool UnpackGlobalBankItem(const void* bytes, size_t size, uint8_t* global,
                          tagFormantLevels* motions) {
    IxoByteReader r(bytes, size);
    if (!CheckBankHeader(r, size, 1, kGlobalBankItemSize, 2, 0, kBankTypeGlobal))
        return false;
    uint8_t record[kGlobalDataSize];
    r.ReadBytes(record, sizeof record);
    r.Skip(kFormantPartOffset - r.Position());
    std::vector<tagFormantLevels> read(CFormantRecList::kCount);
    for (tagFormantLevels& m : read) {
        r.Skip(4);
        // The frame count is passed on as sent, without the range check that a single motion gets
        // in UnpackFormantRecItem.
        if (!ReadLevels(r, m))
            return false;
    }
    if (!r.Ok())
        return false;
    std::memcpy(global, record, sizeof record);
    for (int m = 0; m < CFormantRecList::kCount; ++m)
        motions[m] = read[m];
    return true;
}

std::vector<uint8_t> PackFormantRecItem(int slot, const CFormantRec& motion) {
    IxoByteWriter w;
    w.WriteS32LE(slot);
    // The full level array is sent even when the motion uses fewer frames, which keeps the item at
    // a fixed 8 + 12000 bytes.
    WriteLevels(w, motion.GetDataSize(), motion.GetData());
    return w.Take();
}

bool UnpackFormantRecItem(const void* bytes, size_t size, int* slot, tagFormantLevels* out) {
    if (size != kFormantRecItemSize)
        return false;
    IxoByteReader r(bytes, size);
    int source = -1;
    tagFormantLevels levels;
    // The order matters: levels starts uninitialized, and its size is looked at only after both
    // reads have succeeded.
    if (!ReadInt(r, source) || !ReadLevels(r, levels) || source < 0 ||
        source >= CFormantRecList::kCount || levels.m_iDataSize < 0 ||
        levels.m_iDataSize > CFormantRec::kMaxFrames)
        return false;
    if (slot)
        *slot = source;
    *out = levels;
    return true;
}
