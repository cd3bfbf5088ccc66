#pragma once
// The running application against the synthesizer double over JACK: a fixture of
// LibraryFixture.h (or one built on it) whose preferences name the double's ports.
#include "CMidiManager.h"
#include "CSynthDouble.h"
#include "LibraryFixture.h"
#include "SGlobal.h"

#include <cstdlib>
#include <functional>
#include <string>

template <class Base = LibraryTest> class AppWithSynthDouble : public Base {
protected:
    void SetUp() override {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        ASSERT_TRUE(m_synth.Open());
        Base::SetUp();
        this->WriteSettings(kQuietSettings + m_sSettings + "MidiInDevice=" + m_synth.SourceName() +
                            "\nMidiOutDevice=" + m_synth.DestinationName() + "\n");
    }
    void TearDown() override {
        Base::TearDown();
        m_synth.Close();
    }
    /// The body runs with the application's manager waiting generously for every reply: a
    /// time-out under load fails a transfer the test means to succeed, and what it sent reaches
    /// the double after the test moved on. A test of a time-out sets its own.
    void Run(const std::function<void()>& body) {
        Base::Run([&] {
            if (CMidiManager* manager = g_sGlobal.m_pMidiManager)
                manager->SetReplyTimeouts(kGenerousWaitMs, kGenerousWaitMs, kGenerousWaitMs);
            body();
        });
    }
    /// The first 8 bytes (the name) of a program of the double; -1 the edit buffer.
    std::string SynthName(int i) const {
        const CSynthDouble::Bytes record = m_synth.Program(i);
        return std::string(record.begin(), record.begin() + 8);
    }
    std::string EditBufferName() const { return SynthName(-1); }

    std::string m_sSettings; ///< preference lines of the test's own, set before SetUp
    CSynthDouble m_synth;
};
