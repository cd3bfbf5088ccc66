#pragma once
#include "CIxoMidiBackendBase.h"
#include "CIxoMidiCablePacer.h"
#include "CIxoMidiRetryDelay.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <jack/ringbuffer.h>
#include <mutex>
#include <semaphore.h>
#include <string>
#include <thread>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

/// JACK as a MIDI system: one client with its input and output port, lock-free rings to and from
/// the real-time process callback, and a receive thread of our own.
///
/// Sends are queued in the output ring and return at once; the process callback takes from it,
/// each period, as many events as a MIDI cable carries in that period, each at the frame where
/// the cable is free again (CIxoMidiCablePacer), so a run of messages leaves at the cable's pace
/// and a device behind the port never gets more than one chunk at once.
///
/// Threads: as CIxoMidiBackendBase. JACK's real-time thread runs Process only: it moves bytes
/// from the output ring into the output port and from the input port into the input ring,
/// touches nothing else and never blocks; the pacer is its own. Our receive thread drains the
/// input ring and calls the sink. The sending threads write the output ring under m_sendLock
/// (single writer at a time). The ports exist from OpenClient on (registering them later would race
/// the process callback); opening a port connects it, and input heard while the input is closed is
/// dropped. An open port remembers its endpoint's display name: at each setup change, and while a
/// connect is refused at growing intervals (CIxoMidiRetryDelay), the receive thread connects it
/// again to a returned port of that name; otherwise it sleeps until input or a setup change
/// wakes it. m_portLock guards the endpoint names and every connect and disconnect.
class CIxoMidiJack : public CIxoMidiBackendBase {
public:
    CIxoMidiJack() = default;
    ~CIxoMidiJack() override;

    const char* Name() const override { return "jack"; }
    bool OpenClient(const char* clientName, Sink* sink) override;
    void CloseClient() override;
    void CloseOutput() override;
    void CloseInput() override;
    bool SendShort(const uint8_t* data, size_t length) override;
    bool SendSysEx(const uint8_t* data, size_t length, uint64_t ticket) override;
    bool HasGoneOut(uint64_t ticket) override;

    static constexpr int kOpenAttempts = 5;

    /// The delays between tries of a refused connection (before OpenClient). Tests may
    /// shorten them.
    void SetRetryLimits(int firstMs, int ceilingMs) { m_retryDelay.SetLimits(firstMs, ceilingMs); }
    /// Passes the receive thread has made over the open ports to connect them again.
    uint64_t ReconnectPasses() const { return m_reconnectPasses; }

    /// "client:port" as "client - port", without the numbers that change on every plug-in.
    static std::string DisplayName(const char* fullName);

private:
    // One of our two ports and the endpoint it is connected to.
    struct Port {
        jack_port_t* own = nullptr;
        std::atomic<bool> open{false};
        std::string endpoint;     // its full JACK name
        std::string endpointName; // the display name it was opened by
        bool unreported = false;  // linked again, not yet said
    };
    Port& PortOf(bool input) { return input ? m_input : m_output; }

    std::vector<std::string> EndpointNames(bool input) override;
    bool OpenPort(bool input, int index) override;
    // Full JACK names of what our input or output port can connect to.
    std::vector<std::string> Endpoints(bool input);
    // With m_portLock held.
    int Connect(bool input, const std::string& endpoint);
    void Disconnect(bool input);
    static int ProcessThunk(unsigned int frames, void* self);
    static int SampleRateThunk(unsigned int rate, void* self);
    static void PortRegistrationThunk(unsigned int port, int registered, void* self);
    static void ShutdownThunk(void* self);
    int Process(unsigned int frames);
    std::vector<std::string> Ports(unsigned long flags);
    bool PushRecord(const uint8_t* data, size_t length);
    void WaitForGraph();
    void ReceiveLoop();
    // Receive thread: waits for the semaphore, until the time given if any; false once that
    // passed.
    bool WaitForWake(const std::chrono::steady_clock::time_point* until);
    // Receive thread: connects open ports whose endpoint came back; true while a returned
    // endpoint refused the connection (to be tried again).
    bool Reconnect();
    bool ReconnectPort(bool input);

    jack_client_t* m_pClient = nullptr;
    Port m_output;
    Port m_input;
    jack_ringbuffer_t* m_pOutRing = nullptr;
    jack_ringbuffer_t* m_pInRing = nullptr;
    std::atomic<bool> m_alive{false};
    std::atomic<bool> m_setupChanged{false};
    // Bytes of records written to and taken from the output ring; a send is out once taken
    // has reached what it wrote.
    std::atomic<uint64_t> m_outWritten{0};
    std::atomic<uint64_t> m_outTaken{0};
    std::atomic<uint64_t> m_inDropped{0};
    std::atomic<uint64_t> m_cycles{0};
    std::atomic<uint32_t> m_sampleRate{48000};
    CIxoMidiCablePacer m_pacer; // process callback only
    // Messages on their way: ticket and the taken count at which their last byte is out.
    struct tagPending {
        uint64_t ticket;
        uint64_t target;
    };
    std::mutex m_ticketLock;
    std::deque<tagPending> m_pending;
    uint64_t m_goneOut = 0;          // every ticket up to this one is out
    CIxoMidiRetryDelay m_retryDelay; // receive thread, once it runs
    std::atomic<uint64_t> m_reconnectPasses{0};
    sem_t m_wake;
    bool m_wakeMade = false;
    std::thread m_receiver;
};
