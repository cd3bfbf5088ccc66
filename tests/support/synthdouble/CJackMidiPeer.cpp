/*
 * Starts a helper process and talks to it over a socket on which each message is one kind byte
 * followed by its body. Calls from the test write messages, and those that need a result wait in
 * Ask; a reader thread takes everything that comes back, handing answers to Ask and adding MIDI
 * packets to the record and the handler. One mutex guards what the reader shares with callers,
 * another guards the socket for writing. Open starts the reader only after the helper has reported
 * success, and Close joins it before the socket is closed.
 */
#include "CJackMidiPeer.h"

#include "JackPeerProtocol.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {
using namespace JackPeerProtocol;
} // namespace

struct CJackMidiPeer::Impl {
    int socket = -1;
    pid_t child = -1;
    std::string name;
    uint32_t sampleRate = 0;
    std::thread reader;
    // Keeps a write from another thread off the socket while Close is closing it.
    std::mutex sendLock;

    // One request at a time waits for its answer, which the reader hands over.
    std::mutex requestLock;
    // Guarded by lock, not by requestLock, because the reader fills it.
    std::optional<std::vector<uint8_t>> answer;
    bool gone = false; // the peer process closed its end

    mutable std::mutex lock;
    mutable std::condition_variable heard;
    std::vector<Packet> received;
    std::vector<uint32_t> receivedFrames;
    size_t receivedBytes = 0;
    std::function<void(const Packet&)> handler;

    // One send makes one whole message, so no length is needed: the wire pace flag travels as two
    // bytes. MSG_NOSIGNAL turns a vanished helper into a false result instead of a SIGPIPE that
    // would end the test process.
    bool Write(Kind kind, const uint8_t* data, size_t length) {
        std::vector<uint8_t> message(1 + length);
        message[0] = kind;
        if (length)
            std::memcpy(message.data() + 1, data, length);
        std::lock_guard<std::mutex> guard(sendLock);
        return socket >= 0 && send(socket, message.data(), message.size(), MSG_NOSIGNAL) ==
                                  static_cast<ssize_t>(message.size());
    }

    // The answer to one request; nothing when the peer process is gone.
    std::optional<std::vector<uint8_t>> Ask(Kind kind, const uint8_t* data = nullptr,
                                            size_t length = 0) {
        // Held through the whole wait, since answers carry no request number and a second request
        // could otherwise take this one's.
        std::lock_guard<std::mutex> one(requestLock);
        {
            // Emptied before the request goes out; clearing it afterwards could throw away a quick
            // answer.
            std::lock_guard<std::mutex> guard(lock);
            answer.reset();
        }
        if (!Write(kind, data, length))
            return std::nullopt;
        std::unique_lock<std::mutex> guard(lock);
        heard.wait(guard, [&] { return answer.has_value() || gone; });
        return answer;
    }

    // Runs on the reader thread until the socket ends or fails.
    void Read() {
        std::vector<uint8_t> buffer(kMaxMessage);
        for (;;) {
            const ssize_t got = recv(socket, buffer.data(), buffer.size(), 0);
            if (got < 0 && errno == EINTR)
                continue;
            // Past this point at least the kind byte has arrived, so the subtraction below can't
            // wrap.
            if (got <= 0)
                break;
            const uint8_t* body = buffer.data() + 1;
            const size_t length = static_cast<size_t>(got) - 1;
            if (buffer[0] == kAnswer) {
                std::lock_guard<std::mutex> guard(lock);
                answer.emplace(body, body + length);
                heard.notify_all();
                continue;
            }
            if (buffer[0] != kHeard || length < sizeof(uint32_t))
                continue;
            // A heard event is the kind byte, a four-byte frame time and the MIDI bytes, so an
            // eight-byte message holds a three-byte packet.
            uint32_t frame = 0;
            std::memcpy(&frame, body, sizeof frame);
            Packet packet(body + sizeof frame, body + length);
            std::function<void(const Packet&)> h;
            {
                std::lock_guard<std::mutex> guard(lock);
                received.push_back(packet);
                receivedFrames.push_back(frame);
                receivedBytes += packet.size();
                // The handler is copied under the lock and called after it is released, so it may
                // use members that take the same lock. A call already copied can still run after
                // SetHandler has replaced it.
                h = handler;
            }
            heard.notify_all();
            if (h)
                h(packet);
        }
        std::lock_guard<std::mutex> guard(lock);
        // Wakes an Ask whose answer will not come any more.
        gone = true;
        heard.notify_all();
    }

    // True when the peer process exited with status 0.
    bool Reap() {
        if (socket >= 0)
            close(socket);
        socket = -1;
        // With no child to wait for, this value stays and doesn't count as a normal exit, so Reap
        // returns false.
        int status = -1;
        if (child > 0) {
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }
        child = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

CJackMidiPeer::CJackMidiPeer() : m_pImpl(std::make_unique<Impl>()) {}
CJackMidiPeer::~CJackMidiPeer() {
    Close();
}

// Blocks until the helper reports whether its client opened. A second Open without Close is
// refused, and each failure leaves the object closed again. Packets recorded in an earlier session
// are kept.
bool CJackMidiPeer::Open(const char* clientName) {
    Impl& d = *m_pImpl;
    if (d.socket >= 0)
        return false;
    int ends[2];
    // SOCK_SEQPACKET keeps message boundaries, so one recv returns one message.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    // The peer's end becomes its descriptor kSocketFd; an end already there moves away first,
    // since a descriptor duplicated onto itself would keep its close-on-exec flag.
    if (ends[1] == kSocketFd) {
        // If this fails, ends[1] becomes -1 and the spawn below is skipped.
        const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, kSocketFd + 1);
        close(ends[1]);
        ends[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kSocketFd);
    const std::string name = clientName ? clientName : "";
    char* argv[] = {const_cast<char*>(Q7_JACK_PEER_PATH), const_cast<char*>(name.c_str()), nullptr};
    const int spawned =
        ends[1] >= 0 ? posix_spawn(&d.child, Q7_JACK_PEER_PATH, &actions, nullptr, argv, environ)
                     : -1;
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a copy of the helper's end, recv would not report that the helper
    // had gone.
    if (ends[1] >= 0)
        close(ends[1]);
    d.socket = ends[0];
    if (spawned != 0) {
        // No process was started, so Reap must not wait for one.
        d.child = -1;
        d.Reap();
        return false;
    }
    // The peer says first whether its client opened.
    std::vector<uint8_t> buffer(kMaxMessage);
    ssize_t got = -1;
    // The reader doesn't exist yet, so this thread can take the first message itself.
    do
        got = recv(d.socket, buffer.data(), buffer.size(), 0);
    while (got < 0 && errno == EINTR);
    // Kind, success flag and four bytes of sample rate make six; what follows is the client name,
    // without a terminator.
    const size_t header = 2 + sizeof(uint32_t);
    if (got < static_cast<ssize_t>(header) || buffer[0] != kOpened || buffer[1] != 1) {
        d.Reap();
        return false;
    }
    std::memcpy(&d.sampleRate, buffer.data() + 2, sizeof d.sampleRate);
    d.name.assign(reinterpret_cast<const char*>(buffer.data() + header),
                  static_cast<size_t>(got) - header);
    d.gone = false;
    d.reader = std::thread([&d] { d.Read(); });
    return true;
}

// Returns false when nothing is open; otherwise it waits for the helper to exit, with no time
// limit.
bool CJackMidiPeer::Close() {
    Impl& d = *m_pImpl;
    if (d.socket < 0)
        return false;
    // The peer closes its client and ends when its socket reads the end; the reader then
    // reads the end of the peer's side.
    shutdown(d.socket, SHUT_WR);
    if (d.reader.joinable())
        d.reader.join();
    bool clean = false;
    {
        // The reader has ended, but a Write may still come: under this lock it finds either the
        // open socket or -1, not a closed descriptor that has been reused.
        std::lock_guard<std::mutex> guard(d.sendLock);
        clean = d.Reap();
    }
    d.name.clear();
    d.sampleRate = 0;
    return clean;
}

int CJackMidiPeer::ProcessId() const {
    return m_pImpl->child > 0 ? static_cast<int>(m_pImpl->child) : -1;
}

std::string CJackMidiPeer::ClientName() const {
    return m_pImpl->name;
}

// An empty packet or one above kMaxEvent is dropped without notice.
void CJackMidiPeer::Send(const Packet& packet) {
    if (packet.empty() || packet.size() > kMaxEvent)
        return;
    m_pImpl->Write(kSend, packet.data(), packet.size());
}

bool CJackMidiPeer::AddSparePort(const char* name) {
    const size_t length = name ? std::strlen(name) : 0;
    const auto made = m_pImpl->Ask(kAddSpare, reinterpret_cast<const uint8_t*>(name), length);
    return made && made->size() == 1 && (*made)[0] == 1;
}

void CJackMidiPeer::RemoveSparePort() {
    m_pImpl->Ask(kRemoveSpare);
}

void CJackMidiPeer::SetWirePace(bool on) {
    const uint8_t flag = on ? 1 : 0;
    m_pImpl->Write(kWirePace, &flag, 1);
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

// Returns 0 when the helper is gone or its answer has the wrong size.
uint32_t CJackMidiPeer::FrameTime() const {
    const auto now = m_pImpl->Ask(kFrameTime);
    uint32_t frame = 0;
    if (now && now->size() == sizeof frame)
        std::memcpy(&frame, now->data(), sizeof frame);
    return frame;
}

uint32_t CJackMidiPeer::SampleRate() const {
    return m_pImpl->sampleRate;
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

// Counts from the last ClearReceived, and returns at once if the total has already been reached.
bool CJackMidiPeer::WaitForBytes(size_t bytes, int timeoutMs) const {
    std::unique_lock<std::mutex> guard(m_pImpl->lock);
    return m_pImpl->heard.wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                   [&] { return m_pImpl->receivedBytes >= bytes; });
}
