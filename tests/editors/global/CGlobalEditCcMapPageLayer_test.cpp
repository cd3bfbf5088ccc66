// The CC# MAP page: the captions of the 68 map entries and the map edit through its dialog.
#include "LibraryFixture.h"

#include "BusRecorder.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomList.h"
#include "CCustomPageButton.h"
#include "CGlobal.h"
#include "CGlobalEditCcMapPageLayer.h"
#include "CIxoCtrlListItem.h"
#include "CY7300GlobalData.h"
#include "qt/DialogDriver.h"
#include "qt/QtInput.h"

#include <QComboBox>

namespace {

// The caption as a user reads it: the name in 28 columns, then the number or Off.
std::string Expected(int entry, int value) {
    std::string name = g_pStringsCcMap[entry];
    name.resize(28, ' ');
    char number[16];
    std::snprintf(number, sizeof number, "CC# %02d", value);
    return name + " : " + (value >= 0 ? number : "Off");
}

class CcMapPageTest : public LibraryTest {
protected:
    CGlobalEditCcMapPageLayer* Open() {
        m_window = ShowGlobalPage(CLibraryWindow::NewLibrary(Frame()), 3);
        QtInput::Prepare(m_window);
        return dynamic_cast<CGlobalEditCcMapPageLayer*>(m_window->GetGlobalSubPageLayer(3));
    }
    CY7300GlobalData Data() {
        return CY7300GlobalData(
            &m_window->GetBankList()->GetBank(kBankTypeGlobal)->GetGlobal()->m_sData);
    }
    // Entry i's cell: down the columns of 32 rows, each column 245 wide, the page at (28, 176).
    // Opens entry i with the dialog answered by steps: the first time by a double click, then
    // with the arrow keys and Return, as the list has the keys back after its dialog.
    bool OpenEntry(int i, const std::vector<DialogDriver::Step>& steps) {
        QtInput::Prepare(m_window);
        if (m_opened++ > 0) {
            for (int c = m_list->GetSelectedItemIndex(); c / 32 != i / 32;
                 c = m_list->GetSelectedItemIndex())
                QtInput::Key(m_window, c / 32 < i / 32 ? Qt::Key_Right : Qt::Key_Left);
            for (int c = m_list->GetSelectedItemIndex(); c != i; c = m_list->GetSelectedItemIndex())
                QtInput::Key(m_window, c < i ? Qt::Key_Down : Qt::Key_Up);
        }
        DialogDriver::Script script("DialogMapValue", steps);
        if (m_opened == 1)
            QtInput::DoubleClick(m_window, 28 + (i / 32) * 245 + 60,
                                 176 + int((i % 32) * (370.0 / 32) + 5));
        else
            QtInput::Key(m_window, Qt::Key_Return);
        Tick();
        return script.Done();
    }
    int m_opened = 0;
    CIxoCtrlList* m_list = nullptr;
    CLibraryWindow* m_window = nullptr;
};

TEST_F(CcMapPageTest, TheListShowsEveryEntryByNameAndNumber) {
    Run([&] {
        CGlobalEditCcMapPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetGlobalType(), 3);
        EXPECT_FALSE(page->GetTabs()->m_bVisible);
        CCustomList* list = page->GetList();
        ASSERT_EQ(list->GetNumItems(), 68);
        EXPECT_EQ(list->GetSelectedItemIndex(), 0);
        for (int i = 0; i < 68; ++i)
            EXPECT_EQ(list->GetItem(i)->GetCaption(),
                      Expected(i, Data().GetParameter(CGlobalEditCcMapPageLayer::kMapType, i)))
                << i;
        // Numbers the dialog cannot offer still show; Off is Off.
        const struct {
            int entry, value;
            const char* number;
        } cases[] = {{0, 5, "CC# 05"},     {10, 97, "CC# 97"}, {33, 101, "CC# 101"},
                     {66, 119, "CC# 119"}, {67, -1, "Off"},    {40, 0, "CC# 00"}};
        for (const auto& c : cases)
            Data().SetParameter(2, c.entry, c.value);
        g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
            SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), nullptr);
        Tick();
        for (const auto& c : cases) {
            const std::string caption = list->GetItem(c.entry)->GetCaption();
            EXPECT_EQ(caption, Expected(c.entry, c.value)) << c.entry;
            EXPECT_EQ(caption.substr(31), c.number) << c.entry;
        }
        EXPECT_EQ(std::string(list->GetItem(57)->GetCaption()),
                  "Vocoder Modulator Select     : " +
                      Expected(57, Data().GetParameter(2, 57)).substr(31));
        // The table the dialog offers: Off, 0..95, 102..119.
        EXPECT_EQ(CGlobalEditCcMapPageLayer::sm_aiCcNumberTable[0], -1);
        EXPECT_EQ(CGlobalEditCcMapPageLayer::sm_aiCcNumberTable[96], 95);
        EXPECT_EQ(CGlobalEditCcMapPageLayer::sm_aiCcNumberTable[97], 102);
        EXPECT_EQ(CGlobalEditCcMapPageLayer::sm_aiCcNumberTable[114], 119);
    });
}

TEST_F(CcMapPageTest, TheDialogWritesTheChoiceAndKeepsANumberItCannotOffer) {
    Run([&] {
        CGlobalEditCcMapPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        m_list = page->GetList();
        BusRecorder messages({WINMSG_CHANGE_GLOBAL_PARAMETER});
        constexpr int kNone = -1;
        const struct {
            int entry, stored;
            int offered; // the dialog's selection when it opens
            int choose;  // dialog entry chosen, kNone for none
            bool ok;
            int after;
        } cases[] = {
            {3, 5, 6, 0, true, -1},           // Off
            {3, 5, 6, 97, true, 102},         // the first of the upper numbers
            {3, 5, 6, kNone, true, 5},        // OK without a change
            {3, 5, 6, 0, false, 5},           // cancelled
            {35, 97, kNone, kNone, true, 97}, // not offered: kept
            {35, 101, kNone, 0, true, -1},    // not offered, Off chosen
            {67, -1, 0, 1, true, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "entry " << c.entry << " holding " << c.stored
                                            << " choice " << c.choose);
            Data().SetParameter(2, c.entry, c.stored);
            page->CheckParameter();
            m_window->SetModified(false);
            messages.Clear();
            int offered = -2;
            std::string label;
            std::vector<DialogDriver::Step> steps = {[&](QWidget* w) {
                if (auto* combo = w->findChild<QComboBox*>("Y436_1023"))
                    offered = combo->currentIndex();
                label = w->windowTitle().toStdString();
            }};
            if (c.choose != kNone)
                steps.push_back(
                    [&](QWidget* w) { DialogDriver::Choose(w, "Y436_1023", c.choose); });
            steps.push_back(
                [&](QWidget* w) { DialogDriver::Click(w, c.ok ? "Y436_500" : "Y436_501"); });
            EXPECT_TRUE(OpenEntry(c.entry, steps));
            EXPECT_EQ(offered, c.offered) << c.entry << " " << c.stored;
            EXPECT_EQ(label, "CC# Map");
            EXPECT_EQ(Data().GetParameter(2, c.entry), c.after) << c.entry << " " << c.stored;
            EXPECT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), c.ok ? 1 : 0)
                << c.entry << " " << c.stored;
            EXPECT_EQ(m_window->GetModified(), c.ok) << c.entry << " " << c.stored;
            EXPECT_EQ(page->GetList()->GetItem(c.entry)->GetCaption(), Expected(c.entry, c.after));
        }
        m_window->SetModified(false);
    });
}

} // namespace
