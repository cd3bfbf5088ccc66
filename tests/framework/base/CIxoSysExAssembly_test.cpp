/*
 * Feeds MIDI bytes to an assembler packet by packet and compares what its listener receives: raw
 * chunks as they come, and whole messages. Feed ties one assembler to one recorder, so an open
 * system exclusive message carries over from one packet to the next. Such a message runs from F0
 * to F7, while a short message ends at the next status byte or with its packet.
 */
#include "CIxoSysExAssembly.h"

#include <gtest/gtest.h>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace {
// Keeps copies, so the comparisons do not depend on the data pointer after the callback returns.
struct Recorder : CIxoSysExAssemblyListener {
    std::vector<Bytes> chunks, messages;
    void OnAssemblyChunk(int length, const unsigned char* data) override {
        chunks.emplace_back(data, data + length);
    }
    void OnAssemblyMessage(int length, const unsigned char* data) override {
        messages.emplace_back(data, data + length);
    }
};

struct Feed {
    // Declared before assembly, so the recorder exists before its address is passed on and is
    // destroyed after the assembler.
    Recorder seen;
    CIxoSysExAssembly assembly{&seen};
    // One operand is one ProcessPacket call, so a chain of << sets where the stream is split.
    Feed& operator<<(const Bytes& packet) {
        assembly.ProcessPacket(static_cast<int>(packet.size()), packet.data());
        return *this;
    }
};

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
} // namespace

TEST(CIxoSysExAssembly, MessageSplitOverPacketsArrivesWhole) {
    const Bytes a{0xF0, 0x42, 0x30, 0x7D}, b{0x40, 0x01, 0x02}, c{0x03, 0xF7};
    Feed f;
    f << a << b;
    EXPECT_TRUE(f.seen.messages.empty());
    EXPECT_TRUE(f.assembly.IsInMessage());
    f << c;
    ASSERT_EQ(f.seen.messages.size(), 1u);
    EXPECT_EQ(f.seen.messages[0], Concat({a, b, c}));
    // Raw chunks: a, b, 03, F7 (F7 starts a chunk of its own).
    EXPECT_EQ(f.seen.chunks, (std::vector<Bytes>{a, b, {0x03}, {0xF7}}));
    EXPECT_FALSE(f.assembly.IsInMessage());
}

TEST(CIxoSysExAssembly, DeviceInquiryReplyInOnePacket) {
    const Bytes reply{0xF0, 0x7E, 0x00, 0x06, 0x02, 0x42, 0x7D, 0x00,
                      0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0xF7};
    Feed f;
    f << reply;
    // The first chunk holds the 14 bytes up to the F7, the second the F7 itself.
    EXPECT_EQ(f.seen.chunks.size(), 2u);
    ASSERT_EQ(f.seen.messages.size(), 1u);
    EXPECT_EQ(f.seen.messages[0], reply);
}

TEST(CIxoSysExAssembly, ShortMessagesKeepTheirDataBytes) {
    Feed f;
    // Data bytes are not counted against the status: B0 keeps three of them, and the five bytes of
    // the second packet form one message.
    f << Bytes{0x90, 0x3C, 0x64, 0xB0, 0x7B, 0x00, 0x41} << Bytes{0x90, 0x3C, 0x64, 0x3E, 0x64};
    EXPECT_EQ(f.seen.messages,
              (std::vector<Bytes>{
                  {0x90, 0x3C, 0x64}, {0xB0, 0x7B, 0x00, 0x41}, {0x90, 0x3C, 0x64, 0x3E, 0x64}}));
}

TEST(CIxoSysExAssembly, RealTimeBytesInsideSystemExclusive) {
    // FE between packets, FE and F8 inside a packet with data after them, and an FA alone.
    Feed f;
    // The real-time messages come out first because the exclusive one is delivered only at its F7.
    // F8 yields no message, and the data after it still joins the open one.
    f << Bytes{0xF0, 0x42, 0x01} << Bytes{0xFE} << Bytes{0x02, 0xFE, 0x03, 0x04}
      << Bytes{0x05, 0xF8, 0x06} << Bytes{0xFA, 0x07, 0xF7};
    EXPECT_EQ(
        f.seen.messages,
        (std::vector<Bytes>{
            {0xFE}, {0xFE}, {0xFA}, {0xF0, 0x42, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF7}}));
}

TEST(CIxoSysExAssembly, StrayAndDamagedInput) {
    struct Case {
        const char* name;
        std::vector<Bytes> packets;
        std::vector<Bytes> messages;
    };
    static const Case cases[] = {
        {"stray F7", {{0xF7}}, {}},
        {"stray data", {{0x01, 0x02}}, {}},
        {"F8 outside sysex, alone and with data", {{0xF8}, {0xF8, 0x01}}, {}},
        {"other real-time outside sysex", {{0xFE}}, {{0xFE}}},
        {"second F0 drops the first",
         {{0xF0, 0x01, 0x02}, {0xF0, 0x03, 0xF7}},
         {{0xF0, 0x03, 0xF7}}},
        {"data after F7 dropped", {{0xF0, 0x01}, {0xF7}, {0x05}}, {{0xF0, 0x01, 0xF7}}},
        {"channel message inside sysex leaves it open",
         {{0xF0, 0x01, 0x80, 0x40, 0x00}, {0x02, 0xF7}},
         {{0x80, 0x40, 0x00}, {0xF0, 0x01, 0x02, 0xF7}}},
        {"empty packet", {{}}, {}},
    };
    for (const Case& c : cases) {
        // A fresh assembler for each case, so a message left open cannot leak into the next.
        Feed f;
        for (const Bytes& p : c.packets)
            f << p;
        EXPECT_EQ(f.seen.messages, c.messages) << c.name;
    }
    Feed f;
    f << Bytes{0xF8};
    EXPECT_EQ(f.seen.chunks.size(), 1u) << "the raw hook still sees a filtered F8";
}

TEST(CIxoSysExAssembly, OversizedMessageIsDroppedAndTheNextOneArrives) {
    Feed f;
    const size_t limit = CIxoSysExAssembly::kMaxMessageBytes;
    Bytes exact(limit, 0x11);
    exact.front() = 0xF0;
    // limit - 1 bytes and then the F7 make exactly limit.
    f << Bytes(exact.begin(), exact.end() - 1) << Bytes{0xF7};
    ASSERT_EQ(f.seen.messages.size(), 1u);
    EXPECT_EQ(f.seen.messages[0].size(), limit) << "a message of exactly the bound arrives";

    f.seen.messages.clear();
    f << Bytes{0xF0, 0x11};
    // sent counts the bytes already fed, two at the start, so the loop ends only once the total
    // has passed the limit.
    for (size_t sent = 2; sent <= limit; sent += 4096)
        f << Bytes(4096, 0x22);
    EXPECT_FALSE(f.assembly.IsInMessage());
    EXPECT_EQ(f.assembly.GetByteCount(), 0);
    f << Bytes{0x33} << Bytes{0xF7}; // the tail of the dropped one: stray
    EXPECT_TRUE(f.seen.messages.empty());
    f << Bytes{0xF0, 0x44, 0xF7};
    EXPECT_EQ(f.seen.messages, (std::vector<Bytes>{{0xF0, 0x44, 0xF7}}));
}
