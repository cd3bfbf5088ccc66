/*
 * Translates between raw MIDI bytes and ALSA sequencer events in both directions. One table serves
 * both ways: encoding looks up a status byte in it, decoding looks up an event type, and the
 * entry's count of data bytes says how many must be present or are written. System exclusive stays
 * outside the table: an outgoing message is cut into events that point into the caller's buffer,
 * an incoming one is copied out of its event. Nothing is remembered between calls, so joining
 * incoming pieces is left to the caller.
 */
#include "CIxoAlsaEventCodec.h"

#include <algorithm>
#include <cstring>

namespace {

// Each message the sequencer has an event type for: its status (a channel message's with
// channel 0) and the number of data bytes that follow it.
struct tagStatusEvent {
    uint8_t status;
    snd_seq_event_type_t type;
    size_t dataBytes;
};

// Each status and each type stands here once, so the table can be searched from either side. An
// entry added with data bytes also needs a case in EncodeShort's switch, and one in Decode's
// unless its data is a plain number in control.value.
constexpr tagStatusEvent kStatusEvents[] = {
    {0x80, SND_SEQ_EVENT_NOTEOFF, 2},      {0x90, SND_SEQ_EVENT_NOTEON, 2},
    {0xA0, SND_SEQ_EVENT_KEYPRESS, 2},     {0xB0, SND_SEQ_EVENT_CONTROLLER, 2},
    {0xC0, SND_SEQ_EVENT_PGMCHANGE, 1},    {0xD0, SND_SEQ_EVENT_CHANPRESS, 1},
    {0xE0, SND_SEQ_EVENT_PITCHBEND, 2},    {0xF1, SND_SEQ_EVENT_QFRAME, 1},
    {0xF2, SND_SEQ_EVENT_SONGPOS, 2},      {0xF3, SND_SEQ_EVENT_SONGSEL, 1},
    {0xF6, SND_SEQ_EVENT_TUNE_REQUEST, 0}, {0xF8, SND_SEQ_EVENT_CLOCK, 0},
    {0xFA, SND_SEQ_EVENT_START, 0},        {0xFB, SND_SEQ_EVENT_CONTINUE, 0},
    {0xFC, SND_SEQ_EVENT_STOP, 0},         {0xFE, SND_SEQ_EVENT_SENSING, 0},
    {0xFF, SND_SEQ_EVENT_RESET, 0},
};

// Status bytes below 0x80, system exclusive and the undefined F4, F5, F9 and FD have none.
const tagStatusEvent* FindStatus(uint8_t status) {
    // A channel message drops its channel to match the table, so 0x93 is looked up as 0x90. From
    // 0xF0 up the low four bits belong to the status itself and must stay.
    const uint8_t key = status < 0xF0 ? status & 0xF0 : status;
    for (const tagStatusEvent& e : kStatusEvents)
        if (e.status == key)
            return &e;
    return nullptr;
}

const tagStatusEvent* FindType(snd_seq_event_type_t type) {
    for (const tagStatusEvent& e : kStatusEvents)
        if (e.type == type)
            return &e;
    return nullptr;
}

} // namespace

bool CIxoAlsaEventCodec::EncodeShort(const uint8_t* data, size_t length, snd_seq_event_t& ev) {
    if (!data || length == 0)
        return false;
    const tagStatusEvent* kind = FindStatus(data[0]);
    // Bytes beyond those the status needs are ignored, not refused.
    if (!kind || length < 1 + kind->dataBytes)
        return false;
    for (size_t i = 1; i <= kind->dataBytes; ++i)
        if (data[i] & 0x80)
            return false;
    const uint8_t channel = data[0] & 0x0F;
    // Shorter messages have no such byte to read; the zero put in its place is not used by their
    // cases below.
    const uint8_t d1 = length > 1 ? data[1] : 0;
    const uint8_t d2 = length > 2 ? data[2] : 0;
    // This wipes the whole event, so source, destination and scheduling must be set after the
    // call. The refusals above leave ev as it was.
    std::memset(&ev, 0, sizeof ev);
    ev.type = kind->type;
    ev.flags = SND_SEQ_EVENT_LENGTH_FIXED;
    switch (kind->type) {
    case SND_SEQ_EVENT_NOTEOFF:
    case SND_SEQ_EVENT_NOTEON:
    case SND_SEQ_EVENT_KEYPRESS:
        ev.data.note.channel = channel;
        ev.data.note.note = d1;
        ev.data.note.velocity = d2;
        break;
    case SND_SEQ_EVENT_CONTROLLER:
        ev.data.control.channel = channel;
        ev.data.control.param = d1;
        ev.data.control.value = d2;
        break;
    case SND_SEQ_EVENT_PGMCHANGE:
    case SND_SEQ_EVENT_CHANPRESS:
        ev.data.control.channel = channel;
        ev.data.control.value = d1;
        break;
    case SND_SEQ_EVENT_PITCHBEND:
        ev.data.control.channel = channel;
        // The low seven bits come first, and ALSA centres the bend on 0: bytes 00 40 give 8192 -
        // 8192 = 0, and 7F 7F give 16383 - 8192 = 8191.
        ev.data.control.value = (d1 | d2 << 7) - 8192;
        break;
    case SND_SEQ_EVENT_QFRAME:
    case SND_SEQ_EVENT_SONGSEL:
        ev.data.control.value = d1;
        break;
    case SND_SEQ_EVENT_SONGPOS:
        // Same byte order as the bend but without the offset: 10 02 gives 16 + 256 = 272.
        ev.data.control.value = d1 | d2 << 7;
        break;
    default: // no data bytes
        break;
    }
    return true;
}

bool CIxoAlsaEventCodec::ForEachSysExChunk(
    const uint8_t* data, size_t length, const std::function<bool(const snd_seq_event_t&)>& send) {
    if (!data)
        return length == 0;
    // A message of 600 bytes goes out as 256, 256 and 88; an empty one sends nothing and counts as
    // success.
    for (size_t offset = 0; offset < length; offset += kSysExChunk) {
        const size_t n = std::min(kSysExChunk, length - offset);
        snd_seq_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.type = SND_SEQ_EVENT_SYSEX;
        ev.flags = SND_SEQ_EVENT_LENGTH_VARIABLE;
        ev.data.ext.len = static_cast<unsigned int>(n);
        // Nothing is copied, so data must stay valid for as long as send uses the event.
        ev.data.ext.ptr = const_cast<uint8_t*>(data + offset);
        if (!send(ev))
            return false;
    }
    return true;
}

bool CIxoAlsaEventCodec::Decode(const snd_seq_event_t& ev, std::vector<uint8_t>& out) {
    // Cleared first, so that a false return leaves no bytes of an earlier event behind.
    out.clear();
    if (ev.type == SND_SEQ_EVENT_SYSEX) {
        // The bytes live in the sequencer's buffer; take them only when the event says so.
        if ((ev.flags & SND_SEQ_EVENT_LENGTH_MASK) != SND_SEQ_EVENT_LENGTH_VARIABLE ||
            !ev.data.ext.ptr || ev.data.ext.len == 0)
            return false;
        const auto* p = static_cast<const uint8_t*>(ev.data.ext.ptr);
        out.assign(p, p + ev.data.ext.len);
        return true;
    }
    const tagStatusEvent* kind = FindType(ev.type);
    if (!kind)
        return false;
    // The mask keeps a value out of range from looking like a status byte: 200 becomes 72.
    const auto dataByte = [&](long v) { out.push_back(static_cast<uint8_t>(v & 0x7F)); };
    const auto channelStatus = [&](uint8_t channel) {
        out.push_back(static_cast<uint8_t>(kind->status | (channel & 0x0F)));
    };
    switch (ev.type) {
    case SND_SEQ_EVENT_NOTEOFF:
    case SND_SEQ_EVENT_NOTEON:
    case SND_SEQ_EVENT_KEYPRESS:
        channelStatus(ev.data.note.channel);
        dataByte(ev.data.note.note);
        dataByte(ev.data.note.velocity);
        return true;
    case SND_SEQ_EVENT_CONTROLLER:
        channelStatus(ev.data.control.channel);
        dataByte(ev.data.control.param);
        dataByte(ev.data.control.value);
        return true;
    case SND_SEQ_EVENT_PGMCHANGE:
    case SND_SEQ_EVENT_CHANPRESS:
        channelStatus(ev.data.control.channel);
        dataByte(ev.data.control.value);
        return true;
    case SND_SEQ_EVENT_PITCHBEND: {
        channelStatus(ev.data.control.channel);
        // Undoes the offset of EncodeShort: a bend of 0 becomes 8192, written as 00 40. The mask
        // keeps the result within 14 bits.
        const long v = (static_cast<long>(ev.data.control.value) + 8192) & 0x3FFF;
        dataByte(v);
        dataByte(v >> 7);
        return true;
    }
    default:
        break;
    }
    // What remains are the system messages, which have no channel. A song position of 272 is
    // written as F2 10 02.
    out.push_back(kind->status);
    if (kind->dataBytes > 0)
        dataByte(ev.data.control.value);
    if (kind->dataBytes > 1) // the song position's high seven bits
        dataByte(ev.data.control.value >> 7);
    return true;
}

// Clients and ports that appear, vanish or change count; port subscriptions do not.
bool CIxoAlsaEventCodec::IsSetupChange(const snd_seq_event_t& ev) {
    switch (ev.type) {
    case SND_SEQ_EVENT_CLIENT_START:
    case SND_SEQ_EVENT_CLIENT_EXIT:
    case SND_SEQ_EVENT_CLIENT_CHANGE:
    case SND_SEQ_EVENT_PORT_START:
    case SND_SEQ_EVENT_PORT_EXIT:
    case SND_SEQ_EVENT_PORT_CHANGE:
        return true;
    default:
        return false;
    }
}
