// Incoming system-exclusive messages through the recogniser, dump validation, inquiry decoding
// and channel learning; a valid dump's payload is unpacked as the manager would.
#include "CIxoSysExPacking.h"
#include "CMidiExclusive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int length = static_cast<int>(size);
    // The range runs from -1 to kMessageCount itself, so CheckMessage is also asked about the two
    // indices just outside the table.
    for (int index = -1; index <= CMidiExclusive::kMessageCount; ++index) {
        if (!CMidiExclusive::CheckMessage(index, data, length))
            continue;
        tagDumpView view{};
        if (!CMidiExclusive::ValidateDump(index, data, length, view))
            continue;
        int bytes = CMidiExclusive::kProgramBytes;
        // The output size follows the kind of dump. The formant kinds are tested by index as well,
        // because a motion of zero frames leaves m_iFrames at 0 and would otherwise be unpacked as
        // a program.
        if (index == CMidiExclusive::kGlobalDump)
            bytes = CMidiExclusive::kGlobalBytes;
        else if (view.m_iFrames || index == CMidiExclusive::kFormantDump ||
                 index == CMidiExclusive::kCurrentFormantDump)
            bytes = CMidiExclusive::kFormantBandBytes * view.m_iFrames;
        // One byte more than needed, so that a motion of zero frames still gives a non-empty
        // buffer and a real pointer.
        std::vector<unsigned char> out(static_cast<size_t>(bytes) + 1);
        CIxoSysExPacking::MidiToMemory(out.data(), view.m_pPayload,
                                       static_cast<size_t>(view.m_iPayloadLength), bytes);
    }
    tagDeviceInquiryReply reply{};
    CMidiExclusive::DecodeDeviceInquiryReply(data, length, reply);
    int channel = 0;
    CMidiExclusive::LearnChannel(data, length, channel);
    return 0;
}
