/*
 * Checks the global settings from raw bytes up to loading. CY7300GlobalData works directly on a
 * block it is given, so a test can write a field and look at the byte, or the other way round; a
 * type and an index choose the field. The GlobalParameter functions turn an entry and a value into
 * text. CGlobal fills its block from a resource and keeps a backup for Restore().
 */
#include "CGlobal.h"
#include "CY7300GlobalData.h"
#include "GlobalParameter.h"
#include "SoundDataFiles.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

TEST(CY7300GlobalData, ClipsAndKeepsOtherBits) {
    tagY7300GlobalData data{};
    CY7300GlobalData g(&data);
    // 150 is clipped to 100, or 0x64. -150 is clipped to -100, which is 0x9C as a signed byte.
    g.SetParameter(0, 0, 150);
    EXPECT_EQ(data.m_aucData[0], 0x64);
    g.SetParameter(0, 0, -150);
    EXPECT_EQ(data.m_aucData[0], 0x9C);
    EXPECT_EQ(g.GetParameter(0, 0), -100);

    data.m_aucData[2] = 0x70; // the unnamed bits
    // Sets a single bit, 0x70 to 0x74; the neighbouring field and the other bits stay.
    g.SetParameter(0, 3, 1);
    EXPECT_EQ(data.m_aucData[2], 0x74);
    EXPECT_EQ(g.GetParameter(0, 2), 0);

    // Written straight into the block, past the clipping in SetParameter(), to show that reading
    // clips as well: 15 comes back as 8.
    data.m_aucData[3] = 0x0F;
    EXPECT_EQ(g.GetParameter(0, 6), 8) << "a curve the synthesizer never sends clips";

    // This field runs from -1 to 119, so -7 is stored as -1, or 0xFF.
    g.SetParameter(2, 5, -7);
    EXPECT_EQ(data.m_aucData[17], 0xFF);
    EXPECT_EQ(g.GetParameter(2, 5), -1);
    g.SetParameter(2, 5, 200);
    EXPECT_EQ(g.GetParameter(2, 5), 119);

    tagY7300GlobalData before = data;
    for (auto [type, index] :
         {std::pair{2, 68}, {0, 7}, {1, 11}, {3, 4}, {4, 0}, {-1, 0}, {2, -1}}) {
        g.SetParameter(type, index, 1);
        EXPECT_EQ(g.GetParameter(type, index), 0) << type << "," << index;
    }
    EXPECT_EQ(std::memcmp(&before, &data, sizeof data), 0) << "no field, no change";

    data.m_aucData[11] = 0x30;
    g.SetParameter(3, 1, 9);
    EXPECT_EQ(data.m_aucData[11], 0x39) << "the storage allows 9";
    // Adds the top bit, 0x39 to 0xB9, beside the 9 in the low four bits.
    g.SetParameter(3, 3, 1);
    EXPECT_EQ(data.m_aucData[11], 0xB9);
    data.m_aucData[5] = 0x43;
    // The 2 adds 0x20 and the 3 adds 0x0C, so 0x43 becomes 0x6F with its earlier bits kept.
    g.SetParameter(1, 1, 2);
    g.SetParameter(1, 2, 3);
    EXPECT_EQ(data.m_aucData[5], 0x6F);
}

TEST(GlobalParameter, ValueTexts) {
    struct Case {
        int entry;
        int value;
        const char* text; // null: no text
    };
    // Entry 4 moves 440 Hz by a tenth per step, so -5 gives 439.5. Entry 15 has two texts before
    // the controllers, so 97 is CC#95; controllers 96 to 101 are left out, so 98 is CC#102.
    const Case cases[] = {
        {4, 0, "440.0 Hz"},     {4, -100, "430.0 Hz"}, {4, 100, "450.0 Hz"}, {4, -5, "439.5 Hz"},
        {5, 5, "+5"},           {5, -5, "-5"},         {5, 0, "0"},          {11, 0, "1"},
        {11, 15, "16"},         {15, 97, "CC#95"},     {15, 98, "CC#102"},   {15, 0, "Pitch Bend"},
        {15, 1, "After Touch"}, {15, 2, "CC#00"},      {15, 115, "CC#119"},  {15, 116, nullptr},
        {23, 8, "Foot SW"},     {23, 9, nullptr},      {24, 0, " - (Vesk)"}, {7, 8, "Const"},
        {22, 6, "Foot Pedal"},  {13, 0, "USB+MIDI"},   {14, 3, "Ext-MIDI"},  {25, 1, "Latch"},
        {0, 0, nullptr},        {26, 0, nullptr},      {-1, 0, nullptr},     {10, -1, nullptr},
    };
    for (const Case& c : cases) {
        char text[64] = "untouched";
        bool ok = GetGlobalParameterValueLabel(text, c.entry, c.value, sizeof text);
        EXPECT_EQ(ok, c.text != nullptr) << c.entry << " " << c.value;
        if (c.text) {
            EXPECT_STREQ(text, c.text) << c.entry << " " << c.value;
        }
    }
    // The C locale's decimal point, whatever the user's locale.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        // With this locale's decimal comma a plain print would give "440,1". The check is skipped
        // where the locale is not installed.
        char text[16];
        GetGlobalParameterValueLabel(text, 4, 1, sizeof text);
        EXPECT_STREQ(text, "440.1 Hz");
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        std::setlocale(LC_NUMERIC, "C");
    }
    EXPECT_STREQ(GetGlobalParameterLabelPtr(25), "Assignable SW Mode");
    EXPECT_EQ(GetGlobalParameterLabelPtr(26), nullptr);
    EXPECT_EQ(GetGlobalParameterPtr(22)->type, 3);
}

TEST(CGlobal, ClearReadsTheDefaultsAndFailsToAllFF) {
    LogCapture log;
    CGlobal global;
    global.Clear();
    const tagY7300GlobalData defaults = MakeDefaultGlobalData();
    EXPECT_EQ(std::memcmp(&global.m_sData, &defaults, sizeof defaults), 0);
    EXPECT_EQ(global.m_aiVersion[0], 1);
    // Makes the block differ from the defaults, so that Restore() has something to bring back.
    CY7300GlobalData(&global.m_sData).SetParameter(0, 1, 7);
    EXPECT_TRUE(global.Restore());
    EXPECT_EQ(std::memcmp(&global.m_sData, &defaults, sizeof defaults), 0)
        << "the load took the backup";

    const char* saved = std::getenv("Q7EDITOR_RESOURCES");
    // Copied because setenv() may invalidate the pointer from getenv().
    std::string keep = saved ? saved : "";
    ::setenv("Q7EDITOR_RESOURCES", "/nonexistent", 1);
    global.Clear();
    // The environment is put back before the checks, since a failing ASSERT leaves the test at
    // once.
    if (saved)
        ::setenv("Q7EDITOR_RESOURCES", keep.c_str(), 1);
    else
        ::unsetenv("Q7EDITOR_RESOURCES");
    for (uint8_t byte : global.m_sData.m_aucData)
        ASSERT_EQ(byte, 0xFF);
    EXPECT_EQ(global.m_aiVersion[0], 0);
    EXPECT_EQ(LogCapture::Lines(),
              std::vector<std::string>{"Initialize Log : Failed to open resource."});

    // The x characters show what is written: "Poly" fills the size of 4 and the rest stays. The
    // string is built with a length because no terminator follows the name.
    char name[8] = "xxxxxxx";
    EXPECT_TRUE(global.GetCategoryName(name, 3, 4));
    EXPECT_EQ(std::string(name, 7), "Polyxxx") << "no terminator when the name fills size";
    EXPECT_FALSE(global.GetCategoryName(name, 16, 8));
    EXPECT_FALSE(global.GetCategoryName(name, -1, 8));
}
