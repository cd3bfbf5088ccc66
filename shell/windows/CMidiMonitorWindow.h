#pragma once
#include "CMidiMonitorText.h"
#include "CToolWindow.h"

class CMidiMonitorLayer;

/// The MIDI monitor window ("MIDI Monitor"): the last message received and sent.
///
/// Threads: the MIDI manager writes the two texts (CMidiMonitorText) from the receive thread
/// and from sends while holding "MidiMonitorSemaphore", and only while
/// g_sGlobal.m_pMidiMonitorWindow points here. The pointer is set by the opener and cleared
/// by the window (close box, Destroy(false), destruction), each time under that semaphore, so
/// no writer outlives the window. Everything else runs on the main thread.
class CMidiMonitorWindow : public CToolWindow, public CMidiMonitorText {
public:
    CMidiMonitorWindow();

    CMidiMonitorLayer* GetLayer() const { return m_pLayer; }

private:
    CBaseLayer* MakeLayer() override;
    void ForgetSelf() override;

    CMidiMonitorLayer* m_pLayer = nullptr;
};
