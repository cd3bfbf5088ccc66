#pragma once
#include "CMidiMonitorText.h"
#include "CToolLayer.h"

class CCustomEditText;

/// The MIDI monitor's layer: the last message received and the last one sent, as hexadecimal
/// bytes in two fields. A field is set only when its text changed, so heavy traffic costs at
/// most one redraw of each field per tick.
///
/// Threads: main thread only. It reads the window's two texts (written by the MIDI receive
/// thread and by sends) only while holding "MidiMonitorSemaphore", inside "Semaphore".
class CMidiMonitorLayer : public CToolLayer {
public:
    CMidiMonitorLayer() : CToolLayer("BG_MidiMonitor") {}

    /// texts: the window's incoming and outgoing lines.
    bool Create(CBaseWindow* window, const CMidiMonitorText* texts);
    using CBaseLayer::Create;

    CCustomEditText* GetInField() const { return m_pIn; }
    CCustomEditText* GetOutField() const { return m_pOut; }
    /// How many times field 0 (incoming) or 1 (outgoing) was given a new text (for tests).
    int32_t GetFieldSetCount(int32_t field) const { return m_aiFieldSets[field]; }

private:
    bool MakeControls() override;
    void DestroyControls() override;
    bool BeforeDraw() override;
    void DrawContent() override;
    void ShowIfChanged(int32_t which, const char* text, char* shown, CCustomEditText* field);

    const CMidiMonitorText* m_pTexts = nullptr;
    char m_acInShown[CMidiMonitorText::kTextSize] = {};
    char m_acOutShown[CMidiMonitorText::kTextSize] = {};
    CCustomEditText* m_pIn = nullptr;
    CCustomEditText* m_pOut = nullptr;
    int32_t m_aiFieldSets[2] = {};
};
