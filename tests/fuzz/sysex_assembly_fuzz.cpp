// Feeds arbitrary bytes through the system-exclusive assembly as packets of arbitrary sizes, and
// through the unpacker, checking what comes out.
#include "CIxoSysExAssembly.h"
#include "CIxoSysExPacking.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {
struct Checker : CIxoSysExAssemblyListener {
    void OnAssemblyChunk(int length, const unsigned char* data) override {
        if (length < 1)
            std::abort();
        for (int i = 1; i < length; ++i)
            if (data[i] >= 0x80)
                std::abort(); // a chunk holds one status byte at most, at its start
    }
    void OnAssemblyMessage(int length, const unsigned char* data) override {
        if (length < 1)
            std::abort();
        if (data[0] != 0xF0)
            return;
        if (static_cast<size_t>(length) > CIxoSysExAssembly::kMaxMessageBytes ||
            data[length - 1] != 0xF7)
            std::abort();
        for (int i = 1; i < length - 1; ++i)
            if (data[i] >= 0x80)
                std::abort(); // real-time bytes never end up inside
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Checker checker;
    CIxoSysExAssembly assembly(&checker);
    // Each packet: one length byte, then up to that many bytes.
    size_t pos = 0;
    while (pos < size) {
        const size_t want = data[pos++];
        const size_t take = want < size - pos ? want : size - pos;
        assembly.ProcessPacket(static_cast<int>(take), data + pos);
        pos += take;
    }
    if (assembly.GetByteCount() > static_cast<int>(CIxoSysExAssembly::kMaxMessageBytes))
        std::abort();

    // Unpacking any input, with n taken from the input too, stays in bounds.
    if (size >= 2) {
        const int n = data[0] | data[1] << 8;
        std::vector<unsigned char> out(n);
        const bool ok = CIxoSysExPacking::MidiToMemory(out.data(), data + 2, size - 2, n);
        if (ok != (size - 2 >= static_cast<size_t>(CIxoSysExPacking::PackedSize(n))))
            std::abort();
        if (ok) {
            std::vector<unsigned char> packed(CIxoSysExPacking::PackedSize(n));
            CIxoSysExPacking::MemoryToMidi(packed.data(), out.data(), n);
            std::vector<unsigned char> again(n);
            CIxoSysExPacking::MidiToMemory(again.data(), packed.data(), packed.size(), n);
            if (again != out)
                std::abort();
        }
    }
    return 0;
}
