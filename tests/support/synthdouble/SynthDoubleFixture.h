#pragma once
// A fixture mixin for window tests against the synthesizer double: the link of SynthLink.h,
// alerts recorded and answered, and the double's traffic decoded.
#include "CAlert.h"
#include "CMidiExclusive.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CSynthDouble.h"
#include "CY7300ParameterChangeConverter.h"
#include "ProgramConvert.h"
#include "SGlobal.h"
#include "SynthLink.h"
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline constexpr int kWaitMs = kGenerousWaitMs;

/// The program as the synthesizer's edit buffer holds it once sent.
inline Bytes SentRecord(const CProgram& program) {
    Y7300_COMB_PARAM record;
    program.ConvertToY7300Structure(&record);
    const auto* p = reinterpret_cast<const uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

template <class Base> class WithSynthDouble : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        setenv("Q7EDITOR_MIDI", "jack", 1);
        ASSERT_TRUE(m_synth.Open());
        ASSERT_TRUE(m_link.OpenMidi());
        ASSERT_TRUE(m_link.OpenManager());
        m_manager->SetReplyTimeouts(kWaitMs, kWaitMs, kWaitMs);
        CAlert::SetResponder([this](const CAlert::Request& r) {
            m_alerts.push_back(r.heading + " | " + r.text);
            return m_iAlertAnswer;
        });
    }
    void TearDown() override {
        CAlert::SetResponder(nullptr);
        // The receive thread reads the globals the base's teardown clears: it stops delivering
        // (under the listener's lock) first.
        m_link.midi.SetListener(nullptr);
        Base::TearDown();
        // SetUp may have stopped short (a double or client that could not open).
        m_link.Close();
        g_sGlobal = SGlobal{};
    }
    /// The parameter changes the double heard, as (id, sub, value) words, after waiting for n.
    std::vector<std::vector<int>> Changes(size_t n) {
        m_synth.WaitForMessages(n, kWaitMs);
        std::vector<std::vector<int>> out;
        for (const Bytes& m : ParameterChanges())
            out.push_back(Decode(m));
        return out;
    }
    /// The parameter changes the double heard, as they came.
    std::vector<Bytes> ParameterChanges() {
        std::vector<Bytes> out;
        for (auto& m : m_synth.Messages())
            if (m != kInquiry && IsParameterChange(m))
                out.push_back(m);
        return out;
    }
    /// Messages other than parameter changes and inquiries: program and formant dumps.
    int Dumps() {
        int n = 0;
        for (auto& m : m_synth.Messages())
            n += m != kInquiry && !IsParameterChange(m);
        return n;
    }
    Bytes Change(int id, int sub, int value) {
        return CMidiExclusive::BuildParameterChange(m_manager->GetChannel(), id, sub, value);
    }
    /// The change the double hears for (row, index) = value of the editor's numbering.
    Bytes Converted(int row, int index, int value) {
        EXPECT_TRUE(CY7300ParameterChangeConverter().ConvertY7460ToY7300(row, index, value));
        return Change(row, index, value);
    }
    /// The wire form of an engine parameter.
    static std::vector<int> Wire(int row, int index, int value) {
        int id = row, sub = index, v = value;
        CY7300ParameterChangeConverter().ConvertY7460ToY7300(id, sub, v);
        return {id, sub, v};
    }
    static std::vector<int> Decode(const Bytes& m) {
        int id = m[5] | (m[6] << 7);
        int sub = m[7] | (m[8] << 7);
        int value = m[9] | (m[10] << 7);
        if (value >= 8192)
            value -= 16384;
        return {id, sub, value};
    }
    static bool IsParameterChange(const Bytes& m) {
        return m.size() == size_t(CMidiExclusive::kParameterChangeBytes) && m[4] == 0x41;
    }

    SynthLink m_link;
    CSynthDouble& m_synth = m_link.synth;
    std::unique_ptr<CMidiManager>& m_manager = m_link.manager;
    std::vector<std::string> m_alerts;
    int m_iAlertAnswer = 0;
};
