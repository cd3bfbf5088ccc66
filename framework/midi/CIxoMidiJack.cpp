#include "CIxoMidiJack.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <time.h>

namespace {

// Each ring record is a 16-bit length followed by that many bytes. The rings hold a few
// formant-motion dumps each.
constexpr size_t kRingBytes = 1 << 18;
constexpr size_t kHeader = sizeof(uint16_t);

} // namespace

std::string CIxoMidiJack::DisplayName(const char* fullName) {
    // The bridge from the ALSA sequencer puts the sequencer's client number in brackets into
    // its port names; it changes whenever the device is plugged in again, so it is left out.
    std::string cleaned;
    for (const char* p = fullName; *p; ++p) {
        if (p[0] == ' ' && p[1] == '[' && std::isdigit(static_cast<unsigned char>(p[2]))) {
            const char* q = p + 2;
            while (std::isdigit(static_cast<unsigned char>(*q)))
                ++q;
            if (*q == ']') {
                p = q;
                continue;
            }
        }
        cleaned += *p;
    }
    const size_t colon = cleaned.find(':');
    if (colon == std::string::npos)
        return " - " + cleaned;
    return cleaned.substr(0, colon) + " - " + cleaned.substr(colon + 1);
}

std::unique_ptr<CIxoMidiBackend> CIxoMidiBackend::MakeJack() {
    return std::make_unique<CIxoMidiJack>();
}

CIxoMidiJack::~CIxoMidiJack() {
    CloseClient();
}

namespace {
void QuietJackMessage(const char*) {}
void PrintJackMessage(const char* message) {
    std::fprintf(stderr, "%s\n", message);
}

// Clients of this process made here. libjack keeps process-wide state: an open that fails
// marks the server gone, and the next open then frees every client of the process (no
// callback is called). An open is therefore tried again only while no other client is open.
std::atomic<int> g_openClients{0};
} // namespace

bool CIxoMidiJack::OpenClient(const char* clientName, Sink* sink) {
    if (m_pClient)
        return false;
    // Without a server the library explains at length on stderr; the program itself says once
    // that MIDI is unavailable. Later messages print as the library's own would.
    jack_set_error_function(QuietJackMessage);
    jack_set_info_function(QuietJackMessage);
    struct Restore {
        ~Restore() {
            jack_set_error_function(PrintJackMessage);
            jack_set_info_function(PrintJackMessage);
        }
    } restore;
    // A server that is still taking down a client of this name may refuse the next one for a
    // moment; a few tries ride that out, where they can harm no other client.
    const int attempts = g_openClients == 0 ? kOpenAttempts : 1;
    for (int attempt = 0; attempt < attempts && !m_pClient; ++attempt) {
        if (attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        jack_status_t status{};
        m_pClient = jack_client_open(clientName, JackNoStartServer, &status);
        if (!m_pClient && (status & JackServerFailed))
            break; // no server at all
    }
    if (!m_pClient)
        return false;
    ++g_openClients;
    m_pSink = sink;
    m_pOutRing = jack_ringbuffer_create(kRingBytes);
    m_pInRing = jack_ringbuffer_create(kRingBytes);
    m_output.own = jack_port_register(m_pClient, "IxoMidiOutPort", JACK_DEFAULT_MIDI_TYPE,
                                      JackPortIsOutput, 0);
    m_input.own =
        jack_port_register(m_pClient, "IxoMidiInPort", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    m_wakeMade = sem_init(&m_wake, 0, 0) == 0;
    if (!m_pOutRing || !m_pInRing || !m_output.own || !m_input.own || !m_wakeMade ||
        jack_set_process_callback(m_pClient, &CIxoMidiJack::ProcessThunk, this) != 0) {
        CloseClient();
        return false;
    }
    m_sampleRate = jack_get_sample_rate(m_pClient);
    m_pacer.SetBytesPerSecond(CIxoMidiCablePacer::RateFromEnvironment());
    jack_set_sample_rate_callback(m_pClient, &CIxoMidiJack::SampleRateThunk, this);
    jack_set_port_registration_callback(m_pClient, &CIxoMidiJack::PortRegistrationThunk, this);
    jack_on_shutdown(m_pClient, &CIxoMidiJack::ShutdownThunk, this);
    m_stop = false;
    m_alive = true;
    m_receiver = std::thread([this] { ReceiveLoop(); });
    if (jack_activate(m_pClient) != 0) {
        CloseClient();
        return false;
    }
    return true;
}

void CIxoMidiJack::CloseClient() {
    if (!m_pClient)
        return;
    CloseInput();
    CloseOutput();
    // After the shutdown callback the server has dropped the client: only closing it is left.
    if (m_alive)
        jack_deactivate(m_pClient);
    m_alive = false;
    m_stop = true;
    if (m_wakeMade)
        sem_post(&m_wake);
    if (m_receiver.joinable())
        m_receiver.join();
    jack_client_close(m_pClient);
    --g_openClients;
    m_pClient = nullptr;
    m_output.own = m_input.own = nullptr;
    if (m_pOutRing)
        jack_ringbuffer_free(m_pOutRing);
    if (m_pInRing)
        jack_ringbuffer_free(m_pInRing);
    m_pOutRing = m_pInRing = nullptr;
    if (m_wakeMade)
        sem_destroy(&m_wake);
    m_wakeMade = false;
    m_pSink = nullptr;
}

std::vector<std::string> CIxoMidiJack::Ports(unsigned long flags) {
    std::vector<std::string> list;
    if (!m_pClient)
        return list;
    const char** ports = jack_get_ports(m_pClient, nullptr, JACK_DEFAULT_MIDI_TYPE, flags);
    if (!ports)
        return list;
    const std::string self = std::string(jack_get_client_name(m_pClient)) + ":";
    for (const char** p = ports; *p; ++p)
        if (std::strncmp(*p, self.c_str(), self.size()) != 0)
            list.emplace_back(*p);
    jack_free(ports);
    return list;
}

std::vector<std::string> CIxoMidiJack::EndpointNames(bool input) {
    std::vector<std::string> names;
    for (auto& p : Endpoints(input))
        names.push_back(DisplayName(p.c_str()));
    return names;
}

std::vector<std::string> CIxoMidiJack::Endpoints(bool input) {
    // Our input hears output ports; our output feeds input ports.
    return Ports(input ? JackPortIsOutput : JackPortIsInput);
}

int CIxoMidiJack::Connect(bool input, const std::string& endpoint) {
    const char* own = jack_port_name(PortOf(input).own);
    return input ? jack_connect(m_pClient, endpoint.c_str(), own)
                 : jack_connect(m_pClient, own, endpoint.c_str());
}

void CIxoMidiJack::Disconnect(bool input) {
    Port& port = PortOf(input);
    const char* own = jack_port_name(port.own);
    if (input)
        jack_disconnect(m_pClient, port.endpoint.c_str(), own);
    else
        jack_disconnect(m_pClient, own, port.endpoint.c_str());
    port.endpoint.clear();
    port.endpointName.clear();
    port.unreported = false;
}

bool CIxoMidiJack::OpenPort(bool input, int index) {
    Port& port = PortOf(input);
    if (!m_pClient || port.open)
        return false;
    auto endpoints = Endpoints(input);
    if (index < 0 || index >= static_cast<int>(endpoints.size()))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_portLock);
        if (Connect(input, endpoints[index]) != 0)
            return false;
        port.endpoint = endpoints[index];
        port.endpointName = DisplayName(endpoints[index].c_str());
        port.open = true;
        // Until the server runs the new graph the link does not show: a setup change handled
        // meanwhile would take the port for one whose endpoint went, and link it anew.
        WaitForGraph();
    }
    return true;
}

void CIxoMidiJack::CloseOutput() {
    if (!m_pClient || !m_output.open)
        return;
    std::lock_guard<std::mutex> lock(m_sendLock);
    const auto waitFor = [this](const auto& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_stallMs);
        while (m_alive && !done() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    const auto ringEmpty = [this] { return jack_ringbuffer_read_space(m_pOutRing) == 0; };
    // What was handed over still reaches the device (All Notes Off at quit): wait, bounded,
    // until the process callback has taken it, and for the cycle that carries it out.
    waitFor(ringEmpty);
    const uint64_t drained = m_cycles;
    waitFor([&] { return m_cycles >= drained + 2; });
    // What the bound left behind the process callback drops (it is the ring's only reader):
    // nothing queued for this destination may reach the next one.
    std::lock_guard<std::mutex> ports(m_portLock);
    m_output.open = false;
    waitFor(ringEmpty);
    Disconnect(false);
}

void CIxoMidiJack::CloseInput() {
    if (!m_pClient || !m_input.open)
        return;
    std::lock_guard<std::mutex> lock(m_portLock);
    m_input.open = false;
    Disconnect(true);
}

bool CIxoMidiJack::ReconnectPort(bool input) {
    std::string name;
    bool heldSince = false; // linked at a pass before, where it did not show yet
    {
        std::lock_guard<std::mutex> lock(m_portLock);
        Port& port = PortOf(input);
        if (!port.open)
            return false;
        if (jack_port_connected_to(port.own, port.endpoint.c_str())) {
            if (!port.unreported)
                return false; // still there
            port.unreported = false;
            heldSince = true;
        } else {
            std::string found;
            for (const std::string& endpoint : Endpoints(input))
                if (DisplayName(endpoint.c_str()) == port.endpointName) {
                    found = endpoint;
                    break;
                }
            if (found.empty())
                return false; // not back yet: the setup change that brings it comes later
            int connected = Connect(input, found);
            if (connected == EEXIST) {
                // The server still lists a link our side no longer sees (left from the endpoint
                // that went away, or made while it came back): it carries nothing until made
                // anew.
                const char* own = jack_port_name(port.own);
                if (input)
                    jack_disconnect(m_pClient, found.c_str(), own);
                else
                    jack_disconnect(m_pClient, own, found.c_str());
                connected = Connect(input, found);
            }
            if (connected != 0)
                return true; // try again at the next pass
            port.endpoint = found;
            port.unreported = true;
        }
        name = port.endpointName;
    }
    if (!heldSince) {
        // Said once the connection carries events, so that what the listener sends on hearing
        // it reaches the device.
        WaitForGraph();
        // A link made while the endpoint's client is still starting can be gone once it runs:
        // it is said only when it holds, else made again at the next pass.
        std::lock_guard<std::mutex> lock(m_portLock);
        Port& port = PortOf(input);
        if (!port.open)
            return false;
        if (!jack_port_connected_to(port.own, port.endpoint.c_str()))
            return true;
        port.unreported = false;
    }
    m_pSink->OnBackendReconnected(input, name);
    return false;
}

bool CIxoMidiJack::Reconnect() {
    const bool output = ReconnectPort(false);
    const bool input = ReconnectPort(true);
    return output || input;
}

void CIxoMidiJack::WaitForGraph() {
    // A new connection carries events only once the server runs the new graph, a period or two
    // later; what is sent before that goes nowhere.
    const uint64_t start = m_cycles;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_stallMs);
    while (m_alive && m_cycles < start + 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool CIxoMidiJack::PushRecord(const uint8_t* data, size_t length) {
    // Called with m_sendLock held: this thread is the ring's only writer.
    const auto start = std::chrono::steady_clock::now();
    uint64_t lastTaken = m_outTaken;
    while (jack_ringbuffer_write_space(m_pOutRing) < kHeader + length) {
        if (!m_alive || !m_output.open)
            return false;
        if (m_outTaken != lastTaken) {
            lastTaken = m_outTaken;
        } else if (std::chrono::steady_clock::now() - start >
                   std::chrono::milliseconds(m_stallMs)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const uint16_t n = static_cast<uint16_t>(length);
    jack_ringbuffer_write(m_pOutRing, reinterpret_cast<const char*>(&n), kHeader);
    jack_ringbuffer_write(m_pOutRing, reinterpret_cast<const char*>(data), length);
    m_outWritten += kHeader + length;
    return true;
}

bool CIxoMidiJack::SendShort(const uint8_t* data, size_t length) {
    if (!data || length == 0 || length > 3)
        return false;
    std::lock_guard<std::mutex> lock(m_sendLock);
    if (!m_pClient || !m_output.open)
        return false;
    return PushRecord(data, length);
}

bool CIxoMidiJack::SendSysEx(const uint8_t* data, size_t length, uint64_t ticket) {
    std::lock_guard<std::mutex> lock(m_sendLock);
    if (!m_pClient || !m_output.open || (!data && length))
        return false;
    {
        // Noted before the first byte moves, so that the process callback can never be ahead.
        const size_t chunks = (length + kSysExChunk - 1) / kSysExChunk;
        std::lock_guard<std::mutex> tickets(m_ticketLock);
        m_pending.push_back({ticket, m_outWritten + chunks * kHeader + length});
    }
    // Queued, not waited for: the process callback hands the chunks on at the cable's pace.
    for (size_t offset = 0; offset < length; offset += kSysExChunk)
        if (!PushRecord(data + offset, std::min(kSysExChunk, length - offset)))
            return false;
    return true;
}

bool CIxoMidiJack::HasGoneOut(uint64_t ticket) {
    std::lock_guard<std::mutex> lock(m_ticketLock);
    const uint64_t taken = m_outTaken;
    while (!m_pending.empty() && m_pending.front().target <= taken) {
        m_goneOut = std::max(m_goneOut, m_pending.front().ticket);
        m_pending.pop_front();
    }
    return ticket <= m_goneOut;
}

int CIxoMidiJack::ProcessThunk(unsigned int frames, void* self) {
    return static_cast<CIxoMidiJack*>(self)->Process(frames);
}

int CIxoMidiJack::SampleRateThunk(unsigned int rate, void* self) {
    static_cast<CIxoMidiJack*>(self)->m_sampleRate = rate;
    return 0;
}

void CIxoMidiJack::PortRegistrationThunk(unsigned int, int, void* self) {
    auto* me = static_cast<CIxoMidiJack*>(self);
    me->m_setupChanged = true;
    sem_post(&me->m_wake);
}

void CIxoMidiJack::ShutdownThunk(void* self) {
    auto* me = static_cast<CIxoMidiJack*>(self);
    me->m_alive = false;
    me->m_setupChanged = true;
    sem_post(&me->m_wake);
}

int CIxoMidiJack::Process(unsigned int frames) {
    // Real-time thread: no locks, no allocation, nothing that may wait.
    ++m_cycles;
    void* out = jack_port_get_buffer(m_output.own, frames);
    jack_midi_clear_buffer(out);
    const bool open = m_output.open;
    m_pacer.BeginPeriod(frames, m_sampleRate);
    uint64_t taken = 0;
    // Idle periods (nothing queued) end the loop on one read of the ring's write index.
    while (jack_ringbuffer_read_space(m_pOutRing) >= kHeader) {
        uint16_t n = 0;
        if (jack_ringbuffer_peek(m_pOutRing, reinterpret_cast<char*>(&n), kHeader) < kHeader ||
            jack_ringbuffer_read_space(m_pOutRing) < kHeader + n)
            break;
        if (!open) {
            // The output was closed: what it left behind goes nowhere.
            jack_ringbuffer_read_advance(m_pOutRing, kHeader + n);
            taken += kHeader + n;
            continue;
        }
        // Each event starts once the cable has carried the one before it; the rest wait.
        const int64_t offset = m_pacer.NextOffset();
        if (offset < 0 || jack_midi_max_event_size(out) < n)
            break;
        jack_midi_data_t* slot =
            jack_midi_event_reserve(out, static_cast<jack_nframes_t>(offset), n);
        if (!slot)
            break;
        jack_ringbuffer_read_advance(m_pOutRing, kHeader);
        jack_ringbuffer_read(m_pOutRing, reinterpret_cast<char*>(slot), n);
        m_pacer.Commit(offset, n);
        taken += kHeader + n;
    }
    m_pacer.EndPeriod();
    if (taken)
        m_outTaken += taken;
    void* in = jack_port_get_buffer(m_input.own, frames);
    const uint32_t count = m_input.open ? jack_midi_get_event_count(in) : 0;
    bool wrote = false;
    for (uint32_t i = 0; i < count; ++i) {
        jack_midi_event_t ev;
        if (jack_midi_event_get(&ev, in, i) != 0 || !m_input.open || ev.size == 0)
            continue;
        if (ev.size > 0xFFFF || jack_ringbuffer_write_space(m_pInRing) < kHeader + ev.size) {
            ++m_inDropped;
            continue;
        }
        const uint16_t n = static_cast<uint16_t>(ev.size);
        jack_ringbuffer_write(m_pInRing, reinterpret_cast<const char*>(&n), kHeader);
        jack_ringbuffer_write(m_pInRing, reinterpret_cast<const char*>(ev.buffer), n);
        wrote = true;
    }
    if (wrote)
        sem_post(&m_wake);
    return 0;
}

bool CIxoMidiJack::WaitForWake(const std::chrono::steady_clock::time_point* until) {
    if (!until) {
        while (sem_wait(&m_wake) != 0 && errno == EINTR) {
        }
        return true;
    }
    // The monotonic clock, so that a change of the wall clock neither stalls nor hurries a try.
    const auto since = until->time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec deadline{};
    deadline.tv_sec = static_cast<time_t>(seconds.count());
    deadline.tv_nsec = static_cast<long>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    while (sem_clockwait(&m_wake, CLOCK_MONOTONIC, &deadline) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

void CIxoMidiJack::ReceiveLoop() {
    std::vector<uint8_t> packet;
    // Set while a returned endpoint refuses the connection: when to try it again.
    bool retryConnect = false;
    std::chrono::steady_clock::time_point retryAt;
    while (!m_stop) {
        // Input, setup changes and closing all post the semaphore: with nothing to try again
        // the thread sleeps until one of them comes.
        WaitForWake(retryConnect ? &retryAt : nullptr);
        for (;;) {
            uint16_t n = 0;
            // The writer puts the length before the bytes; take a record only once it is whole.
            if (jack_ringbuffer_peek(m_pInRing, reinterpret_cast<char*>(&n), kHeader) < kHeader ||
                jack_ringbuffer_read_space(m_pInRing) < kHeader + n)
                break;
            jack_ringbuffer_read_advance(m_pInRing, kHeader);
            packet.resize(n);
            jack_ringbuffer_read(m_pInRing, reinterpret_cast<char*>(packet.data()), n);
            if (!m_stop)
                m_pSink->OnBackendPacket(packet.data(), packet.size());
        }
        const bool changed = m_setupChanged.exchange(false);
        const bool due = retryConnect && std::chrono::steady_clock::now() >= retryAt;
        if (changed)
            m_retryDelay.Reset(); // what came may be the endpoint starting up
        if ((changed || due) && !m_stop && m_alive) {
            ++m_reconnectPasses;
            retryConnect = Reconnect();
            if (retryConnect)
                retryAt = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(m_retryDelay.Next());
            else
                m_retryDelay.Reset();
        }
        if (changed && !m_stop)
            m_pSink->OnBackendSetupChanged();
    }
}
