#pragma once
#include <alsa/asoundlib.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// An in-process stand-in for the few ALSA sequencer calls the MIDI backend makes, linked into
/// the backend's own test instead of the library: a client list, the ports the backend makes
/// and their connections, an output path of a library buffer and a kernel pool that a test
/// "device" empties, and an input queue the test fills.
///
/// Threads: every call (the backend's and the test's) takes one lock.
namespace SeqStandIn {

constexpr int kSelfClient = 128;

struct Port {
    int id;
    std::string name;
    unsigned int caps;
};

/// Forgets everything; the output pool holds poolEvents events, the library buffer
/// bufferBytes bytes (an event counts its header and its variable bytes).
void Reset(size_t poolEvents = 500, size_t bufferBytes = 16384);
void AddClient(int id, const std::string& name, const std::vector<Port>& ports);
/// The client leaves: it and its connections are gone (announcing it is the test's part).
void RemoveClient(int id);
/// Writing from the library buffer into the pool moves at most one event a call.
void SetPartialWrites(bool on);
/// The next snd_seq_open fails, and the library says why through its error handler, as
/// libasound does without a kernel sequencer.
void RefuseOpen(bool on);
/// A message of the library's own through its error handler (err 0: none).
void Complain(int err, const char* text);

/// The ports the backend made, by name; -1 when there is none.
int PortId(const std::string& name);
/// "connect_to 3 20:0", "disconnect_from 4 24:1" and so on, in the order made.
std::vector<std::string> Connections();

/// The device takes up to count events from the pool (0: all); returns how many.
size_t DeviceTake(size_t count = 0);
/// The events the device took, each decoded to its bytes, in order.
std::vector<std::vector<uint8_t>> Delivered();
/// Times the backend met a full pool (-EAGAIN) and partial writes.
int FullPoolCount();
int PartialWriteCount();

/// An incoming event for the backend's reader (its variable bytes are copied).
void Inject(const snd_seq_event_t& ev);
/// Input events the reader has not taken yet.
size_t PendingInput();

} // namespace SeqStandIn
