#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

/// Layout of one message of the table: bytes without payload, bytes compared when recognising,
/// offset of the 14-bit value (0 none) and of the payload (0 none).
struct tagMessageInfo {
    int m_iLength;
    int m_iCheckLength;
    int m_iValuePosition;
    int m_iDataPosition;
};

/// What a device inquiry reply says.
struct tagDeviceInquiryReply {
    int m_iChannel;
    int m_iManufacturer;
    int m_iFamily;
    int m_iMember;
    int m_iVersion1;
    int m_iVersion2;
};

/// A dump that passed validation: its payload (packed) and, for formant motions, the frames.
struct tagDumpView {
    const uint8_t* m_pPayload;
    int m_iPayloadLength; // packed bytes available from m_pPayload, up to the closing F7
    int m_iNumber;        // program or motion number carried by the dump, -1 none
    int m_iFrames;        // formant motions only, else 0
};

/// The synthesizer's system-exclusive protocol: message templates, 14-bit numbers, builders,
/// the recogniser, dump validation, device-inquiry decoding and channel learning. Pure: no
/// state, safe on any thread.
class CMidiExclusive {
public:
    // Indexes into the message table.
    enum : int {
        kDeviceInquiryRequest = 0,
        kCurrentProgramRequest = 1,
        kProgramRequest = 2,
        kGlobalRequest = 3,
        kCurrentFormantRequest = 4,
        kFormantRequest = 5,
        kDeviceInquiryReply = 7,
        kCurrentProgramDump = 8,
        kProgramDump = 9,
        kGlobalDump = 10,
        kCurrentFormantDump = 11,
        kFormantDump = 12,
        kAckError = 15,
        kAckDone = 16,
        kAckError2 = 17,
    };
    static constexpr int kMessageCount = 20;
    static constexpr int kTemplateBytes = 32;

    static constexpr uint8_t kMaker = 0x42;
    static constexpr uint8_t kModelQ7 = 0x7D;
    static constexpr uint8_t kModelSibling = 0x72;
    static constexpr int kFamilyQ7 = 0x7D;
    static constexpr int kFamilySibling = 0x72;

    static constexpr int kProgramBytes = 456;         // the synthesizer's own program record
    static constexpr int kSiblingProgramBytes = 1790; // the sibling's: the editor's record, cut
    static constexpr int kGlobalBytes = 80;
    static constexpr int kFormantBandBytes = 16; // one frame of a formant motion
    static constexpr int kMaxFormantFrames = 750;
    static constexpr int kParameterChangeBytes = 12;
    static constexpr int kDeviceInquiryReplyBytes = 15;

    static const uint8_t sm_pMessage[kMessageCount][kTemplateBytes];
    static const tagMessageInfo sm_mMessageInfo[kMessageCount];

    /// P(n), the packed size of n bytes.
    static int CalcDumpMessageSize(int n);

    /// Writes the low 16 bits of value as a 14-bit two's complement number, low 7 bits first.
    static void Put14(uint8_t* p, int value);
    /// Reads a 14-bit two's complement number, low 7 bits first.
    static int Get14(const uint8_t* p);

    /// Message index with the channel put into byte 2, value at its position (when it has one)
    /// and payload after the header with F7 behind it (when given). Dumps of programs and
    /// formant motions to the sibling carry its model byte. Empty for an index the table
    /// refuses.
    static std::vector<uint8_t> Build(int index, int channel, int value, const uint8_t* data,
                                      int dataLength, bool sibling);
    /// Message 12: motion number (7 bits) in byte 5, frame count at 6-7.
    static std::vector<uint8_t> BuildFormantMotion(int channel, int motion, int frames,
                                                   const uint8_t* packed, int packedLength,
                                                   bool sibling);
    /// Message 11: frame count at 6-7.
    static std::vector<uint8_t> BuildCurrentFormantMotion(int channel, int frames,
                                                          const uint8_t* packed, int packedLength,
                                                          bool sibling);
    /// F0 42 3n 7D 41, id, sub id, value (14-bit each), F7.
    static std::vector<uint8_t> BuildParameterChange(int channel, int id, int subId, int value);

    /// True when the bytes are message index (channel and the sibling's model byte ignored).
    static bool CheckMessage(int index, const uint8_t* data, int length);

    /// For a recognised dump (8, 9, 10, 11, 12): true when its length (and frame count) hold
    /// the whole payload; view then points at the payload.
    static bool ValidateDump(int index, const uint8_t* data, int length, tagDumpView& view);

    /// The 15-byte universal device inquiry reply from any manufacturer.
    static bool DecodeDeviceInquiryReply(const uint8_t* data, int length,
                                         tagDeviceInquiryReply& reply);

    /// A message in the sibling's header (F0 42 3n 72, more than 4 bytes) gives its channel.
    static bool LearnChannel(const uint8_t* data, int length, int& channel);
};
