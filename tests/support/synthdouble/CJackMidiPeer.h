#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

/// A plain JACK MIDI client with one input ("in") and one output ("out") port, for tests:
/// records every event it hears as one packet and sends packets as single events, in order.
///
/// The client lives in a process of its own (q7_jack_peer, started by Open, ended by Close):
/// libjack frees every client of a process when a later open follows one that failed, so a
/// peer sharing the test's process could be freed under the test by the editor's own client.
///
/// Threads: the peer's reader thread records incoming packets and calls the packet handler,
/// which may call Send but nothing that waits for the peer (FrameTime, the spare port). Every
/// other member is called from the test's thread.
class CJackMidiPeer {
public:
    using Packet = std::vector<uint8_t>;

    CJackMidiPeer();
    ~CJackMidiPeer();

    bool Open(const char* clientName);
    /// Ends the peer process; true when it ended of itself, its client deactivated and closed
    /// (also when it was told to end by a signal before: SIGTERM, SIGINT, SIGHUP).
    bool Close();
    /// The peer process's id while it runs, else -1.
    int ProcessId() const;
    /// The client's name as JACK knows it (may carry a suffix when the name was taken).
    std::string ClientName() const;

    /// Queues one packet; it goes out as one event in a later process cycle.
    void Send(const Packet& packet);
    /// Off (the default): every queued packet goes in the next cycle. On: packets leave at
    /// the pace of a MIDI cable, as from a real device.
    void SetWirePace(bool on);
    /// Registers or removes a spare port, which other clients see as a setup change.
    bool AddSparePort(const char* name);
    void RemoveSparePort();

    /// Called on the peer's thread for every packet heard.
    void SetHandler(std::function<void(const Packet&)> handler);

    std::vector<Packet> Received() const;
    /// The server's frame time at which each packet of Received() was heard.
    std::vector<uint32_t> ReceivedFrames() const;
    uint32_t SampleRate() const;
    /// The server's frame time now (estimated between periods).
    uint32_t FrameTime() const;
    size_t ReceivedBytes() const;
    void ClearReceived();
    /// Waits until at least bytes have been heard in all, at most timeoutMs.
    bool WaitForBytes(size_t bytes, int timeoutMs) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
