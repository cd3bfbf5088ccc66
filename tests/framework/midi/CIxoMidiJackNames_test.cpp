/*
 * Checks how DisplayName turns a JACK port name into the one shown: the first colon splits device
 * from port, and " - " joins them.
 */
#include "CIxoMidiJack.h"

#include <gtest/gtest.h>

namespace {

TEST(MidiJackNames, DeviceAndEndpointWithoutPlugNumbers) {
    // A bracketed number is dropped; brackets that hold letters or never close stay. Without a
    // colon the device half is empty.
    const struct {
        const char* port;
        const char* shown;
    } cases[] = {
        {"q7double:in", "q7double - in"},
        {"system:midi_capture_1", "system - midi_capture_1"},
        {"a2j:Q7 [24] (capture): Q7 MIDI 1", "a2j - Q7 (capture): Q7 MIDI 1"},
        {"a2j:Q7 [x] (capture)", "a2j - Q7 [x] (capture)"},
        {"a2j:Q7 [12", "a2j - Q7 [12"},
        {"noclient", " - noclient"},
        {"dev:port:sub", "dev - port:sub"},
    };
    for (auto& c : cases)
        EXPECT_EQ(CIxoMidiJack::DisplayName(c.port), c.shown) << c.port;
}

} // namespace
