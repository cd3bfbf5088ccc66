#pragma once
#include "CLibraryPageLayer.h"
#include <memory>

class CBank;
class CCustomButton;
class CCustomPageButton;

/// The global editor's frame on the library window's global page: the tabs that choose the
/// sub-page, and Load, Save, Receive and Transmit, which always cover both the global record
/// and the formant-motion bank. Main thread only.
class CGlobalEditLayer : public CLibraryPageLayer {
public:
    static constexpr int32_t kTabCount = 3;
    /// The library window's sub-page for each tab.
    static constexpr int32_t kPageTable[kTabCount] = {0, 3, 4};

    CGlobalEditLayer();
    ~CGlobalEditLayer() override;

    bool OnCreate() override;
    bool OnDestroy() override;
    void ValueInitialize();
    void ChangePage(int32_t tab);
    void Refresh() override { m_bRefresh = true; }
    void OnTimer() override;
    void OnMessageReceived(CWindowManager*, tagWindowMessage, CWindowManagerListener*) override {}
    void OnIxoCtrlIntValueChanged(CIxoControl* control, int32_t value) override;
    /// The pointer as on the pages: the pointing hand over the tabs and keys, else the arrow.
    bool OnIxoCtrlMouseMove(CIxoControl* control, int32_t, int32_t, int32_t) override {
        PointAt(control);
        return false;
    }
    bool OnIxoMouseMove(CIxoMouse*, int32_t x, int32_t y, int32_t) override {
        PointAtBackground(x, y);
        return false;
    }

    void OnCommandMidiReceiveAll() override { Receive(); }
    void OnCommandMidiReceiveCurrent() override { Receive(); }
    void OnCommandMidiTransmitAll() override { Transmit(); }
    void OnCommandMidiTransmitCurrent() override { Transmit(); }
    void OnCommandEditRestore() override { Restore(); }

    void Load();
    void Save();
    bool Receive();
    bool Transmit();
    void Restore();

    CCustomPageButton* GetTabs() const { return m_pTabs.get(); }
    enum { kLoad, kSave, kReceive, kTransmit, kButtonCount };
    CCustomButton* GetButton(int i) const { return m_apButton[i].get(); }

private:
    CBank* FormantBank() const;
    // Messages 17 and 25: every page and editor re-reads the global data and the motions.
    void AnnounceGlobalChange();

    std::unique_ptr<CCustomPageButton> m_pTabs;
    std::unique_ptr<CCustomButton> m_apButton[kButtonCount];
    int32_t m_iInitialTab = 0;
    int32_t m_iNextControlId = 0;
    bool m_bRefresh = false;
};
