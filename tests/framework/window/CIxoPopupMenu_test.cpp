/*
 * Checks a popup menu's item list and what tracking it answers. Tracking is tried in two ways:
 * through an installed handler that records its arguments and returns a preset index, and through
 * the real Qt menu. The Qt menu holds the test inside TrackPopup while it is open, so a zero timer
 * set beforehand has to press the keys or close it. The handler, its record and its preset answer
 * are static and shared between tests, so tests take the handler out again when they end.
 */
#include "CIxoMouse.h"
#include "CIxoPopupMenu.h"
#include "CIxoWindow.h"
#include "IxoText.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>
#include <string>

namespace {

struct tagTrackCall {
    int32_t x = 0, y = 0, defaultIndex = 0, calls = 0;
};
tagTrackCall s_lastTrack;
int32_t s_iChoice = -1;

int32_t Choose(CIxoPopupMenu*, int32_t x, int32_t y, int32_t defaultIndex) {
    // The old count is read before the record is replaced, so calls keeps growing from test to
    // test while the other fields show the latest call.
    s_lastTrack = {x, y, defaultIndex, s_lastTrack.calls + 1};
    return s_iChoice;
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_menu.Create(0));
        m_menu.InsertItem(0, 100, "A");
        m_menu.InsertItem(1, 200, "B");
        // Inserting at 1 pushes B down to 2, so the order is A, C, B.
        m_menu.InsertItem(1, 300, "C");
    }
    // The handler is static; left in place, it would keep later tests from reaching the platform
    // menu.
    void TearDown() override { CIxoPopupMenu::SetTrackHandler(nullptr); }
    CIxoPopupMenu m_menu;
};

TEST_F(PopupMenuTest, ItemsGoWhereTheyAreInserted) {
    ASSERT_EQ(m_menu.GetItemCount(), 3);
    EXPECT_STREQ(m_menu.GetItemText(0), "A");
    EXPECT_STREQ(m_menu.GetItemText(1), "C");
    EXPECT_STREQ(m_menu.GetItemText(2), "B");
    EXPECT_EQ(m_menu.GetItemId(1), 300);
    // An index past the end answers 0, the same as an item whose id is 0.
    EXPECT_EQ(m_menu.GetItemId(7), 0);
    EXPECT_TRUE(m_menu.RenameItem(1, "D"));
    EXPECT_STREQ(m_menu.GetItemText(1), "D");
    EXPECT_FALSE(m_menu.Create(0));
}

TEST_F(PopupMenuTest, TextsAreShownLiterally) {
    const std::string longText(300, 'x');
    // Turns the two UTF-8 bytes c3 a4 into the menu's one-byte text, e4, as the last check of this
    // test shows.
    const std::string library = IxoFileNameToText("B\xc3\xa4sse.q7l"); // a UTF-8 file name
    const char* const texts[] = {"-", "(Off", "Rock&Roll", longText.c_str(), library.c_str()};
    // Each text is appended at the current count: A, C and B hold 0 to 2, so these land on 3 to 7.
    for (const char* text : texts)
        m_menu.InsertItem(m_menu.GetItemCount(), 0, text);
    EXPECT_STREQ(m_menu.GetItemText(5), "Rock&Roll");
    EXPECT_EQ(std::string(m_menu.GetItemText(6)).size(), 255u);

    // Look at what the open platform menu holds, then dismiss it.
    QStringList shown;
    int separators = 0;
    // Has to be queued before TrackPopup, which does not return until the menu closes. The timer
    // fires inside that call, so the captured locals are still alive.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            // iconText drops mnemonic markers, so the ampersand survives only if the menu escaped
            // it.
            shown << action->iconText();
            separators += action->isSeparator();
        }
        menu->close();
    });
    EXPECT_EQ(m_menu.TrackPopup(0, 0, nullptr, -1), -1);
    ASSERT_EQ(shown.size(), 8);
    EXPECT_EQ(separators, 0);
    EXPECT_EQ(shown[3], "-");
    EXPECT_EQ(shown[4], "(Off");
    EXPECT_EQ(shown[5], "Rock&Roll"); // no mnemonic eaten
    EXPECT_EQ(shown[7], QString::fromUtf8("B\xc3\xa4sse.q7l"));
    EXPECT_STREQ(m_menu.GetItemText(7), "B\xe4sse.q7l");
}

TEST_F(PopupMenuTest, ChecksAndEnables) {
    // Ticks everything first, so that the call with false has something to clear.
    m_menu.CheckAllItems(true);
    m_menu.CheckAllItems(false);
    EXPECT_TRUE(m_menu.CheckItem(2, true));
    EXPECT_FALSE(m_menu.IsItemChecked(0));
    EXPECT_FALSE(m_menu.IsItemChecked(1));
    EXPECT_TRUE(m_menu.IsItemChecked(2));
    m_menu.EnableAllItems(false);
    EXPECT_TRUE(m_menu.EnableItem(1, true));
    EXPECT_FALSE(m_menu.IsItemEnabled(0));
    EXPECT_TRUE(m_menu.IsItemEnabled(1));
}

TEST_F(PopupMenuTest, TrackingAsksTheChooserWithTheScreenPoint) {
    CIxoPopupMenu::SetTrackHandler(Choose);
    s_iChoice = 2;
    EXPECT_EQ(m_menu.TrackPopup(15, 25, nullptr, -1), 2);
    EXPECT_EQ(s_lastTrack.x, 15);
    EXPECT_EQ(s_lastTrack.y, 25);
    EXPECT_EQ(s_lastTrack.defaultIndex, -1);
    s_iChoice = -1;
    EXPECT_EQ(m_menu.TrackPopup(0, 0, nullptr, 1), -1);
    s_iChoice = 9; // past the end counts as nothing chosen
    EXPECT_EQ(m_menu.TrackPopup(0, 0, nullptr, 1), -1);
}

TEST_F(PopupMenuTest, TrackingReleasesTheCapture) {
    class Holder : public CIxoMouseListener {
    public:
        bool OnIxoMouseLostCapture(CIxoMouse*) override {
            ++lost;
            return true;
        }
        int lost = 0;
    } holder;
    CIxoMouse::Initialize();
    CIxoMouse::sm_pInstance->SetCapture(&holder);
    // Zeroed after SetCapture, so that only a loss caused by TrackPopup is counted.
    holder.lost = 0;
    CIxoPopupMenu::SetTrackHandler(Choose);
    m_menu.TrackPopup(0, 0, nullptr, -1);
    EXPECT_EQ(holder.lost, 1);
    EXPECT_EQ(CIxoMouse::sm_pInstance->GetCapture(), nullptr);
    CIxoMouse::Uninitialize();
}

// The platform's own menu, driven by key presses while it is open.
void PressInOpenMenu(int key, int steps) {
    // Key and steps are captured by value because the timer fires after this function has
    // returned.
    QTimer::singleShot(0, [key, steps] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The first Down selects the first item, so n presses stop at index n - 1; three give
        // index 2.
        for (int i = 0; i < steps; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(menu, &down);
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
    });
}

TEST_F(PopupMenuTest, PlatformMenuAnswersTheChosenIndexOrMinusOne) {
    m_menu.CheckItem(0, true);
    PressInOpenMenu(Qt::Key_Return, 3); // A, C, B: the third
    EXPECT_EQ(m_menu.TrackPopup(10, 10, nullptr, -1), 2);
    EXPECT_TRUE(m_menu.IsItemChecked(0)); // choosing does not change the ticks
    EXPECT_FALSE(m_menu.IsItemChecked(2));
    PressInOpenMenu(Qt::Key_Escape, 0);
    EXPECT_EQ(m_menu.TrackPopup(10, 10, nullptr, -1), -1);
}

TEST(PopupMenuEmptyTest, WithoutAMenuNothingIsChosen) {
    CIxoPopupMenu menu;
    CIxoPopupMenu::SetTrackHandler(Choose);
    // 0 would be a valid answer, so the -1 below cannot have come from the handler.
    s_iChoice = 0;
    const int before = s_lastTrack.calls;
    EXPECT_EQ(menu.TrackPopup(0, 0, nullptr, -1), -1);
    EXPECT_EQ(s_lastTrack.calls, before);
    CIxoPopupMenu::SetTrackHandler(nullptr);
    EXPECT_FALSE(menu.InsertItem(0, 1, "x"));
    EXPECT_FALSE(menu.RenameItem(0, "x"));
    EXPECT_EQ(menu.GetItemId(0), 0);
    EXPECT_FALSE(menu.Destroy());

    QString shown;
    // EnableItem on a missing menu opens a message box and waits for it. This timer, set
    // beforehand, reads the box and accepts it; without it the test would hang.
    QTimer::singleShot(0, [&shown] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                shown = box->text() + "|" + box->informativeText();
                box->accept();
            }
    });
    EXPECT_FALSE(menu.EnableItem(0, true));
    EXPECT_EQ(shown, "IXO Error|MenuRef = 0.");
}

TEST(PopupMenuNibTest, ViewMenuLoadsFromTheInterfaceFolder) {
    CIxoPopupMenu menu;
    ASSERT_TRUE(menu.LoadFromNib("main", "MenuProgramListView"));
    // Refused because the first load already made a menu; the eight items stay.
    EXPECT_FALSE(menu.LoadFromNib("main", "MenuProgramListView"));
    EXPECT_EQ(menu.GetItemCount(), 8);
    EXPECT_STREQ(menu.GetItemText(2), ""); // the separator
    EXPECT_TRUE(menu.Destroy());
    EXPECT_FALSE(menu.LoadFromNib("main", "NoSuchMenu"));
    // The failed load left no half-made menu behind, so Create still succeeds.
    EXPECT_TRUE(menu.Create(0));
}

} // namespace
