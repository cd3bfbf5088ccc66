// The popup menus of the timbre editor's value fields.
#include "CIxoPopupMenu.h"
#include "CTimbreEditLayer.h"
#include "ValueStrings.h"
#include <algorithm>
#include <cstdio>

namespace {
struct tagMenuList {
    const char (*list)[kValueTextSize];
    int count;
    int digits; // numbered "%0*d : %s" items; 0 for the plain ones
};
// Indexed by the kMenu constants, so the rows must stand in the same order as those constants.
const tagMenuList kMenus[CTimbreEditLayer::kMenuCount] = {
    {g_pStringsOsc1Wave, kValueTextOsc1WaveCount, 0},
    {g_pStringsVabeWave, kValueTextVabeWaveCount, 2},
    {g_pStringsPcmWave, kValueTextPcmWaveCount, 3},
    {g_pStringsOsc2Wave, kValueTextOsc2WaveCount, 0},
    {g_pStringsFilter2Type, kValueTextFilter2TypeCount, 0},
    {g_pStringsAmpDriveWsPosition, kValueTextAmpDriveWsPositionCount, 0},
    {g_pStringsLfo1Wave, kValueTextLfo1WaveCount, 0},
    {g_pStringsLfo2Wave, kValueTextLfo2WaveCount, 0},
    {g_pStringsLfoSyncNote, kValueTextLfoSyncNoteCount, 0},
    {g_pStringsLfoKeySync, kValueTextLfoKeySyncCount, 0},
    {g_pStringsVPatchSource, kValueTextVPatchSourceCount, 0},
    {g_pStringsVPatchDestination, kValueTextVPatchDestinationCount, 0},
    {g_pStringsUnisonMode, kValueTextUnisonModeCount, 0},
    {g_pStringsAmpWaveShapeType, kValueTextAmpWaveShapeTypeCount, 0},
    {g_pStringsVoiceAssign, kValueTextVoiceAssignCount, 0},
};
// Checks only that the voice assign menu is the last one; two rows swapped above would still
// compile.
static_assert(CTimbreEditLayer::kMenuVoiceAssign + 1 == CTimbreEditLayer::kMenuCount);
} // namespace

int32_t CTimbreEditLayer::MenuOfField(int32_t i) {
    // An index outside the control list gives -1, which ListText turns into an empty text.
    return i >= 0 && i < kControlCount ? sm_asControl[size_t(i)].m_iMenu : -1;
}

const char* CTimbreEditLayer::ListText(int32_t i, int32_t v) {
    const int32_t menu = MenuOfField(i);
    if (menu < 0)
        return "";
    const tagMenuList& list = kMenus[menu];
    // Values outside the list show its first or last entry: with four entries, 9 shows entry 3.
    // The returned pointer refers to the constant table.
    return list.list[std::clamp(v, 0, list.count - 1)];
}

// Menus that don't exist are skipped. Entry i goes to position i with item id i + 1, so a chosen
// id is one above the field's value.
void CTimbreEditLayer::FillMenus() {
    for (int m = 0; m < kMenuCount; ++m) {
        if (!m_apMenu[m])
            continue;
        const tagMenuList& list = kMenus[m];
        for (int i = 0; i < list.count; ++i) {
            // Eight extra characters cover the longest prefix, three digits and " : ", which takes
            // six. Numbers start at 1, so entry 6 of the PCM list begins with "007 : ".
            char text[kValueTextSize + 8];
            if (list.digits)
                std::snprintf(text, sizeof text, "%0*d : %s", list.digits, i + 1, list.list[i]);
            else
                std::snprintf(text, sizeof text, "%s", list.list[i]);
            m_apMenu[m]->InsertItem(i, i + 1, text);
        }
    }
}
