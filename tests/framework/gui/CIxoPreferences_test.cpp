/*
 * Exercises CIxoPreferences against real INI files in a temporary folder. The fixture points
 * QSettings' user scope at that folder before each test, so a file written through the class, or
 * by hand before Open, is the one the other side reads. The tests follow values from one object to
 * the next, stored values that do not suit the type or buffer asked for, and an object on which
 * Open never succeeds.
 */
#include "CIxoPreferences.h"

#include "TempDir.h"

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {
// The first word names the folder and the rest names the file, which is the path IniPath spells
// out.
const char* const kId = "Vesk Q7 Viziz Editor";

class CIxoPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.Path()));
    }
    std::string IniPath() const { return m_dir.File("Vesk/Q7 Viziz Editor.ini"); }
    TempDir m_dir;
};
} // namespace

TEST_F(CIxoPreferencesTest, ValuesSurviveIntoANewObject) {
    {
        CIxoPreferences writer;
        ASSERT_TRUE(writer.Open(kId));
        writer.WriteInteger("MainWindowX", 3);
        // The lowest int, built by subtraction because 2147483648 does not fit an int literal.
        writer.WriteInteger("Negative", -2147483647 - 1);
        writer.WriteString("MidiInDevice", "Q7 - Port 1");
        writer.Close();
    }
    CIxoPreferences reader;
    ASSERT_TRUE(reader.Open(kId));
    EXPECT_EQ(reader.ReadInteger("MainWindowX", 7), 3);
    EXPECT_EQ(reader.ReadInteger("Negative", 7), -2147483647 - 1);
    EXPECT_EQ(reader.ReadInteger("NeverWritten", 7), 7);
    char text[256];
    reader.ReadString("MidiInDevice", text, sizeof text, "none");
    EXPECT_STREQ(text, "Q7 - Port 1");
    reader.ReadString("NeverWritten", text, sizeof text, "none");
    EXPECT_STREQ(text, "none");
    EXPECT_TRUE(std::ifstream(IniPath()).good()) << "INI file under the organisation's folder";
}

TEST_F(CIxoPreferencesTest, WrongTypesAndSizesReadAsTheDefault) {
    std::filesystem::create_directories(m_dir.File("Vesk"));
    {
        std::ofstream ini(IniPath());
        // Huge is above the int maximum of 2147483647, and QSettings reads the unquoted comma in
        // List as a string list. Fits has 255 characters, which with the terminator just fill the
        // 256-byte buffer below; Long has 300.
        ini << "[General]\n"
            << "Fraction=2.5\nWord=abc\nHuge=3000000000\nList=a, b\nEmpty=\n"
            << "Long=" << std::string(300, 'x') << "\nFits=" << std::string(255, 'y') << "\n";
    }
    CIxoPreferences prefs;
    ASSERT_TRUE(prefs.Open(kId));
    for (const char* key : {"Fraction", "Word", "Huge", "List", "Empty", "Long"})
        EXPECT_EQ(prefs.ReadInteger(key, 42), 42) << key;

    char text[256];
    prefs.ReadString("Long", text, sizeof text, "default");
    EXPECT_STREQ(text, "default") << "a string that does not fit is not cut";
    prefs.ReadString("List", text, sizeof text, "default");
    EXPECT_STREQ(text, "default") << "a list is not a string";
    prefs.ReadString("Fits", text, sizeof text, "default");
    EXPECT_EQ(std::string(text), std::string(255, 'y'));
    const std::string longDefault(300, 'd');
    prefs.ReadString("Missing", text, sizeof text, longDefault.c_str());
    EXPECT_EQ(std::string(text), std::string(255, 'd')) << "the default is cut to size - 1";
}

TEST_F(CIxoPreferencesTest, AnObjectNeverOpenedDoesNothing) {
    CIxoPreferences prefs;
    EXPECT_FALSE(prefs.IsOpen());
    prefs.WriteInteger("Key", 1);
    prefs.WriteString("Name", "x");
    prefs.Synchronize();
    prefs.Close();
    EXPECT_EQ(prefs.ReadInteger("Key", 9), 9);
    // The buffer starts with other text, so "zz" can only come from ReadString copying the
    // default.
    char text[4] = "abc";
    prefs.ReadString("Name", text, sizeof text, "zz");
    EXPECT_STREQ(text, "zz");
    EXPECT_FALSE(prefs.Open(nullptr));
    EXPECT_FALSE(prefs.Open(""));
    EXPECT_FALSE(std::filesystem::exists(IniPath())) << "nothing was written";
}
