#include "CAppMain.h"

#include <functional>
#include <memory>

#include "CIxoPreferences.h"
#include "SGlobal.h"

namespace {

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

} // namespace

bool CAppMain::WithPreferences(const std::function<void(CIxoPreferences&)>& work) {
    std::unique_ptr<CIxoPreferences> preferences = std::make_unique<CIxoPreferences>();
    bool opened = preferences->Open(kApplicationId);
    if (opened) {
        m_pPreferences = preferences.get();
        work(*preferences);
        preferences->Close(); // synchronises
    }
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
    m_iX = p.ReadInteger("MainWindowX", kDefaultX);
    m_iY = p.ReadInteger("MainWindowY", kDefaultY);
    m_iWidth = AtLeastOne(p.ReadInteger("MainWindowWidth", kDefaultWidth), kDefaultWidth);
    m_iHeight = AtLeastOne(p.ReadInteger("MainWindowHeight", kDefaultHeight), kDefaultHeight);
    g_sGlobal.m_iProgramListMode = p.ReadInteger("ProgramListMode", 0);
    g_sGlobal.m_iProgramListShowInfo = p.ReadInteger("ProgramListShowInfo", 0);
    g_sGlobal.m_iProgramListShowInfo4Lines = p.ReadInteger("ProgramListShowInfo4Lines", 1);
    g_sGlobal.m_iProgramListShowInfo2Lines = p.ReadInteger("ProgramListShowInfo2Lines", 21);
    g_sGlobal.m_iProgramListCategoryHold = p.ReadInteger("ProgramListCategoryHold", 0);
    g_sGlobal.m_iKnobMode = KnobModeOrDefault(p.ReadInteger("KnobMode", kDefaultKnobMode));
    g_sGlobal.m_iIncDecDelay = DelayOrDefault(p.ReadInteger("IncDecDelay", kDefaultIncDecDelay));
    g_sGlobal.m_iMidiMonitorWindowShow = p.ReadInteger("MidiMonitorWindowShow", 0);
    g_sGlobal.m_iMidiMonitorWindowX = p.ReadInteger("MidiMonitorWindowX", -1);
    g_sGlobal.m_iMidiMonitorWindowY = p.ReadInteger("MidiMonitorWindowY", -1);
    g_sGlobal.m_iStatusLogWindowShow = p.ReadInteger("StatusLogWindowShow", 1);
    g_sGlobal.m_iStatusLogWindowX = p.ReadInteger("StatusLogWindowX", -1);
    g_sGlobal.m_iStatusLogWindowY = p.ReadInteger("StatusLogWindowY", -1);
    g_sGlobal.m_bShowValueLayer = p.ReadInteger("ShowValueLayer", 0) != 0;
    g_sGlobal.m_bAutoDumpEnabled = p.ReadInteger("AutoDumpEnabled", 1) != 0;
    g_sGlobal.m_bShowTipsLayer = p.ReadInteger("ShowTipsLayer", 1) != 0;
    p.ReadString("MidiInDevice", g_sGlobal.m_sMidiInDevice, SGlobal::kDeviceNameSize, "");
    p.ReadString("MidiOutDevice", g_sGlobal.m_sMidiOutDevice, SGlobal::kDeviceNameSize, "");
    g_sGlobal.m_bEnableDumpToBrenix = p.ReadInteger("EnableDumpToBrenix", 0) != 0;
    g_sGlobal.m_iAutoDumpDelay = 0;
    g_sGlobal.m_bParameterChangeReceive = false;
}

void CAppMain::WriteSettingsTo(CIxoPreferences& p) {
    p.WriteInteger("MainWindowX", m_iX);
    p.WriteInteger("MainWindowY", m_iY);
    p.WriteInteger("MainWindowWidth", m_iWidth);
    p.WriteInteger("MainWindowHeight", m_iHeight);
    p.WriteInteger("ProgramListMode", g_sGlobal.m_iProgramListMode);
    p.WriteInteger("ProgramListShowInfo", g_sGlobal.m_iProgramListShowInfo);
    p.WriteInteger("ProgramListShowInfo4Lines", g_sGlobal.m_iProgramListShowInfo4Lines);
    p.WriteInteger("ProgramListShowInfo2Lines", g_sGlobal.m_iProgramListShowInfo2Lines);
    p.WriteInteger("ProgramListCategoryHold", g_sGlobal.m_iProgramListCategoryHold);
    p.WriteInteger("KnobMode", g_sGlobal.m_iKnobMode);
    p.WriteInteger("IncDecDelay", g_sGlobal.m_iIncDecDelay);
    p.WriteString("MidiInDevice", g_sGlobal.m_sMidiInDevice);
    p.WriteString("MidiOutDevice", g_sGlobal.m_sMidiOutDevice);
    p.WriteInteger("ShowValueLayer", g_sGlobal.m_bShowValueLayer ? 1 : 0);
    p.WriteInteger("AutoDumpEnabled", g_sGlobal.m_bAutoDumpEnabled ? 1 : 0);
    p.WriteInteger("ShowTipsLayer", g_sGlobal.m_bShowTipsLayer ? 1 : 0);
    p.WriteInteger("MidiMonitorWindowShow", g_sGlobal.m_iMidiMonitorWindowShow);
    p.WriteInteger("MidiMonitorWindowX", g_sGlobal.m_iMidiMonitorWindowX);
    p.WriteInteger("MidiMonitorWindowY", g_sGlobal.m_iMidiMonitorWindowY);
    p.WriteInteger("StatusLogWindowShow", g_sGlobal.m_iStatusLogWindowShow);
    p.WriteInteger("StatusLogWindowX", g_sGlobal.m_iStatusLogWindowX);
    p.WriteInteger("StatusLogWindowY", g_sGlobal.m_iStatusLogWindowY);
    p.WriteInteger("PreferencesVersion", 1);
    p.Synchronize();
}
