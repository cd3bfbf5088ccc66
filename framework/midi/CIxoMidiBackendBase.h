#pragma once
#include "CIxoMidiBackend.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

/// What the ALSA and JACK backends share: the sink, the send and port locks, the stall time,
/// and the two ports, each opened by index into its own direction's endpoint list.
///
/// Threads: as CIxoMidiBackend. m_sendLock serialises the sends; m_portLock guards each
/// backend's endpoint bookkeeping and is taken after m_sendLock. Each backend's header says
/// which of its members they guard.
class CIxoMidiBackendBase : public CIxoMidiBackend {
public:
    std::vector<std::string> Sources() final { return EndpointNames(true); }
    std::vector<std::string> Destinations() final { return EndpointNames(false); }
    bool OpenOutput(int index) final { return OpenPort(false, index); }
    bool OpenInput(int index) final { return OpenPort(true, index); }

    /// How long a send waits for a MIDI system that takes nothing (a full pool, a stopped
    /// server) before giving up. Tests may shorten it.
    static constexpr int kDefaultStallMs = 2000;
    void SetStallMs(int ms) { m_stallMs = ms; }

protected:
    /// "device - endpoint" names of what our input (input true) or output port can connect to.
    virtual std::vector<std::string> EndpointNames(bool input) = 0;
    /// Connects our input or output port to entry index of EndpointNames(input).
    virtual bool OpenPort(bool input, int index) = 0;

    Sink* m_pSink = nullptr;
    std::mutex m_sendLock;
    std::mutex m_portLock;
    std::atomic<bool> m_stop{false};
    int m_stallMs = kDefaultStallMs;
};
