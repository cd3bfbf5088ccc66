/*
 * Covers small shared helpers: range checks, fixed-width text fields, note and program names,
 * logging, lock-guarded integers and byte order. The log sink and the semaphore wait time are
 * process-wide settings, so the tests that change them put them back at the end.
 */
#include "CommonUtil.h"

#include "CIxoSemaphore.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <thread>

TEST(CommonUtil, ClampingAndRanges) {
    EXPECT_EQ(ClipInt(5, 10, 0), 0); // min first, so max wins
    EXPECT_EQ(ClipInt(-3, 0, 127), 0);
    EXPECT_EQ(ClipInt(200, 0, 127), 127);
    EXPECT_EQ(ClipInt(64, 0, 127), 64);
    EXPECT_EQ(MaxInt(-1, 3), 3);
    EXPECT_EQ(MinInt(-1, 3), -1);
    // The upper limit is exclusive and the lower one inclusive.
    EXPECT_FALSE(ContainInt(10, 0, 10));
    EXPECT_TRUE(ContainInt(0, 0, 10));
    EXPECT_FALSE(ContainInt(-1, 0, 10));
}

TEST(CommonUtil, ExtractStringTrimsFields) {
    struct Case {
        const char* field; // exactly len characters, NULs written as \0
        int len;
        const char* expected;
    };
    // The text ends at the first NUL and trailing spaces are then trimmed, so the last case yields
    // an empty string; inner spaces as in "a b" stay.
    static const Case cases[] = {
        {"Init Prog               ", 24, "Init Prog"},
        {"                        ", 24, ""},
        {"Ab\0de", 5, "Ab"},
        {"a b  ", 5, "a b"},
        {"ABCDE", 5, "ABCDE"},
        {" \0 \0 ", 5, ""},
    };
    for (const Case& c : cases) {
        char dst[32];
        std::memset(dst, '#', sizeof dst);
        ExtractString(dst, c.field, c.len);
        EXPECT_STREQ(dst, c.expected) << c.field;
        EXPECT_EQ(dst[c.len + 1], '#') << "writes only len + 1 bytes";

        char inPlace[32];
        std::memcpy(inPlace, c.field, c.len);
        // The terminator of a full field such as "ABCDE" lands at position len, so the in-place
        // buffer needs len + 1 bytes. The X shows that it is really written.
        inPlace[c.len] = 'X';
        ExtractString(inPlace, c.len);
        EXPECT_STREQ(inPlace, c.expected) << c.field;
    }
}

TEST(CommonUtil, FillSpaceStringPadsWithoutTerminator) {
    char dst[8];
    std::memset(dst, '#', sizeof dst);
    FillSpaceString(dst, "ab", 5);
    // The result has no terminator, so the length is given explicitly; the sixth character proves
    // that nothing is written past the field.
    EXPECT_EQ(std::string(dst, 6), "ab   #");
    FillSpaceString(dst, "abcdefgh", 5);
    EXPECT_EQ(std::string(dst, 6), "abcde#");
}

TEST(CommonUtil, NoteNamesAndProgramNumbers) {
    static const struct {
        int note;
        // The octave is note / 12 - 1: 61 gives 5 - 1 = 4 with remainder 1, which is C#4.
        const char* text;
    } notes[] = {{0, "C-1"}, {60, "C4"}, {61, "C#4"}, {127, "G9"}, {11, "B-1"}};
    for (const auto& n : notes) {
        char text[8];
        UtilityNoteNumberToStr(text, n.note);
        EXPECT_STREQ(text, n.text);
    }
    static const struct {
        int index;
        const char* text;
    } programs[] = {{0, "A1"}, {7, "A8"}, {8, "B1"}, {63, "H8"}, {64, "I1"}, {127, "P8"}};
    for (const auto& p : programs) {
        char text[8];
        GetProgramNumberString(p.index, text, sizeof text);
        EXPECT_STREQ(text, p.text);
    }
    // Two bytes leave room for one character and the terminator, so the name is cut.
    char cut[2];
    GetProgramNumberString(127, cut, sizeof cut);
    EXPECT_STREQ(cut, "P");
}

namespace {
// The sink receives nothing but the text, so what it saw is copied into these globals.
std::string g_logged;
int g_logCount = 0;
void RecordLog(const char* text) {
    g_logged = text;
    ++g_logCount;
}
} // namespace

TEST(CommonUtil, LogPrintfGoesToTheSinkOrNowhere) {
    SetLogPrintfSink(nullptr);
    g_logCount = 0;
    LogPrintf("dropped %d", 1);
    EXPECT_EQ(g_logCount, 0);

    SetLogPrintfSink(&RecordLog);
    LogPrintf("%s : %s", "Load Library", "Failed to open.");
    EXPECT_EQ(g_logged, "Load Library : Failed to open.");
    const std::string longText(2000, 'x');
    LogPrintf("%s", longText.c_str());
    // A long message is cut to 1023 characters and still delivered in a single call.
    EXPECT_EQ(g_logged, std::string(1023, 'x'));
    EXPECT_EQ(g_logCount, 2);
    // Detaches the recorder so that later tests do not write into these globals.
    SetLogPrintfSink(nullptr);
}

TEST(CommonUtil, SafetyIntValuesRespectTheLock) {
    // A short wait keeps the two blocked calls below from slowing the test.
    CIxoSemaphore::SetPlainWaitMs(30);
    CIxoSemaphore lock(0, 1, "Shared");
    int shared = 1;
    SafetySetIntValue(&lock, shared, 5);
    EXPECT_EQ(SafetyGetIntValue(&lock, shared), 5);
    // This successful wait also takes the lock, which the following block relies on.
    EXPECT_EQ(lock.WaitWithNoMessage(0), 0) << "both released the lock";

    // Lock held elsewhere: the store is skipped, the read still answers, and nobody signals.
    SafetySetIntValue(&lock, shared, 9);
    EXPECT_EQ(shared, 5);
    EXPECT_EQ(SafetyGetIntValue(&lock, shared), 5);
    // If either timed-out caller had released the lock, this wait would succeed with 0.
    EXPECT_EQ(lock.WaitWithNoMessage(0), -2) << "a timed-out caller must not release";
    CIxoSemaphore::SetPlainWaitMs(CIxoSemaphore::kDefaultPlainWaitMs);
}

TEST(CommonUtil, LocalTimeAndByteOrder) {
    int h = -1, m = -1, s = -1;
    GetSystemLocalTime(h, m, s);
    // Second 60 is allowed for a leap second.
    EXPECT_TRUE(h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s <= 60);
    EXPECT_EQ(ConvertEndian(0x12345678), 0x12345678);
    EXPECT_EQ(ConvertEndian2ByteToLittleEndian(int16_t(-2)), -2);
}
