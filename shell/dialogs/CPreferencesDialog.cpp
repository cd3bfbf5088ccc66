/*
 * Fills two device popups and a knob mode popup from the current settings, and on OK copies the
 * choices back into g_sGlobal. FillDevices builds a DeviceList for each direction whose names run
 * parallel to the popup's entries, and TakeDevice uses the selected position as an index into it.
 * OnInitialize therefore has to run before OnOk, and an entry added to a popup needs its partner
 * in the list.
 */
#include "CPreferencesDialog.h"

#include "CIxoControl.h"
#include "CIxoMidi.h"
#include "CommonUtil.h"
#include "IxoText.h"
#include "SGlobal.h"

#include <cstdio>
#include <cstring>

namespace {

// The position in this table is the mode number that OnOk stores, so reordering the names would
// change what a saved mode means.
const char* const kKnobModeName[CPreferencesDialog::kKnobModeCount] = {
    "Circular", "Relative Circular", "Linear"};

char* SavedName(bool input) {
    return input ? g_sGlobal.m_sMidiInDevice : g_sGlobal.m_sMidiOutDevice;
}

unsigned long PopupOf(bool input) {
    return input ? CPreferencesDialog::kItemMidiIn : CPreferencesDialog::kItemMidiOut;
}

} // namespace

int CPreferencesDialog::GetMidiDeviceCount(bool input) {
    CIxoMidi* midi = g_sGlobal.m_pMidi;
    if (midi == nullptr)
        return 0;
    return input ? midi->GetNumMidiInDevices() : midi->GetNumMidiOutDevices();
}

void CPreferencesDialog::GetMidiDeviceName(bool input, int index, char* buffer, int size) {
    CIxoMidi* midi = g_sGlobal.m_pMidi;
    if (midi == nullptr)
        return;
    if (input)
        midi->GetMidiInDeviceName(index, buffer, size);
    else
        midi->GetMidiOutDeviceName(index, buffer, size);
}

void CPreferencesDialog::FillDevices(bool input, DeviceList& list) {
    char saved[SGlobal::kDeviceNameSize];
    // Works on a copy whose last byte is forced to zero, so strcmp stops even when the saved name
    // fills its array.
    std::memcpy(saved, SavedName(input), sizeof saved);
    saved[sizeof saved - 1] = '\0';
    // A fresh list sets both markers back to -1; if m_iChosen is still -1 after the loop, the
    // saved device was not found.
    list = DeviceList();
    if (saved[0] == '\0')
        list.m_iChosen = 0;
    list.m_iDeviceCount = GetMidiDeviceCount(input);
    const unsigned long popup = PopupOf(input);
    ClearComboItem(kSignature, popup);
    const char* none = input ? "Not use MIDI IN device" : "Not use MIDI OUT device";
    AddComboItem(kSignature, popup, none);
    // The empty name takes place 0, which puts device i at i + 1 in popup and list alike.
    list.m_asName.emplace_back();
    for (int i = 0; i < list.m_iDeviceCount; ++i) {
        char name[SGlobal::kDeviceNameSize] = {};
        GetMidiDeviceName(input, i, name, sizeof name);
        name[sizeof name - 1] = '\0';
        AddComboItem(kSignature, popup, IxoDeviceNameToText(name).c_str());
        list.m_asName.emplace_back(name);
        if (saved[0] != '\0' && std::strcmp(name, saved) == 0)
            list.m_iChosen = i + 1; // a later device of the same name wins
    }
    // With two devices present, the list already holds three names, so the absent one becomes
    // entry 3.
    if (list.m_iChosen < 0) {
        char absent[SGlobal::kDeviceNameSize + 32];
        std::snprintf(absent, sizeof absent, "%s (Not Connected)",
                      IxoDeviceNameToText(saved).c_str());
        AddComboItem(kSignature, popup, absent);
        list.m_asName.emplace_back(saved);
        list.m_iChosen = list.m_iNotConnected = int(list.m_asName.size()) - 1;
    }
    SetComboSelected(kSignature, popup, list.m_iChosen);
}

// The chosen device becomes the saved name. The name is the device's own, as it was listed,
// not read back from the popup, which shows some names differently.
void CPreferencesDialog::TakeDevice(bool input, const DeviceList& list) {
    const int chosen = GetComboSelected(kSignature, PopupOf(input));
    char* saved = SavedName(input);
    if (chosen <= 0) {
        saved[0] = '\0';
        return;
    }
    // Leaves the saved name as it is for the absent device and for a position beyond the list.
    if (chosen == list.m_iNotConnected || chosen >= int(list.m_asName.size()))
        return;
    const std::string& name = list.m_asName[size_t(chosen)];
    // A longer name is cut so that the terminator still fits.
    const size_t count =
        name.size() < SGlobal::kDeviceNameSize - 1 ? name.size() : SGlobal::kDeviceNameSize - 1;
    std::memcpy(saved, name.data(), count);
    saved[count] = '\0';
}

void CPreferencesDialog::OnInitialize(void*) {
    FillDevices(true, m_sInput);
    FillDevices(false, m_sOutput);
    ClearComboItem(kSignature, kItemKnobMode);
    for (const char* name : kKnobModeName)
        AddComboItem(kSignature, kItemKnobMode, name);
    SetComboSelected(kSignature, kItemKnobMode, CIxoControl::sm_iGlobalKnobMode);
    SetFocus(kSignature, kItemMidiIn);
}

void CPreferencesDialog::OnOk(void*) {
    TakeDevice(true, m_sInput);
    TakeDevice(false, m_sOutput);
    const int mode = ClipInt(GetComboSelected(kSignature, kItemKnobMode), 0, kKnobModeCount - 1);
    g_sGlobal.m_iKnobMode = mode;
    CIxoControl::sm_iGlobalKnobMode = mode; // the next knob press drags this way
    Exit(1);
}

const char* CPreferencesDialog::GetDialogName() {
    return "DialogPreferences";
}
