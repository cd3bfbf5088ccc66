// CIxoMidi over a real JACK server, against a plain JACK peer of the tests' own.
#include "CIxoMidi.h"
#include "CIxoMidiListener.h"
#include "CJackMidiPeer.h"
#include "CSynthDouble.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWaitMs = kGenerousWaitMs; // for bytes to cross the server

using Bytes = std::vector<uint8_t>;

// Records every callback, and which came first for a completion.
class Recorder : public CIxoMidiListener {
public:
    // The bytes are copied, so a test can read them after the callback has returned.
    void OnIxoMidiInReceive(CIxoMidi*, int length, unsigned char* data) override {
        Push(messages, Bytes(data, data + length));
    }
    void OnIxoMidiInReceiving(CIxoMidi*, int length, unsigned char* data) override {
        Push(chunks, Bytes(data, data + length));
    }
    // Both lists change under one lock, so a test woken by the completion also finds its entry in
    // order. Push takes the same lock and so cannot be called from here.
    void OnIxoMidiOutSysExSendComplete(CIxoMidi*, int length) override {
        std::lock_guard<std::mutex> g(lock);
        completions.push_back(length);
        order.push_back("listener");
        changed.notify_all();
    }
    void OnIxoMidiNotification(CIxoMidi*, int a, int b) override {
        std::lock_guard<std::mutex> g(lock);
        notifications.push_back(a + b);
        changed.notify_all();
    }
    // The predicate is tested before any waiting, so a callback that came earlier still counts. It
    // runs with the lock held: it may read the lists but must not lock again. The result is false
    // if the time runs out first.
    template <class Pred> bool WaitFor(Pred pred) {
        std::unique_lock<std::mutex> g(lock);
        return changed.wait_for(g, std::chrono::milliseconds(kWaitMs), pred);
    }
    // The value's type may differ from the list's, which lets the report sink push a const char*
    // into a list of strings.
    template <class T, class V> void Push(std::vector<T>& list, V value) {
        std::lock_guard<std::mutex> g(lock);
        list.push_back(std::move(value));
        changed.notify_all();
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<Bytes> messages, chunks;
    std::vector<int> completions;
    std::vector<int> notifications;
    std::vector<std::string> order;
    // Filled by the report sink the fixture sets, not by a listener callback.
    std::vector<std::string> reports;
};

// Notes the object's own completion hook into the recorder's order.
class HookedMidi : public CIxoMidi {
public:
    explicit HookedMidi(Recorder& r) : m_r(r) {}
    // Does not wake waiters: the tests wait for the listener's completion, which is expected right
    // after this hook and does notify.
    void OnMidiOutSysExSendComplete(int) override {
        std::lock_guard<std::mutex> g(m_r.lock);
        m_r.order.push_back("hook");
    }

private:
    Recorder& m_r;
};

// Devices are opened by index, so the tests look a name up in the current list each time they need
// one. The result is -1 if the name is not listed.
int IndexOf(CIxoMidi& midi, bool input, const std::string& name) {
    const int n = input ? midi.GetNumMidiInDevices() : midi.GetNumMidiOutDevices();
    for (int i = 0; i < n; ++i) {
        char buffer[256];
        if (input)
            midi.GetMidiInDeviceName(i, buffer, sizeof buffer);
        else
            midi.GetMidiOutDeviceName(i, buffer, sizeof buffer);
        if (name == buffer)
            return i;
    }
    return -1;
}

class MidiJackTest : public ::testing::Test {
protected:
    // The backend is chosen through the environment, so the variable must be set before Create.
    // The peer opens before the lookups so that its ports are in the lists.
    void SetUp() override {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        // A name of this process's own: the server may still be taking down the last test's.
        ASSERT_TRUE(peer.Open(("q7peer-" + std::to_string(getpid())).c_str()));
        ASSERT_TRUE(midi.Create(EditorTestClientName().c_str()));
        midi.SetListener(&rec);
        midi.SetReportSink([this](const char* text) { rec.Push(rec.reports, text); });
        // Directions cross over: our output goes to the peer's "in" port, and our input comes from
        // its "out" port.
        out = IndexOf(midi, false, peer.ClientName() + " - in");
        in = IndexOf(midi, true, peer.ClientName() + " - out");
        ASSERT_GE(out, 0);
        ASSERT_GE(in, 0);
    }
    // The listener and the report sink refer to members of the fixture, so they are detached
    // before the client is taken down.
    void TearDown() override {
        midi.SetListener(nullptr);
        midi.SetReportSink(nullptr);
        midi.Destroy();
        peer.Close();
    }

    CJackMidiPeer peer;
    // Declared before midi, which keeps a reference to it: members are destroyed in reverse order,
    // so the recorder outlives the object that uses it.
    Recorder rec;
    HookedMidi midi{rec};
    int out = -1, in = -1;
};

TEST_F(MidiJackTest, ClientLifeAndPortOpenRules) {
    EXPECT_STREQ(midi.GetSystemName(), "jack");
    EXPECT_FALSE(midi.Create("again")); // the first client stays
    EXPECT_GE(IndexOf(midi, true, peer.ClientName() + " - out"), 0);
    // Our own ports are never offered as devices.
    for (int i = 0; i < midi.GetNumMidiInDevices(); ++i) {
        char buffer[256];
        midi.GetMidiInDeviceName(i, buffer, sizeof buffer);
        EXPECT_EQ(std::string(buffer).find("IxoMidi"), std::string::npos) << buffer;
    }
    // Room for five characters and the terminator, so the name is cut to its first five.
    char small[6];
    midi.GetMidiOutDeviceName(out, small, sizeof small);
    EXPECT_EQ(std::string(small), (peer.ClientName() + " - in").substr(0, 5));
    char none[16];
    // An index out of range gives a name with both halves empty, leaving just the separator.
    midi.GetMidiOutDeviceName(-1, none, sizeof none);
    EXPECT_STREQ(none, " - ");

    // Valid indexes run from 0 to the count less one, so the count itself is the first one
    // refused.
    EXPECT_FALSE(midi.MidiOutOpen(-1));
    EXPECT_FALSE(midi.MidiOutOpen(midi.GetNumMidiOutDevices()));
    EXPECT_FALSE(midi.MidiOutIsOpen());
    EXPECT_FALSE(midi.MidiInOpen(midi.GetNumMidiInDevices()));
    ASSERT_TRUE(midi.MidiOutOpen(out));
    // Opening an open output is refused, even for the same device, and leaves it open.
    EXPECT_FALSE(midi.MidiOutOpen(out));
    EXPECT_TRUE(midi.MidiOutIsOpen());
    ASSERT_TRUE(midi.MidiInOpen(in));
    EXPECT_TRUE(midi.MidiInIsOpen());
    midi.MidiInClose();
    midi.MidiOutClose();
    EXPECT_FALSE(midi.MidiInIsOpen());
    EXPECT_FALSE(midi.MidiOutIsOpen());

    // Destroy returns true only if there was a client to take down, so the second call, and later
    // the one in TearDown, does nothing.
    EXPECT_TRUE(midi.Destroy());
    EXPECT_FALSE(midi.Destroy());
    EXPECT_FALSE(midi.MidiOutOpen(0));
}

TEST_F(MidiJackTest, ShortMessagesGoOutWithTheirLengths) {
    ASSERT_TRUE(midi.MidiOutOpen(out));
    // The channel is merged into the status: 0xB0 with channel 0x0F goes out as 0xBF. A program
    // change has one data byte, so the 9 below is dropped and the three messages make 3 + 2 + 3 =
    // 8 bytes.
    midi.Out(0x0F, 0xB0, 0x7B, 0x00);
    midi.Out(0, 0xC0, 5, 9);
    midi.Out(3, 0xE0, 0x01, 0x40);
    ASSERT_TRUE(peer.WaitForBytes(8, kWaitMs));
    EXPECT_EQ(peer.Received(),
              (std::vector<Bytes>{{0xBF, 0x7B, 0x00}, {0xC0, 0x05}, {0xE3, 0x01, 0x40}}));
}

TEST_F(MidiJackTest, LargeSysExGoesInOrderedChunksThenCompletes) {
    ASSERT_TRUE(midi.MidiOutOpen(out));
    Bytes dump(13725);
    dump.front() = 0xF0;
    // Bytes inside a SysEx must stay below 0x80, hence the remainder.
    for (size_t i = 1; i + 1 < dump.size(); ++i)
        dump[i] = static_cast<uint8_t>(i % 128);
    dump.back() = 0xF7;
    const Bytes sent = dump;
    midi.Out(static_cast<int>(dump.size()), dump.data());
    std::fill(dump.begin(), dump.end(), 0); // the caller's bytes are free once Out returned
    ASSERT_TRUE(peer.WaitForBytes(sent.size(), kWaitMs));
    Bytes joined;
    for (auto& p : peer.Received()) {
        EXPECT_LE(p.size(), 256u);
        joined.insert(joined.end(), p.begin(), p.end());
    }
    EXPECT_EQ(joined, sent);
    // The completion is waited for by itself, since the bytes reaching the peer do not show that
    // the callback has run.
    ASSERT_TRUE(rec.WaitFor([&] { return !rec.completions.empty(); }));
    // One completion for the whole dump, with its full length, not one for each chunk.
    EXPECT_EQ(rec.completions, std::vector<int>{13725});
    EXPECT_EQ(rec.order, (std::vector<std::string>{"hook", "listener"}));
}

TEST_F(MidiJackTest, QueuedMessagesLeaveInOrderNeverFasterThanTheCable) {
    // At MIDI's own rate, not the faster cable the test servers use elsewhere.
    midi.Destroy();
    const char* fast = std::getenv("Q7EDITOR_MIDI_CABLE_RATE");
    // Copied, because the pointer from getenv may not survive the unsetenv that follows.
    const std::string keep = fast ? fast : "";
    unsetenv("Q7EDITOR_MIDI_CABLE_RATE");
    // The client is made while the variable is absent, and the variable is put back at once for
    // later tests. The result is asserted only after that, so a failure here cannot leave the
    // environment changed.
    const bool made = midi.Create(EditorTestClientName().c_str());
    if (fast)
        setenv("Q7EDITOR_MIDI_CABLE_RATE", keep.c_str(), 1);
    ASSERT_TRUE(made);
    ASSERT_TRUE(midi.MidiOutOpen(IndexOf(midi, false, peer.ClientName() + " - in")));
    // Parameter-change sized messages with a dump of three chunks among them, given at once.
    std::vector<Bytes> sent;
    for (int i = 0; i < 24; ++i) {
        // Each message is filled with its own number, below 24 and so valid as data, which makes a
        // message out of place show up in the joined bytes.
        Bytes m(i == 8 ? 600 : 12, static_cast<uint8_t>(i));
        m.front() = 0xF0;
        m.back() = 0xF7;
        sent.push_back(m);
    }
    size_t total = 0;
    for (const Bytes& m : sent) {
        midi.Out(static_cast<int>(m.size()), m.data());
        total += m.size();
    }
    ASSERT_TRUE(peer.WaitForBytes(total, kWaitMs));
    const auto packets = peer.Received();
    const auto frames = peer.ReceivedFrames();
    Bytes joined, expected;
    for (const Bytes& m : sent)
        expected.insert(expected.end(), m.begin(), m.end());
    for (const Bytes& p : packets)
        joined.insert(joined.end(), p.begin(), p.end());
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(packets.size(), sent.size() + 2); // the dump went as 256 + 256 + 88
    // Each event starts only once the cable has carried the one before it.
    const double framesPerByte = peer.SampleRate() / 3125.0;
    for (size_t i = 1; i < packets.size(); ++i)
        EXPECT_GE(double(frames[i] - frames[i - 1]), packets[i - 1].size() * framesPerByte - 1)
            << i;
}

TEST_F(MidiJackTest, NothingGoesOutWhileTheOutputIsClosed) {
    const unsigned char msg[] = {0xF0, 0x7E, 0xF7};
    midi.Out(3, msg);
    midi.Out(0, 0xB0, 123, 0);
    // A message sent once the port is open proves the peer would have heard the others.
    ASSERT_TRUE(midi.MidiOutOpen(out));
    midi.Out(0, 0x90, 60, 100);
    ASSERT_TRUE(peer.WaitForBytes(3, kWaitMs));
    EXPECT_EQ(peer.Received(), std::vector<Bytes>{Bytes({0x90, 60, 100})});
    // The SysEx given while the output was closed was dropped, not sent, so it has no completion.
    EXPECT_TRUE(rec.completions.empty());
}

TEST_F(MidiJackTest, IncomingPacketsAreAssembledWithRealTimeBytesBetween) {
    ASSERT_TRUE(midi.MidiInOpen(in));
    // One SysEx spread over packets. The 0xFE between them is delivered at once, ahead of the
    // unfinished SysEx. The 0xF8 in the third packet is taken out of the SysEx and not delivered
    // as a message. The last packet ends the SysEx and also carries a whole note-on.
    peer.Send({0xF0, 0x42, 0x30, 0x7D});
    peer.Send({0xFE});
    peer.Send({0x40, 0x01, 0xF8, 0x02});
    peer.Send({0xF7, 0x90, 0x3C, 0x64});
    ASSERT_TRUE(rec.WaitFor([&] { return rec.messages.size() >= 3; }));
    EXPECT_EQ(rec.messages,
              (std::vector<Bytes>{
                  {0xFE}, {0xF0, 0x42, 0x30, 0x7D, 0x40, 0x01, 0x02, 0xF7}, {0x90, 0x3C, 0x64}}));
    // The raw hooks see every chunk, the timing clock included.
    std::lock_guard<std::mutex> g(rec.lock);
    EXPECT_EQ(rec.chunks.size(), 6u);
}

TEST_F(MidiJackTest, InputHeardWhileClosedIsDropped) {
    peer.Send({0x90, 0x3C, 0x64});
    // Gives the first note time to arrive while the input is still closed. No callback reports a
    // dropped packet, so there is nothing to wait on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(midi.MidiInOpen(in));
    peer.Send({0x80, 0x3C, 0x00});
    ASSERT_TRUE(rec.WaitFor([&] { return !rec.messages.empty(); }));
    std::lock_guard<std::mutex> g(rec.lock);
    // The note-off comes first in the list, so the earlier note-on was dropped and not kept for
    // the opening.
    EXPECT_EQ(rec.messages.front(), (Bytes{0x80, 0x3C, 0x00}));
}

TEST_F(MidiJackTest, ANewPortIsASetupChange) {
    ASSERT_TRUE(peer.AddSparePort("spare"));
    ASSERT_TRUE(rec.WaitFor([&] { return !rec.notifications.empty(); }));
    {
        // The receive thread may report a further change meanwhile.
        std::lock_guard<std::mutex> g(rec.lock);
        // The recorder stores the sum of the two arguments.
        EXPECT_EQ(rec.notifications.front(), 0);
    }
    EXPECT_GE(IndexOf(midi, true, peer.ClientName() + " - spare"), 0);
    peer.RemoveSparePort();
}

TEST_F(MidiJackTest, PortsOpenedByNameConnectAgainWhenTheDeviceComesBack) {
    ASSERT_TRUE(midi.MidiOutOpen(out));
    ASSERT_TRUE(midi.MidiInOpen(in));
    const std::string name = peer.ClientName();
    peer.Close();
    ASSERT_TRUE(rec.WaitFor([&] { return !rec.notifications.empty(); }));
    // Gone: the ports stay open, waiting for their device.
    EXPECT_TRUE(midi.MidiOutIsOpen());
    EXPECT_TRUE(midi.MidiInIsOpen());
    EXPECT_EQ(IndexOf(midi, false, name + " - in"), -1);
    // The ports look for their device by name, so the peer must return under the same one. JACK
    // can give a client a different name if the wanted one is taken, which the next check rules
    // out.
    ASSERT_TRUE(peer.Open(name.c_str()));
    ASSERT_EQ(peer.ClientName(), name);
    // One report for each direction, the output before the input.
    ASSERT_TRUE(rec.WaitFor([&] { return rec.reports.size() >= 2; }));
    {
        std::lock_guard<std::mutex> g(rec.lock);
        EXPECT_EQ(rec.reports,
                  (std::vector<std::string>{"MIDI output port reconnected:  " + name + " - in",
                                            "MIDI input port reconnected:  " + name + " - out"}));
    }
    // Both ways carry bytes again, with nothing reopened.
    midi.Out(0, 0x90, 60, 100);
    ASSERT_TRUE(peer.WaitForBytes(3, kWaitMs));
    EXPECT_EQ(peer.Received(), std::vector<Bytes>{Bytes({0x90, 60, 100})});
    peer.Send({0x80, 0x3C, 0x00});
    ASSERT_TRUE(rec.WaitFor([&] { return !rec.messages.empty(); }));
    // A setup change with the device in place connects nothing twice.
    ASSERT_TRUE(peer.AddSparePort("spare"));
    // The lookup is repeated at each callback until the new port is listed; only then has the
    // change been seen.
    ASSERT_TRUE(rec.WaitFor([&] { return IndexOf(midi, true, name + " - spare") >= 0; }));
    peer.RemoveSparePort();
    std::lock_guard<std::mutex> g(rec.lock);
    EXPECT_EQ(rec.messages.front(), (Bytes{0x80, 0x3C, 0x00}));
    // Still the two reports from the reconnection: the spare port added none.
    EXPECT_EQ(rec.reports.size(), 2u);
}

// Without a kernel sequencer libasound explains on stderr unless the program takes its words:
// here they make one line of the program's own, and the terminal stays quiet.
TEST(MidiStart, WithoutASequencerJackIsUsedAndTheReportSaysWhyInOneLine) {
    // With a sequencer present ALSA could be chosen, and there would be no fallback to observe.
    if (access("/dev/snd/seq", F_OK) == 0)
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    unsetenv("Q7EDITOR_MIDI");
    // Flushed before each switch of stderr, so that buffered text ends up on the side it was
    // written for.
    std::fflush(stderr);
    // A writable array, because mkstemp replaces the X characters in place.
    char path[] = "/tmp/q7stderrXXXXXX";
    const int capture = mkstemp(path);
    ASSERT_GE(capture, 0);
    const int saved = dup(2);
    // Switching the descriptor itself also catches what C libraries print, which redirecting a C++
    // stream would miss.
    dup2(capture, 2);
    CIxoMidi midi;
    const bool made = midi.Create(EditorTestClientName().c_str());
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::vector<std::string> reports;
    // The sink is set after Create and still gets the report, so the report has to be kept until
    // someone takes it.
    midi.SetReportSink([&](const char* text) { reports.emplace_back(text); });
    // Seeking to the end gives the file's size; pread then reads from offset 0 whatever the
    // current position.
    std::string printed(static_cast<size_t>(lseek(capture, 0, SEEK_END)), '\0');
    ASSERT_EQ(pread(capture, printed.data(), printed.size(), 0), ssize_t(printed.size()));
    close(capture);
    unlink(path);
    ASSERT_TRUE(made);
    EXPECT_STREQ(midi.GetSystemName(), "jack");
    EXPECT_EQ(printed, "");
    EXPECT_EQ(reports, std::vector<std::string>{"ALSA sequencer unavailable (open /dev/snd/seq "
                                                "failed: No such file or directory): MIDI "
                                                "through JACK."});
    // The sink refers to reports, which is declared after midi and so destroyed before it.
    midi.SetReportSink(nullptr);
}

TEST(MidiJackNoServer, CreateFailsCleanlyWithoutAServer) {
    setenv("Q7EDITOR_MIDI", "jack", 1);
    const char* saved = std::getenv("JACK_DEFAULT_SERVER");
    const std::string keep = saved ? saved : "";
    // JACK takes its default server's name from this variable; no server runs under this one, so
    // opening a client fails.
    setenv("JACK_DEFAULT_SERVER", "q7-no-such-server", 1);
    CIxoMidi midi;
    EXPECT_FALSE(midi.Create(EditorTestClientName().c_str()));
    // With no backend the system name is empty and the device count is zero.
    EXPECT_STREQ(midi.GetSystemName(), "");
    EXPECT_EQ(midi.GetNumMidiInDevices(), 0);
    midi.Out(0, 0xB0, 123, 0); // harmless without a client
    // Put back so that later tests in this process find their server again.
    if (saved)
        setenv("JACK_DEFAULT_SERVER", keep.c_str(), 1);
}

} // namespace
