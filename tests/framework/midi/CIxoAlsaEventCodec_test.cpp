// The ALSA backend's byte handling, without a kernel sequencer.
#include "CIxoAlsaEventCodec.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Each message must come back with its exact length and channel: a program change as two bytes, a
// clock as one. A note-on with velocity 0 stays a note-on. The pitch bends cover the lowest value,
// the highest and the centre.
TEST(AlsaEventCodec, ShortMessagesRoundTrip) {
    const std::vector<Bytes> cases = {
        {0x80, 0x3C, 0x40},
        {0x9F, 0x3C, 0x00},
        {0xA1, 0x10, 0x7F},
        {0xBF, 0x7B, 0x00},
        {0xC0, 0x05},
        {0xD2, 0x33},
        {0xE0, 0x00, 0x00},
        {0xE5, 0x7F, 0x7F},
        {0xE5, 0x00, 0x40},
        {0xF1, 0x23},
        {0xF2, 0x7F, 0x01},
        {0xF3, 0x05},
        {0xF6},
        {0xF8},
        {0xFA},
        {0xFB},
        {0xFC},
        {0xFE},
        {0xFF},
    };
    for (const Bytes& in : cases) {
        snd_seq_event_t ev;
        ASSERT_TRUE(CIxoAlsaEventCodec::EncodeShort(in.data(), in.size(), ev)) << int(in[0]);
        Bytes out;
        ASSERT_TRUE(CIxoAlsaEventCodec::Decode(ev, out)) << int(in[0]);
        EXPECT_EQ(out, in) << int(in[0]);
    }
}

TEST(AlsaEventCodec, EncodingFillsTheSequencerFields) {
    snd_seq_event_t ev;
    const Bytes cc = {0xBF, 0x7B, 0x00};
    ASSERT_TRUE(CIxoAlsaEventCodec::EncodeShort(cc.data(), cc.size(), ev));
    EXPECT_EQ(ev.type, SND_SEQ_EVENT_CONTROLLER);
    // The low half of the status byte 0xBF is the channel, counted from 0.
    EXPECT_EQ(ev.data.control.channel, 15);
    EXPECT_EQ(ev.data.control.param, 0x7Bu);
    EXPECT_EQ(ev.data.control.value, 0);
    const Bytes bend = {0xE0, 0x00, 0x00};
    ASSERT_TRUE(CIxoAlsaEventCodec::EncodeShort(bend.data(), bend.size(), ev));
    // ALSA counts pitch bend from its centre, so the 14-bit value 0 becomes 0 - 8192.
    EXPECT_EQ(ev.data.control.value, -8192);
}

// The refusals are an empty input, a data byte in first place, SysEx start and end bytes, messages
// with too few data bytes, data bytes of 0x80 (their top bit marks a status), and the undefined
// status 0xF4.
TEST(AlsaEventCodec, BytesThatAreNoShortMessageAreRefused) {
    const std::vector<Bytes> cases = {
        {},
        {0x3C, 0x40},
        {0xF0, 0x7E, 0xF7},
        {0xF7},
        {0x90, 0x3C},
        {0x90, 0x3C, 0x80},
        {0xC0},
        {0xF2, 0x01},
        {0xF4},
        {0xB0, 0x80, 0x00},
    };
    for (const Bytes& in : cases) {
        snd_seq_event_t ev;
        EXPECT_FALSE(CIxoAlsaEventCodec::EncodeShort(in.data(), in.size(), ev));
    }
}

TEST(AlsaEventCodec, SysExIsCutInOrderedChunksOfAtMost256) {
    // The lengths lie around the chunk size: 256 makes one event, 257 makes two (256 + 1), and
    // 13725 makes 54, the last with 157 bytes.
    for (size_t length : {size_t(6), size_t(256), size_t(257), size_t(13725)}) {
        Bytes msg(length, 0x11);
        msg.front() = 0xF0;
        msg.back() = 0xF7;
        Bytes joined;
        size_t events = 0;
        ASSERT_TRUE(CIxoAlsaEventCodec::ForEachSysExChunk(
            msg.data(), msg.size(), [&](const snd_seq_event_t& ev) {
                EXPECT_EQ(ev.type, SND_SEQ_EVENT_SYSEX);
                // With the variable-length flag the bytes lie outside the event: ext.ptr points at
                // them and ext.len counts them.
                EXPECT_EQ(ev.flags & SND_SEQ_EVENT_LENGTH_MASK, SND_SEQ_EVENT_LENGTH_VARIABLE);
                EXPECT_LE(ev.data.ext.len, 256u);
                Bytes piece;
                EXPECT_TRUE(CIxoAlsaEventCodec::Decode(ev, piece));
                // Pieces are joined in the order of the calls, so equality with msg shows that
                // nothing is lost, repeated or moved.
                joined.insert(joined.end(), piece.begin(), piece.end());
                ++events;
                return true;
            }));
        EXPECT_EQ(joined, msg);
        EXPECT_EQ(events, (length + 255) / 256);
    }
}

// 1000 bytes would make four chunks. The callback refuses the second, so the third is never
// offered and the whole call returns false.
TEST(AlsaEventCodec, SysExStopsAtTheFirstRefusedChunk) {
    Bytes msg(1000, 0x11);
    int calls = 0;
    EXPECT_FALSE(
        CIxoAlsaEventCodec::ForEachSysExChunk(msg.data(), msg.size(), [&](const snd_seq_event_t&) {
            ++calls;
            return calls < 2;
        }));
    EXPECT_EQ(calls, 2);
}

TEST(AlsaEventCodec, EventsWithoutMidiBytesDecodeToNothing) {
    snd_seq_event_t ev{};
    // Starts filled, to show that Decode empties it even when it returns false.
    Bytes out{1, 2};
    ev.type = SND_SEQ_EVENT_PORT_START;
    EXPECT_FALSE(CIxoAlsaEventCodec::Decode(ev, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(CIxoAlsaEventCodec::IsSetupChange(ev));
    ev.type = SND_SEQ_EVENT_SYSEX; // fixed-length sysex carries no pointer we may read
    ev.flags = SND_SEQ_EVENT_LENGTH_FIXED;
    EXPECT_FALSE(CIxoAlsaEventCodec::Decode(ev, out));
    // Now the type and flag are right, but a null pointer is refused although the length says 10.
    ev.flags = SND_SEQ_EVENT_LENGTH_VARIABLE;
    ev.data.ext.ptr = nullptr;
    ev.data.ext.len = 10;
    EXPECT_FALSE(CIxoAlsaEventCodec::Decode(ev, out));
    ev.type = SND_SEQ_EVENT_NOTEON;
    EXPECT_FALSE(CIxoAlsaEventCodec::IsSetupChange(ev));
}

} // namespace
