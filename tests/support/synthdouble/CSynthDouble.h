#pragma once
#include "CJackMidiPeer.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

/// The bound of a test's wait for what must come (a reply, a message, a transfer's answer): far
/// past any delay of a loaded machine (a JACK server stalls some 10 s after a client went
/// without closing), so that it only ends a test that has failed already.
inline constexpr int kGenerousWaitMs = 60000;

/// The editor's MIDI client name for a test: the product's with the test process's id. Client
/// names must differ across the whole machine, not one server: libjack names the socket on
/// which a server reaches its client after the client's name alone (/dev/shm/jack_NAME_UID_0),
/// so a second client of that name on any server takes the first one's socket away.
std::string EditorTestClientName();

/// The synthesizer as the tests see it: a JACK client that answers the editor's requests as
/// the synthesizer does and records every complete system-exclusive message it receives.
///
/// It answers the device inquiry (family 7D, or 72 as the sibling), every dump request with
/// its dump, every dump it is sent with an acknowledgement, and parameter changes with
/// nothing. Switches make it misbehave. Items are the requests and dumps after the inquiry,
/// counted from 0.
///
/// Threads: the handler runs on the peer's thread; every member takes the double's lock, so
/// the test thread may call any of them at any time.
class CSynthDouble {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr int kProgramBytes = 456;
    static constexpr int kGlobalBytes = 80;

    CSynthDouble();
    ~CSynthDouble();

    /// Without a name the client is "q7double-" and the test process's id: a name no client
    /// of an earlier test process had, whose teardown the server may still be finishing, and
    /// none of another process on any server (see EditorTestClientName).
    bool Open(const char* clientName = nullptr);
    void Close();
    /// "device - endpoint" names as the editor lists them: where it sends, where it listens.
    std::string DestinationName() const; // the double's input
    std::string SourceName() const;      // the double's output

    // The synthesizer's memory (its own formats, unpacked).
    void SetProgram(int number, const Bytes& record); // number -1: the edit buffer
    Bytes Program(int number) const;
    void SetGlobal(const Bytes& record);
    Bytes Global() const;
    /// frames * 16 band levels; number -1: the edit buffer.
    void SetFormantMotion(int number, int frames, const Bytes& levels);
    Bytes FormantMotion(int number) const;
    int FormantFrames(int number) const;

    // What it heard.
    std::vector<Bytes> Messages() const;
    void ClearMessages();
    bool WaitForMessages(size_t count, int timeoutMs) const;
    int Items() const;
    /// Short (non-system-exclusive) messages heard, each as its bytes.
    std::vector<Bytes> ShortMessages() const;
    /// The server's frame clock: now, and when each packet heard since ClearMessages came.
    uint32_t FrameTime() const;
    std::vector<uint32_t> PacketFrames() const;
    uint32_t SampleRate() const;

    // Switches.
    void SetFamily(int family);   // 0x7D, 0x72 (the sibling: its model byte too), or other
    void SetChannel(int channel); // answers only requests on its channel
    void SetDuplicateReplies(bool on);
    /// Each item's reply comes once more when the next item's request has been heard, before
    /// that request's own reply.
    void SetLateDuplicates(bool on);
    /// Replies leave at a MIDI cable's pace (off: each in the next cycle).
    void SetWirePace(bool on);
    void SetErrorOnItem(int item);      // -1 none: that item gets an error acknowledgement
    void SetSilentFromItem(int item);   // -1 never: from that item on nothing is answered
    void SetSilent(bool on);            // not even the inquiry is answered
    void SetDumpLengthDelta(int delta); // dumps sent carry this many payload bytes more or less
    void SetAnnouncedFrames(int frames, bool on); // formant dumps announce this frame count
    /// What a request or a dump is about; number -1 is the edit buffer (the global data has
    /// none).
    enum class Subject { Program, Global, FormantMotion };
    /// The next request for, or dump of, that one subject gets an error acknowledgement, once;
    /// it names what fails whatever went before, where an item number is a count of it.
    void SetErrorOn(Subject subject, int number);
    void ClearErrorOn();
    /// Replies go in packets of at most packetBytes, with real-time bytes between them.
    void SetSplit(size_t packetBytes, bool realTimeBetween);
    /// Replies to items wait until ReleaseHeld (a reply later than any deadline); the
    /// inquiry is still answered at once.
    void SetHoldReplies(bool on);
    void ReleaseHeld();
    /// Called on the double's thread with every system-exclusive message it hears and the item
    /// it counts as (-1 for the inquiry and parameter changes), before it answers. Must not call
    /// back into the double.
    void SetOnMessage(std::function<void(const Bytes& message, int item)> hook);
    /// Sends any bytes of the test's own (a note, a dump, real-time bytes), split as the
    /// replies are.
    void Send(const Bytes& message);

private:
    void OnPacket(const Bytes& packet);
    void OnMessage(const Bytes& message);
    void Reply(Bytes message, bool item = true);
    void Emit(const Bytes& message);
    Bytes Header(uint8_t command) const;
    Bytes Ack(uint8_t command) const;
    Bytes DumpFor(uint8_t command, int number) const;
    void StoreDump(const Bytes& message);

    mutable std::mutex m_lock;
    mutable std::condition_variable m_heard;
    CJackMidiPeer m_peer;
    Bytes m_assembling;
    bool m_inSysEx = false;
    std::vector<Bytes> m_messages;
    std::vector<Bytes> m_short;
    std::vector<Bytes> m_held;
    int m_items = 0;

    std::array<Bytes, 129> m_programs; // [128] is the edit buffer
    Bytes m_global;
    std::array<Bytes, 17> m_motions; // [16] is the edit buffer
    std::array<int, 17> m_frames{};

    int m_family = 0x7D;
    int m_channel = 0;
    bool m_duplicate = false;
    bool m_lateDuplicate = false;
    Bytes m_late;
    int m_errorItem = -1;
    bool m_errorArmed = false;
    Subject m_errorSubject = Subject::Program;
    int m_errorNumber = -1;
    int m_silentFrom = -1;
    bool m_silent = false;
    int m_lengthDelta = 0;
    bool m_announce = false;
    int m_announcedFrames = 0;
    size_t m_packetBytes = 256;
    bool m_realTimeBetween = false;
    bool m_hold = false;
    std::function<void(const Bytes&, int)> m_onMessage;
};
