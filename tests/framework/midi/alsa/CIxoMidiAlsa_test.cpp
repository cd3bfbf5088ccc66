// The ALSA backend's own logic against an in-process stand-in of the sequencer calls it makes.
#include "CIxoMidiAlsa.h"
#include "SeqStandIn.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
// An upper limit only: a wait ends as soon as its condition holds.
constexpr auto kWait = std::chrono::seconds(10);

// Capabilities are seen from the port that has them: one that can be written to is a destination
// for us, one that can be read from is a source.
constexpr unsigned int kIn = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
constexpr unsigned int kOut = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;

// Records what the backend reports, under one lock because the reports can come from another
// thread than the test's. Once a test sets closed, each further packet or setup change is also
// counted in lateCalls.
class Sink : public CIxoMidiBackend::Sink {
public:
    void OnBackendPacket(const uint8_t* data, size_t length) override {
        std::lock_guard<std::mutex> g(lock);
        if (closed)
            lateCalls++;
        packets.emplace_back(data, data + length);
        changed.notify_all();
    }
    void OnBackendSetupChanged() override {
        std::lock_guard<std::mutex> g(lock);
        if (closed)
            lateCalls++;
        ++setupChanges;
        changed.notify_all();
    }
    void OnBackendReconnected(bool input, const std::string& name) override {
        std::lock_guard<std::mutex> g(lock);
        reconnected.push_back((input ? "in " : "out ") + name);
        changed.notify_all();
    }
    // Wakes nobody: the tests read the messages after the call that caused them has returned.
    void OnBackendMessage(const std::string& text) override {
        std::lock_guard<std::mutex> g(lock);
        messages.push_back(text);
    }
    // The predicate runs with the lock held, so it reads the fields directly and must not take the
    // lock itself.
    template <class Pred> bool WaitFor(Pred pred) {
        std::unique_lock<std::mutex> g(lock);
        return changed.wait_for(g, kWait, pred);
    }

    std::mutex lock;
    std::condition_variable changed;
    std::vector<Bytes> packets;
    std::vector<std::string> reconnected;
    std::vector<std::string> messages;
    int setupChanges = 0;
    bool closed = false;
    int lateCalls = 0;
};

// Addressed to one of our own ports, as the destination port is what tells an announcement from
// played input.
snd_seq_event_t EventTo(int port, snd_seq_event_type_t type) {
    snd_seq_event_t ev{};
    ev.type = type;
    ev.dest.client = SeqStandIn::kSelfClient;
    ev.dest.port = static_cast<unsigned char>(port);
    return ev;
}

// The first port is ours, where the event arrives; client and clientPort name the device port the
// event is about.
snd_seq_event_t Announcement(int port, snd_seq_event_type_t type, int client, int clientPort) {
    snd_seq_event_t ev = EventTo(port, type);
    ev.data.addr.client = static_cast<unsigned char>(client);
    ev.data.addr.port = static_cast<unsigned char>(clientPort);
    return ev;
}

snd_seq_event_t NoteOnTo(int port, uint8_t note) {
    snd_seq_event_t ev = EventTo(port, SND_SEQ_EVENT_NOTEON);
    ev.data.note.note = note;
    ev.data.note.velocity = 100;
    return ev;
}

class AlsaBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        SeqStandIn::Reset();
        // The ports are chosen so that the two lists differ: Thru has one port that only takes
        // events, one that only gives them and one marked as not for export. Index 1 is therefore
        // Port-0 among the destinations but Port-2 among the sources.
        SeqStandIn::AddClient(20, "Q7", {{0, "MIDI 1", kIn | kOut}});
        SeqStandIn::AddClient(24, "Thru",
                              {{0, "Port-0", kIn},
                               {1, "Hidden", kIn | kOut | SND_SEQ_PORT_CAP_NO_EXPORT},
                               {2, "Port-2", kOut}});
        ASSERT_TRUE(alsa.OpenClient("R7OdezoDarezo", &sink));
        alsa.SetStallMs(1000);
    }
    void TearDown() override { alsa.CloseClient(); }

    CIxoMidiAlsa alsa;
    Sink sink;
};

TEST_F(AlsaBackendTest, EndpointsLeaveOutOurselvesTheSystemAndHiddenPorts) {
    EXPECT_EQ(alsa.Destinations(), (std::vector<std::string>{"Q7 - MIDI 1", "Thru - Port-0"}));
    EXPECT_EQ(alsa.Sources(), (std::vector<std::string>{"Q7 - MIDI 1", "Thru - Port-2"}));
    ASSERT_TRUE(alsa.OpenOutput(1));
    ASSERT_TRUE(alsa.OpenInput(1));
    EXPECT_FALSE(alsa.OpenOutput(0)); // one at a time
    EXPECT_FALSE(alsa.OpenInput(2));
    // The ids are looked up before the close, since a deleted port is no longer found and would
    // give -1.
    const int notify = SeqStandIn::PortId("IxoMidiNotify");
    const int out = SeqStandIn::PortId("IxoMidiOutPort");
    const int in = SeqStandIn::PortId("IxoMidiInPort");
    alsa.CloseOutput();
    alsa.CloseInput();
    const auto P = [](const char* what, int port, int client, int other) {
        return std::string(what) + " " + std::to_string(port) + " " + std::to_string(client) + ":" +
               std::to_string(other);
    };
    // The whole log is compared, so it also shows that the two refused opens connected nothing,
    // and that each port is disconnected before it is deleted.
    EXPECT_EQ(SeqStandIn::Connections(),
              (std::vector<std::string>{
                  P("connect_from", notify, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE),
                  P("connect_to", out, 24, 0), P("connect_from", in, 24, 2),
                  P("disconnect_to", out, 24, 0), P("delete", out, SeqStandIn::kSelfClient, out),
                  P("disconnect_from", in, 24, 2), P("delete", in, SeqStandIn::kSelfClient, in)}));
    // Our own ports never show as devices.
    for (const std::string& name : alsa.Sources())
        EXPECT_EQ(name.find("IxoMidi"), std::string::npos) << name;
}

TEST_F(AlsaBackendTest, AnnouncementsAreSetupChangesAndInputIsHeardOnlyWhileOpen) {
    const int notify = SeqStandIn::PortId("IxoMidiNotify");
    SeqStandIn::Inject(EventTo(notify, SND_SEQ_EVENT_PORT_START));
    SeqStandIn::Inject(EventTo(notify, SND_SEQ_EVENT_CLIENT_EXIT));
    SeqStandIn::Inject(NoteOnTo(notify, 60)); // not an announcement
    ASSERT_TRUE(sink.WaitFor([&] { return sink.setupChanges == 2; }));
    SeqStandIn::Inject(NoteOnTo(7, 61)); // no input port open yet
    ASSERT_TRUE(alsa.OpenInput(0));
    const int in = SeqStandIn::PortId("IxoMidiInPort");
    SeqStandIn::Inject(NoteOnTo(in, 62));
    ASSERT_TRUE(sink.WaitFor([&] { return !sink.packets.empty(); }));
    std::lock_guard<std::mutex> g(sink.lock);
    // Input is queued in order, so once note 62 is here the notes 60 and 61 have already been read
    // and passed over; no extra wait is needed to show that they are absent.
    EXPECT_EQ(sink.packets, (std::vector<Bytes>{{0x90, 62, 100}}));
    EXPECT_EQ(sink.setupChanges, 2);
}

TEST_F(AlsaBackendTest, SysExWaitsOutAFullPoolAndPartialWritesInOrder) {
    // A pool of four events, a library buffer of about three chunks, one event per write.
    alsa.CloseClient();
    SeqStandIn::Reset(4, 3 * (sizeof(snd_seq_event_t) + 256));
    SeqStandIn::AddClient(20, "Q7", {{0, "MIDI 1", kIn | kOut}});
    ASSERT_TRUE(alsa.OpenClient("R7OdezoDarezo", &sink));
    SeqStandIn::SetPartialWrites(true);
    ASSERT_TRUE(alsa.OpenOutput(0));
    // 13725 = 53 * 256 + 157, so the dump makes 54 chunks, far more than the four events of the
    // pool and the three of the buffer. The send can end only if it waits for the device.
    Bytes dump(13725);
    // Values stay below 80, as data bytes inside a SysEx message must.
    for (size_t i = 0; i < dump.size(); ++i)
        dump[i] = static_cast<uint8_t>(i % 128);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    std::atomic<bool> sending{true};
    std::thread device([&] {
        while (sending) {
            SeqStandIn::DeviceTake(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const uint8_t note[] = {0x90, 0x3C, 0x64};
    EXPECT_TRUE(alsa.SendSysEx(dump.data(), dump.size(), 1));
    EXPECT_TRUE(alsa.HasGoneOut(1));
    EXPECT_TRUE(alsa.SendShort(note, sizeof note));
    sending = false;
    device.join();
    // With the device thread joined, this takes all that is left in the pool. Events still in the
    // library's buffer would not be taken, so the count of 55 also shows that nothing was left
    // there.
    SeqStandIn::DeviceTake();
    const auto delivered = SeqStandIn::Delivered();
    Bytes joined;
    // Stops one short of the end, where the note is. Written as i + 1 < size because size - 1
    // would wrap round on an empty list.
    for (size_t i = 0; i + 1 < delivered.size(); ++i) {
        EXPECT_LE(delivered[i].size(), 256u);
        joined.insert(joined.end(), delivered[i].begin(), delivered[i].end());
    }
    EXPECT_EQ(joined, dump);
    EXPECT_EQ(delivered.size(), 55u); // 54 chunks and the note
    EXPECT_EQ(delivered.back(), Bytes(note, note + 3));
    // These two show that the waits and partial writes the test is about did take place.
    EXPECT_GT(SeqStandIn::FullPoolCount(), 0);
    EXPECT_GT(SeqStandIn::PartialWriteCount(), 0);
}

TEST_F(AlsaBackendTest, APoolThatNeverEmptiesFailsTheSendAfterTheStall) {
    // Nothing takes events in this test, so the send runs into the stall time; 50 ms keeps that
    // short.
    alsa.SetStallMs(50);
    ASSERT_TRUE(alsa.OpenOutput(0));
    // 600 chunks of 256 bytes, meant to outnumber what pool and buffer hold together.
    Bytes dump(256 * 600, 0x01);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    EXPECT_FALSE(alsa.SendSysEx(dump.data(), dump.size(), 1));
    EXPECT_FALSE(alsa.HasGoneOut(1));
}

TEST_F(AlsaBackendTest, CloseWhileReceivingStopsTheReaderAndItsCalls) {
    ASSERT_TRUE(alsa.OpenInput(0));
    const int in = SeqStandIn::PortId("IxoMidiInPort");
    std::atomic<bool> feeding{true};
    std::thread feeder([&] {
        // Notes wrap from 127 to 0 to stay valid, and the limit of 64 waiting events keeps the
        // queue from growing without end once nobody reads it.
        for (uint8_t n = 0; feeding; n = (n + 1) & 0x7F)
            if (SeqStandIn::PendingInput() < 64)
                SeqStandIn::Inject(NoteOnTo(in, n));
    });
    ASSERT_TRUE(sink.WaitFor([&] { return sink.packets.size() > 100; }));
    alsa.CloseClient();
    {
        // Set only after CloseClient has returned: calls made during the close are allowed, calls
        // after it are not.
        std::lock_guard<std::mutex> g(sink.lock);
        sink.closed = true;
    }
    // The feeder is still running here, so a reader that had outlived the close would have events
    // to deliver and be counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    feeding = false;
    feeder.join();
    std::lock_guard<std::mutex> g(sink.lock);
    EXPECT_EQ(sink.lateCalls, 0);
    EXPECT_FALSE(alsa.OpenInput(0)); // no client any more
}

TEST_F(AlsaBackendTest, PortsFollowTheirDeviceWhenItComesBackUnderANewNumber) {
    ASSERT_TRUE(alsa.OpenOutput(0)); // Q7 - MIDI 1, client 20
    ASSERT_TRUE(alsa.OpenInput(0));
    const int notify = SeqStandIn::PortId("IxoMidiNotify");
    const int out = SeqStandIn::PortId("IxoMidiOutPort");
    const int in = SeqStandIn::PortId("IxoMidiInPort");
    // Unplugged: the sequencer drops both connections with the client.
    SeqStandIn::RemoveClient(20);
    SeqStandIn::Inject(Announcement(notify, SND_SEQ_EVENT_CLIENT_EXIT, 20, 0));
    // Another device coming connects nothing; ours comes back as client 28.
    SeqStandIn::AddClient(26, "Other", {{0, "MIDI 1", kIn | kOut}});
    SeqStandIn::Inject(Announcement(notify, SND_SEQ_EVENT_PORT_START, 26, 0));
    // Waits until the start of client 26 has been dealt with before the real device is added.
    // Otherwise the backend could find client 28 already there and the test would not show that
    // 26, with the same port name, was passed over.
    ASSERT_TRUE(sink.WaitFor([&] { return sink.setupChanges == 2; }));
    SeqStandIn::AddClient(28, "Q7", {{0, "MIDI 1", kIn | kOut}});
    SeqStandIn::Inject(Announcement(notify, SND_SEQ_EVENT_PORT_START, 28, 0));
    // A change of a port that is already connected again counts as a setup change, but must not
    // connect it a second time.
    SeqStandIn::Inject(Announcement(notify, SND_SEQ_EVENT_PORT_CHANGE, 28, 0));
    ASSERT_TRUE(sink.WaitFor([&] { return sink.setupChanges == 4; }));
    {
        std::lock_guard<std::mutex> g(sink.lock);
        EXPECT_EQ(sink.reconnected,
                  (std::vector<std::string>{"out Q7 - MIDI 1", "in Q7 - MIDI 1"}));
    }
    const auto P = [](const char* what, int port, int client, int other) {
        return std::string(what) + " " + std::to_string(port) + " " + std::to_string(client) + ":" +
               std::to_string(other);
    };
    auto made = SeqStandIn::Connections();
    // The first three entries are the announcements and the two connections to client 20. Nothing
    // was logged for its loss, so the new connections follow directly.
    EXPECT_EQ(
        std::vector<std::string>(made.begin() + 3, made.end()),
        (std::vector<std::string>{P("connect_to", out, 28, 0), P("connect_from", in, 28, 0)}));
    // Closing lets go of the new connections, not the old ones.
    alsa.CloseOutput();
    alsa.CloseInput();
    made = SeqStandIn::Connections();
    EXPECT_EQ(std::vector<std::string>(made.begin() + 5, made.end()),
              (std::vector<std::string>{
                  P("disconnect_to", out, 28, 0), P("delete", out, SeqStandIn::kSelfClient, out),
                  P("disconnect_from", in, 28, 0), P("delete", in, SeqStandIn::kSelfClient, in)}));
}

TEST_F(AlsaBackendTest, ALeftDeviceThatNeverReturnsIsNotDisconnectedAgain) {
    ASSERT_TRUE(alsa.OpenOutput(1)); // Thru - Port-0, client 24
    const int notify = SeqStandIn::PortId("IxoMidiNotify");
    const int out = SeqStandIn::PortId("IxoMidiOutPort");
    SeqStandIn::RemoveClient(24);
    SeqStandIn::Inject(Announcement(notify, SND_SEQ_EVENT_PORT_EXIT, 24, 0));
    // Without this wait the close could come before the backend has read the exit, and it would
    // still disconnect.
    ASSERT_TRUE(sink.WaitFor([&] { return sink.setupChanges == 1; }));
    alsa.CloseOutput();
    const auto made = SeqStandIn::Connections();
    // Only the port itself is deleted; a disconnect_to would have come just before this entry and
    // made the count four.
    EXPECT_EQ(made.back(), "delete " + std::to_string(out) + " " +
                               std::to_string(SeqStandIn::kSelfClient) + ":" + std::to_string(out));
    EXPECT_EQ(made.size(), 3u); // announcements, connect_to, delete
    std::lock_guard<std::mutex> g(sink.lock);
    EXPECT_TRUE(sink.reconnected.empty());
}

TEST(AlsaBackend, ARefusedSequencerMakesNoClientAndSaysWhyToTheSinkOnly) {
    SeqStandIn::Reset();
    // Has to follow Reset, which turns the refusal off again. The fixture is not used because its
    // set-up requires the open to succeed.
    SeqStandIn::RefuseOpen(true);
    CIxoMidiAlsa alsa;
    Sink sink;
    EXPECT_FALSE(alsa.OpenClient("R7OdezoDarezo", &sink));
    EXPECT_TRUE(alsa.Sources().empty());
    const uint8_t note[] = {0x90, 0x3C, 0x64};
    EXPECT_FALSE(alsa.SendShort(note, sizeof note));
    // The library's text and the error's own text, joined by a colon; the single entry shows that
    // the backend adds no second message.
    EXPECT_EQ(sink.messages,
              std::vector<std::string>{"open /dev/snd/seq failed: No such file or directory"});
}

TEST(AlsaBackend, TheLibrarysMessagesReachTheOpenClientsSinkOnly) {
    SeqStandIn::Reset();
    CIxoMidiAlsa alsa;
    Sink sink;
    // No client is open, so there is no sink to receive this one, nor the last one below. An error
    // of 0 adds nothing to the text, while EBUSY adds its description.
    SeqStandIn::Complain(0, "before any client");
    ASSERT_TRUE(alsa.OpenClient("R7OdezoDarezo", &sink));
    SeqStandIn::Complain(0, "a plain complaint");
    SeqStandIn::Complain(EBUSY, "with its error");
    alsa.CloseClient();
    SeqStandIn::Complain(0, "after the client");
    EXPECT_EQ(sink.messages, (std::vector<std::string>{"a plain complaint",
                                                       "with its error: Device or resource busy"}));
}

} // namespace
