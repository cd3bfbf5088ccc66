#pragma once
#include "CIxoMidiBackend.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

typedef struct _snd_seq snd_seq_t;
typedef struct snd_seq_event snd_seq_event_t;

/// The ALSA sequencer as a MIDI system: one client, its input and output port, a reader
/// thread.
///
/// Threads: as CIxoMidiBackend. The reader thread (ours) polls the sequencer and calls the
/// sink; m_sendLock serialises every send; our port numbers change only on the owning thread.
/// The endpoints and their connections change on the owning thread (opening and closing) and
/// on the reader (an open port whose endpoint left is connected again when an endpoint of its
/// name is announced), both under m_portLock, taken after m_sendLock.
///
/// libasound's own messages go to the open client's sink, never to stderr: its error handler
/// is process-wide and stays ours once a client has been tried.
class CIxoMidiAlsa : public CIxoMidiBackend {
public:
    CIxoMidiAlsa() = default;
    ~CIxoMidiAlsa() override;

    const char* Name() const override { return "alsa"; }
    bool OpenClient(const char* clientName, Sink* sink) override;
    void CloseClient() override;
    std::vector<std::string> Sources() override;
    std::vector<std::string> Destinations() override;
    bool OpenOutput(int index) override;
    void CloseOutput() override;
    bool OpenInput(int index) override;
    void CloseInput() override;
    bool SendShort(const uint8_t* data, size_t length) override;
    bool SendSysEx(const uint8_t* data, size_t length, uint64_t ticket) override;
    bool HasGoneOut(uint64_t ticket) override { return ticket <= m_goneOut; }

    /// How long a send waits for a full output pool that makes no room before giving up.
    static constexpr int kDefaultStallMs = 2000;
    void SetStallMs(int ms) { m_stallMs = ms; }

private:
    struct Endpoint {
        int client;
        int port;
        std::string name;
    };
    std::vector<Endpoint> Endpoints(unsigned int caps);
    void ReaderLoop();
    // Reader thread: notes an endpoint of ours leaving, and connects a left one again when an
    // endpoint of its name is there.
    void OnAnnouncement(const snd_seq_event_t& ev);
    void ReconnectPort(bool input);
    // With m_sendLock held.
    bool QueueEvent(snd_seq_event_t& ev);
    bool Flush();
    bool WaitWritable(std::chrono::steady_clock::time_point& lastProgress);

    snd_seq_t* m_pSeq = nullptr;
    Sink* m_pSink = nullptr;
    int m_selfClient = -1;
    int m_notifyPort = -1;
    int m_outPort = -1;
    std::atomic<int> m_inPort{-1};
    std::mutex m_portLock;
    Endpoint m_destination{-1, -1, {}};
    Endpoint m_source{-1, -1, {}};
    bool m_destinationLeft = false;
    bool m_sourceLeft = false;
    std::mutex m_sendLock;
    int m_wakePipe[2] = {-1, -1};
    std::atomic<bool> m_stop{false};
    std::atomic<uint64_t> m_goneOut{0};
    int m_stallMs = kDefaultStallMs;
    std::thread m_reader;
};
