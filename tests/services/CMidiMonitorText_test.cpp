/*
 * Feeds byte buffers to the monitor and compares the text it gives back: two upper-case hex digits
 * and a space per byte, with the in and out texts kept apart.
 */
#include "CMidiMonitorText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MidiMonitorTextTest, HexLinesOfAtMost26Bytes) {
    CMidiMonitorText monitor;
    EXPECT_STREQ(monitor.GetMidiInText(), "");
    const unsigned char noteOn[] = {0x90, 0x3C, 0x64};
    monitor.SetMidiInMessage(3, noteOn);
    EXPECT_STREQ(monitor.GetMidiInText(), "90 3C 64 ");
    EXPECT_STREQ(monitor.GetMidiOutText(), "");

    std::vector<unsigned char> dump(700, 0x7F);
    dump[0] = 0xF0;
    dump[25] = 0x0A;
    // Index 26 is the first byte past the limit, so 0B must not appear; the 26 bytes kept give 26
    // * 3 = 78 characters.
    dump[26] = 0x0B;
    monitor.SetMidiOutMessage(int(dump.size()), dump.data());
    std::string expected = "F0 ";
    for (int i = 1; i < 25; ++i)
        expected += "7F ";
    expected += "0A ";
    EXPECT_EQ(monitor.GetMidiOutText(), expected);
    EXPECT_EQ(expected.size(), 78u);

    monitor.SetMidiInMessage(0, noteOn);
    EXPECT_STREQ(monitor.GetMidiInText(), "");
    monitor.SetMidiInMessage(-5, noteOn);
    EXPECT_STREQ(monitor.GetMidiInText(), "");
    monitor.SetMidiInMessage(3, nullptr);
    EXPECT_STREQ(monitor.GetMidiInText(), "");
}

} // namespace
