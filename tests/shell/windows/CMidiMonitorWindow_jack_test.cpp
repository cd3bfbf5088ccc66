// The MIDI monitor fed by the MIDI manager over a real JACK server, with the synthesizer double
// on the other end.
#include "CCustomEditText.h"
#include "CMidiManager.h"
#include "CMidiMonitorLayer.h"
#include "CSemaphoreLock.h"
#include "SynthDoubleFixture.h"
#include "ToolWindowFixture.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 1000; // bound on polling rounds of 10 ms for anything that should happen

// Expected texts go through CMidiMonitorText's formatter, which writes three characters per byte,
// so they end in a space: 90 3C 64 gives "90 3C 64 ".
std::string Hex(const Bytes& bytes) {
    char text[CMidiMonitorText::kTextSize];
    CMidiMonitorText::FormatMessage(text, static_cast<int>(bytes.size()), bytes.data());
    return text;
}

// Logs every incoming message the manager passes on, before showing it.
class CRecordingMonitor : public CMidiMonitorWindow {
public:
    void SetMidiInMessage(int length, const unsigned char* data) override {
        m_heard.push_back(Bytes(data, data + length)); // called under the monitor lock
        CMidiMonitorWindow::SetMidiInMessage(length, data);
    }
    // Filled on whichever thread delivers the message, so a test must hold m_monitorLock while it
    // reads this.
    std::vector<Bytes> m_heard;
};

class MonitorJackTest : public WithSynthDouble<ToolWindowFixture> {
protected:
    // Looks the window up on each call, so it also works after a reopening. The pointer is not
    // checked: a monitor window must be open.
    CMidiMonitorLayer* Layer() const { return MonitorWindow()->GetLayer(); }
    std::string Field(CCustomEditText* field) const {
        char text[128];
        field->GetText(text, sizeof text);
        return text;
    }
    /// Ticks until the field shows text; false when it never does.
    bool TickUntil(bool incoming, const std::string& text) {
        // Each round ticks before it looks, because new text reaches a field on a tick. With a 10
        // ms pause per round it gives up after roughly 10 seconds.
        for (int i = 0; i < kRounds; ++i) {
            Tick();
            CCustomEditText* field = incoming ? Layer()->GetInField() : Layer()->GetOutField();
            if (Field(field) == text)
                return true;
            m_synth.WaitForMessages(1u << 30, 10); // a pause that ends early on nothing
        }
        return false;
    }
};

TEST_F(MonitorJackTest, IncomingShowsNotesAndDumpsButNotRealTimeBytes) {
    // Built by hand rather than with OpenMidiMonitorWindow(), so that the recording subclass takes
    // the window's place. The test then has to set the global pointer itself.
    auto* window = new CRecordingMonitor();
    const tagWindowParam param{&m_frame, nullptr, nullptr, nullptr, nullptr, nullptr};
    ASSERT_TRUE(window->Create("MIDI Monitor", 20, 20, param));
    {
        // The pointer is set under the lock because MIDI input can arrive on another thread. The
        // inner scope releases the lock before the ticks below, which need it to draw.
        CSemaphoreLock lock(&m_monitorLock);
        g_sGlobal.m_pMidiMonitorWindow = window;
    }
    window->Show();

    const Bytes note = {0x90, 0x3C, 0x64};
    m_synth.Send(note);
    // Each text is awaited before the next message goes out. A tick shows just the newest message,
    // so an earlier one could be replaced unseen.
    ASSERT_TRUE(TickUntil(true, "90 3C 64 "));

    Bytes dump = {0xF0, 0x42, 0x30, 0x7D, 0x40};
    // Five opening bytes and 694 fillers make 699, and F7 makes 700. The mask keeps the fillers
    // below 0x80, since a status byte would break the system exclusive message.
    for (int i = 0; dump.size() < 699; ++i)
        dump.push_back(static_cast<uint8_t>(i & 0x7F));
    dump.push_back(0xF7);
    ASSERT_EQ(dump.size(), 700u);
    m_synth.Send(dump);
    // The field holds only the start of a long message: 26 bytes at three characters each are 78
    // characters.
    const std::string first26 = Hex(Bytes(dump.begin(), dump.begin() + 26));
    EXPECT_EQ(first26.size(), 78u);
    ASSERT_TRUE(TickUntil(true, first26));

    // Timing clock and active sensing, then a marker: only the marker replaces the dump.
    m_synth.Send({0xF8});
    m_synth.Send({0xFE});
    m_synth.Send({0xF8});
    const Bytes marker = {0x80, 0x3C, 0x00};
    m_synth.Send(marker);
    ASSERT_TRUE(TickUntil(true, "80 3C 00 "));
    // The marker was sent last and is already shown, so the list is complete. The dump must appear
    // in it as a single entry of 700 bytes.
    CSemaphoreLock lock(&m_monitorLock);
    EXPECT_EQ(window->m_heard, (std::vector<Bytes>{note, dump, marker}));
}

TEST_F(MonitorJackTest, AParameterChangeSentShowsInTheOutgoingField) {
    TestApp().OpenMidiMonitorWindow();
    ASSERT_TRUE(MonitorWindow());
    m_manager->SendParameterChange(0, 3, 65);
    ASSERT_TRUE(m_synth.WaitForMessages(1, 10000));
    // The expected text comes from the bytes the double received, so the field is checked against
    // what really went over the wire.
    const Bytes sent = m_synth.Messages().back();
    ASSERT_GE(sent.size(), 6u);
    EXPECT_TRUE(TickUntil(false, Hex(sent)));
}

TEST_F(MonitorJackTest, AFloodCostsAtMostOneRedrawOfEachFieldPerTick) {
    TestApp().OpenMidiMonitorWindow();
    ASSERT_TRUE(MonitorWindow());
    Tick();
    // Key and velocity together make all 2000 messages differ, and the velocity runs from 1 to 16,
    // never 0, which would mean note off. The last one, i = 1999, has key 79 and velocity 16: 90
    // 4F 10.
    std::thread sender([this] {
        for (int i = 0; i < 2000; ++i)
            m_synth.Send({0x90, static_cast<uint8_t>(i % 128), static_cast<uint8_t>(i / 128 + 1)});
    });
    int in = Layer()->GetFieldSetCount(0);
    int out = Layer()->GetFieldSetCount(1);
    for (int t = 0; t < 100; ++t) {
        // Three different values go out between two ticks. One redraw per message would raise the
        // outgoing count by 3 and fail the check below.
        for (int k = 0; k < 3; ++k)
            m_manager->SendParameterChange(0, 3, (t * 3 + k) % 100); // sends are on this thread
        Tick();
        EXPECT_LE(Layer()->GetFieldSetCount(0) - in, 1);
        EXPECT_LE(Layer()->GetFieldSetCount(1) - out, 1);
        in = Layer()->GetFieldSetCount(0);
        out = Layer()->GetFieldSetCount(1);
        m_synth.WaitForMessages(1u << 30, 2);
    }
    // After the join all 2000 messages have been sent, so the field must settle on the last one.
    sender.join();
    EXPECT_TRUE(TickUntil(true, Hex({0x90, 1999 % 128, 1999 / 128 + 1})));
}

TEST_F(MonitorJackTest, ClosingAndReopeningWhileTheDoubleStreamsStaysClean) {
    std::atomic<bool> stop{false};
    std::thread streamer([&] {
        for (int i = 0; !stop; ++i) {
            // Controllers stop at 119 because 120 to 127 are channel mode messages in MIDI.
            m_synth.Send({0xB0, static_cast<uint8_t>(i % 120), static_cast<uint8_t>(i % 128)});
            if (i % 8 == 0)
                std::this_thread::yield();
        }
    });
    for (int round = 0; round < 40; ++round) {
        TestApp().OpenMidiMonitorWindow();
        ASSERT_TRUE(MonitorWindow());
        Tick(2);
        m_synth.WaitForMessages(1u << 30, 2);
        // Odd rounds use the close box and even rounds Destroy(false), so both ways of closing run
        // while messages stream in.
        if (round % 2)
            CloseBox("MIDI Monitor");
        else
            EXPECT_TRUE(MonitorWindow()->Destroy(false));
        EXPECT_EQ(g_sGlobal.m_pMidiMonitorWindow, nullptr);
        // No event loop runs here to carry out Qt's deferred deletes. Flushing them keeps a closed
        // window from being found by its title in a later round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Must come before the join, or the streamer would never leave its loop.
    stop = true;
    streamer.join();
}

} // namespace
