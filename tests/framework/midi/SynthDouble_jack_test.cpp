// The synthesizer double answers over JACK as the synthesizer does; CIxoMidi reassembles its
// largest dumps from the pieces they cross the server in.
#include "CIxoMidi.h"
#include "CIxoMidiListener.h"
#include "CJackMidiPeer.h"
#include "CSynthDouble.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kWaitMs = kGenerousWaitMs;

class Inbox : public CIxoMidiListener {
public:
    // Only messages that begin with F0 are kept, so whatever else arrives between two dumps does
    // not shift the indexes the tests read.
    void OnIxoMidiInReceive(CIxoMidi*, int length, unsigned char* data) override {
        std::lock_guard<std::mutex> g(lock);
        if (data[0] == 0xF0)
            messages.emplace_back(data, data + length);
        changed.notify_all();
    }
    bool WaitFor(size_t n) {
        // The predicate is checked before the first wait, so messages that came in before this
        // call count too; false means the time ran out.
        std::unique_lock<std::mutex> g(lock);
        return changed.wait_for(g, std::chrono::milliseconds(kWaitMs),
                                [&] { return messages.size() >= n; });
    }
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Bytes> messages;
};

int Find(CIxoMidi& midi, bool input, const std::string& name) {
    const int n = input ? midi.GetNumMidiInDevices() : midi.GetNumMidiOutDevices();
    for (int i = 0; i < n; ++i) {
        char b[256];
        input ? midi.GetMidiInDeviceName(i, b, 256) : midi.GetMidiOutDeviceName(i, b, 256);
        if (name == b)
            return i;
    }
    return -1;
}

class SynthDoubleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        // The double has to be open before the look-ups below, which search for its endpoints by
        // name. A fatal failure here skips the test body but not TearDown.
        ASSERT_TRUE(synth.Open());
        ASSERT_TRUE(midi.Create(EditorTestClientName().c_str()));
        midi.SetListener(&inbox);
        ASSERT_TRUE(midi.MidiOutOpen(Find(midi, false, synth.DestinationName())));
        ASSERT_TRUE(midi.MidiInOpen(Find(midi, true, synth.SourceName())));
    }
    void TearDown() override {
        // The inbox is declared last and so destroyed first; the listener is cleared while it
        // still exists.
        midi.SetListener(nullptr);
        midi.Destroy();
        synth.Close();
    }
    void Send(const Bytes& b) { midi.Out(static_cast<int>(b.size()), b.data()); }

    CSynthDouble synth;
    CIxoMidi midi;
    Inbox inbox;
};

TEST_F(SynthDoubleTest, AnswersTheInquiryAndDumpRequestsOnItsChannel) {
    synth.SetChannel(5);
    Send({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
    Send({0xF0, 0x42, 0x34, 0x7D, 0x10, 0xF7}); // wrong channel: ignored
    Send({0xF0, 0x42, 0x35, 0x7D, 0x1C, 0x03, 0x00, 0xF7});
    // Three messages, two answers: the channel is the low half of the third byte, so 35 matches
    // channel 5 and 34 does not.
    ASSERT_TRUE(inbox.WaitFor(2));
    std::lock_guard<std::mutex> g(inbox.lock);
    EXPECT_EQ(inbox.messages[0], (Bytes{0xF0, 0x7E, 0x05, 0x06, 0x02, 0x42, 0x7D, 0x00, 0x01, 0x00,
                                        0x02, 0x00, 0x03, 0x00, 0xF7}));
    ASSERT_EQ(inbox.messages[1].size(), 530u);
    EXPECT_EQ(Bytes(inbox.messages[1].begin(), inbox.messages[1].begin() + 7),
              (Bytes{0xF0, 0x42, 0x35, 0x7D, 0x4C, 0x03, 0x00}));
    EXPECT_EQ(synth.Items(), 1);
}

TEST_F(SynthDoubleTest, LargestMotionArrivesWholeThroughSplitPacketsAndRealTimeBytes) {
    // 9A has its top bit set, so these 12000 bytes (750 times 16) cannot cross as they are inside
    // a SysEx message and have to be packed.
    synth.SetFormantMotion(15, 750, Bytes(12000, 0x9A));
    synth.SetSplit(100, true);
    Send({0xF0, 0x42, 0x30, 0x7D, 0x18, 0x0F, 0x00, 0xF7});
    ASSERT_TRUE(inbox.WaitFor(1));
    std::lock_guard<std::mutex> g(inbox.lock);
    ASSERT_EQ(inbox.messages[0].size(), 13725u);
    EXPECT_EQ(inbox.messages[0][5], 0x0F);
    // The count comes low seven bits first: 6E + 5 * 128 = 110 + 640 = 750.
    EXPECT_EQ(CSynthDouble::Bytes(inbox.messages[0].begin() + 6, inbox.messages[0].begin() + 8),
              (Bytes{0x6E, 0x05}));
}

TEST_F(SynthDoubleTest, AcknowledgesDumpsAndStoresThem) {
    // Items count from 0, so of the two equal dumps below the second is the one answered with the
    // error: 23 first, then 24.
    synth.SetErrorOnItem(1);
    Bytes global = {0xF0, 0x42, 0x30, 0x7D, 0x51};
    // Seven bytes travel as eight, the first of them holding the top bits: 80 = 11 * 7 + 3 bytes
    // take 11 * 8 + 4 = 92.
    Bytes packed(92, 0x00);
    packed[0] = 0x01; // first byte 0x80 after unpacking
    global.insert(global.end(), packed.begin(), packed.end());
    global.push_back(0xF7);
    Send(global);
    Send(global);
    ASSERT_TRUE(inbox.WaitFor(2));
    std::lock_guard<std::mutex> g(inbox.lock);
    EXPECT_EQ(inbox.messages[0], (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x23, 0xF7}));
    EXPECT_EQ(inbox.messages[1], (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x24, 0xF7}));
    ASSERT_EQ(synth.Global().size(), 80u);
    EXPECT_EQ(synth.Global()[0], 0x80);
}

// A peer told to end by a signal (a stopped run, a time-out) still deactivates and closes its
// client: one that goes with its process while active stalls the synchronous server for ten
// client time-outs, and the tests after it with it.
TEST(JackPeerTest, ASignalledPeerClosesItsClientAndEndsCleanly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        CJackMidiPeer peer;
        const std::string name =
            "q7peer-" + std::to_string(getpid()) + "-" + std::to_string(signal);
        ASSERT_TRUE(peer.Open(name.c_str()));
        // kill with 0 would signal the whole process group, this test included, so the number is
        // checked first.
        ASSERT_GT(peer.ProcessId(), 0);
        ASSERT_EQ(kill(peer.ProcessId(), signal), 0);
        // EXPECT, not ASSERT, so that the remaining signals are still tried after one fails.
        EXPECT_TRUE(peer.Close()) << "signal " << signal;
    }
}

} // namespace
