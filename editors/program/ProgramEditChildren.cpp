#include "ProgramEditChildren.h"
#include "CArpEditLayer.h"
#include "CInsertFxEditWindow.h"
#include "CKnobAssignLayer.h"
#include "CMasterFxEditWindow.h"
#include "CModSeqEditLayer.h"
#include "CTimbreEditWindow.h"
#include "CVocoderEditWindow.h"
#include "CWindowManagerListener.h"
#include <iterator>

namespace {

// One row per child editor; the empty last row matches nothing.
const tagProgramChildKind kChildKinds[] = {
    {WINKIND_VOCODER_EDIT, "Vocoder Edit", 18, false, NewProgramChild<CVocoderEditWindow>,
     CreateProgramChild<CVocoderEditWindow>},
    {WINKIND_IFX_EDIT, "Insert FX Edit", CInsertFxEditWindow::kRecord, true,
     NewProgramChild<CInsertFxEditWindow>, CreateTimbreChild<CInsertFxEditWindow>},
    {WINKIND_TIMBRE_EDIT, "Timbre Edit", 1, true, NewProgramChild<CTimbreEditWindow>,
     CTimbreEditWindow::CreateChild},
    {WINKIND_MFX_EDIT, "Master Fx Edit", CMasterFxEditWindow::kRecord, false,
     NewProgramChild<CMasterFxEditWindow>, CreateProgramChild<CMasterFxEditWindow>},
    {WINKIND_ARP_EDIT, "Arpeggiator Edit", CArpEditWindow::kRecord, false,
     NewProgramChild<CArpEditWindow>, CreateProgramChild<CArpEditWindow>},
    {WINKIND_DETAIL_EDIT, "Detail Edit", CDetailEditWindow::kRecord, true,
     NewProgramChild<CDetailEditWindow>, CreateTimbreChild<CDetailEditWindow>},
    {WINKIND_PROGRAM_DETAIL_EDIT, "Program Detail Edit", CProgramDetailEditWindow::kRecord, false,
     NewProgramChild<CProgramDetailEditWindow>, CreateProgramChild<CProgramDetailEditWindow>},
    {WINKIND_MODSEQ_EDIT, "Mod Seq Edit", CModSeqEditWindow::kRecord, true,
     NewProgramChild<CModSeqEditWindow>, CreateTimbreChild<CModSeqEditWindow>},
    {WINKIND_NULL, nullptr, 0, false, nullptr, nullptr},
};

const tagProgramChildKind* s_pExtraKinds = nullptr;
int32_t s_iExtraKindCount = 0;

} // namespace

void SetExtraProgramChildKinds(const tagProgramChildKind* rows, int32_t count) {
    s_pExtraKinds = rows;
    s_iExtraKindCount = rows ? count : 0;
}

const tagProgramChildSlot g_asProgramChildSlot[kProgramChildSlotCount] = {
    {WINKIND_IFX_EDIT, 0},     {WINKIND_MODSEQ_EDIT, 0}, {WINKIND_DETAIL_EDIT, 0},
    {WINKIND_TIMBRE_EDIT, 0},  {WINKIND_IFX_EDIT, 1},    {WINKIND_MODSEQ_EDIT, 1},
    {WINKIND_DETAIL_EDIT, 1},  {WINKIND_TIMBRE_EDIT, 1}, {WINKIND_ARP_EDIT, 0},
    {WINKIND_VOCODER_EDIT, 0}, {WINKIND_MFX_EDIT, 0},    {WINKIND_PROGRAM_DETAIL_EDIT, 0},
};

const tagProgramChildKind* FindProgramChildKind(int32_t windowKind) {
    for (int32_t i = 0; i < s_iExtraKindCount; ++i)
        if (s_pExtraKinds[i].m_iWindowKind == windowKind)
            return &s_pExtraKinds[i];
    for (const tagProgramChildKind& kind : kChildKinds)
        if (kind.m_pNew && kind.m_iWindowKind == windowKind)
            return &kind;
    return nullptr;
}

int32_t ProgramChildSlotOf(int32_t windowKind, int32_t timbre) {
    for (int32_t i = 0; i < kProgramChildSlotCount; ++i)
        if (g_asProgramChildSlot[i].m_iWindowKind == windowKind &&
            g_asProgramChildSlot[i].m_iTimbre == timbre)
            return i;
    return -1;
}
