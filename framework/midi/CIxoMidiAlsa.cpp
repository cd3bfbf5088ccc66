/*
 * Runs one ALSA sequencer client that carries MIDI both ways and keeps its links alive when
 * devices are replugged. Opening starts a reader thread, which sleeps in poll and hands incoming
 * packets, setup changes and reconnections to the sink. Sends run on the caller's thread: events
 * are addressed to the output port's subscribers, queued in libasound's buffer and then drained
 * into the sequencer. A non-null handle marks the client as open, and closing shuts the ports,
 * joins the reader and only then frees the handle.
 */
#include "CIxoMidiAlsa.h"

#include "CIxoAlsaEventCodec.h"

#include <alsa/asoundlib.h>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// Both bits are required together: a port that allows access but no subscription could not be
// connected to, so Endpoints leaves it out. Our own output port is created with the same pair.
constexpr unsigned int kReadable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr unsigned int kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;

// libasound's error handler has no context: it reaches the sink of the client being opened or
// open, under this lock; with none, its messages go nowhere.
std::mutex g_librarySinkLock;
CIxoMidiBackend::Sink* g_pLibrarySink = nullptr;

// Text beyond 511 characters is cut. The sink is called with the lock held, so once SetLibrarySink
// returns, no message is still on its way to the former sink. For the same reason OnBackendMessage
// must not open or close a client: that would take this lock again.
__attribute__((format(printf, 5, 6))) void LibraryMessage(const char*, int, const char*, int err,
                                                          const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string line = text;
    if (err)
        line += std::string(": ") + snd_strerror(err);
    std::lock_guard<std::mutex> lock(g_librarySinkLock);
    if (g_pLibrarySink)
        g_pLibrarySink->OnBackendMessage(line);
}

void SetLibrarySink(CIxoMidiBackend::Sink* sink) {
    std::lock_guard<std::mutex> lock(g_librarySinkLock);
    g_pLibrarySink = sink;
}

} // namespace

std::unique_ptr<CIxoMidiBackend> CIxoMidiBackend::MakeAlsa() {
    return std::make_unique<CIxoMidiAlsa>();
}

// The reader must be joined before the members go, since destroying a joinable std::thread ends
// the program.
CIxoMidiAlsa::~CIxoMidiAlsa() {
    CloseClient();
}

// Refuses a second open. Each failure after that check puts the handle and the library sink back
// to null, so a later try starts afresh.
bool CIxoMidiAlsa::OpenClient(const char* clientName, Sink* sink) {
    if (m_pSeq)
        return false;
    // Handler and sink are in place before the open, so that the library's explanation of a failed
    // open reaches the sink too.
    snd_lib_error_set_handler(&LibraryMessage);
    SetLibrarySink(sink);
    if (snd_seq_open(&m_pSeq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK) < 0) {
        SetLibrarySink(nullptr);
        m_pSeq = nullptr;
        return false;
    }
    m_pSink = sink;
    snd_seq_set_client_name(m_pSeq, clientName);
    m_selfClient = snd_seq_client_id(m_pSeq);
    // A private port hears the system's announcements of clients and ports coming and going.
    m_notifyPort = snd_seq_create_simple_port(m_pSeq, "IxoMidiNotify",
                                              SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                              SND_SEQ_PORT_TYPE_APPLICATION);
    // Without a notify port the client still opens and carries MIDI; it then hears no
    // announcements, so it reports no setup changes and reconnects nothing.
    if (m_notifyPort >= 0)
        snd_seq_connect_from(m_pSeq, m_notifyPort, SND_SEQ_CLIENT_SYSTEM,
                             SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    // The reader polls without a timeout; this pipe gives CloseClient a descriptor with which to
    // wake it.
    if (pipe(m_wakePipe) != 0) {
        snd_seq_close(m_pSeq);
        SetLibrarySink(nullptr);
        m_pSeq = nullptr;
        return false;
    }
    // An earlier close leaves the flag set, which would end the new reader at once. The thread
    // starts last because it uses the sink, the notify port and the pipe without a lock.
    m_stop = false;
    m_reader = std::thread([this] { ReaderLoop(); });
    return true;
}

// Must not run inside a sink callback on the reader thread, which would then join itself. Does
// nothing when no client is open.
void CIxoMidiAlsa::CloseClient() {
    if (!m_pSeq)
        return;
    CloseInput();
    CloseOutput();
    // Set before the byte is written, so that the woken reader finds it. The byte stays in the
    // pipe, so a reader that has not reached poll yet is woken as well.
    m_stop = true;
    if (m_wakePipe[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] ssize_t n = write(m_wakePipe[1], &c, 1);
    }
    if (m_reader.joinable())
        m_reader.join();
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    snd_seq_close(m_pSeq);
    SetLibrarySink(nullptr);
    m_pSeq = nullptr;
    m_pSink = nullptr;
    m_notifyPort = -1;
}

// The list is built anew at each call, and a position in it is the index OpenPort takes; the index
// can go stale as soon as a device comes or goes.
std::vector<CIxoMidiAlsa::Endpoint> CIxoMidiAlsa::Endpoints(bool input) {
    // Our input hears readable ports; our output writes to writable ones.
    const unsigned int caps = input ? kReadable : kWritable;
    std::vector<Endpoint> list;
    if (!m_pSeq)
        return list;
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    // These live on this function's stack: nothing frees them, and they must not outlive the call.
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // Each query finds the next number above the one stored, so -1 starts ahead of number 0. The
    // port number is set back in the same way for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(m_pSeq, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        if (id == m_selfClient || id == SND_SEQ_CLIENT_SYSTEM)
            continue;
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(m_pSeq, port) >= 0) {
            const unsigned int c = snd_seq_port_info_get_capability(port);
            if ((c & caps) != caps || (c & SND_SEQ_PORT_CAP_NO_EXPORT))
                continue;
            const char* device = snd_seq_client_info_get_name(client);
            const char* endpoint = snd_seq_port_info_get_name(port);
            list.push_back(
                {id, snd_seq_port_info_get_port(port),
                 std::string(device ? device : "") + " - " + (endpoint ? endpoint : "")});
        }
    }
    return list;
}

std::vector<std::string> CIxoMidiAlsa::EndpointNames(bool input) {
    std::vector<std::string> names;
    for (auto& e : Endpoints(input))
        names.push_back(e.name);
    return names;
}

int CIxoMidiAlsa::Connect(bool input, int own, const Endpoint& e) {
    return input ? snd_seq_connect_from(m_pSeq, own, e.client, e.port)
                 : snd_seq_connect_to(m_pSeq, own, e.client, e.port);
}

// Returns an unlocked lock for the input, so that opening or closing it need not wait for a long
// dump being sent.
std::unique_lock<std::mutex> CIxoMidiAlsa::LockSendsFor(bool input) {
    if (input)
        return std::unique_lock<std::mutex>(m_sendLock, std::defer_lock);
    return std::unique_lock<std::mutex>(m_sendLock);
}

// The port number is stored only once the connection stands. Until then sends are refused, and the
// reader ignores what arrives at the new port.
bool CIxoMidiAlsa::OpenPort(bool input, int index) {
    Port& port = PortOf(input);
    if (!m_pSeq || port.own >= 0)
        return false;
    auto list = Endpoints(input);
    // An empty list refuses index 0 too.
    if (index < 0 || index >= static_cast<int>(list.size()))
        return false;
    // Others write to our input port and read from our output port.
    const int own = snd_seq_create_simple_port(
        m_pSeq, input ? "IxoMidiInPort" : "IxoMidiOutPort", input ? kWritable : kReadable,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (own < 0)
        return false;
    if (Connect(input, own, list[index]) < 0) {
        // A port without its connection would otherwise stay visible to other clients.
        snd_seq_delete_simple_port(m_pSeq, own);
        return false;
    }
    // The send lock comes before the port lock, here and in ClosePort; the opposite order
    // somewhere else could deadlock.
    const auto sends = LockSendsFor(input);
    std::lock_guard<std::mutex> endpoints(m_portLock);
    port.own = own;
    port.endpoint = list[index];
    port.endpointLeft = false;
    return true;
}

void CIxoMidiAlsa::ClosePort(bool input) {
    Port& port = PortOf(input);
    if (!m_pSeq || port.own < 0)
        return;
    // For the output this waits until a send in progress has ended, so its port is not deleted
    // under it. The port lock keeps a reconnection out meanwhile.
    const auto sends = LockSendsFor(input);
    std::lock_guard<std::mutex> endpoints(m_portLock);
    // The reader reads the input port without a lock: it stops hearing it before it goes.
    const int own = port.own.exchange(-1);
    // When the endpoint has left, its connection is gone already and its old numbers no longer
    // name it.
    if (!port.endpointLeft) {
        const Endpoint& e = port.endpoint;
        if (input)
            snd_seq_disconnect_from(m_pSeq, own, e.client, e.port);
        else
            snd_seq_disconnect_to(m_pSeq, own, e.client, e.port);
    }
    snd_seq_delete_simple_port(m_pSeq, own);
    // Client -1 makes OnAnnouncement pass over a closed port.
    port.endpoint = {-1, -1, {}};
    port.endpointLeft = false;
}

// With an endpoint at client 24, port 0, the exit of client 24 or of port 24:0 marks it as left,
// while the exit of port 24:1 does not. Reconnection is tried after each announcement passed in,
// since an arrival is what brings the endpoint back.
void CIxoMidiAlsa::OnAnnouncement(const snd_seq_event_t& ev) {
    const auto leaves = [&](const Endpoint& e) {
        if (e.client < 0)
            return false;
        if (ev.type == SND_SEQ_EVENT_CLIENT_EXIT)
            return ev.data.addr.client == e.client;
        return ev.type == SND_SEQ_EVENT_PORT_EXIT && ev.data.addr.client == e.client &&
               ev.data.addr.port == e.port;
    };
    {
        std::lock_guard<std::mutex> lock(m_portLock);
        // The sequencer drops a connection whose endpoint leaves; a device plugged in again
        // comes back under a new client number, so it is found again by its name.
        for (Port* port : {&m_output, &m_input})
            if (leaves(port->endpoint))
                port->endpointLeft = true;
    }
    ReconnectPort(false);
    ReconnectPort(true);
}

void CIxoMidiAlsa::ReconnectPort(bool input) {
    // Filled only when a link was made. Names from Endpoints contain at least " - ", so an empty
    // one means there is nothing to report. The sink is told after the lock is released, because
    // m_portLock is not recursive.
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_portLock);
        Port& port = PortOf(input);
        const int own = port.own;
        if (own < 0 || !port.endpointLeft)
            return;
        // The first endpoint of that name wins when several share it.
        for (const Endpoint& e : Endpoints(input)) {
            if (e.name != port.endpoint.name)
                continue;
            if (Connect(input, own, e) < 0)
                return; // tried again at the next announcement
            port.endpoint = e;
            port.endpointLeft = false;
            name = e.name;
            break;
        }
    }
    if (!name.empty())
        m_pSink->OnBackendReconnected(input, name);
}

// The handle is non-blocking, so that the reader never sleeps inside the library. Sends are
// queued in the library's output buffer and written on without waiting; only a sequencer whose
// output pool is full (-EAGAIN) is waited for, on its descriptors, while it makes no room for
// longer than the stall time.
bool CIxoMidiAlsa::WaitWritable(std::chrono::steady_clock::time_point& lastProgress) {
    // True means only "try again", not that there is room. With the default of 2000 ms, the first
    // call made later than that after the last progress gives up.
    if (std::chrono::steady_clock::now() - lastProgress > std::chrono::milliseconds(m_stallMs))
        return false;
    const int count = snd_seq_poll_descriptors_count(m_pSeq, POLLOUT);
    std::vector<pollfd> fds(static_cast<size_t>(count > 0 ? count : 0));
    if (count > 0)
        snd_seq_poll_descriptors(m_pSeq, fds.data(), static_cast<unsigned int>(count), POLLOUT);
    // The 5 ms limit brings the caller back to check the stall time; with no descriptors it is a
    // plain short sleep.
    poll(fds.data(), fds.size(), 5);
    return true;
}

bool CIxoMidiAlsa::QueueEvent(snd_seq_event_t& ev) {
    snd_seq_ev_set_source(&ev, m_output.own);
    // The event goes to whoever is subscribed to our port, so a reconnected endpoint is reached
    // without any change here.
    snd_seq_ev_set_subs(&ev);
    snd_seq_ev_set_direct(&ev);
    // Each event gets the full stall time of its own; an error other than -EAGAIN fails at once.
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
        const int result = snd_seq_event_output(m_pSeq, &ev);
        if (result >= 0)
            return true;
        if (result != -EAGAIN || !WaitWritable(lastProgress))
            return false;
    }
}

// Draining gives 0 when the buffer is empty, or a positive count of what remains. For 600, 400,
// 400, 0 the first two count as progress and are retried at once, the third waits in WaitWritable,
// and the 0 ends it with success.
bool CIxoMidiAlsa::Flush() {
    auto lastProgress = std::chrono::steady_clock::now();
    int remaining = -1;
    for (;;) {
        const int result = snd_seq_drain_output(m_pSeq);
        if (result == 0)
            return true;
        if (result > 0 && (remaining < 0 || result < remaining)) {
            // A partial write: the pool took some; go on at once.
            remaining = result;
            lastProgress = std::chrono::steady_clock::now();
            continue;
        }
        if ((result > 0 || result == -EAGAIN) && WaitWritable(lastProgress))
            continue;
        return false;
    }
}

bool CIxoMidiAlsa::SendShort(const uint8_t* data, size_t length) {
    snd_seq_event_t ev;
    if (!CIxoAlsaEventCodec::EncodeShort(data, length, ev))
        return false;
    // The port is checked under the lock, since ClosePort clears the output's number while holding
    // it.
    std::lock_guard<std::mutex> lock(m_sendLock);
    if (!m_pSeq || m_output.own < 0)
        return false;
    return QueueEvent(ev) && Flush();
}

// The lock is held over all chunks, so no short message lands between them. After a failure,
// earlier chunks may already have gone to the sequencer.
bool CIxoMidiAlsa::SendSysEx(const uint8_t* data, size_t length, uint64_t ticket) {
    std::lock_guard<std::mutex> lock(m_sendLock);
    if (!m_pSeq || m_output.own < 0)
        return false;
    // One event per chunk: a whole dump in one event overflows the sequencer's pool.
    const bool sent = CIxoAlsaEventCodec::ForEachSysExChunk(data, length,
                                                            [&](const snd_seq_event_t& chunk) {
                                                                // QueueEvent writes the addressing into the event,
                                                                // and the chunk is const.
                                                                snd_seq_event_t ev = chunk;
                                                                return QueueEvent(ev);
                                                            }) &&
                      Flush();
    // Recorded only after the flush has emptied the library's buffer. It means the sequencer has
    // the bytes, not that the device has received them.
    if (sent)
        m_goneOut = ticket;
    return sent;
}

void CIxoMidiAlsa::ReaderLoop() {
    const int count = snd_seq_poll_descriptors_count(m_pSeq, POLLIN);
    // One extra slot, the first, holds the wake pipe.
    std::vector<pollfd> fds(static_cast<size_t>(count > 0 ? count : 0) + 1);
    fds[0] = {m_wakePipe[0], POLLIN, 0};
    if (count > 0)
        snd_seq_poll_descriptors(m_pSeq, fds.data() + 1, static_cast<unsigned int>(count), POLLIN);
    // Reused for each packet, so the sink may use the pointer it gets only during the call.
    std::vector<uint8_t> bytes;
    while (!m_stop) {
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (m_stop)
            break;
        // Reads until nothing is left: the library can fetch several events at once into its own
        // buffer, and those no longer wake poll.
        for (;;) {
            snd_seq_event_t* ev = nullptr;
            const int result = snd_seq_event_input(m_pSeq, &ev);
            if (result == -ENOSPC)
                continue; // the kernel dropped input it could not queue; go on with the rest
            // Usually -EAGAIN, the normal end of the pending input; the thread goes back to poll.
            if (result < 0 || !ev)
                break;
            if (ev->dest.port == m_notifyPort) {
                if (CIxoAlsaEventCodec::IsSetupChange(*ev)) {
                    // Comes before the setup report, so that the sink hears of a change when
                    // reconnection has already been tried.
                    OnAnnouncement(*ev);
                    m_pSink->OnBackendSetupChanged();
                }
            } else if (const int in = m_input.own;
                       in >= 0 && ev->dest.port == in && CIxoAlsaEventCodec::Decode(*ev, bytes)) {
                m_pSink->OnBackendPacket(bytes.data(), bytes.size());
            }
        }
    }
}
