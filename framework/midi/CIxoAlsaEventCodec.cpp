#include "CIxoAlsaEventCodec.h"

#include <algorithm>
#include <cstring>

namespace {

// Data bytes that follow each channel status (high nibble 8..E).
int ChannelDataBytes(uint8_t status) {
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0:
        return 1;
    default:
        return 2;
    }
}

void Clear(snd_seq_event_t& ev, snd_seq_event_type_t type) {
    std::memset(&ev, 0, sizeof ev);
    ev.type = type;
    ev.flags = SND_SEQ_EVENT_LENGTH_FIXED;
}

} // namespace

bool CIxoAlsaEventCodec::EncodeShort(const uint8_t* data, size_t length, snd_seq_event_t& ev) {
    if (!data || length == 0 || !(data[0] & 0x80) || data[0] == 0xF0 || data[0] == 0xF7)
        return false;
    const uint8_t status = data[0];
    auto need = [&](size_t n) {
        if (length < 1 + n)
            return false;
        for (size_t i = 1; i <= n; ++i)
            if (data[i] & 0x80)
                return false;
        return true;
    };
    const uint8_t d1 = length > 1 ? data[1] : 0;
    const uint8_t d2 = length > 2 ? data[2] : 0;
    if (status < 0xF0) {
        if (!need(ChannelDataBytes(status)))
            return false;
        const uint8_t channel = status & 0x0F;
        switch (status & 0xF0) {
        case 0x80:
            Clear(ev, SND_SEQ_EVENT_NOTEOFF);
            break;
        case 0x90:
            Clear(ev, SND_SEQ_EVENT_NOTEON);
            break;
        case 0xA0:
            Clear(ev, SND_SEQ_EVENT_KEYPRESS);
            break;
        case 0xB0:
            Clear(ev, SND_SEQ_EVENT_CONTROLLER);
            ev.data.control.channel = channel;
            ev.data.control.param = d1;
            ev.data.control.value = d2;
            return true;
        case 0xC0:
            Clear(ev, SND_SEQ_EVENT_PGMCHANGE);
            ev.data.control.channel = channel;
            ev.data.control.value = d1;
            return true;
        case 0xD0:
            Clear(ev, SND_SEQ_EVENT_CHANPRESS);
            ev.data.control.channel = channel;
            ev.data.control.value = d1;
            return true;
        default: // 0xE0
            Clear(ev, SND_SEQ_EVENT_PITCHBEND);
            ev.data.control.channel = channel;
            ev.data.control.value = (d1 | d2 << 7) - 8192;
            return true;
        }
        ev.data.note.channel = channel;
        ev.data.note.note = d1;
        ev.data.note.velocity = d2;
        return true;
    }
    switch (status) {
    case 0xF1:
        if (!need(1))
            return false;
        Clear(ev, SND_SEQ_EVENT_QFRAME);
        ev.data.control.value = d1;
        return true;
    case 0xF2:
        if (!need(2))
            return false;
        Clear(ev, SND_SEQ_EVENT_SONGPOS);
        ev.data.control.value = d1 | d2 << 7;
        return true;
    case 0xF3:
        if (!need(1))
            return false;
        Clear(ev, SND_SEQ_EVENT_SONGSEL);
        ev.data.control.value = d1;
        return true;
    case 0xF6:
        Clear(ev, SND_SEQ_EVENT_TUNE_REQUEST);
        return true;
    case 0xF8:
        Clear(ev, SND_SEQ_EVENT_CLOCK);
        return true;
    case 0xFA:
        Clear(ev, SND_SEQ_EVENT_START);
        return true;
    case 0xFB:
        Clear(ev, SND_SEQ_EVENT_CONTINUE);
        return true;
    case 0xFC:
        Clear(ev, SND_SEQ_EVENT_STOP);
        return true;
    case 0xFE:
        Clear(ev, SND_SEQ_EVENT_SENSING);
        return true;
    case 0xFF:
        Clear(ev, SND_SEQ_EVENT_RESET);
        return true;
    default: // F4, F5, F9, FD are undefined
        return false;
    }
}

bool CIxoAlsaEventCodec::ForEachSysExChunk(
    const uint8_t* data, size_t length, const std::function<bool(const snd_seq_event_t&)>& send) {
    if (!data)
        return length == 0;
    for (size_t offset = 0; offset < length; offset += kSysExChunk) {
        const size_t n = std::min(kSysExChunk, length - offset);
        snd_seq_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.type = SND_SEQ_EVENT_SYSEX;
        ev.flags = SND_SEQ_EVENT_LENGTH_VARIABLE;
        ev.data.ext.len = static_cast<unsigned int>(n);
        ev.data.ext.ptr = const_cast<uint8_t*>(data + offset);
        if (!send(ev))
            return false;
    }
    return true;
}

bool CIxoAlsaEventCodec::Decode(const snd_seq_event_t& ev, std::vector<uint8_t>& out) {
    out.clear();
    const auto channelStatus = [&](uint8_t high, uint8_t channel) {
        out.push_back(static_cast<uint8_t>(high | (channel & 0x0F)));
    };
    const auto dataByte = [&](long v) { out.push_back(static_cast<uint8_t>(v & 0x7F)); };
    switch (ev.type) {
    case SND_SEQ_EVENT_NOTEOFF:
    case SND_SEQ_EVENT_NOTEON:
    case SND_SEQ_EVENT_KEYPRESS:
        channelStatus(ev.type == SND_SEQ_EVENT_NOTEOFF  ? 0x80
                      : ev.type == SND_SEQ_EVENT_NOTEON ? 0x90
                                                        : 0xA0,
                      ev.data.note.channel);
        dataByte(ev.data.note.note);
        dataByte(ev.data.note.velocity);
        return true;
    case SND_SEQ_EVENT_CONTROLLER:
        channelStatus(0xB0, ev.data.control.channel);
        dataByte(ev.data.control.param);
        dataByte(ev.data.control.value);
        return true;
    case SND_SEQ_EVENT_PGMCHANGE:
    case SND_SEQ_EVENT_CHANPRESS:
        channelStatus(ev.type == SND_SEQ_EVENT_PGMCHANGE ? 0xC0 : 0xD0, ev.data.control.channel);
        dataByte(ev.data.control.value);
        return true;
    case SND_SEQ_EVENT_PITCHBEND: {
        channelStatus(0xE0, ev.data.control.channel);
        const long v = (static_cast<long>(ev.data.control.value) + 8192) & 0x3FFF;
        dataByte(v);
        dataByte(v >> 7);
        return true;
    }
    case SND_SEQ_EVENT_QFRAME:
    case SND_SEQ_EVENT_SONGSEL:
        out.push_back(ev.type == SND_SEQ_EVENT_QFRAME ? 0xF1 : 0xF3);
        dataByte(ev.data.control.value);
        return true;
    case SND_SEQ_EVENT_SONGPOS:
        out.push_back(0xF2);
        dataByte(ev.data.control.value);
        dataByte(ev.data.control.value >> 7);
        return true;
    case SND_SEQ_EVENT_TUNE_REQUEST:
        out.push_back(0xF6);
        return true;
    case SND_SEQ_EVENT_CLOCK:
        out.push_back(0xF8);
        return true;
    case SND_SEQ_EVENT_START:
        out.push_back(0xFA);
        return true;
    case SND_SEQ_EVENT_CONTINUE:
        out.push_back(0xFB);
        return true;
    case SND_SEQ_EVENT_STOP:
        out.push_back(0xFC);
        return true;
    case SND_SEQ_EVENT_SENSING:
        out.push_back(0xFE);
        return true;
    case SND_SEQ_EVENT_RESET:
        out.push_back(0xFF);
        return true;
    case SND_SEQ_EVENT_SYSEX: {
        // The bytes live in the sequencer's buffer; take them only when the event says so.
        if ((ev.flags & SND_SEQ_EVENT_LENGTH_MASK) != SND_SEQ_EVENT_LENGTH_VARIABLE ||
            !ev.data.ext.ptr || ev.data.ext.len == 0)
            return false;
        const auto* p = static_cast<const uint8_t*>(ev.data.ext.ptr);
        out.assign(p, p + ev.data.ext.len);
        return true;
    }
    default:
        return false;
    }
}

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
