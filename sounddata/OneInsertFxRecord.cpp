/*
 * Turns one insert effect with its source position and program name into 48 bytes and back; the
 * two functions must keep the same field order.
 */
#include "OneInsertFxRecord.h"

#include "CProgramList.h"
#include "IxoByteReader.h"
#include "IxoByteWriter.h"

// FX_PARAM takes 24 of the 48 bytes, and as only m_aucData is written, that array must fill the
// whole structure for the sizes to agree.
static_assert(kOneInsertFxItemSize == 12 + 12 + sizeof(FX_PARAM));

std::vector<uint8_t> PackOneInsertFxItem(const tagOneInsertFxItem& item) {
    IxoByteWriter w;
    w.WriteS32LE(item.m_iProgram);
    w.WriteS32LE(item.m_iTimbre);
    w.WriteS32LE(item.m_iSlot);
    w.WriteBytes(item.m_acName, sizeof item.m_acName);
    w.WriteBytes(item.m_sFx.m_aucData, sizeof item.m_sFx.m_aucData);
    return w.Take();
}

bool UnpackOneInsertFxItem(const void* bytes, size_t size, tagOneInsertFxItem* out) {
    if (!bytes || !out || size != kOneInsertFxItemSize)
        return false;
    IxoByteReader r(bytes, size);
    // A local item takes the reads, so *out is assigned only when the checks have passed.
    tagOneInsertFxItem item{};
    int32_t program = -1, timbre = -1, slot = -1;
    r.ReadS32LE(program);
    r.ReadS32LE(timbre);
    r.ReadS32LE(slot);
    r.ReadBytes(item.m_acName, sizeof item.m_acName);
    r.ReadBytes(item.m_sFx.m_aucData, sizeof item.m_sFx.m_aucData);
    if (!r.Ok() || program < 0 || program >= kProgramCount || timbre < 0 || timbre > 3 ||
        slot < 0 || slot > 1)
        return false;
    item.m_iProgram = program;
    item.m_iTimbre = timbre;
    item.m_iSlot = slot;
    *out = item;
    return true;
}
