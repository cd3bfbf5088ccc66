/*
 * Defines the ALSA sequencer calls inside the test process, so that the backend runs without a
 * kernel sequencer and the tests can act as the devices. Outgoing events pass from
 * snd_seq_event_output into a buffer limited in bytes, on to a pool limited in events and, when a
 * test calls DeviceTake, decoded into the delivered list. Incoming events go from Inject into a
 * queue that snd_seq_event_input empties. Two pipes let poll see waiting input and new room. All
 * this is one State behind one lock that outlives each test, so a test starts with Reset, before
 * it opens a client.
 */
#include "SeqStandIn.h"

#include "CIxoAlsaEventCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>

// The library's header leaves this type and the two below incomplete, so they can have a layout of
// their own here. The handle holds nothing of use; only its address is handed out.
struct _snd_seq {
    int unused;
};
struct _snd_seq_client_info {
    int client;
    char name[64];
};
struct _snd_seq_port_info {
    int client;
    int port;
    unsigned int caps;
    char name[64];
};

namespace {

// An event with its own copy of its variable bytes.
struct Stored {
    snd_seq_event_t ev;
    std::vector<uint8_t> bytes;

    // The bytes are copied because the caller may reuse its memory long before the device takes
    // the event.
    explicit Stored(const snd_seq_event_t& e) : ev(e) {
        if (snd_seq_ev_is_variable(&e) && e.data.ext.len > 0) {
            const auto* p = static_cast<const uint8_t*>(e.data.ext.ptr);
            bytes.assign(p, p + e.data.ext.len);
        }
    }
    // Counted as the buffer limit is: an event with a 256-byte chunk takes sizeof ev + 256.
    size_t Size() const { return sizeof ev + bytes.size(); }
    // The stored event still holds the caller's old pointer, so each view is pointed at the copy.
    // It is valid only while this object lives and its bytes stay unchanged.
    snd_seq_event_t View() {
        snd_seq_event_t e = ev;
        if (!bytes.empty())
            e.data.ext.ptr = bytes.data();
        return e;
    }
};

struct Client {
    int id;
    std::string name;
    std::vector<SeqStandIn::Port> ports;
};

// Every field is guarded by lock. The mutex is not recursive, so helpers that take a State& expect
// it to be held and do not lock.
struct State {
    std::mutex lock;
    std::vector<Client> clients;
    std::vector<SeqStandIn::Port> own;
    // Counts up until Reset and does not reuse the id of a deleted port, so one id in the log
    // means one port.
    int nextPort = 0;
    std::vector<std::string> connections;
    bool refuseOpen = false;
    bool open = false;
    snd_lib_error_handler_t errorHandler = nullptr;
    _snd_seq handle{};

    size_t poolEvents = 500;
    size_t bufferBytes = 16384;
    bool partial = false;
    std::deque<Stored> buffer;
    // The sum of Size() over buffer; it has to change together with it.
    size_t buffered = 0;
    std::deque<Stored> pool;
    std::vector<std::vector<uint8_t>> delivered;
    int fullPool = 0;
    int partialWrites = 0;

    std::deque<Stored> input;
    // Kept here so that the bytes an event points to outlive the call that returned it.
    Stored current{snd_seq_event_t{}}; // what the last snd_seq_event_input handed out
    int inPipe[2] = {-1, -1};          // readable while input waits
    int outPipe[2] = {-1, -1};         // a byte for each time the device made room

    // Buffer into pool; with the lock held. Returns how many events moved.
    size_t Write() {
        size_t moved = 0;
        // Ends when the buffer is empty, the pool is full or, with partial writes on, one event
        // has moved. With three events buffered and a pool of four that holds two, two move; with
        // partial writes on, one.
        while (!buffer.empty() && pool.size() < poolEvents && !(partial && moved == 1)) {
            // Taken off before the move, which empties the bytes and would make Size() too small.
            buffered -= buffer.front().Size();
            pool.push_back(std::move(buffer.front()));
            buffer.pop_front();
            ++moved;
        }
        return moved;
    }
};

State& S() {
    static State s;
    return s;
}

void ClosePipes(State& s) {
    for (int* p : {s.inPipe, s.outPipe})
        for (int i = 0; i < 2; ++i) {
            if (p[i] >= 0)
                close(p[i]);
            // Marked as closed so that a later call does not close a number the system has since
            // given to something else.
            p[i] = -1;
        }
}

void MakePipes(State& s) {
    ClosePipes(s);
    if (pipe(s.inPipe) != 0 || pipe(s.outPipe) != 0)
        return;
    // Both ends must not block: the pipes are read until empty and written to with the lock held,
    // so a blocking call would stop every other call as well.
    for (int fd : {s.inPipe[0], s.inPipe[1], s.outPipe[0], s.outPipe[1]})
        fcntl(fd, F_SETFL, O_NONBLOCK);
}

void Log(State& s, const char* what, int port, int client, int other) {
    s.connections.push_back(std::string(what) + " " + std::to_string(port) + " " +
                            std::to_string(client) + ":" + std::to_string(other));
}

// A full pool: the caller is to wait for the device, whose next take wakes it.
int Full(State& s) {
    ++s.fullPool;
    char c;
    // Old wake-up bytes are dropped so that the caller's next poll ends only for room made from
    // now on. The lock is held since the pool was found full, so no take can slip in between and
    // have its byte lost.
    while (read(s.outPipe[0], &c, 1) == 1) {
    }
    return -EAGAIN;
}

} // namespace

namespace SeqStandIn {

// Leaves open and errorHandler as they are: those belong to a client that has to be closed by its
// owner.
void Reset(size_t poolEvents, size_t bufferBytes) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    s.clients.clear();
    s.own.clear();
    s.nextPort = 0;
    s.connections.clear();
    s.refuseOpen = false;
    s.poolEvents = poolEvents;
    s.bufferBytes = bufferBytes;
    s.partial = false;
    s.buffer.clear();
    s.buffered = 0;
    s.pool.clear();
    s.delivered.clear();
    s.fullPool = s.partialWrites = 0;
    s.input.clear();
    // New pipes match the emptied queue and pool, but descriptors handed out earlier are no longer
    // valid.
    MakePipes(s);
}

// Announces nothing; a test that wants the backend to hear of it injects the event itself. The
// order of adding does not matter, as the queries go by id.
void AddClient(int id, const std::string& name, const std::vector<Port>& ports) {
    std::lock_guard<std::mutex> g(S().lock);
    S().clients.push_back({id, name, ports});
}

void RemoveClient(int id) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    for (size_t i = 0; i < s.clients.size(); ++i)
        if (s.clients[i].id == id) {
            s.clients.erase(s.clients.begin() + static_cast<long>(i));
            break;
        }
}

void Complain(int err, const char* text) {
    snd_lib_error_handler_t handler = nullptr;
    {
        std::lock_guard<std::mutex> g(S().lock);
        handler = S().errorHandler;
    }
    if (handler)
        handler("seq.c", 1, "snd_seq_standin", err, "%s", text);
}

void SetPartialWrites(bool on) {
    std::lock_guard<std::mutex> g(S().lock);
    S().partial = on;
}

void RefuseOpen(bool on) {
    std::lock_guard<std::mutex> g(S().lock);
    S().refuseOpen = on;
}

int PortId(const std::string& name) {
    std::lock_guard<std::mutex> g(S().lock);
    for (const Port& p : S().own)
        if (p.name == name)
            return p.id;
    return -1;
}

std::vector<std::string> Connections() {
    std::lock_guard<std::mutex> g(S().lock);
    return S().connections;
}

// A count of 0 takes all there is in the pool. Events still in the library's buffer are not
// touched; they need another write first.
size_t DeviceTake(size_t count) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    size_t taken = 0;
    while (!s.pool.empty() && (count == 0 || taken < count)) {
        // The view points into the front element, so it is decoded before that element is removed.
        snd_seq_event_t ev = s.pool.front().View();
        std::vector<uint8_t> bytes;
        CIxoAlsaEventCodec::Decode(ev, bytes);
        s.delivered.push_back(bytes);
        s.pool.pop_front();
        ++taken;
    }
    // One byte is enough to wake a poll, however many events were taken; taking none wakes nobody.
    if (taken) {
        const char c = 0;
        [[maybe_unused]] ssize_t n = write(s.outPipe[1], &c, 1);
    }
    return taken;
}

std::vector<std::vector<uint8_t>> Delivered() {
    std::lock_guard<std::mutex> g(S().lock);
    return S().delivered;
}

int FullPoolCount() {
    std::lock_guard<std::mutex> g(S().lock);
    return S().fullPool;
}

int PartialWriteCount() {
    std::lock_guard<std::mutex> g(S().lock);
    return S().partialWrites;
}

void Inject(const snd_seq_event_t& ev) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    s.input.emplace_back(ev);
    const char c = 0;
    // Written under the same lock as the queue, so that a reader woken by the byte finds the
    // event.
    [[maybe_unused]] ssize_t n = write(s.inPipe[1], &c, 1);
}

size_t PendingInput() {
    std::lock_guard<std::mutex> g(S().lock);
    return S().input.size();
}

} // namespace SeqStandIn

// The calls themselves -----------------------------------------------------------------------

int snd_lib_error_set_handler(snd_lib_error_handler_t handler) {
    std::lock_guard<std::mutex> g(S().lock);
    // With a null handler Complain does nothing and a refused open is silent.
    S().errorHandler = handler;
    return 0;
}

const char* snd_strerror(int errnum) {
    // Takes either sign, since the calls return errors negated.
    return std::strerror(errnum < 0 ? -errnum : errnum);
}

int snd_seq_open(snd_seq_t** handle, const char*, int, int) {
    State& s = S();
    snd_lib_error_handler_t complain = nullptr;
    {
        std::lock_guard<std::mutex> g(s.lock);
        // Only one client can be open at a time. A second open gets the same error as a refused
        // one, but only the refusal asked for by a test calls the handler. The handle is not
        // written on failure.
        if (!s.refuseOpen && !s.open) {
            s.open = true;
            *handle = &s.handle;
            return 0;
        }
        complain = s.refuseOpen ? s.errorHandler : nullptr;
    }
    // As libasound words it; without a handler of the program's it would print this.
    if (complain)
        complain("seq_hw.c", 466, "snd_seq_hw_open", ENOENT, "open %s failed", "/dev/snd/seq");
    return -ENOENT;
}

int snd_seq_close(snd_seq_t*) {
    std::lock_guard<std::mutex> g(S().lock);
    // Ports, queues and the log stay until Reset, so a test can still read them after the close.
    S().open = false;
    return 0;
}

int snd_seq_set_client_name(snd_seq_t*, const char*) {
    return 0;
}

int snd_seq_client_id(snd_seq_t*) {
    return SeqStandIn::kSelfClient;
}

int snd_seq_create_simple_port(snd_seq_t*, const char* name, unsigned int caps, unsigned int) {
    std::lock_guard<std::mutex> g(S().lock);
    const int id = S().nextPort++;
    S().own.push_back({id, name ? name : "", caps});
    return id;
}

int snd_seq_delete_simple_port(snd_seq_t*, int port) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    for (size_t i = 0; i < s.own.size(); ++i)
        if (s.own[i].id == port) {
            s.own.erase(s.own.begin() + static_cast<long>(i));
            Log(s, "delete", port, SeqStandIn::kSelfClient, port);
            return 0;
        }
    // A port that does not exist, or was deleted before, leaves no entry in the log.
    return -EINVAL;
}

// Each call only logs its own name and succeeds, without checking that the port or the other
// client exists. Whether a connection made sense is left to the test that reads the log.
#define Q7_STANDIN_CONNECTION(name)                                                                \
    int snd_seq_##name(snd_seq_t*, int port, int client, int other) {                              \
        std::lock_guard<std::mutex> g(S().lock);                                                   \
        Log(S(), #name, port, client, other);                                                      \
        return 0;                                                                                  \
    }
Q7_STANDIN_CONNECTION(connect_from)
Q7_STANDIN_CONNECTION(connect_to)
Q7_STANDIN_CONNECTION(disconnect_from)
Q7_STANDIN_CONNECTION(disconnect_to)
#undef Q7_STANDIN_CONNECTION

size_t snd_seq_client_info_sizeof() {
    // Callers can't see the type's size, so they reserve as many bytes as this returns; it has to
    // cover the whole struct.
    return sizeof(_snd_seq_client_info);
}

size_t snd_seq_port_info_sizeof() {
    return sizeof(_snd_seq_port_info);
}

void snd_seq_client_info_set_client(snd_seq_client_info_t* info, int client) {
    info->client = client;
}

int snd_seq_client_info_get_client(const snd_seq_client_info_t* info) {
    return info->client;
}

const char* snd_seq_client_info_get_name(snd_seq_client_info_t* info) {
    return info->name;
}

// The client in info is the cursor: the call finds the smallest id above it, whatever the order in
// the list. With clients 24 and 20 added, a cursor of 20 moves to 24. When no id is left it
// returns -ENOENT and leaves info alone.
int snd_seq_query_next_client(snd_seq_t*, snd_seq_client_info_t* info) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // The system client and ourselves are listed too, as the sequencer does.
    std::vector<Client> all = s.clients;
    all.push_back({SND_SEQ_CLIENT_SYSTEM, "System", {{0, "Timer", 0x63}, {1, "Announce", 0x63}}});
    all.push_back({SeqStandIn::kSelfClient, "Self", s.own});
    const Client* next = nullptr;
    for (const Client& c : all)
        if (c.id > info->client && (!next || c.id < next->id))
            next = &c;
    if (!next)
        return -ENOENT;
    info->client = next->id;
    // Copied out because next points into a local list; a name longer than 63 characters is cut.
    std::snprintf(info->name, sizeof info->name, "%s", next->name.c_str());
    return 0;
}

void snd_seq_port_info_set_client(snd_seq_port_info_t* info, int client) {
    info->client = client;
}

void snd_seq_port_info_set_port(snd_seq_port_info_t* info, int port) {
    info->port = port;
}

int snd_seq_port_info_get_port(const snd_seq_port_info_t* info) {
    return info->port;
}

unsigned int snd_seq_port_info_get_capability(const snd_seq_port_info_t* info) {
    return info->caps;
}

const char* snd_seq_port_info_get_name(const snd_seq_port_info_t* info) {
    return info->name;
}

int snd_seq_query_next_port(snd_seq_t*, snd_seq_port_info_t* info) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    const std::vector<SeqStandIn::Port>* ports = nullptr;
    // Our own ports live in a separate list. The system client has none here, so asking for its
    // ports ends at once with -ENOENT.
    if (info->client == SeqStandIn::kSelfClient)
        ports = &s.own;
    for (const Client& c : s.clients)
        if (c.id == info->client)
            ports = &c.ports;
    if (!ports)
        return -ENOENT;
    // The same search as for clients, with the port as cursor; it has to start below 0 for port 0
    // to be found.
    const SeqStandIn::Port* next = nullptr;
    for (const SeqStandIn::Port& p : *ports)
        if (p.id > info->port && (!next || p.id < next->id))
            next = &p;
    if (!next)
        return -ENOENT;
    info->port = next->id;
    info->caps = next->caps;
    std::snprintf(info->name, sizeof info->name, "%s", next->name.c_str());
    return 0;
}

int snd_seq_event_output(snd_seq_t*, snd_seq_event_t* ev) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    Stored stored(*ev);
    // An event that does not fit forces a write first. If the pool is full too, nothing is stored
    // and -EAGAIN tells the caller to offer the same event again after waiting. With room for
    // three chunks, the fourth gets in as soon as one has moved on.
    if (s.buffered + stored.Size() > s.bufferBytes) {
        // The library writes its buffer on to make room, as the real one does.
        s.Write();
        if (s.buffered + stored.Size() > s.bufferBytes)
            return Full(s);
    }
    // Added before the move for the same reason as in Write: afterwards the bytes are gone from
    // stored.
    s.buffered += stored.Size();
    s.buffer.push_back(std::move(stored));
    return static_cast<int>(s.buffer.size());
}

// Three outcomes: 0 when the buffer is empty, -EAGAIN when nothing could move, and the number of
// bytes still buffered when only some did. In the last case the caller has to call again.
int snd_seq_drain_output(snd_seq_t*) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.buffer.empty())
        return 0;
    const size_t moved = s.Write();
    if (s.buffer.empty())
        return 0;
    if (moved == 0)
        return Full(s);
    // Also counts a pool that filled up half way, not just the writes cut short on a test's
    // request.
    ++s.partialWrites;
    return static_cast<int>(s.buffered);
}

int snd_seq_poll_descriptors_count(snd_seq_t*, short) {
    return 1;
}

int snd_seq_poll_descriptors(snd_seq_t*, struct pollfd* fds, unsigned int space, short events) {
    // Writes no entry when the caller has no space for the single descriptor there is.
    if (space < 1)
        return 0;
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    // Readable pipes stand for both directions: input waiting, room made by the device.
    fds[0] = {(events & POLLOUT) ? s.outPipe[0] : s.inPipe[0], POLLIN, 0};
    return 1;
}

int snd_seq_event_input(snd_seq_t*, snd_seq_event_t** ev) {
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    char c;
    if (s.input.empty()) {
        // Clears any byte left over without an event, or poll would keep returning at once with
        // nothing to read.
        while (read(s.inPipe[0], &c, 1) == 1) {
        }
        return -EAGAIN;
    }
    // One byte goes with each event, so the pipe stays readable exactly while more input waits.
    [[maybe_unused]] ssize_t n = read(s.inPipe[0], &c, 1);
    s.current = std::move(s.input.front());
    s.input.pop_front();
    // The caller gets a pointer to this copy, one per thread. It and the bytes it refers to hold
    // only until the next event is read.
    static thread_local snd_seq_event_t view;
    view = s.current.View();
    *ev = &view;
    // The number that was waiting before this one was taken, so even the last event returns 1 and
    // not 0.
    return static_cast<int>(s.input.size()) + 1;
}
