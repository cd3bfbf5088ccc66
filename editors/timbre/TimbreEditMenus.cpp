// The popup menus of the timbre editor's value fields.
#include "CIxoPopupMenu.h"
#include "CTimbreEditLayer.h"
#include "ValueStrings.h"
#include <cstdio>

namespace {
struct tagMenuList {
    const char (*list)[kValueTextSize];
    int count;
    int digits; // numbered "%0*d : %s" items; 0 for the plain ones
};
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
} // namespace

int32_t CTimbreEditLayer::MenuOfField(int32_t i) {
    switch (i) {
    case kOsc1WaveField:
        return 0;
    case kVabeField:
        return 1;
    case kPcmField:
        return 2;
    case kOsc2WaveField:
        return 3;
    case kFilter2TypeField:
        return 4;
    case kWaveShapePosField:
        return 5;
    case 78:
        return 6;
    case 81:
        return 7;
    case kLfo1SyncNoteField:
    case kLfo2SyncNoteField:
        return 8;
    case 80:
    case 83:
        return 9;
    case kUnisonField:
        return 12;
    case kWaveShapeTypeField:
        return 13;
    case kVoiceAssignField:
        return 14;
    default:
        break;
    }
    if (i >= kPatchSourceField && i < kPatchSourceField + 6)
        return 10;
    if (i >= kPatchDestField && i < kPatchDestField + 6)
        return 11;
    return -1;
}

void CTimbreEditLayer::FillMenus() {
    for (int m = 0; m < kMenuCount; ++m) {
        if (!m_apMenu[m])
            continue;
        const tagMenuList& list = kMenus[m];
        for (int i = 0; i < list.count; ++i) {
            char text[kValueTextSize + 8];
            if (list.digits)
                std::snprintf(text, sizeof text, "%0*d : %s", list.digits, i + 1, list.list[i]);
            else
                std::snprintf(text, sizeof text, "%s", list.list[i]);
            m_apMenu[m]->InsertItem(i, i + 1, text);
        }
    }
}
