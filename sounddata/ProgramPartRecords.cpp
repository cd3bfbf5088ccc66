/*
 * Moves single parts of a program between its COMB_PARAM record and standalone drag items.
 * PartBytes is the shared lookup that turns kind and timbre into an address and a length. Take and
 * Put copy through it in opposite directions. Packing takes the part first and then serialises
 * head and bytes, while unpacking checks the bytes and fills a tagProgramPartItem that
 * PutProgramPart can store. The kind is not written into the item, so both ends must agree on it
 * separately.
 */
#include "ProgramPartRecords.h"

#include "CProgramList.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

#include <cstring>

namespace {

// Runs from the mod sequence to the end of the timbre block: 228 - 172 = 56 bytes.
constexpr size_t kModSeqPartSize = kTimbParamSize - kTimbMSeqCommonBase;
// The insert effects end where the mod sequence begins: 172 - 120 = 52 bytes.
constexpr size_t kInsertFxPartSize = kTimbMSeqCommonBase - kTimbFx1Base;
constexpr size_t kMasterFxPartSize = sizeof(MFX_PARAM);

// These tie the fixed item sizes to the record layout, so a changed structure stops the build
// instead of shifting bytes in the items. The last one includes the two spare bytes: 20 + 22 + 2 =
// 44.
static_assert(kTimbreItemSize == kPartItemHeadSize + kTimbParamSize);
static_assert(kSynthItemSize == kPartItemHeadSize + kTimbParamSize);
static_assert(kModSeqItemSize == kPartItemHeadSize + kModSeqPartSize);
static_assert(kInsertFxItemSize == kPartItemHeadSize + kInsertFxPartSize);
static_assert(kMasterFxItemSize == kPartItemHeadSize + kMasterFxPartSize + 2);

// Where a kind's part lies in the record, and how long it is; null for a bad kind or timbre.
// The synth part is addressed as its whole timbre block.
const uint8_t* PartBytes(int kind, const COMB_PARAM& record, int timbre, size_t* size) {
    // Handled before the timbre check, so the master effect accepts any timbre value.
    if (kind == kPartMasterFx) {
        *size = kMasterFxPartSize;
        return CombBytes(&record) + kCombMFxBase;
    }
    if (timbre < 0 || timbre > 1)
        return nullptr;
    // CombTimbBase is given 1 or 2, the timbre index plus one.
    const uint8_t* block = CombBytes(&record) + CombTimbBase(timbre + 1);
    switch (kind) {
    case kPartTimbre:
    case kPartSynth:
        *size = kTimbParamSize;
        return block;
    case kPartModSeq:
        *size = kModSeqPartSize;
        return block + kTimbMSeqCommonBase;
    case kPartInsertFx:
        *size = kInsertFxPartSize;
        return block + kTimbFx1Base;
    default:
        return nullptr;
    }
}

} // namespace

size_t ProgramPartItemSize(int kind) {
    switch (kind) {
    case kPartTimbre:
        return kTimbreItemSize;
    case kPartSynth:
        return kSynthItemSize;
    case kPartModSeq:
        return kModSeqItemSize;
    case kPartInsertFx:
        return kInsertFxItemSize;
    case kPartMasterFx:
        return kMasterFxItemSize;
    default:
        return 0;
    }
}

size_t ProgramPartSize(int kind) {
    const size_t item = ProgramPartItemSize(kind);
    if (item == 0)
        return 0;
    // Subtracting the head would give 24 for the master effect and count its spare bytes; its part
    // is 22.
    return kind == kPartMasterFx ? kMasterFxPartSize : item - kPartItemHeadSize;
}

bool TakeProgramPart(int kind, const COMB_PARAM& record, int timbre, tagProgramPartItem* out) {
    size_t size = 0;
    const uint8_t* part = PartBytes(kind, record, timbre, &size);
    if (!part)
        return false;
    // Only the kind and the part bytes are set; program, timbre and name keep what the caller had
    // there.
    out->m_iKind = kind;
    // Clears whatever the copy below does not write, such as the tail behind a shorter part.
    std::memset(out->m_aucPart, 0, sizeof out->m_aucPart);
    if (kind == kPartSynth)
        CopyTemplateTimbre(reinterpret_cast<TIMB_PARAM*>(out->m_aucPart),
                           reinterpret_cast<const TIMB_PARAM*>(part));
    else
        std::memcpy(out->m_aucPart, part, size);
    return true;
}

bool PutProgramPart(const tagProgramPartItem& item, COMB_PARAM& record, int timbre) {
    size_t size = 0;
    // Casting const away is allowed because record is a non-const reference here.
    auto* part = const_cast<uint8_t*>(PartBytes(item.m_iKind, record, timbre, &size));
    if (!part)
        return false;
    // A plain copy would overwrite the target timbre's other settings with the item's blank ones.
    if (item.m_iKind == kPartSynth)
        CopyTemplateTimbre(reinterpret_cast<TIMB_PARAM*>(part),
                           reinterpret_cast<const TIMB_PARAM*>(item.m_aucPart));
    else
        std::memcpy(part, item.m_aucPart, size);
    return true;
}

std::vector<uint8_t> PackProgramPartItem(int kind, int program, int timbre, const char* name,
                                         const COMB_PARAM& record) {
    tagProgramPartItem part{};
    if (!TakeProgramPart(kind, record, timbre, &part))
        return {};
    char head[kPartNameSize] = {};
    // At most 12 characters, NUL-padded, no terminator when the name fills the field.
    for (size_t i = 0; name && i < kPartNameSize && name[i]; ++i)
        head[i] = name[i];
    IxoByteWriter w;
    w.WriteS32LE(program);
    // A fixed 0 lets the item pass the timbre check in UnpackProgramPartItem whatever the caller
    // passed.
    w.WriteS32LE(kind == kPartMasterFx ? 0 : timbre);
    w.WriteBytes(head, sizeof head);
    w.WriteBytes(part.m_aucPart, ProgramPartSize(kind));
    // Pads by 44 - 42 = 2 bytes for the master effect and by none for the other kinds.
    w.WriteFill(0, ProgramPartItemSize(kind) - w.Size());
    return w.Take();
}

bool UnpackProgramPartItem(int kind, const void* bytes, size_t size, tagProgramPartItem* out) {
    const size_t expected = ProgramPartItemSize(kind);
    if (expected == 0 || size != expected || !bytes)
        return false;
    IxoByteReader r(bytes, size);
    // Filled locally so that a refusal leaves out alone; the zeroed 13th name byte terminates a
    // full 12-character name.
    tagProgramPartItem item{};
    int32_t program = -1;
    int32_t timbre = -1;
    r.ReadS32LE(program);
    r.ReadS32LE(timbre);
    r.ReadBytes(item.m_szName, kPartNameSize);
    r.ReadBytes(item.m_aucPart, ProgramPartSize(kind));
    if (!r.Ok() || program < 0 || program >= CProgramList::kCount || timbre < 0 || timbre > 1)
        return false;
    item.m_iKind = kind;
    item.m_iProgram = program;
    item.m_iTimbre = timbre;
    *out = item;
    return true;
}

int InsertFxPartType(const uint8_t* block, int slot) {
    // The block starts at the first effect, so the second one's offset is relative to it. Any slot
    // other than 0 reads the second; a byte of 0x85 gives type 5.
    return block[slot == 0 ? 0 : kTimbFx2Base - kTimbFx1Base] & 0x7F;
}
