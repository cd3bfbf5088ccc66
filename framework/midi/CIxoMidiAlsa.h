#pragma once
#include "CIxoMidiBackendBase.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

typedef struct _snd_seq snd_seq_t;
typedef struct snd_seq_event snd_seq_event_t;

/// The ALSA sequencer as a MIDI system: one client, its input and output port, a reader
/// thread.
///
/// Threads: as CIxoMidiBackendBase. The reader thread (ours) polls the sequencer and calls the
/// sink; m_sendLock serialises every send; our port numbers change only on the owning thread.
/// The endpoints and their connections change on the owning thread (opening and closing) and
/// on the reader (an open port whose endpoint left is connected again when an endpoint of its
/// name is announced), both under m_portLock.
///
/// libasound's own messages go to the open client's sink, never to stderr: its error handler
/// is process-wide and stays ours once a client has been tried.
class CIxoMidiAlsa : public CIxoMidiBackendBase {
public:
    CIxoMidiAlsa() = default;
    ~CIxoMidiAlsa() override;

    const char* Name() const override { return "alsa"; }
    bool OpenClient(const char* clientName, Sink* sink) override;
    void CloseClient() override;
    void CloseOutput() override { ClosePort(false); }
    void CloseInput() override { ClosePort(true); }
    bool SendShort(const uint8_t* data, size_t length) override;
    bool SendSysEx(const uint8_t* data, size_t length, uint64_t ticket) override;
    bool HasGoneOut(uint64_t ticket) override { return ticket <= m_goneOut; }

private:
    struct Endpoint {
        int client;
        int port;
        std::string name;
    };
    // One of our two ports and the endpoint it is connected to.
    struct Port {
        std::atomic<int> own{-1};
        Endpoint endpoint{-1, -1, {}};
        bool endpointLeft = false;
    };
    Port& PortOf(bool input) { return input ? m_input : m_output; }

    std::vector<std::string> EndpointNames(bool input) override;
    bool OpenPort(bool input, int index) override;
    void ClosePort(bool input);
    // The send lock, held only for the output port, which the sends read.
    std::unique_lock<std::mutex> LockSendsFor(bool input);
    std::vector<Endpoint> Endpoints(bool input);
    // Our input port hears from the endpoint, our output port sends to it.
    int Connect(bool input, int own, const Endpoint& e);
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
    int m_selfClient = -1;
    int m_notifyPort = -1;
    Port m_output;
    Port m_input;
    int m_wakePipe[2] = {-1, -1};
    std::atomic<uint64_t> m_goneOut{0};
    std::thread m_reader;
};
