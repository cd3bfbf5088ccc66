#pragma once
#include "CMainDialog.h"

#include <string>
#include <vector>

/// Chooses the MIDI input and output devices and the knob drag mode. It works on the saved
/// names and knob mode of g_sGlobal (no data pointer); on OK the caller reopens the ports by
/// the names. A saved device that is absent stays as the last entry, marked
/// " (Not Connected)", and choosing it keeps the saved name.
///
/// Threads: main thread only.
class CPreferencesDialog : public CMainDialog {
public:
    static constexpr unsigned long kItemMidiIn = 1013;
    static constexpr unsigned long kItemMidiOut = 1014;
    static constexpr unsigned long kItemKnobMode = 1022;
    static constexpr int kKnobModeCount = 3;

    void OnInitialize(void* data) override;
    const char* GetDialogName() override;

protected:
    void OnOk(void* data) override;
    /// The devices the MIDI object offers (none without one); tests replace them.
    virtual int GetMidiDeviceCount(bool input);
    virtual void GetMidiDeviceName(bool input, int index, char* buffer, int size);

private:
    // One device popup: its entries' device names (entry 0 is "no device") and which entry
    // is chosen and which stands for the absent saved device.
    struct DeviceList {
        std::vector<std::string> m_asName;
        int m_iChosen = -1;
        int m_iNotConnected = -1;
        int m_iDeviceCount = 0;
    };

    void FillDevices(bool input, DeviceList& list);
    void TakeDevice(bool input, const DeviceList& list);

    DeviceList m_sInput;
    DeviceList m_sOutput;
};
