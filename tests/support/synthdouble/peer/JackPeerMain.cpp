// The JACK client behind CJackMidiPeer, in a process of its own: libjack keeps process-wide state
// that one client's failed open can turn against every other client of the process (its next
// open frees them all), so the tests' peer never shares a process with the editor's client.
#include "CIxoMidiCablePacer.h"
#include "JackPeerProtocol.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <mutex>
#include <semaphore.h>
#include <signal.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <vector>

namespace {

using namespace JackPeerProtocol;

constexpr size_t kRingBytes = 1 << 18;
constexpr size_t kHeader = sizeof(uint16_t);
// Records heard carry the frame time of their event after the length.
constexpr size_t kStamp = sizeof(uint32_t);
constexpr int kOpenAttempts = 5;

bool PeekRecord(jack_ringbuffer_t* ring, uint16_t& n, size_t extra = 0) {
    return jack_ringbuffer_peek(ring, reinterpret_cast<char*>(&n), kHeader) == kHeader &&
           jack_ringbuffer_read_space(ring) >= kHeader + extra + n;
}

// Process-callback state and the threads around it. The process callback only moves bytes
// through the rings; the command thread (main) fills the output ring; the worker drains the
// input ring into the socket.
struct Peer {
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
    std::mutex socketLock;    // one writer of the socket at a time

    void Write(const std::vector<uint8_t>& message) {
        std::lock_guard<std::mutex> guard(socketLock);
        [[maybe_unused]] ssize_t n = send(kSocketFd, message.data(), message.size(), MSG_NOSIGNAL);
    }

    static void Shutdown(void* arg) { static_cast<Peer*>(arg)->dropped = true; }

    static int Process(jack_nframes_t frames, void* arg) {
        auto* self = static_cast<Peer*>(arg);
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
            if (jack_midi_event_get(&ev, inBuffer, i) != 0 || ev.size > kMaxEvent ||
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

    void Worker() {
        std::vector<uint8_t> message;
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
                message.assign(1 + kStamp + n, 0);
                message[0] = kHeard;
                jack_ringbuffer_read_advance(inRing, kHeader);
                jack_ringbuffer_read(inRing, reinterpret_cast<char*>(message.data() + 1), kStamp);
                jack_ringbuffer_read(inRing, reinterpret_cast<char*>(message.data() + 1 + kStamp),
                                     n);
                Write(message);
            }
        }
    }

    void Queue(const uint8_t* data, size_t length) {
        if (length == 0 || length > kMaxEvent)
            return;
        // Nothing drains the ring once the client is dropped: give up then.
        while (jack_ringbuffer_write_space(outRing) < kHeader + length) {
            if (dropped)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const uint16_t n = static_cast<uint16_t>(length);
        jack_ringbuffer_write(outRing, reinterpret_cast<const char*>(&n), kHeader);
        jack_ringbuffer_write(outRing, reinterpret_cast<const char*>(data), n);
    }

    void Answer(const void* payload, size_t length) {
        std::vector<uint8_t> message(1 + length);
        message[0] = kAnswer;
        if (length)
            std::memcpy(message.data() + 1, payload, length);
        Write(message);
    }

    bool Open(const char* name) {
        // The only client of this process: a server still taking down a client of this name
        // may refuse once, and trying again harms nobody.
        for (int attempt = 0; attempt < kOpenAttempts && !client; ++attempt) {
            if (attempt)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            jack_status_t status{};
            client = jack_client_open(name, JackNoStartServer, &status);
            if (!client && (status & JackServerFailed))
                break;
        }
        if (!client)
            return false;
        pacer.SetBytesPerSecond(CIxoMidiCablePacer::RateFromEnvironment());
        inRing = jack_ringbuffer_create(kRingBytes);
        outRing = jack_ringbuffer_create(kRingBytes);
        in = jack_port_register(client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out = jack_port_register(client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        sem_init(&wake, 0, 0);
        jack_set_process_callback(client, &Peer::Process, this);
        jack_on_shutdown(client, &Peer::Shutdown, this);
        return inRing && outRing && in && out && jack_activate(client) == 0;
    }

    void Close() {
        if (!client)
            return;
        // A client the server already dropped is not asked to deactivate; closing it is still
        // what frees it.
        if (!dropped)
            jack_deactivate(client);
        jack_client_close(client);
        client = nullptr;
    }
};

// A peer told to end (SIGTERM, SIGINT, SIGHUP) ends as when its test process closes it: its
// client is deactivated and closed. A client that goes with its process while active stalls a
// synchronous server for ten client time-outs.
void EndOnSignal(int) {
    shutdown(kSocketFd, SHUT_RD); // the command loop reads the end
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    struct sigaction end {};
    end.sa_handler = &EndOnSignal;
    sigemptyset(&end.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &end, nullptr);
    // libjack's explanations of a refused open are the test's business, not the terminal's.
    jack_set_error_function([](const char*) {});
    jack_set_info_function([](const char*) {});
    static Peer peer; // the process callback may still run until the client is closed
    const bool open = peer.Open(argv[1]);
    {
        const uint32_t rate = open ? jack_get_sample_rate(peer.client) : 0;
        const std::string name = open ? jack_get_client_name(peer.client) : "";
        std::vector<uint8_t> message(1 + 1 + sizeof rate);
        message[0] = kOpened;
        message[1] = open ? 1 : 0;
        std::memcpy(message.data() + 2, &rate, sizeof rate);
        message.insert(message.end(), name.begin(), name.end());
        peer.Write(message);
    }
    if (!open) {
        peer.Close();
        return 1;
    }
    std::thread worker([] { peer.Worker(); });
    std::vector<uint8_t> buffer(kMaxMessage);
    for (;;) {
        const ssize_t got = recv(kSocketFd, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // the test process closed the peer (or ended)
        const uint8_t* body = buffer.data() + 1;
        const size_t length = static_cast<size_t>(got) - 1;
        switch (buffer[0]) {
        case kSend:
            peer.Queue(body, length);
            break;
        case kWirePace:
            peer.wirePace = length > 0 && body[0] != 0;
            break;
        case kAddSpare: {
            const std::string name(reinterpret_cast<const char*>(body), length);
            uint8_t made = 0;
            if (!peer.spare) {
                peer.spare = jack_port_register(peer.client, name.c_str(), JACK_DEFAULT_MIDI_TYPE,
                                                JackPortIsOutput, 0);
                made = peer.spare != nullptr;
            }
            peer.Answer(&made, 1);
            break;
        }
        case kRemoveSpare:
            if (peer.spare && !peer.dropped)
                jack_port_unregister(peer.client, peer.spare);
            peer.spare = nullptr;
            peer.Answer(nullptr, 0);
            break;
        case kFrameTime: {
            const uint32_t now = jack_frame_time(peer.client);
            peer.Answer(&now, sizeof now);
            break;
        }
        default:
            break;
        }
    }
    peer.Close();
    peer.stop = true;
    sem_post(&peer.wake);
    worker.join();
    return 0;
}
