// Start-up and quit against the synthesizer double over JACK: the saved ports open (or are
// logged as missing), and a quit with both open silences all 16 channels before they close.
#include "CAppMain.h"
#include "CEditorApp.h"

#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "CAlert.h"
#include "CIxoMidi.h"
#include "CLogManager.h"
#include "CMidiManager.h"
#include "CSynthDouble.h"
#include "SGlobal.h"
#include "TempDir.h"

namespace {

CEditorApp g_app;
constexpr int kWaitMs = kGenerousWaitMs;

class AppMainJackTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        g_app.m_midiClientName = EditorTestClientName();
        ASSERT_TRUE(m_synth.Open());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.Path()));
        CAlert::SetResponder([](const CAlert::Request&) { return 0; });
    }
    void TearDown() override {
        CAlert::SetResponder(nullptr);
        m_synth.Close();
    }
    void WriteIni(const std::string& in, const std::string& out) const {
        std::filesystem::create_directories(m_dir.File("Vesk"));
        std::ofstream(m_dir.File("Vesk/Q7 Viziz Editor.ini"))
            << "[General]\nStatusLogWindowShow=0\nMidiInDevice=" << in << "\nMidiOutDevice=" << out
            << "\n";
    }
    // The status log, oldest first, without the times.
    static std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        char line[CLogManager::kLineSize];
        for (int age = CLogManager::kLineCount - 1; age >= 0; --age)
            if (g_sGlobal.m_pLogManager->GetLog(line, sizeof line, age))
                lines.push_back(line + 10);
        return lines;
    }
    // Runs until started, returns the log and whether MIDI was enabled; then quits.
    std::vector<std::string> RunOnce(bool* enabled) {
        std::vector<std::string> lines;
        QTimer::singleShot(0, [&] {
            lines = LogLines();
            *enabled = g_sGlobal.m_pMidiManager->IsMidiEnabled();
            g_app.OnMacQuit();
        });
        EXPECT_EQ(g_app.Run(), 0);
        return lines;
    }

    TempDir m_dir;
    CSynthDouble m_synth;
};

TEST_F(AppMainJackTest, SavedPortsOpenAndQuitSendsAllNotesOff) {
    WriteIni(m_synth.SourceName(), m_synth.DestinationName());
    bool enabled = false;
    const std::vector<std::string> log = RunOnce(&enabled);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(log, (std::vector<std::string>{"MIDI input port:  " + m_synth.SourceName(),
                                             "MIDI output port:  " + m_synth.DestinationName()}));
    std::vector<CSynthDouble::Bytes> notesOff;
    for (int c = 0; c < 16; ++c)
        notesOff.push_back({static_cast<uint8_t>(0xB0 | c), 0x7B, 0x00});
    for (int i = 0; i < kWaitMs / 10 && m_synth.ShortMessages().size() < 16; ++i)
        m_synth.WaitForMessages(1000, 10);
    EXPECT_EQ(m_synth.ShortMessages(), notesOff);
    // The names are saved as opened.
    std::ifstream in(m_dir.File("Vesk/Q7 Viziz Editor.ini"));
    const std::string ini(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(ini.find("MidiOutDevice=" + m_synth.DestinationName()), std::string::npos) << ini;
}

// The synthesizer's client goes and comes back (its interface plugged in again, its JACK
// client restarted): the editor connects to it again by itself, says so, and transfers work.
TEST_F(AppMainJackTest, ThePortsFollowTheSynthesizerWhenItComesBack) {
    const std::string source = m_synth.SourceName(), destination = m_synth.DestinationName();
    WriteIni(source, destination);
    const std::vector<std::string> back = {"MIDI output port reconnected:  " + destination,
                                           "MIDI input port reconnected:  " + source};
    std::vector<std::string> log;
    bool reopened = false, inquired = false;
    QTimer::singleShot(0, [&] {
        m_synth.Close();
        reopened = m_synth.Open();
        const auto reported = [&] {
            const std::vector<std::string> lines = LogLines();
            return std::count(lines.begin(), lines.end(), back[0]) +
                       std::count(lines.begin(), lines.end(), back[1]) ==
                   2;
        };
        for (int i = 0; reopened && i < kWaitMs / 10 && !reported(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        g_sGlobal.m_pMidiManager->SetReplyTimeouts(kWaitMs, kWaitMs, kWaitMs);
        inquired = reopened && g_sGlobal.m_pMidiManager->DeviceInquiry();
        log = LogLines();
        g_app.OnMacQuit();
    });
    EXPECT_EQ(g_app.Run(), 0);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(m_synth.SourceName(), source);
    EXPECT_TRUE(inquired);
    EXPECT_EQ(log,
              (std::vector<std::string>{"MIDI input port:  " + source,
                                        "MIDI output port:  " + destination, back[0], back[1]}));
}

TEST_F(AppMainJackTest, AMissingPortIsLoggedAndStartUpGoesOn) {
    WriteIni("nobody - nothing", "");
    bool enabled = true;
    const std::vector<std::string> log = RunOnce(&enabled);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(log,
              (std::vector<std::string>{"Failed to open MIDI input port. (nobody - nothing)"}));
    EXPECT_TRUE(m_synth.ShortMessages().empty()) << "no All Notes Off without both ports";
}

// Client names are machine-wide on JACK: a test gives the editor's client a name of its own
// process, and other programs see the editor's ports under it.
TEST_F(AppMainJackTest, TheClientTakesTheNameItIsGiven) {
    WriteIni("", "");
    std::vector<std::string> sources;
    QTimer::singleShot(0, [&] {
        CIxoMidi probe;
        if (probe.Create(("q7probe-" + std::to_string(getpid())).c_str()))
            for (int i = 0; i < probe.GetNumMidiInDevices(); ++i) {
                char name[256];
                probe.GetMidiInDeviceName(i, name, sizeof name);
                sources.push_back(name);
            }
        probe.Destroy();
        g_app.OnMacQuit();
    });
    EXPECT_EQ(g_app.Run(), 0);
    EXPECT_NE(
        std::find(sources.begin(), sources.end(), EditorTestClientName() + " - IxoMidiOutPort"),
        sources.end());
}

} // namespace
