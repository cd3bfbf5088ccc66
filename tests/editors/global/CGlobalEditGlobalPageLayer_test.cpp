// The GLOBAL page: its grid against the artwork, value texts, popups and what a change sends.
#include "LibraryFixture.h"

#include "../../../resources/generator/placement/LibraryPlacement.h"
#include "BusRecorder.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomBitmapList.h"
#include "CCustomButton.h"
#include "CCustomEditText.h"
#include "CCustomPageButton.h"
#include "CCustomStaticText.h"
#include "CGlobal.h"
#include "CGlobalEditGlobalPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CIxoMouse.h"
#include "CIxoPopupMenu.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgramListLayer.h"
#include "CY7300GlobalData.h"
#include "IxoUtil.h"
#include "qt/QtInput.h"

#include <cstring>

namespace {

namespace place = q7::placement::library::global_edit;

// The popup stands in for the user: it records what it offered and chooses s_choice.
int32_t s_choice = -1;
// Lets a test tell a popup that was opened and dismissed from one that never opened.
int s_popups = 0;
std::vector<std::string> s_items;
int32_t s_checked = -1;
// Runs in place of the popup's tracking and returns at once. The list is cleared each time, so
// s_items describes the latest popup, while s_popups adds up over a test. Returning -1 stands for
// a dismissed popup, and other values are the index of the chosen item.
int32_t Choose(CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
    ++s_popups;
    s_items.clear();
    for (int32_t i = 0; i < menu->GetItemCount(); ++i) {
        s_items.push_back(menu->GetItemText(i));
        if (menu->IsItemChecked(i))
            s_checked = i;
    }
    return s_choice;
}

// Open has to come first in a test, because the other helpers work on the window it stores in
// m_window.
class GlobalPageTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // Every popup a click opens from here on is answered by Choose, so no test waits for a
        // user.
        CIxoPopupMenu::SetTrackHandler(&Choose);
        s_popups = 0;
    }
    // Makes a new library on each call and turns to its first global page. The cast gives null if
    // another kind of page is there, which is why the tests assert the result before using it.
    CGlobalEditGlobalPageLayer* Open() {
        m_window = ShowGlobalPage(CLibraryWindow::NewLibrary(Frame()), 0);
        QtInput::Prepare(m_window);
        return dynamic_cast<CGlobalEditGlobalPageLayer*>(m_window->GetGlobalSubPageLayer(0));
    }
    // The returned object wraps a pointer to the library's own record, so SetParameter on this
    // temporary changes the library itself and not a copy.
    CY7300GlobalData Data() {
        return CY7300GlobalData(
            &m_window->GetBankList()->GetBank(kBankTypeGlobal)->GetGlobal()->m_sData);
    }
    std::string Shown(CGlobalEditGlobalPageLayer* page, int entry) {
        char text[64] = {};
        page->GetValueField(entry)->GetText(text, sizeof text);
        return text;
    }
    void ClickValue(CGlobalEditGlobalPageLayer* page, int entry) {
        tagIxoRect r{};
        page->GetValueField(entry)->GetRect(&r);
        // The field's rectangle is relative to the page, which lies at (28, 176) in the window.
        // The extra 3 and 4 put the point just inside the top left corner: a field at (100, 50) is
        // clicked at (131, 230).
        QtInput::Click(m_window, 28 + r.left + 3, 176 + r.top + 4);
        Tick();
    }
    CLibraryWindow* m_window = nullptr;
};

TEST_F(GlobalPageTest, TheGridMatchesTheArtwork) {
    Run([&] {
        CGlobalEditGlobalPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < kGlobalParameterCount; ++i) {
            // The placement list alternates label and value, so parameter 9 has its label at 18
            // and its value at 19.
            const auto& label = place::kGlobalPageControls[2 * i].rect;
            const auto& value = place::kGlobalPageControls[2 * i + 1].rect;
            tagIxoRect l{}, v{};
            page->GetLabel(i)->GetRect(&l);
            page->GetValueField(i)->GetRect(&v);
            // Controls are placed relative to the page and the artwork relative to the editor's
            // background, so the page's origin is added before comparing.
            EXPECT_EQ(l.left + place::kPageX, label.x) << i;
            EXPECT_EQ(l.top + place::kPageY, label.y) << i;
            EXPECT_STREQ(page->GetLabel(i)->GetText(), GetGlobalParameterPtr(i)->label);
            EXPECT_EQ(page->GetValueField(i)->m_bVisible,
                      place::kGlobalPageControls[2 * i + 1].visible);
            // A hidden value has only its visibility compared; its position is not checked.
            if (place::kGlobalPageControls[2 * i + 1].visible) {
                EXPECT_EQ(v.left + place::kPageX, value.x) << i;
                EXPECT_EQ(v.top + place::kPageY, value.y) << i;
            }
        }
        tagIxoRect p{};
        page->GetVelocityPicture()->GetRect(&p);
        EXPECT_EQ(p.left + place::kPageX, place::kGlobalPageControls[52].rect.x);
        EXPECT_EQ(p.top + place::kPageY, place::kGlobalPageControls[52].rect.y);
    });
}

// The page lies at (28, 121) of the editor's background; a label reading it at its page
// coordinates shows the editor's printed button names in row 3.
TEST_F(GlobalPageTest, LabelsReadTheEditorsBackgroundAtTheirOwnPlace) {
    Run([&] {
        CGlobalEditGlobalPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < kGlobalParameterCount; ++i) {
            if (!page->GetLabel(i)->m_bVisible)
                continue;
            tagIxoRect r{};
            page->GetLabel(i)->GetRect(&r);
            // A label at (10, 20) on the page must read the background at (38, 141). The offset is
            // 121 here and not 176, because the editor itself starts 55 below the window's top.
            EXPECT_EQ(page->GetLabel(i)->GetParam().m_iBackX, r.left + 28) << i;
            EXPECT_EQ(page->GetLabel(i)->GetParam().m_iBackY, r.top + 121) << i;
        }
    });
}

TEST_F(GlobalPageTest, ValueTextsFollowTheRecordOnMessage17) {
    Run([&] {
        CGlobalEditGlobalPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        // Each row pairs a stored number with its text. Entry 4 counts tenths of a hertz around
        // 440.0, so -100 reads 430.0 Hz. Entry 5 puts a plus sign before positive numbers but not
        // before 0. Entry 11 is stored from zero and shown from one. Entry 15 jumps from CC#95 to
        // CC#102 between 97 and 98, passing over controllers 96 to 101, which MIDI sets aside for
        // data increment, decrement and parameter numbers.
        struct {
            int entry;
            int value;
            const char* text;
        } const cases[] = {
            {4, -100, "430.0 Hz"}, {4, 100, "450.0 Hz"}, {5, 12, "+12"}, {5, 0, "0"},
            {5, -12, "-12"},       {11, 0, "1"},         {11, 15, "16"}, {15, 97, "CC#95"},
            {15, 98, "CC#102"},    {7, 8, "Const"},
        };
        for (const auto& c : cases) {
            const auto* p = GetGlobalParameterPtr(c.entry);
            // The record is written behind the page's back, so the message that follows is what
            // makes the page read the new value. The order matters: a message sent first would
            // show the old one.
            Data().SetParameter(p->type, p->index, c.value);
            g_sGlobal.m_pWindowManager->SendMessageToAllWindow(
                SetWindowMessage(WINMSG_CHANGE_GLOBAL_PARAMETER, -1, -1, -1), nullptr);
            Tick();
            EXPECT_EQ(Shown(page, c.entry), c.text) << c.entry << " " << c.value;
        }
        // The last case left entry 7 at 8, and the picture has to follow the same parameter as the
        // text.
        EXPECT_EQ(page->GetVelocityPicture()->GetValue(), 8);
    });
}

TEST_F(GlobalPageTest, APopupChoiceWritesAndOnlyAChangeAnnounces) {
    Run([&] {
        CGlobalEditGlobalPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        BusRecorder messages({WINMSG_CHANGE_GLOBAL_PARAMETER});
        const int knob = 9; // "Knob Mode": Jump, Catch

        s_choice = 1;
        ClickValue(page, knob);
        EXPECT_EQ(s_popups, 1);
        EXPECT_EQ(s_items, (std::vector<std::string>{"Jump", "Catch"}));
        // Type 0, index 4 is where row 9 is stored, so this checks the record itself and not only
        // the text on the page.
        EXPECT_EQ(Data().GetParameter(0, 4), 1);
        EXPECT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), 1);
        EXPECT_EQ(Shown(page, knob), "Catch");
        EXPECT_TRUE(m_window->GetModified());

        // Cleared so that the next click has to set it again. Choosing the value already held
        // still marks the library, but the message count stays at 1.
        m_window->SetModified(false);
        ClickValue(page, knob); // the same value again
        EXPECT_EQ(s_checked, 1);
        EXPECT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), 1);
        EXPECT_TRUE(m_window->GetModified());

        // Dismissed: nothing.
        m_window->SetModified(false);
        s_choice = -1;
        ClickValue(page, knob);
        EXPECT_FALSE(m_window->GetModified());

        // Read-only rows open nothing.
        s_choice = 1;
        // The choice is 1 again, so a popup opened by one of these rows would raise the count and
        // could write a value.
        const int before = s_popups;
        for (int entry : {10, 11, 13, 21})
            ClickValue(page, entry);
        EXPECT_EQ(s_popups, before);
        EXPECT_EQ(Data().GetParameter(0, 5), 0);
        m_window->SetModified(false);
    });
}

TEST_F(GlobalPageTest, AnEditShownToAnOpenProgramEditorMarksNoOtherLibrary) {
    Run([&] {
        CLibraryWindow* other = CLibraryWindow::NewLibrary(Frame());
        ASSERT_NE(other, nullptr);
        // The editor must be open before the edit, since it has to be among the windows that get
        // the message.
        other->GetProgramListLayer()->OpenEditWindow(3);
        Tick();
        ASSERT_NE(other->GetProgramListLayer()->GetEditWindow(3), nullptr);
        // A reference to the live program, with a copy of its data taken below, so the later byte
        // comparison sees any change the editor makes to it.
        CProgram& program =
            other->GetBankList()->GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[3];
        const tagProgramData before = program.m_sData;
        other->SetModified(false);

        // Creates a second library and stores it in m_window; other still points to the first.
        CGlobalEditGlobalPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        BusRecorder messages({WINMSG_CHANGE_GLOBAL_PARAMETER});
        s_choice = 1;
        ClickValue(page, 9); // "Knob Mode"
        // Without a message sent, the unchanged library and program below would prove nothing.
        ASSERT_EQ(messages.Count(WINMSG_CHANGE_GLOBAL_PARAMETER), 1);
        EXPECT_TRUE(m_window->GetModified());
        EXPECT_FALSE(other->GetModified());
        EXPECT_EQ(std::memcmp(&program.m_sData, &before, sizeof before), 0);
        m_window->SetModified(false);
    });
}

// The pointer over the global side of a library window, moved through the toolkit.
TEST_F(GlobalPageTest, ThePointingHandOverLiveControlsTheArrowElsewhere) {
    Run([&] {
        CGlobalEditGlobalPageLayer* page = Open();
        ASSERT_NE(page, nullptr);
        auto* editor = dynamic_cast<CGlobalEditLayer*>(m_window->GetGlobalEditLayer());
        ASSERT_NE(editor, nullptr);
        // Window points: the page lies at (28, 176), the editor at (0, 55).
        auto onPage = [](CIxoControl* c) {
            tagIxoRect r{};
            c->GetRect(&r);
            return QPoint(28 + (r.left + r.right) / 2, 176 + (r.top + r.bottom) / 2);
        };
        auto onEditor = [](CIxoControl* c) {
            tagIxoRect r{};
            c->GetRect(&r);
            return QPoint((r.left + r.right) / 2, 55 + (r.top + r.bottom) / 2);
        };
        // Two value fields the user can change (10 is shown and read-only).
        std::vector<int> live;
        // Takes the first two rows that are both visible and enabled, so the test doesn't depend
        // on which rows those are.
        for (int i = 0; i < kGlobalParameterCount && live.size() < 2; ++i)
            if (page->GetValueField(i)->m_bVisible && page->GetValueField(i)->GetEnabled())
                live.push_back(i);
        ASSERT_EQ(live.size(), 2u);
        ASSERT_TRUE(page->GetValueField(10)->m_bVisible);
        ASSERT_FALSE(page->GetValueField(10)->GetEnabled());
        // Each place with the hand is followed by one with the arrow, so a cursor left over from
        // the previous move would be noticed.
        struct Case {
            QPoint at;
            int cursor;
            const char* where;
        } cases[] = {
            {onPage(page->GetValueField(live[0])), kIxoCursorPointingHand, "a value field"},
            {QPoint(28 + 2, 176 + 2), kIxoCursorArrow, "the page's corner"},
            {onPage(page->GetValueField(10)), kIxoCursorArrow, "a read-only value"},
            {onPage(page->GetValueField(live[1])), kIxoCursorPointingHand, "another value field"},
            {onPage(page->GetLabel(live[1])), kIxoCursorArrow, "its label"},
            {onEditor(editor->GetButton(CGlobalEditLayer::kReceive)), kIxoCursorPointingHand,
             "RECEIVE"},
            {QPoint(4, 55 + 4), kIxoCursorArrow, "the editor's corner"},
            {onEditor(editor->GetTabs()), kIxoCursorPointingHand, "the tabs"},
        };
        for (const Case& c : cases) {
            // Names the place in a failure message, as the coordinates alone would say little.
            SCOPED_TRACE(c.where);
            QtInput::Move(m_window, c.at.x(), c.at.y());
            EXPECT_EQ(CIxoMouse::GetCursorIndex(), c.cursor);
        }
    });
}

} // namespace
