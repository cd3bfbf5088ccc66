/*
 * Pins the byte layout of the system exclusive messages that CMidiExclusive builds, recognises and
 * decodes. The builders are compared with literal byte strings, while the readers get hand-made
 * input or dumps from the local Dump helper, which patches the class's own message templates.
 * Numbers travel as two 7-bit bytes, low byte first, so the Put14 and Get14 checks underlie the
 * rest. Payload lengths come from CalcDumpMessageSize, so the literal totals check that function
 * together with the header sizes.
 */
#include "CMidiExclusive.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using X = CMidiExclusive;

// A value is split into 7 low and 7 high bits: 200 is 1 * 128 + 72, hence 0x48 and 1. Get14 takes
// bit 6 of the high byte as the sign, so 0x7F 0x3F reads as 8191 and 0x00 0x40 as -8192.
TEST(MidiExclusive, FourteenBitNumbers) {
    const struct {
        int value;
        uint8_t lo, hi;
    } cases[] = {{0, 0, 0},        {100, 0x64, 0},     {127, 0x7F, 0},  {200, 0x48, 1},
                 {-1, 0x7F, 0x7F}, {8191, 0x7F, 0x3F}, {-8192, 0, 0x40}};
    for (auto& c : cases) {
        uint8_t b[2];
        X::Put14(b, c.value);
        EXPECT_EQ(b[0], c.lo) << c.value;
        EXPECT_EQ(b[1], c.hi) << c.value;
        EXPECT_EQ(X::Get14(b), c.value);
    }
    uint8_t b[2];
    X::Put14(b, 0x12345); // only the low 16 bits count: 0x2345
    EXPECT_EQ(b[0], 0x45);
    // 0x2345 >> 7 is 0x46, which already fits in 7 bits.
    EXPECT_EQ(b[1], 0x46);
}

TEST(MidiExclusive, RequestsCarryTheChannelAndTheirNumbers) {
    struct Case {
        int index, channel, value;
        Bytes expected;
    };
    // The channel sits in the low nibble of the third byte, so channel 5 gives 0x35. The device
    // inquiry has 0x7F there instead and ignores the channel passed in. Program 200 ends as 0x48
    // 0x01.
    const Case cases[] = {
        {X::kDeviceInquiryRequest, 5, 0, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}},
        {X::kCurrentProgramRequest, 5, 0, {0xF0, 0x42, 0x35, 0x7D, 0x10, 0xF7}},
        {X::kProgramRequest, 5, 100, {0xF0, 0x42, 0x35, 0x7D, 0x1C, 0x64, 0x00, 0xF7}},
        {X::kProgramRequest, 0, 127, {0xF0, 0x42, 0x30, 0x7D, 0x1C, 0x7F, 0x00, 0xF7}},
        {X::kProgramRequest, 15, 200, {0xF0, 0x42, 0x3F, 0x7D, 0x1C, 0x48, 0x01, 0xF7}},
        {X::kGlobalRequest, 2, 0, {0xF0, 0x42, 0x32, 0x7D, 0x0E, 0xF7}},
        {X::kCurrentFormantRequest, 2, 0, {0xF0, 0x42, 0x32, 0x7D, 0x13, 0xF7}},
        {X::kFormantRequest, 1, 15, {0xF0, 0x42, 0x31, 0x7D, 0x18, 0x0F, 0x00, 0xF7}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X::Build(c.index, c.channel, c.value, nullptr, 0, false), c.expected) << c.index;
        // Requests never carry the sibling's model byte.
        EXPECT_EQ(X::Build(c.index, c.channel, c.value, nullptr, 0, true), c.expected) << c.index;
    }
    // Indices that Build cannot turn into a message give an empty vector, on either side of the
    // range as well as inside it.
    for (int index : {-1, 6, 13, 14, 18, 19, 20})
        EXPECT_TRUE(X::Build(index, 0, 0, nullptr, 0, false).empty()) << index;
}

TEST(MidiExclusive, DumpsHaveTheirLengthsAndModelBytes) {
    // Seven data bytes pack into eight, and a remainder of r bytes takes r + 1. For 456 = 65 * 7 +
    // 1 that is 520 + 2 = 522; Build adds five header bytes and the closing 0xF7, which makes 528.
    const Bytes program(X::CalcDumpMessageSize(456), 0x11);
    Bytes m8 = X::Build(X::kCurrentProgramDump, 3, 0, program.data(), int(program.size()), false);
    ASSERT_EQ(m8.size(), 528u);
    EXPECT_EQ(Bytes(m8.begin(), m8.begin() + 5), (Bytes{0xF0, 0x42, 0x33, 0x7D, 0x40}));
    EXPECT_EQ(m8.back(), 0xF7);
    // The program number adds two bytes after the function byte, hence 530 instead of 528.
    Bytes m9 = X::Build(X::kProgramDump, 0, 127, program.data(), int(program.size()), false);
    ASSERT_EQ(m9.size(), 530u);
    EXPECT_EQ(Bytes(m9.begin(), m9.begin() + 7), (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x4C, 0x7F, 0}));

    // 1790 = 255 * 7 + 5 packs into 2040 + 6 = 2046 bytes, plus the same six bytes of framing.
    const Bytes sibling(X::CalcDumpMessageSize(1790), 0x22);
    EXPECT_EQ(
        X::Build(X::kCurrentProgramDump, 0, 0, sibling.data(), int(sibling.size()), true).size(),
        2052u);
    Bytes s9 = X::Build(X::kProgramDump, 0, 1, sibling.data(), int(sibling.size()), true);
    EXPECT_EQ(s9.size(), 2054u);
    EXPECT_EQ(s9[3], 0x72);

    // 80 = 11 * 7 + 3 packs into 88 + 4 = 92 bytes, and 98 with the framing.
    const Bytes global(X::CalcDumpMessageSize(80), 0x01);
    Bytes m10 = X::Build(X::kGlobalDump, 0, 0, global.data(), int(global.size()), true);
    EXPECT_EQ(m10.size(), 98u);
    EXPECT_EQ(m10[3], 0x7D); // the global dump always names this synthesizer

    // 750 frames of 16 bytes are 12000 = 1714 * 7 + 2, packed into 13712 + 3 = 13715; nine header
    // bytes and 0xF7 make 13725. The frame count 750 = 5 * 128 + 110 goes out as 0x6E 0x05, and
    // the motion number 0x8F is reduced to 0x0F so that it stays a 7-bit data byte.
    const Bytes motion(X::CalcDumpMessageSize(16 * 750), 0x05);
    Bytes m12 = X::BuildFormantMotion(4, 0x8F, 750, motion.data(), int(motion.size()), true);
    ASSERT_EQ(m12.size(), 13725u);
    EXPECT_EQ(Bytes(m12.begin(), m12.begin() + 9),
              (Bytes{0xF0, 0x42, 0x34, 0x72, 0x48, 0x0F, 0x6E, 0x05, 0x00}));
    // Zero frames with a null payload still make a complete message: header, zero count and 0xF7.
    Bytes m11 = X::BuildCurrentFormantMotion(0, 0, nullptr, 0, false);
    EXPECT_EQ(m11, (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x43, 0x00, 0x00, 0x00, 0x00, 0xF7}));
}

TEST(MidiExclusive, ParameterChange) {
    // Parameter, sub-parameter and value each take two 7-bit bytes. The value -49 becomes 16384 -
    // 49 = 16335 = 127 * 128 + 79, sent as 0x4F 0x7F.
    EXPECT_EQ(X::BuildParameterChange(2, 3, 0, -1),
              (Bytes{0xF0, 0x42, 0x32, 0x7D, 0x41, 0x03, 0x00, 0x00, 0x00, 0x7F, 0x7F, 0xF7}));
    EXPECT_EQ(X::BuildParameterChange(0, 97, 5, -49),
              (Bytes{0xF0, 0x42, 0x30, 0x7D, 0x41, 0x61, 0x00, 0x05, 0x00, 0x4F, 0x7F, 0xF7}));
}

TEST(MidiExclusive, RecognisesMessagesWhateverTheChannelAndModel) {
    struct Case {
        int index;
        Bytes bytes;
        bool recognised;
    };
    // An acknowledgement must match in full length, so one extra byte or a missing 0xF7 refuses
    // it. A dump is recognised from its header alone; its length is left to ValidateDump. Channel
    // nibbles and both model bytes 0x7D and 0x72 are accepted, 0x7C is not, and out-of-range
    // indices give false.
    const Case cases[] = {
        {X::kAckDone, {0xF0, 0x42, 0x3B, 0x72, 0x23, 0xF7}, true},
        {X::kAckDone, {0xF0, 0x42, 0x30, 0x7D, 0x23, 0x00, 0xF7}, false},
        {X::kAckDone, {0xF0, 0x42, 0x30, 0x7D, 0x23}, false},
        {X::kAckDone, {0xF0, 0x43, 0x30, 0x7D, 0x23, 0xF7}, false},
        {X::kAckDone, {0xF0, 0x42, 0x30, 0x7C, 0x23, 0xF7}, false},
        {X::kAckError, {0xF0, 0x42, 0x30, 0x7D, 0x26, 0xF7}, true},
        {X::kAckError2, {0xF0, 0x42, 0x30, 0x7D, 0x24, 0xF7}, true},
        {X::kAckError2, {0xF0, 0x42, 0x30, 0x7D, 0x23, 0xF7}, false},
        {X::kCurrentProgramDump, {0xF0, 0x42, 0x30, 0x7D, 0x40}, true},
        {X::kProgramDump, {0xF0, 0x42, 0x3F, 0x7D, 0x4C, 0x7F, 0x7F}, true},
        {X::kGlobalDump, {0xF0, 0x42, 0x30, 0x7D, 0x51, 0xF7}, true},
        {X::kFormantDump, {0xF0, 0x42, 0x30, 0x7D, 0x48}, true},
        {X::kCurrentFormantDump, {0xF0, 0x42, 0x30, 0x7D, 0x48}, false},
        {X::kDeviceInquiryReply, {0xF0, 0x7E, 0x05, 0x06, 0x02}, true},
        {6, {}, false},
        {20, {0xF0, 0x42, 0x30, 0x7D, 0x23, 0xF7}, false},
        {-1, {0xF0, 0x42, 0x30, 0x7D, 0x23, 0xF7}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(X::CheckMessage(c.index, c.bytes.data(), int(c.bytes.size())), c.recognised)
            << c.index;
}

// Builds a dump of exactly total bytes, closing 0xF7 included, from the class's template for that
// index. A value position of 0 means the message has no number to patch. The total must exceed the
// header length, or the resize would cut the header.
Bytes Dump(int index, size_t total, int value = 0) {
    Bytes b(X::sm_pMessage[index], X::sm_pMessage[index] + X::sm_mMessageInfo[index].m_iLength);
    if (X::sm_mMessageInfo[index].m_iValuePosition)
        X::Put14(&b[X::sm_mMessageInfo[index].m_iValuePosition], value);
    b.resize(total - 1, 0x00);
    b.push_back(0xF7);
    return b;
}

TEST(MidiExclusive, ValidatesDumpLengthsAndFrameCounts) {
    struct Case {
        int index;
        Bytes bytes;
        bool valid;
        int frames;
    };
    // The program and global dumps are tried at their exact length and one byte short. For the
    // formant dumps the count inside the message sets the length: two frames are 32 bytes, packed
    // into 37, plus 10 of framing. Counts of 751 and -1 fall outside 0 to 750, and an
    // acknowledgement is no dump at all.
    const Case cases[] = {
        {X::kCurrentProgramDump, Dump(8, 528), true, 0},
        {X::kCurrentProgramDump, Dump(8, 527), false, 0},
        {X::kProgramDump, Dump(9, 530, 3), true, 0},
        {X::kProgramDump, Dump(9, 529, 3), false, 0},
        {X::kGlobalDump, Dump(10, 98), true, 0},
        {X::kGlobalDump, Dump(10, 97), false, 0},
        {X::kFormantDump, Dump(12, 10, 0), true, 0},
        {X::kFormantDump, Dump(12, 10 + X::CalcDumpMessageSize(16 * 750), 750), true, 750},
        {X::kFormantDump, Dump(12, 9 + X::CalcDumpMessageSize(16 * 750), 750), false, 0},
        {X::kFormantDump, Dump(12, 20000, 751), false, 0},
        {X::kFormantDump, Dump(12, 20000, -1), false, 0},
        {X::kCurrentFormantDump, Dump(11, 10 + X::CalcDumpMessageSize(32), 2), true, 2},
        {X::kCurrentFormantDump, Bytes{0xF0, 0x42, 0x30, 0x7D, 0x43, 0, 0, 0xF7}, false, 0},
        {X::kAckDone, Bytes{0xF0, 0x42, 0x30, 0x7D, 0x23, 0xF7}, false, 0},
    };
    for (const Case& c : cases) {
        tagDumpView view{};
        const bool valid = X::ValidateDump(c.index, c.bytes.data(), int(c.bytes.size()), view);
        EXPECT_EQ(valid, c.valid) << c.index << " " << c.bytes.size();
        // The view is only checked after a successful validation. It points into the caller's
        // buffer, so that buffer must outlive it, and its length leaves out the closing 0xF7.
        if (valid) {
            EXPECT_EQ(view.m_iFrames, c.frames);
            EXPECT_EQ(view.m_pPayload,
                      c.bytes.data() + X::sm_mMessageInfo[c.index].m_iDataPosition);
            EXPECT_EQ(view.m_iPayloadLength,
                      int(c.bytes.size()) - X::sm_mMessageInfo[c.index].m_iDataPosition - 1);
        }
    }
    tagDumpView view{};
    // In a program dump the patched value is the program number, whereas in a formant dump the
    // same helper argument is the frame count.
    const Bytes m9 = Dump(9, 530, 77);
    ASSERT_TRUE(X::ValidateDump(X::kProgramDump, m9.data(), int(m9.size()), view));
    EXPECT_EQ(view.m_iNumber, 77);
}

TEST(MidiExclusive, DeviceInquiryReply) {
    // Fifteen bytes: the channel is at offset 2, and family, member and the two versions follow
    // from offset 6 as low and high byte pairs.
    Bytes reply = {0xF0, 0x7E, 0x03, 0x06, 0x02, 0x42, 0x7D, 0x00,
                   0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0xF7};
    tagDeviceInquiryReply r{};
    ASSERT_TRUE(X::DecodeDeviceInquiryReply(reply.data(), int(reply.size()), r));
    EXPECT_EQ(r.m_iChannel, 3);
    EXPECT_EQ(r.m_iFamily, 0x7D);
    EXPECT_EQ(r.m_iMember, 1);
    EXPECT_EQ(r.m_iVersion1, 2);
    EXPECT_EQ(r.m_iVersion2, 3);
    reply[5] = 0x41; // any manufacturer; judged by the family
    reply[6] = 0x72;
    ASSERT_TRUE(X::DecodeDeviceInquiryReply(reply.data(), int(reply.size()), r));
    EXPECT_EQ(r.m_iFamily, 0x72);
    // One byte fewer and one byte more are both refused; the extra byte goes in before 0xF7 so
    // that the message still ends properly.
    Bytes shorter(reply.begin(), reply.end() - 1), longer = reply;
    longer.insert(longer.end() - 1, 0x00);
    EXPECT_FALSE(X::DecodeDeviceInquiryReply(shorter.data(), int(shorter.size()), r));
    EXPECT_FALSE(X::DecodeDeviceInquiryReply(longer.data(), int(longer.size()), r));
    // A 0x01 here marks an inquiry request, not a reply.
    reply[4] = 0x01;
    EXPECT_FALSE(X::DecodeDeviceInquiryReply(reply.data(), int(reply.size()), r));
}

// The channel is the low nibble of 0x3B, which is 11, and it is taken only when the model byte is
// 0x72.
TEST(MidiExclusive, LearnsTheChannelFromTheSiblingsHeader) {
    int channel = -1;
    const Bytes ack = {0xF0, 0x42, 0x3B, 0x72, 0x23, 0xF7};
    EXPECT_TRUE(X::LearnChannel(ack.data(), int(ack.size()), channel));
    EXPECT_EQ(channel, 11);
    channel = -1;
    const Bytes own = {0xF0, 0x42, 0x3B, 0x7D, 0x23, 0xF7};
    EXPECT_FALSE(X::LearnChannel(own.data(), int(own.size()), channel));
    const Bytes head = {0xF0, 0x42, 0x3B, 0x72};
    EXPECT_FALSE(X::LearnChannel(head.data(), int(head.size()), channel));
    // Covers both refusals above: neither the 0x7D message nor the four-byte fragment may write to
    // the output.
    EXPECT_EQ(channel, -1);
}

} // namespace
