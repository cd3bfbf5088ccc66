/*
 * Checks that a numeric menu status, set through CCustomMenu, reaches the captions and enabled
 * states of a CIxoMenuBar loaded from the application's nib. Commands are addressed by
 * four-character ids, and a table gives the expected result for each tested status in the order of
 * two id arrays. The menu works on the bar handed to Create; before that its operations fail and
 * leave the bar alone. Changes are made through the menu and mostly read back from the bar, so the
 * tests see the effect on the bar itself.
 */
#include "CCustomMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "CIxoApp.h"
#include "CIxoMenuBar.h"

namespace {

// The parameter accepts only literals of four characters plus the terminator, so a short id must
// be padded: "cut " compiles, "cut" doesn't.
uint32_t Id(const char (&code)[5]) {
    return IxoFourCharCode(code);
}

class CCustomMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bar is loaded first because the menu is attached to it. Declared before the menu, it
        // is also destroyed after it.
        ASSERT_TRUE(m_bar.LoadFromNib("main", "MainMenuBar"));
        ASSERT_TRUE(m_menu.Create(&m_bar));
    }
    CIxoMenuBar m_bar;
    CCustomMenu m_menu;
};

// captions runs parallel to kCaptioned and enabled to kManaged, one '0' or '1' per command. For
// status 13 the ones stand at positions 14 and 15, so just "new " and "open" are enabled.
struct tagStatusCase {
    int status;
    const char* captions[6]; // MdRA MdTA MdRC MdTC PrPg NxPg
    // ClWP EdRs MdRA MdTA MRAD MWAD MdRC MdTC cut copy past clea PrPg NxPg new open save svas SvRp
    const char* enabled;
};

const tagStatusCase kCases[] = {
    {1,
     {"Receive All Programs", "Write All Programs", "Receive 1 Program", "Transmit 1 Program",
      "Prev", "Next"},
     "1111111111110011111"},
    {2,
     {"Receive All", "Transmit All", "Receive from Current", "Transmit to Current", "Prev Program",
      "Next Program"},
     "0000001100001111111"},
    {12,
     {"Receive Global Data", "Write Global Data", "Receive from Current", "Transmit to Current",
      "Prev", "Next"},
     "0011110000000011111"},
    {13,
     {"Receive All", "Transmit All", "Receive from Current", "Transmit to Current", "Prev", "Next"},
     "0000000000000011000"},
    {14,
     {"Receive Global Data", "Write Global Data", "Receive All Formant Motion",
      "Write All Formant Motion", "Prev", "Next"},
     "0011111111110011111"},
};

const uint32_t kCaptioned[] = {Id("MdRA"), Id("MdTA"), Id("MdRC"),
                               Id("MdTC"), Id("PrPg"), Id("NxPg")};
// The position in this array is the position in the enabled strings; reordering it or adding an id
// means changing every string.
const uint32_t kManaged[] = {Id("ClWP"), Id("EdRs"), Id("MdRA"), Id("MdTA"), Id("MRAD"),
                             Id("MWAD"), Id("MdRC"), Id("MdTC"), Id("cut "), Id("copy"),
                             Id("past"), Id("clea"), Id("PrPg"), Id("NxPg"), Id("new "),
                             Id("open"), Id("save"), Id("svas"), Id("SvRp")};

TEST_F(CCustomMenuTest, EveryStatusSetsCaptionsAndEnabledStates) {
    // Each status is reached from a different one, so that nothing is left over by chance.
    for (int from : {13, 1}) {
        for (const tagStatusCase& c : kCases) {
            // Status 13 disables nearly everything and status 1 enables nearly everything, so both
            // directions get tested. For status 2, "save" must be switched on when coming from 13,
            // and "cut " switched off when coming from 1.
            m_menu.SetMenuStatus(from);
            m_menu.SetMenuStatus(c.status);
            SCOPED_TRACE("status " + std::to_string(c.status) + " after " + std::to_string(from));
            EXPECT_EQ(m_menu.GetMenuStatus(), c.status);
            for (size_t i = 0; i < std::size(kCaptioned); ++i)
                EXPECT_EQ(m_bar.GetCommandText(kCaptioned[i]), c.captions[i]) << i;
            for (size_t i = 0; i < std::size(kManaged); ++i)
                EXPECT_EQ(m_menu.IsItemEnabled(kManaged[i], 0), c.enabled[i] == '1') << i;
        }
    }
}

TEST_F(CCustomMenuTest, UnmanagedCommandsAndUnknownStatusesStayAsTheyAre) {
    m_menu.SetMenuStatus(13);
    // 99 is remembered as the status, but the captions and states set by 13 stay in place.
    m_menu.SetMenuStatus(99);
    EXPECT_EQ(m_menu.GetMenuStatus(), 99);
    EXPECT_FALSE(m_menu.IsItemEnabled(Id("MdRC"), 0));
    EXPECT_EQ(m_bar.GetCommandText(Id("MdRA")), "Receive All");
    // These two ids aren't in kManaged, and even the restrictive status 13 leaves them enabled.
    EXPECT_TRUE(m_menu.IsItemEnabled(Id("quit"), 0));
    EXPECT_TRUE(m_menu.IsItemEnabled(Id("OpPr"), 0));
}

TEST_F(CCustomMenuTest, CheckMarkAndRenameByCommandId) {
    EXPECT_TRUE(m_menu.CheckItem(Id("ShVL"), 0, true));
    EXPECT_TRUE(m_bar.IsCommandChecked(Id("ShVL")));
    EXPECT_TRUE(m_menu.CheckItem(Id("ShVL"), 0, false));
    EXPECT_FALSE(m_bar.IsCommandChecked(Id("ShVL")));

    // An id the bar doesn't have is reported as false by each of the three operations.
    EXPECT_FALSE(m_menu.RenameItem(Id("none"), 0, "x"));
    EXPECT_FALSE(m_menu.EnableItem(Id("none"), 0, true));
    EXPECT_FALSE(m_menu.CheckItem(Id("none"), 0, true));

    // Single-byte program text, cut to 255 characters.
    EXPECT_TRUE(m_menu.RenameItem(Id("MdRA"), 0, "B\xe4sse"));
    // The byte above 127 must come back unchanged, not turned into a multi-byte sequence.
    EXPECT_EQ(m_bar.GetCommandText(Id("MdRA")), "B\xe4sse");
    const std::string longText(300, 'x');
    // Cutting the 300 characters to 255 still counts as success.
    EXPECT_TRUE(m_menu.RenameItem(Id("MdRA"), 0, longText.c_str()));
    EXPECT_EQ(m_bar.GetCommandText(Id("MdRA")), std::string(255, 'x'));
}

TEST(CCustomMenu, WithoutMenuEveryOperationFailsAndTheBarIsUnchanged) {
    CIxoMenuBar bar;
    ASSERT_TRUE(bar.LoadFromNib("main", "MainMenuBar"));
    const std::string before = bar.GetCommandText(Id("MdRA"));
    CCustomMenu menu;
    EXPECT_FALSE(menu.EnableItem(Id("MdRA"), 0, false));
    // False here means that there is no bar to ask: the bar itself has the command enabled, as
    // checked below.
    EXPECT_FALSE(menu.IsItemEnabled(Id("MdRA"), 0));
    EXPECT_FALSE(menu.CheckItem(Id("ShVL"), 0, true));
    EXPECT_FALSE(menu.RenameItem(Id("MdRA"), 0, "x"));
    // This call returns nothing, so its lack of effect has to be read from the bar; an attached
    // menu would have disabled "MdRA" under status 13.
    menu.SetMenuStatus(13);
    EXPECT_EQ(bar.GetCommandText(Id("MdRA")), before);
    EXPECT_TRUE(bar.IsCommandEnabled(Id("MdRA")));
    EXPECT_FALSE(bar.IsCommandChecked(Id("ShVL")));

    EXPECT_FALSE(menu.Create(nullptr));
    EXPECT_TRUE(menu.Create(&bar));
    CIxoMenuBar other;
    // A menu takes a bar once. The failed call with null didn't use that up, and this refused one
    // keeps the first bar attached.
    EXPECT_FALSE(menu.Create(&other));
    EXPECT_EQ(menu.GetMenuBar(), &bar);
}

} // namespace
