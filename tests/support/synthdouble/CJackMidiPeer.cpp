#include "CJackMidiPeer.h"

#include "CIxoMidiCablePacer.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <semaphore.h>
#include <thread>
#include <time.h>

namespace {
constexpr size_t kRingBytes = 1 << 18;
constexpr size_t kHeader = sizeof(uint16_t);

// Records heard carry the frame time of their event after the length.
constexpr size_t kStamp = sizeof(uint32_t);

bool PeekRecord(jack_ringbuffer_t* ring, uint16_t& n, size_t extra = 0) {
    return jack_ringbuffer_peek(ring, reinterpret_cast<char*>(&n), kHeader) == kHeader &&
           jack_ringbuffer_read_space(ring) >= kHeader + extra + n;
}
} // namespace

struct CJackMidiPeer::Impl {
    jack_client_t* client = nullptr;
    jack_port_t* in = nullptr;
    jack_port_t* out = nullptr;
    jack_port_t* spare = nullptr;
    jack_ringbuffer_t* inRing = nullptr;
    jack_ringbuffer_t* outRing = nullptr;
    sem_t wake;
    std::atomic<bool> stop{false};
    // Set when the server has let the client go (it was slow, or the server went away).
    std::atomic<bool> dropped{false};
    std::atomic<bool> wirePace{false};
    CIxoMidiCablePacer pacer; // process thread only
    std::thread worker;
    std::mutex sendLock;

    mutable std::mutex lock;
    mutable std::condition_variable heard;
    std::vector<Packet> received;
    std::vector<uint32_t> receivedFrames;
    size_t receivedBytes = 0;
    std::function<void(const Packet&)> handler;

    static void Shutdown(void* arg) { static_cast<Impl*>(arg)->dropped = true; }

    static int Process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Impl*>(arg);
        void* outBuffer = jack_port_get_buffer(self->out, frames);
        jack_midi_clear_buffer(outBuffer);
        const bool paced = self->wirePace;
        self->pacer.BeginPeriod(frames, jack_get_sample_rate(self->client));
        uint16_t n = 0;
        while (PeekRecord(self->outRing, n) && jack_midi_max_event_size(outBuffer) >= n) {
            const int64_t offset = paced ? self->pacer.NextOffset() : 0;
            if (offset < 0)
                break;
            jack_midi_data_t* slot =
                jack_midi_event_reserve(outBuffer, static_cast<jack_nframes_t>(offset), n);
            if (!slot)
                break;
            jack_ringbuffer_read_advance(self->outRing, kHeader);
            jack_ringbuffer_read(self->outRing, reinterpret_cast<char*>(slot), n);
            if (paced)
                self->pacer.Commit(offset, n);
        }
        self->pacer.EndPeriod();
        void* inBuffer = jack_port_get_buffer(self->in, frames);
        const uint32_t count = jack_midi_get_event_count(inBuffer);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t ev;
            if (jack_midi_event_get(&ev, inBuffer, i) != 0 ||
                jack_ringbuffer_write_space(self->inRing) < kHeader + kStamp + ev.size)
                continue;
            const uint16_t size = static_cast<uint16_t>(ev.size);
            const uint32_t frame = jack_last_frame_time(self->client) + ev.time;
            jack_ringbuffer_write(self->inRing, reinterpret_cast<const char*>(&size), kHeader);
            jack_ringbuffer_write(self->inRing, reinterpret_cast<const char*>(&frame), kStamp);
            jack_ringbuffer_write(self->inRing, reinterpret_cast<const char*>(ev.buffer), size);
        }
        if (count)
            sem_post(&self->wake);
        return 0;
    }

    void Loop() {
        while (!stop) {
            timespec deadline{};
            clock_gettime(CLOCK_REALTIME, &deadline);
            deadline.tv_nsec += 50 * 1000 * 1000;
            if (deadline.tv_nsec >= 1000000000) {
                deadline.tv_sec += 1;
                deadline.tv_nsec -= 1000000000;
            }
            sem_timedwait(&wake, &deadline);
            uint16_t n = 0;
            while (PeekRecord(inRing, n, kStamp)) {
                Packet packet(n);
                uint32_t frame = 0;
                jack_ringbuffer_read_advance(inRing, kHeader);
                jack_ringbuffer_read(inRing, reinterpret_cast<char*>(&frame), kStamp);
                jack_ringbuffer_read(inRing, reinterpret_cast<char*>(packet.data()), n);
                std::function<void(const Packet&)> h;
                {
                    std::lock_guard<std::mutex> guard(lock);
                    received.push_back(packet);
                    receivedFrames.push_back(frame);
                    receivedBytes += n;
                    h = handler;
                }
                heard.notify_all();
                if (h)
                    h(packet);
            }
        }
    }
};

CJackMidiPeer::CJackMidiPeer() : m_pImpl(std::make_unique<Impl>()) {}
CJackMidiPeer::~CJackMidiPeer() {
    Close();
}

bool CJackMidiPeer::Open(const char* clientName) {
    Impl& d = *m_pImpl;
    if (d.client)
        return false;
    // As the editor's own client: a server busy taking down the last client may refuse once.
    for (int attempt = 0; attempt < 5 && !d.client; ++attempt) {
        if (attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        jack_status_t status{};
        d.client = jack_client_open(clientName, JackNoStartServer, &status);
        if (!d.client && (status & JackServerFailed))
            break;
    }
    if (!d.client)
        return false;
    d.pacer.SetBytesPerSecond(CIxoMidiCablePacer::RateFromEnvironment());
    d.inRing = jack_ringbuffer_create(kRingBytes);
    d.outRing = jack_ringbuffer_create(kRingBytes);
    d.in = jack_port_register(d.client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    d.out = jack_port_register(d.client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    sem_init(&d.wake, 0, 0);
    jack_set_process_callback(d.client, &Impl::Process, &d);
    d.dropped = false;
    jack_on_shutdown(d.client, &Impl::Shutdown, &d);
    d.stop = false;
    d.worker = std::thread([&d] { d.Loop(); });
    if (!d.in || !d.out || jack_activate(d.client) != 0) {
        Close();
        return false;
    }
    return true;
}

void CJackMidiPeer::Close() {
    Impl& d = *m_pImpl;
    if (!d.client)
        return;
    // A client the server already dropped is not asked to deactivate; closing it is still
    // what frees it.
    if (!d.dropped)
        jack_deactivate(d.client);
    d.stop = true;
    sem_post(&d.wake);
    if (d.worker.joinable())
        d.worker.join();
    jack_client_close(d.client);
    d.client = nullptr;
    d.in = d.out = d.spare = nullptr;
    jack_ringbuffer_free(d.inRing);
    jack_ringbuffer_free(d.outRing);
    d.inRing = d.outRing = nullptr;
    sem_destroy(&d.wake);
}

std::string CJackMidiPeer::ClientName() const {
    return m_pImpl->client ? jack_get_client_name(m_pImpl->client) : "";
}

void CJackMidiPeer::Send(const Packet& packet) {
    Impl& d = *m_pImpl;
    if (!d.client || packet.empty() || packet.size() > 0xFFFF)
        return;
    std::lock_guard<std::mutex> guard(d.sendLock);
    // Nothing drains the ring once the client is stopping or dropped: give up then.
    while (jack_ringbuffer_write_space(d.outRing) < kHeader + packet.size()) {
        if (d.stop || d.dropped)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const uint16_t n = static_cast<uint16_t>(packet.size());
    jack_ringbuffer_write(d.outRing, reinterpret_cast<const char*>(&n), kHeader);
    jack_ringbuffer_write(d.outRing, reinterpret_cast<const char*>(packet.data()), n);
}

bool CJackMidiPeer::AddSparePort(const char* name) {
    Impl& d = *m_pImpl;
    if (!d.client || d.spare)
        return false;
    d.spare = jack_port_register(d.client, name, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    return d.spare != nullptr;
}

void CJackMidiPeer::RemoveSparePort() {
    Impl& d = *m_pImpl;
    if (d.client && d.spare && !d.dropped)
        jack_port_unregister(d.client, d.spare);
    d.spare = nullptr;
}

void CJackMidiPeer::SetWirePace(bool on) {
    m_pImpl->wirePace = on;
}

void CJackMidiPeer::SetHandler(std::function<void(const Packet&)> handler) {
    std::lock_guard<std::mutex> guard(m_pImpl->lock);
    m_pImpl->handler = std::move(handler);
}

std::vector<CJackMidiPeer::Packet> CJackMidiPeer::Received() const {
    std::lock_guard<std::mutex> guard(m_pImpl->lock);
    return m_pImpl->received;
}

std::vector<uint32_t> CJackMidiPeer::ReceivedFrames() const {
    std::lock_guard<std::mutex> guard(m_pImpl->lock);
    return m_pImpl->receivedFrames;
}

uint32_t CJackMidiPeer::FrameTime() const {
    return m_pImpl->client ? jack_frame_time(m_pImpl->client) : 0;
}

uint32_t CJackMidiPeer::SampleRate() const {
    return m_pImpl->client ? jack_get_sample_rate(m_pImpl->client) : 0;
}

size_t CJackMidiPeer::ReceivedBytes() const {
    std::lock_guard<std::mutex> guard(m_pImpl->lock);
    return m_pImpl->receivedBytes;
}

void CJackMidiPeer::ClearReceived() {
    std::lock_guard<std::mutex> guard(m_pImpl->lock);
    m_pImpl->received.clear();
    m_pImpl->receivedFrames.clear();
    m_pImpl->receivedBytes = 0;
}

bool CJackMidiPeer::WaitForBytes(size_t bytes, int timeoutMs) const {
    std::unique_lock<std::mutex> guard(m_pImpl->lock);
    return m_pImpl->heard.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                   [&] { return m_pImpl->receivedBytes >= bytes; });
}
