#pragma once
#include <alsa/asoundlib.h>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

/// Translation between MIDI bytes and ALSA sequencer events. Pure: needs no sequencer.
///
/// Encoding fills only an event's type, flags and data; the caller sets source, destination
/// and scheduling. Decoding turns one incoming event into the bytes of one packet.
class CIxoAlsaEventCodec {
public:
    static constexpr size_t kSysExChunk = 256;

    /// One short message (status byte first, 1..3 bytes). False when the bytes are none: no
    /// status byte, system exclusive, too few data bytes, or a data byte with bit 7 set.
    static bool EncodeShort(const uint8_t* data, size_t length, snd_seq_event_t& ev);

    /// Cuts a system-exclusive message into events of at most kSysExChunk bytes, in order, and
    /// hands each to send; the events point into data. Stops at (and returns false after) the
    /// first event that send refuses; true when every chunk went.
    static bool ForEachSysExChunk(const uint8_t* data, size_t length,
                                  const std::function<bool(const snd_seq_event_t&)>& send);

    /// The MIDI bytes of one incoming event into out (replaced). False for events that carry no
    /// MIDI bytes (port and client announcements, sequencer-only events).
    static bool Decode(const snd_seq_event_t& ev, std::vector<uint8_t>& out);

    /// True for the announcements that mean the MIDI setup changed.
    static bool IsSetupChange(const snd_seq_event_t& ev);
};
