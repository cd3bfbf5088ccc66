/*
 * Checks the routines that turn an effect parameter's number into its display text. A routine gets
 * the value, a buffer with its size and a parameter descriptor, and returns whether it produced a
 * text. Two tables of cases run through Check, which builds the descriptor and compares the
 * outcome, while the later tests call routines directly to pin down buffer handling and locale.
 * The tempo sync flag and the C locale outlive a single test, so the tests that change them put
 * them back.
 */
#include "FxCatalog.h"
#include "FxValueText.h"

#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// The braces zero the whole struct first, so a routine sees zero or null in each field not set
// here.
tagFxParameter Descriptor(FxValueTextProc proc, int table, int count = 0) {
    tagFxParameter p{};
    p.m_ucUsed = 1;
    p.m_pValueText = proc;
    p.m_iTableIndex = table;
    p.m_iValueCount = count;
    return p;
}

// One call and its outcome; table ends up in m_iTableIndex, which selects the scaling entry or the
// row of strings.
struct Case {
    FxValueTextProc proc;
    int table;
    int value;
    const char* expected; // null: no text
};

// A refused value must return false and leave the buffer alone; an accepted one must return true
// and give exactly the expected text. The position only labels failures.
void Check(const Case& c, int position) {
    // The value count is 101 for every case, so a refusal at a smaller value, such as 5 in string
    // row 4, comes from the routine's own table and not from this count.
    const tagFxParameter p = Descriptor(c.proc, c.table, 101);
    char text[256];
    // The filler makes a write visible: after a refusal the first byte must still be '#', so even
    // an empty string written there would be noticed.
    std::memset(text, '#', sizeof text);
    const bool ok = c.proc(c.value, text, sizeof text, &p);
    if (c.expected == nullptr) {
        EXPECT_FALSE(ok) << "case " << position << " value " << c.value;
        EXPECT_EQ(text[0], '#') << "case " << position << ": nothing is written";
    } else {
        EXPECT_TRUE(ok) << "case " << position << " value " << c.value;
        EXPECT_STREQ(text, c.expected) << "case " << position << " value " << c.value;
    }
}

} // namespace

// The cases sit mostly on range ends and on points where the format changes, such as a sign, a
// unit or a word in place of a number.
TEST(FxValueText, RoutinesFormTheirTexts) {
    // The table entry decides scale and sign. FxdBValue with entry 3 turns -36 into -18.0 in half
    // steps, while entry 5 prints -40 unscaled; FxFineValue with entry 6 doubles, so 1 gives +2
    // and zero gets no sign. FxGainAdjustValue has no lower limit, since all below -40 reads -Inf,
    // but 25 is refused. FxWetDryValue puts the dry share first, so 30 gives 70:30, whereas
    // FxRotorBalanceValue gives 30:70.
    const Case cases[] = {
        {FxDirectValue, 1, 5, "5"},
        {FxDirectValue, 5, 5, "+5"},
        {FxDirectValue, 5, 0, "0"},
        {FxDirectValue, 3, -3, "-3"},
        {FxDirectValue, 6, 1, nullptr}, // no such scaling entry
        {FxFloatValue, 0, 0, "0.5"},
        {FxFloatValue, 0, 95, "10.0"},
        {FxdBValue, 3, -36, "-18.0dB"},
        {FxdBValue, 2, 1, "0.5dB"},
        {FxdBValue, 5, -40, "-40dB"},
        {FxKHzValue, 1, 94, "48.0KHz"},
        {FxKHzValue, 1, 0, "1.0KHz"},
        {FxFineValue, 6, -50, "-100 cent"},
        {FxFineValue, 6, 0, "0 cent"},
        {FxFineValue, 6, 1, "+2 cent"},
        {FxPercentValue, 8, 100, "100%"},
        {FxLimiterRatioValue, 0, 0, "1.0:1"},
        {FxLimiterRatioValue, 0, 69, "Inf:1"},
        {FxLimiterRatioValue, 0, 70, nullptr},
        {FxGainAdjustValue, 0, -41, "-Inf"},
        {FxGainAdjustValue, 0, -100, "-Inf"},
        {FxGainAdjustValue, 0, -40, "-40dB"},
        {FxGainAdjustValue, 0, 0, "0dB"},
        {FxGainAdjustValue, 0, 24, "+24dB"},
        {FxGainAdjustValue, 0, 25, nullptr},
        {FxLfoFrequencyValue, 0, 0, "0.01Hz"},
        {FxLfoFrequencyValue, 0, 35, "1.13Hz"},
        {FxLfoFrequencyValue, 0, 65, "4.88Hz"},
        {FxLfoFrequencyValue, 0, 127, "100.0Hz"},
        {FxLfoFrequencyValue, 0, 128, nullptr},
        {FxLfoSpreadValue, 0, -18, "-180"},
        {FxLfoSpreadValue, 0, 0, "0"},
        {FxLfoSpreadValue, 0, 1, "+10"},
        {FxLfoSpreadValue, 0, 19, nullptr},
        {FxRotorRatioValue, 0, 0, "Stop"},
        {FxRotorRatioValue, 0, 1, "0.50"},
        {FxRotorRatioValue, 0, 76, "2.00"},
        {FxRotorBalanceValue, 0, 0, "Rotor"},
        {FxRotorBalanceValue, 0, 30, "30:70"},
        {FxRotorBalanceValue, 0, 100, "Horn"},
        {FxVoiceControlValue, 0, -63, "Bottom"},
        {FxVoiceControlValue, 0, -62, "-62"},
        {FxVoiceControlValue, 0, 0, "Center"},
        {FxVoiceControlValue, 0, 1, "+1"},
        {FxVoiceControlValue, 0, 63, "Top"},
        {FxEqValue, 5, 0, "20Hz"},
        {FxEqValue, 5, 33, "1.00KHz"},
        {FxEqValue, 5, 58, "20.0KHz"},
        {FxEqValue, 5, 59, nullptr},
        {FxEqValue, 5, -1, nullptr},
        {FxEqValue, 1, 7, nullptr}, // entry 1 starts at 8
        {FxEqValue, 7, 0, nullptr}, // no such entry
        {FxWetDryValue, 0, 0, "Dry"},
        {FxWetDryValue, 0, 100, "Wet"},
        {FxWetDryValue, 0, 30, "70:30"},
    };
    // The loop variable has to be a reference, because the position is computed from the element's
    // address within the array.
    for (const Case& c : cases)
        Check(c, int(&c - cases));
}

// Here the table index picks a row of strings and the value a column. Rows differ in length, so
// both indexes are tested below zero and past the end.
TEST(FxValueText, StringTableRows) {
    // Inner columns mark where a row changes its unit or precision: in row 16 column 46 is 950Hz
    // and column 47 is 1.00KHz, and in row 59 the text goes from 0.1 msec at column 0 to 14 msec
    // at column 55.
    const Case cases[] = {
        {FxStringTableValue, 4, 0, "LPF24"},
        {FxStringTableValue, 4, 4, "BPF12"},
        {FxStringTableValue, 4, 5, nullptr},
        {FxStringTableValue, 0, 2, nullptr}, // a row of two
        {FxStringTableValue, 0, -1, nullptr},
        {FxStringTableValue, 62, 0, nullptr}, // no such row
        {FxStringTableValue, -1, 0, nullptr},
        {FxStringTableValue, 10, 18, "180"},
        {FxStringTableValue, 16, 0, "0Hz"},
        {FxStringTableValue, 16, 46, "950Hz"},
        {FxStringTableValue, 16, 47, "1.00KHz"},
        {FxStringTableValue, 16, 48, "1.05KHz"},
        {FxStringTableValue, 16, 117, "10.0KHz"},
        {FxStringTableValue, 16, 127, "12.0KHz"},
        {FxStringTableValue, 17, 33, "1.00KHz"},
        {FxStringTableValue, 17, 34, nullptr},
        {FxStringTableValue, 19, 0, "50Hz"},
        {FxStringTableValue, 19, 38, "5.00KHz"},
        {FxStringTableValue, 21, 0, "315Hz"},
        {FxStringTableValue, 23, 25, "20.0KHz"},
        {FxStringTableValue, 26, 0, "4 bit"},
        {FxStringTableValue, 26, 20, "24 bit"},
        {FxStringTableValue, 29, 0, "0.1 sec"},
        {FxStringTableValue, 29, 99, "10.0 sec"},
        {FxStringTableValue, 34, 0, " +"},
        {FxStringTableValue, 44, 55, "56 msec"},
        {FxStringTableValue, 44, 127, "200 msec"},
        {FxStringTableValue, 45, 127, "800 msec"},
        {FxStringTableValue, 46, 61, "100.0 %"},
        {FxStringTableValue, 46, 66, "101.0 %"},
        {FxStringTableValue, 46, 86, "133.3 %"},
        {FxStringTableValue, 46, 127, "400.0 %"},
        {FxStringTableValue, 47, 31, "33.3 %"},
        {FxStringTableValue, 47, 32, "50.0 %"},
        {FxStringTableValue, 47, 103, "200.0 %"},
        {FxStringTableValue, 47, 104, "250.0 %"},
        {FxStringTableValue, 48, 60, "6.0 msec"},
        {FxStringTableValue, 48, 113, "30.0 msec"},
        {FxStringTableValue, 49, 119, "50.0 msec"},
        {FxStringTableValue, 50, 127, "350 msec"},
        {FxStringTableValue, 56, 127, "1000 msec"},
        {FxStringTableValue, 58, 127, "1400 msec"},
        {FxStringTableValue, 59, 0, "0.1 msec"},
        {FxStringTableValue, 59, 55, "14 msec"},
        {FxStringTableValue, 59, 127, "500 msec"},
        {FxStringTableValue, 60, 0, "0.3 msec"},
        {FxStringTableValue, 60, 127, "1500 msec"},
        {FxStringTableValue, 61, 38, "20.0:1"},
        {FxStringTableValue, 61, 39, "21.0:1"},
    };
    for (const Case& c : cases)
        Check(c, int(&c - cases));
}

// The same value reads differently depending on the flag: 0 is 0.5 % without sync and 12.5 % with
// it, while 64 is 100.0 % either way and 128 is refused in both modes.
TEST(FxValueText, TimeRatioFollowsTheTempoSyncFlag) {
    struct SyncCase {
        bool sync;
        int value;
        const char* expected;
    };
    static const SyncCase cases[] = {
        {false, 64, "100.0 %"}, {true, 64, "100.0 %"}, {false, 0, "0.5 %"},
        {true, 0, "12.5 %"},    {false, 128, nullptr}, {true, 128, nullptr},
    };
    for (const SyncCase& c : cases) {
        // The flag is not an argument of the routine, so it has to be set before each call.
        SetDelayTempoSync(c.sync);
        Check({FxDelayTimeRatioValue, 0, c.value, c.expected}, c.value);
    }
    // Left on, the flag would change the texts seen by later tests in the same process.
    SetDelayTempoSync(false);
    EXPECT_FALSE(GetDelayTempoSync());
}

// The size passed is a hard limit: the text is cut to leave room for a terminator, and whatever
// remains of the buffer is zeroed.
TEST(FxValueText, ShortBuffersAreClearedAndAlwaysTerminated) {
    char text[20];
    std::memset(text, '#', sizeof text);
    // The four characters of -Inf leave bytes 4 to 15 of the 16 to be cleared.
    ASSERT_TRUE(FxGainAdjustValue(-41, text, 16, nullptr));
    EXPECT_EQ(std::string(text, 4), "-Inf");
    for (int i = 4; i < 16; ++i)
        EXPECT_EQ(text[i], '\0') << i;
    // Byte 16 lies inside the array but beyond the size passed, so it shows whether clearing
    // overruns.
    EXPECT_EQ(text[16], '#');

    std::memset(text, '#', sizeof text);
    // A size of 3 holds two characters and the terminator.
    ASSERT_TRUE(FxGainAdjustValue(-41, text, 3, nullptr));
    EXPECT_STREQ(text, "-I");
    EXPECT_EQ(text[3], '#');

    // With no room even for a terminator, or no buffer, the routine reports failure.
    EXPECT_FALSE(FxGainAdjustValue(-41, text, 0, nullptr));
    EXPECT_FALSE(FxGainAdjustValue(-41, nullptr, 16, nullptr));
}

// Under a locale with a decimal comma, printf-style formatting would give 0,5; the text must keep
// its point.
TEST(FxValueText, DecimalsIgnoreTheProcessLocale) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"};
    const char* chosen = nullptr;
    // setlocale returns null for a name the system lacks, so chosen stays null only when all of
    // them fail.
    for (const char* name : names)
        if ((chosen = std::setlocale(LC_ALL, name)) != nullptr)
            break;
    if (chosen == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const tagFxParameter q = Descriptor(FxFloatValue, 0);
    char text[32];
    EXPECT_TRUE(FxFloatValue(0, text, sizeof text, &q));
    // The locale is reset before the text is compared, and the call above uses EXPECT rather than
    // ASSERT so that a failure cannot return early and skip this line.
    std::setlocale(LC_ALL, "C");
    EXPECT_STREQ(text, "0.5");
}
