/*
 * Checks a character-grid text control by reading pixels back from the layer it draws into. Each
 * test starts with a new layer, block font and parameter record, may alter the record, and then
 * calls Place to create the control and add it to the layer. Text goes in through SetPtrValue,
 * Update draws it, and Cell samples one pixel per glyph cell for comparison with the colour of a
 * character code. Changes to the record must come before Place, which hands it to Create.
 */
#include "BitmapFontSupport.h"
#include "CIxoCtrlCharStaticText.h"
#include "CIxoOffscreenContext.h"
#include "CIxoWindowLayer.h"
#include <gtest/gtest.h>

namespace {

constexpr uint32_t kBack = 0xFF102030;

class StaticTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_layer.Create(0, 0, 100, 40, nullptr));
        m_layer.Show(false);
        m_param.m_iX = 4;
        m_param.m_iY = 2;
        // Sizes left at 0 make the control derive them from the font and the grid.
        m_param.m_iWidth = 0;
        m_param.m_iHeight = 0;
        m_param.m_pBmpChar = m_font.get();
        m_param.m_iCharWidth = 0;
        m_param.m_iCharHeight = 0;
        m_param.m_iLines = 1;
        m_param.m_iColumns = 8;
    }
    // The layer refers to m_text, which is declared after it and so destroyed first; emptying the
    // layer here drops that reference in time.
    void TearDown() override { m_layer.RemoveAllControls(); }

    void Place() {
        m_text.m_bCreated = true;
        ASSERT_TRUE(m_text.Create(&m_param, 3, 9));
        m_layer.AddControl(&m_text, false);
        m_text.Show(false);
    }
    // Colour at the middle of cell j of line k.
    uint32_t Cell(int j, int k = 0) {
        // Cell(2) reads x = 4 + 12 + 3 = 19 and y = 2 + 4 = 6; the 4 and 2 repeat the position set
        // in SetUp and must change with it.
        return BmpPixel(m_layer.GetOffscreenContext()->GetBmp(), 4 + j * 6 + 3, 2 + k * 9 + 4);
    }

    std::unique_ptr<CIxoBmp> m_font = MakeBlockFont(6, 9);
    CIxoWindowLayer m_layer;
    tagIxoCtrlCharStaticTextParam m_param;
    CIxoCtrlCharStaticText m_text;
};

TEST_F(StaticTextTest, CreateRefusesIncompleteRecords) {
    EXPECT_FALSE(m_text.Create(nullptr, 0, 0));
    struct Case {
        const char* what;
        void (*spoil)(tagIxoCtrlCharStaticTextParam&);
    } cases[] = {
        {"no font", [](tagIxoCtrlCharStaticTextParam& p) { p.m_pBmpChar = nullptr; }},
        {"no columns", [](tagIxoCtrlCharStaticTextParam& p) { p.m_iColumns = 0; }},
        {"no lines", [](tagIxoCtrlCharStaticTextParam& p) { p.m_iLines = -1; }},
    };
    for (const Case& c : cases) {
        // A new copy per case keeps exactly one field spoiled.
        tagIxoCtrlCharStaticTextParam param = m_param;
        c.spoil(param);
        EXPECT_FALSE(m_text.Create(&param, 0, 0)) << c.what;
    }
}

TEST_F(StaticTextTest, SizesComeFromTheFontAndTheGrid) {
    Place();
    // A 6 x 1152 font gives 6 x 9 glyphs; 8 columns of one line measure 48 x 9.
    EXPECT_EQ(m_text.GetParam().m_iCharWidth, 6);
    EXPECT_EQ(m_text.GetParam().m_iCharHeight, 9);
    EXPECT_EQ(m_text.m_sRect.left, 4);
    EXPECT_EQ(m_text.m_sRect.top, 2);
    EXPECT_EQ(IxoGetRectWidth(&m_text.m_sRect), 48);
    EXPECT_EQ(IxoGetRectHeight(&m_text.m_sRect), 9);
    EXPECT_EQ(m_text.m_iId, 3);
    EXPECT_EQ(m_text.m_iExtraValue, 9);
}

TEST_F(StaticTextTest, ShowsTheFirstLineAndGlyphZeroInEmptyCells) {
    Place();
    m_text.SetPtrValue(const_cast<char*>("ABC"), true);
    EXPECT_TRUE(m_text.Update(false, false));
    EXPECT_EQ(Cell(0), GlyphColour('A'));
    EXPECT_EQ(Cell(2), GlyphColour('C'));
    for (int j = 3; j < 8; ++j)
        EXPECT_EQ(Cell(j), GlyphColour(0)) << j;

    // Cell 7 takes the eighth character, '7'; the other four have no column.
    m_text.SetPtrValue(const_cast<char*>("0123456789AB"), true);
    m_text.Update(false, false);
    EXPECT_EQ(Cell(7), GlyphColour('7'));
    EXPECT_EQ(BmpPixel(m_layer.GetOffscreenContext()->GetBmp(), 4 + 48 + 1, 6), 0u); // no 9th
}

TEST_F(StaticTextTest, HighCodesLeaveTheBackgroundAndSecondLinesStayUnwritten) {
    auto back = MakeFilled(100, 40, kBack);
    m_param.m_pBmpBack = back.get();
    m_param.m_iLines = 2;
    Place();
    // The font has 1152 / 9 = 128 glyphs, so code 200 has none, and it is negative where char is
    // signed.
    const char text[] = {'A', char(200), 0};
    m_text.SetPtrValue(const_cast<char*>(text), true);
    m_text.Update(false, false);
    EXPECT_EQ(Cell(0), GlyphColour('A'));
    EXPECT_EQ(Cell(1), kBack);
    EXPECT_EQ(Cell(0, 1), GlyphColour(0)); // the second line was zeroed at creation
}

TEST_F(StaticTextTest, DestroyRestoresTheDefaultRecord) {
    Place();
    m_text.Destroy();
    EXPECT_FALSE(m_text.m_bCreated);
    EXPECT_EQ(m_text.GetParam().m_iColumns, 0);
    EXPECT_EQ(m_text.GetParam().m_iCharWidth, 1);
    EXPECT_EQ(m_layer.GetControlCount(), 0);
    m_text.SetPtrValue(const_cast<char*>("A"), true); // no buffer: nothing to write
}

} // namespace
