#pragma once
#include <cstddef>
#include <cstdint>

// What the test process and its JACK peer process say to each other over one SOCK_SEQPACKET
// socket: each message is one packet whose first byte is its kind. The peer takes the socket
// as descriptor kSocketFd, its client name as its one argument, and ends when the socket closes.
namespace JackPeerProtocol {

constexpr int kSocketFd = 3;
// The largest MIDI event either way, and room for the kind and a frame stamp.
constexpr size_t kMaxEvent = 0xFFFF;
constexpr size_t kMaxMessage = kMaxEvent + 16;

enum Kind : uint8_t {
    // To the peer.
    kSend = 'S',        // the event's bytes
    kWirePace = 'W',    // one byte, 0 or 1
    kAddSpare = 'A',    // the port's name; answered by kAnswer with one byte, 1 when made
    kRemoveSpare = 'D', // answered by kAnswer
    kFrameTime = 'T',   // answered by kAnswer with the frame time (uint32, host order)
    // From the peer.
    kOpened = 'O', // one byte (1 when the client is open), the sample rate (uint32), the name
    kHeard = 'H',  // the frame time of the event (uint32), then its bytes
    kAnswer = 'R',
};

} // namespace JackPeerProtocol
