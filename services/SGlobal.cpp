/*
 * Defines the global record and resets its current formant motion on request.
 */
#include "SGlobal.h"

SGlobal g_sGlobal{};

void ForgetCurrentFormantRec(const CBankList* library, int slot) {
    tagCurrentProgramInfo& current = g_sGlobal.m_sCurrentFormantRecInfo;
    // Null is turned away first, as it would equal the list pointer of an already cleared record.
    if (!library || current.m_pBankList != library || (slot >= 0 && current.m_iIndex != slot))
        return;
    current = {false, 0, -1, nullptr};
    g_sGlobal.m_pCurrentFormantRec = nullptr;
}
