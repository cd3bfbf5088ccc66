/*
 * Moves the user's settings between the stored preferences and the running program: the main
 * window rectangle in CAppMain's members, the rest in g_sGlobal. ReadSettings and WriteSettings
 * both go through WithPreferences, which opens a store, runs one pass over it and closes it again.
 * Plain settings are rows in tables shared by both directions, so a key cannot be spelled one way
 * when read and another when written. Range checks happen on reading; writing stores the values as
 * they stand.
 */
#include "CAppMain.h"

#include <cstddef>
#include <functional>
#include <memory>

#include "CIxoPreferences.h"
#include "SGlobal.h"

namespace {

// Reading and writing open the store under this one identifier, so changing it leaves settings
// saved under the old text unread.
const char* const kApplicationId = "Vesk Q7 Viziz Editor";

constexpr int kDefaultX = 100;
constexpr int kDefaultY = 100;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
constexpr int kDefaultKnobMode = 2; // linear
constexpr int kDefaultIncDecDelay = 250;

// A size below one pixel, a knob mode the controls do not know and a negative delay (which
// would refuse every program step) read as their defaults.
int AtLeastOne(int value, int fallback) {
    return value >= 1 ? value : fallback;
}
int KnobModeOrDefault(int value) {
    return value >= 0 && value <= 2 ? value : kDefaultKnobMode;
}
int DelayOrDefault(int value) {
    return value >= 0 ? value : kDefaultIncDecDelay;
}

// Settings kept as they are read, with their defaults, in the order they are written.
struct tagIntSetting {
    const char* key;
    // A pointer to member, applied as g_sGlobal.*field, so one loop can serve fields that have
    // nothing else in common.
    int SGlobal::*field;
    int fallback;
};
struct tagFlagSetting {
    const char* key;
    // Flags need their own row type because a pointer to a bool member cannot stand in for a
    // pointer to an int member.
    bool SGlobal::*field;
    // An int although the field is a bool, since flags are stored as the integers 0 and 1.
    int fallback;
};

const tagIntSetting kProgramListSettings[] = {
    {"ProgramListMode", &SGlobal::m_iProgramListMode, 0},
    {"ProgramListShowInfo", &SGlobal::m_iProgramListShowInfo, 0},
    {"ProgramListShowInfo4Lines", &SGlobal::m_iProgramListShowInfo4Lines, 1},
    {"ProgramListShowInfo2Lines", &SGlobal::m_iProgramListShowInfo2Lines, 21},
    {"ProgramListCategoryHold", &SGlobal::m_iProgramListCategoryHold, 0},
};
const tagFlagSetting kFlagSettings[] = {
    {"ShowValueLayer", &SGlobal::m_bShowValueLayer, 0},
    {"AutoDumpEnabled", &SGlobal::m_bAutoDumpEnabled, 1},
    {"ShowTipsLayer", &SGlobal::m_bShowTipsLayer, 1},
};
const tagIntSetting kToolWindowSettings[] = {
    {"MidiMonitorWindowShow", &SGlobal::m_iMidiMonitorWindowShow, 0},
    {"MidiMonitorWindowX", &SGlobal::m_iMidiMonitorWindowX, -1},
    {"MidiMonitorWindowY", &SGlobal::m_iMidiMonitorWindowY, -1},
    {"StatusLogWindowShow", &SGlobal::m_iStatusLogWindowShow, 1},
    {"StatusLogWindowX", &SGlobal::m_iStatusLogWindowX, -1},
    {"StatusLogWindowY", &SGlobal::m_iStatusLogWindowY, -1},
};

// Taking the table by reference lets N be deduced, so a new row is read and written without any
// count to update.
template <size_t N> void ReadInts(CIxoPreferences& p, const tagIntSetting (&settings)[N]) {
    for (const tagIntSetting& setting : settings)
        g_sGlobal.*(setting.field) = p.ReadInteger(setting.key, setting.fallback);
}
template <size_t N> void WriteInts(CIxoPreferences& p, const tagIntSetting (&settings)[N]) {
    for (const tagIntSetting& setting : settings)
        p.WriteInteger(setting.key, g_sGlobal.*(setting.field));
}

} // namespace

// Returns whether the store could be opened; if not, work is not run and the settings in memory
// stay untouched. A true result says nothing about the single reads or writes.
bool CAppMain::WithPreferences(const std::function<void(CIxoPreferences&)>& work) {
    std::unique_ptr<CIxoPreferences> preferences = std::make_unique<CIxoPreferences>();
    bool opened = preferences->Open(kApplicationId);
    if (opened) {
        // Valid only while work runs.
        m_pPreferences = preferences.get();
        work(*preferences);
        preferences->Close(); // synchronises
    }
    // Cleared before the unique_ptr deletes the object on return, so the member is not left
    // pointing at a deleted store.
    m_pPreferences = nullptr;
    return opened;
}

bool CAppMain::ReadSettings() {
    return WithPreferences([this](CIxoPreferences& p) { ReadSettingsFrom(p); });
}

bool CAppMain::WriteSettings() {
    return WithPreferences([this](CIxoPreferences& p) { WriteSettingsTo(p); });
}

void CAppMain::ReadSettingsFrom(CIxoPreferences& p) {
    // The position is taken as stored, even when it lies off the screen; InitInstance fits it to
    // the desktop. The size is checked here too: a stored width of 0 becomes 800, while 1 is kept.
    m_iX = p.ReadInteger("MainWindowX", kDefaultX);
    m_iY = p.ReadInteger("MainWindowY", kDefaultY);
    m_iWidth = AtLeastOne(p.ReadInteger("MainWindowWidth", kDefaultWidth), kDefaultWidth);
    m_iHeight = AtLeastOne(p.ReadInteger("MainWindowHeight", kDefaultHeight), kDefaultHeight);
    ReadInts(p, kProgramListSettings);
    g_sGlobal.m_iKnobMode = KnobModeOrDefault(p.ReadInteger("KnobMode", kDefaultKnobMode));
    g_sGlobal.m_iIncDecDelay = DelayOrDefault(p.ReadInteger("IncDecDelay", kDefaultIncDecDelay));
    ReadInts(p, kToolWindowSettings);
    // Any non-zero integer counts as true, so a stored 5 reads as true and is written back as 1.
    for (const tagFlagSetting& flag : kFlagSettings)
        g_sGlobal.*(flag.field) = p.ReadInteger(flag.key, flag.fallback) != 0;
    p.ReadString("MidiInDevice", g_sGlobal.m_sMidiInDevice, SGlobal::kDeviceNameSize, "");
    p.ReadString("MidiOutDevice", g_sGlobal.m_sMidiOutDevice, SGlobal::kDeviceNameSize, "");
    g_sGlobal.m_bEnableDumpToBrenix = p.ReadInteger("EnableDumpToBrenix", 0) != 0;
    // These two are not stored: each read sets them to the same fixed start values.
    g_sGlobal.m_iAutoDumpDelay = 0;
    g_sGlobal.m_bParameterChangeReceive = false;
}

void CAppMain::WriteSettingsTo(CIxoPreferences& p) {
    p.WriteInteger("MainWindowX", m_iX);
    p.WriteInteger("MainWindowY", m_iY);
    p.WriteInteger("MainWindowWidth", m_iWidth);
    p.WriteInteger("MainWindowHeight", m_iHeight);
    WriteInts(p, kProgramListSettings);
    p.WriteInteger("KnobMode", g_sGlobal.m_iKnobMode);
    p.WriteInteger("IncDecDelay", g_sGlobal.m_iIncDecDelay);
    p.WriteString("MidiInDevice", g_sGlobal.m_sMidiInDevice);
    p.WriteString("MidiOutDevice", g_sGlobal.m_sMidiOutDevice);
    for (const tagFlagSetting& flag : kFlagSettings)
        p.WriteInteger(flag.key, g_sGlobal.*(flag.field) ? 1 : 0);
    WriteInts(p, kToolWindowSettings);
    p.WriteInteger("PreferencesVersion", 1);
    p.Synchronize();
}
