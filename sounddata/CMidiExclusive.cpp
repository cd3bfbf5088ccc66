/*
 * Builds and recognises the synthesizer's system-exclusive messages from two parallel tables, one
 * of template bytes and one of lengths and offsets. Outgoing messages start as a template copy
 * that receives channel, value and payload; the formant builders add what Build does not place.
 * Incoming dumps go through CheckMessage, which compares the fixed head, and then ValidateDump,
 * which checks the length and hands out a view into the caller's buffer. Parameter changes and
 * inquiry replies are handled without the tables.
 */
#include "CMidiExclusive.h"

#include "CIxoSysExPacking.h"
#include "IxoByteReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Templates, 32 bytes each; n (the channel) is 0 in byte 2 and put in when a message is built.
// Entries 6, 13, 14, 18 and 19 are spare: empty, never built and never recognised.
const uint8_t CMidiExclusive::sm_pMessage[kMessageCount][kTemplateBytes] = {
    {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7},                   // 0 device inquiry request
    {0xF0, 0x42, 0x30, 0x7D, 0x10, 0xF7},                   // 1 current program dump request
    {0xF0, 0x42, 0x30, 0x7D, 0x1C, 0x00, 0x00, 0xF7},       // 2 program dump request
    {0xF0, 0x42, 0x30, 0x7D, 0x0E, 0xF7},                   // 3 global data dump request
    {0xF0, 0x42, 0x30, 0x7D, 0x13, 0xF7},                   // 4 current formant motion dump request
    {0xF0, 0x42, 0x30, 0x7D, 0x18, 0x00, 0x00, 0xF7},       // 5 formant motion dump request
    {},                                                     // 6 spare
    {0xF0, 0x7E, 0x00, 0x06, 0x02},                         // 7 device inquiry reply
    {0xF0, 0x42, 0x30, 0x7D, 0x40},                         // 8 current program dump
    {0xF0, 0x42, 0x30, 0x7D, 0x4C, 0x00, 0x00},             // 9 program dump
    {0xF0, 0x42, 0x30, 0x7D, 0x51},                         // 10 global data dump
    {0xF0, 0x42, 0x30, 0x7D, 0x43, 0x00, 0x00, 0x00, 0x00}, // 11 current formant motion dump
    {0xF0, 0x42, 0x30, 0x7D, 0x48, 0x00, 0x00, 0x00, 0x00}, // 12 formant motion dump
    {},                                                     // 13 spare
    {},                                                     // 14 spare
    {0xF0, 0x42, 0x30, 0x7D, 0x26, 0xF7},                   // 15 acknowledgement: error
    {0xF0, 0x42, 0x30, 0x7D, 0x23, 0xF7},                   // 16 acknowledgement: done
    {0xF0, 0x42, 0x30, 0x7D, 0x24, 0xF7},                   // 17 acknowledgement: error
    {},                                                     // 18 spare
    {},                                                     // 19 spare
};

// Row i describes template i, so both tables must change together. For dumps the length covers
// only the header, without payload or closing F7. Rows 2 and 5 compare 5 of their 8 bytes because
// the value starts at byte 5. A zero length makes Build refuse a row, and a zero check length
// makes CheckMessage refuse it.
const tagMessageInfo CMidiExclusive::sm_mMessageInfo[kMessageCount] = {
    {6, 6, 0, 0}, {6, 6, 0, 0}, {8, 5, 5, 0},  {6, 6, 0, 0}, {6, 6, 0, 0},
    {8, 5, 5, 0}, {0, 0, 0, 0}, {15, 5, 0, 0}, {5, 5, 0, 5}, {7, 5, 5, 7},
    {5, 5, 0, 5}, {9, 5, 6, 9}, {9, 5, 6, 9},  {0, 0, 0, 0}, {0, 0, 0, 0},
    {6, 6, 0, 0}, {6, 6, 0, 0}, {6, 6, 0, 0},  {0, 0, 0, 0}, {0, 0, 0, 0},
};
static_assert(std::size(CMidiExclusive::sm_pMessage) == std::size(CMidiExclusive::sm_mMessageInfo));

namespace {

// The global dump's 0x51 is not in the set, so that dump keeps model byte 0x7D even when built for
// the sibling.
bool IsDumpToRedirect(uint8_t command) {
    return command == 0x40 || command == 0x4C || command == 0x43 || command == 0x48;
}

// Total length a dump must at least have: header, P(payload), F7.
int MinimumDumpLength(int index) {
    const int header = CMidiExclusive::sm_mMessageInfo[index].m_iDataPosition;
    switch (index) {
    case CMidiExclusive::kCurrentProgramDump:
    case CMidiExclusive::kProgramDump:
        return header + CMidiExclusive::CalcDumpMessageSize(CMidiExclusive::kProgramBytes) + 1;
    case CMidiExclusive::kGlobalDump:
        return header + CMidiExclusive::CalcDumpMessageSize(CMidiExclusive::kGlobalBytes) + 1;
    default:
        // The least length of a formant dump depends on its frame count, so ValidateDump works it
        // out itself.
        return -1;
    }
}

} // namespace

int CMidiExclusive::CalcDumpMessageSize(int n) {
    return CIxoSysExPacking::PackedSize(n);
}

void CMidiExclusive::Put14(uint8_t* p, int value) {
    // Takes -8192 to 8191 without loss: 200 gives 48 01 and -1 gives 7F 7F. Beyond that the number
    // wraps, so 8192 gives 00 40, which Get14 reads as -8192.
    const int16_t v = static_cast<int16_t>(value & 0xFFFF);
    p[0] = static_cast<uint8_t>(v & 0x7F);
    p[1] = static_cast<uint8_t>((v >> 7) & 0x7F);
}

int CMidiExclusive::Get14(const uint8_t* p) {
    // Bit 13 is the sign: 00 40 joins to 8192, and taking off 16384 gives -8192. The masks drop
    // bit 7 of both bytes.
    const int v = (p[0] & 0x7F) | (p[1] & 0x7F) << 7;
    return v & 0x2000 ? v - 0x4000 : v;
}

std::vector<uint8_t> CMidiExclusive::Build(int index, int channel, int value, const uint8_t* data,
                                           int dataLength, bool sibling) {
    if (index < 0 || index >= kMessageCount || sm_mMessageInfo[index].m_iLength == 0)
        return {};
    const tagMessageInfo& info = sm_mMessageInfo[index];
    // Request templates already end in F7, while dump templates stop after the header and get
    // their F7 only together with a payload. A dump built without payload therefore comes back
    // unclosed.
    std::vector<uint8_t> out(sm_pMessage[index], sm_pMessage[index] + info.m_iLength);
    // The universal inquiry goes as it stands; the maker's messages carry the channel.
    if (out[1] == kMaker)
        out[2] = static_cast<uint8_t>((out[2] & 0xF0) | (channel & 0x0F));
    // Offset 0 can stand for "no value" because byte 0 is the F0 of the message.
    if (info.m_iValuePosition > 0)
        Put14(out.data() + info.m_iValuePosition, value);
    if (data && dataLength > 0) {
        out.insert(out.end(), data, data + dataLength);
        out.push_back(0xF7);
    }
    if (sibling && out.size() > 4 && out[1] == kMaker && IsDumpToRedirect(out[4]))
        out[3] = kModelSibling;
    return out;
}

std::vector<uint8_t> CMidiExclusive::BuildFormantMotion(int channel, int motion, int frames,
                                                        const uint8_t* packed, int packedLength,
                                                        bool sibling) {
    // The frame count goes in as Build's value, at offset 6. That leaves byte 5 for the motion
    // number, which Build knows nothing about. The index is a valid constant, so the result is not
    // empty and byte 5 exists.
    std::vector<uint8_t> out = Build(kFormantDump, channel, frames, packed, packedLength, sibling);
    out[5] = static_cast<uint8_t>(motion & 0x7F);
    if (!packed || packedLength <= 0)
        out.push_back(0xF7); // an empty motion still closes its message
    return out;
}

std::vector<uint8_t> CMidiExclusive::BuildCurrentFormantMotion(int channel, int frames,
                                                               const uint8_t* packed,
                                                               int packedLength, bool sibling) {
    // Byte 5 stays 0 from the template, as the current motion has no number.
    std::vector<uint8_t> out =
        Build(kCurrentFormantDump, channel, frames, packed, packedLength, sibling);
    if (!packed || packedLength <= 0)
        out.push_back(0xF7);
    return out;
}

std::vector<uint8_t> CMidiExclusive::BuildParameterChange(int channel, int id, int subId,
                                                          int value) {
    std::vector<uint8_t> out = {
        0xF0, kMaker, static_cast<uint8_t>(0x30 | (channel & 0x0F)), kModelQ7, 0x41, 0, 0, 0, 0, 0,
        0,    0xF7};
    // The three numbers take two bytes each, at 5, 7 and 9, which leaves byte 11 for F7. An id of
    // 200 puts 48 01 into bytes 5 and 6.
    Put14(&out[5], id);
    Put14(&out[7], subId);
    Put14(&out[9], value);
    return out;
}

bool CMidiExclusive::CheckMessage(int index, const uint8_t* data, int length) {
    if (index < 0 || index >= kMessageCount || !data)
        return false;
    const int check = sm_mMessageInfo[index].m_iCheckLength;
    if (check == 0 || length < check)
        return false;
    // The comparison works on a copy so that the channel and model byte can be evened out without
    // changing the caller's message. F0 42 35 72 4C becomes F0 42 30 7D 4C and matches the program
    // dump, row 9.
    uint8_t copy[kTemplateBytes];
    std::memcpy(copy, data, static_cast<size_t>(check));
    if (check > 2)
        copy[2] &= 0xF0;
    if (check > 3 && copy[3] == kModelSibling)
        copy[3] = kModelQ7;
    return std::memcmp(copy, sm_pMessage[index], static_cast<size_t>(check)) == 0;
}

bool CMidiExclusive::ValidateDump(int index, const uint8_t* data, int length, tagDumpView& view) {
    if (!CheckMessage(index, data, length))
        return false;
    const tagMessageInfo& info = sm_mMessageInfo[index];
    IxoByteReader reader(data, static_cast<size_t>(length));
    // Reset before the length checks, so a recognised dump that proves too short leaves an empty
    // view. An unrecognised message leaves the view as it was.
    view = {nullptr, 0, -1, 0};
    switch (index) {
    case kCurrentProgramDump:
    case kProgramDump:
    case kGlobalDump: {
        if (length < MinimumDumpLength(index))
            return false;
        if (index == kProgramDump) {
            // The program number is the two bytes after the 5-byte head.
            if (!reader.Skip(static_cast<size_t>(info.m_iValuePosition)) ||
                !reader.ReadS14LE(view.m_iNumber))
                return false;
        }
        break;
    }
    case kCurrentFormantDump:
    case kFormantDump: {
        uint8_t number = 0;
        int frames = 0;
        // Byte 5 is the motion number and bytes 6 and 7 the frame count, so at least 9 bytes are
        // needed before either is trusted.
        if (length <= 8 || !reader.Skip(5) || !reader.ReadU8(number) || !reader.ReadS14LE(frames))
            return false;
        // The range test comes first, so the size is worked out for at most 750 * 16 = 12000
        // bytes. The 10 is the 9-byte header plus the closing F7.
        if (frames < 0 || frames > kMaxFormantFrames ||
            length < CalcDumpMessageSize(kFormantBandBytes * frames) + 10)
            return false;
        view.m_iFrames = frames;
        // The current motion's dump leaves the number at -1, whatever its byte 5 holds.
        if (index == kFormantDump)
            view.m_iNumber = number;
        break;
    }
    default:
        return false;
    }
    // The payload stays inside the caller's buffer, so the view is valid only as long as that
    // buffer. Its length leaves out header and last byte: a 100-byte formant dump gives 100 - 9 -
    // 1 = 90.
    view.m_pPayload = data + info.m_iDataPosition;
    view.m_iPayloadLength = length - info.m_iDataPosition - 1;
    return true;
}

bool CMidiExclusive::DecodeDeviceInquiryReply(const uint8_t* data, int length,
                                              tagDeviceInquiryReply& reply) {
    if (!data || length != kDeviceInquiryReplyBytes)
        return false;
    IxoByteReader reader(data, static_cast<size_t>(length));
    uint8_t head[5] = {};
    uint8_t manufacturer = 0;
    // Filled locally and copied out at the end, so a refused reply leaves the caller's struct
    // untouched. The reads take 5 + 1 + 4 * 2 = 14 bytes, which leaves one for the end of the
    // message.
    tagDeviceInquiryReply r{};
    if (!reader.ReadBytes(head, sizeof head) || !reader.ReadU8(manufacturer) ||
        !reader.ReadS14LE(r.m_iFamily) || !reader.ReadS14LE(r.m_iMember) ||
        !reader.ReadS14LE(r.m_iVersion1) || !reader.ReadS14LE(r.m_iVersion2))
        return false;
    // The device's channel stands in byte 2; the rest of the head is fixed.
    r.m_iChannel = head[2] & 0x0F;
    head[2] = 0x00;
    static const uint8_t kReplyHead[5] = {0xF0, 0x7E, 0x00, 0x06, 0x02};
    if (std::memcmp(head, kReplyHead, sizeof head) != 0)
        return false;
    r.m_iManufacturer = manufacturer;
    reply = r;
    return true;
}

bool CMidiExclusive::LearnChannel(const uint8_t* data, int length, int& channel) {
    // Only model byte 0x72 counts here; messages with the 0x7D header are refused. F0 42 35 72 40
    // gives channel 5, and a refusal leaves the channel unchanged.
    static const uint8_t s_aiSysExHeader[4] = {0xF0, kMaker, 0x30, kModelSibling};
    if (!data || length <= 4 || data[0] != s_aiSysExHeader[0] || data[1] != s_aiSysExHeader[1] ||
        (data[2] & 0xF0) != s_aiSysExHeader[2] || data[3] != s_aiSysExHeader[3])
        return false;
    channel = data[2] & 0x0F;
    return true;
}
