#pragma once
// The MIDI manager of a test or benchmark wired to the synthesizer double over JACK: the MIDI
// object and the manager installed in the globals, the manager's output going to the double and
// its input coming from it. Main thread only.
#include "CIxoMidi.h"
#include "CIxoSemaphore.h"
#include "CMidiManager.h"
#include "CSynthDouble.h"
#include "SGlobal.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

/// The device inquiry the manager sends when its ports open.
inline const std::vector<uint8_t> kInquiry = {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7};

struct SynthLink {
    /// False when the double, the MIDI object, the manager or a port cannot be made (no JACK
    /// server); Close undoes what was made. A monitor semaphore already installed stays.
    bool Open(const char* doubleName = nullptr) { return OpenDouble(doubleName) && OpenManager(); }
    /// The double and the MIDI object.
    bool OpenDouble(const char* doubleName = nullptr) {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        return synth.Open(doubleName) && OpenMidi();
    }
    /// The MIDI object, over JACK, once the double is open.
    bool OpenMidi() {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        if (!midi.Create(EditorTestClientName().c_str()))
            return false;
        g_sGlobal.m_pMidi = &midi;
        g_sGlobal.m_pProgressSemaphore = &progressLock;
        if (!g_sGlobal.m_pMidiMonitorSemaphore)
            g_sGlobal.m_pMidiMonitorSemaphore = &monitorLock;
        return true;
    }
    /// A new manager on the MIDI object, prepared before its ports open to the double.
    bool OpenManager(const std::function<void(CMidiManager&)>& prepare = {}) {
        manager = std::make_unique<CMidiManager>();
        if (!manager->Create())
            return false;
        g_sGlobal.m_pMidiManager = manager.get();
        midi.SetListener(manager.get());
        if (prepare)
            prepare(*manager);
        return manager->MidiOutOpenByName(synth.DestinationName().c_str()) &&
               manager->MidiInOpenByName(synth.SourceName().c_str());
    }
    void Close() {
        midi.SetListener(nullptr);
        if (manager) {
            manager->MidiInClose();
            manager->MidiOutClose();
        }
        if (g_sGlobal.m_pMidiManager == manager.get())
            g_sGlobal.m_pMidiManager = nullptr;
        manager.reset();
        if (g_sGlobal.m_pMidi == &midi)
            g_sGlobal.m_pMidi = nullptr;
        midi.Destroy();
        synth.Close();
        if (g_sGlobal.m_pProgressSemaphore == &progressLock)
            g_sGlobal.m_pProgressSemaphore = nullptr;
        if (g_sGlobal.m_pMidiMonitorSemaphore == &monitorLock)
            g_sGlobal.m_pMidiMonitorSemaphore = nullptr;
    }

    /// What the double heard, without inquiries.
    std::vector<std::vector<uint8_t>> Heard() const {
        std::vector<std::vector<uint8_t>> out;
        for (auto& m : synth.Messages())
            if (m != kInquiry)
                out.push_back(m);
        return out;
    }

    CSynthDouble synth;
    CIxoMidi midi;
    CIxoSemaphore progressLock{0, 1, "ProgressSemaphore"};
    CIxoSemaphore monitorLock{0, 1, "MidiMonitorSemaphore"};
    std::unique_ptr<CMidiManager> manager;
};
