/*
 * Tests how alerts turn a style number into buttons and an icon, and the pressed button into an
 * answer code. In most tests a responder stands in for the message box: it gets the request,
 * records it and returns the index of a button, so nothing appears on screen. The last test lets
 * the real Qt box open and answers it from a queued timer. Throughout, the global dialog count
 * must be 1 while an alert is up and 0 afterwards; the count and the responder are shared by the
 * whole program, so the fixture resets them around each test.
 */
#include "CAlert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "CDialogFlag.h"
#include "SGlobal.h"

namespace {

class AlertTest : public ::testing::Test {
protected:
    void SetUp() override { g_sGlobal.m_iDialogCount = 0; }
    // The responder set by Press() points to this fixture object, so it must be gone before the
    // object is. Without one the real box is used.
    void TearDown() override { CAlert::SetResponder(nullptr); }

    // Presses the button with the given label and records what was asked.
    void Press(const std::string& label) {
        // The label is captured by copy, since the responder runs after Press() has returned.
        CAlert::SetResponder([this, label](const CAlert::Request& request) {
            m_sAsked = request;
            m_iCountWhileShown = g_sGlobal.m_iDialogCount;
            for (size_t i = 0; i < request.buttons.size(); ++i)
                if (request.buttons[i] == label)
                    return int(i);
            // Reached when no button has this label; the alert then has to cope with a box that
            // gave no answer.
            return CAlert::kResponderFailed;
        });
    }

    CAlert::Request m_sAsked;
    // -1 can't be a real count, so it shows that the responder never ran.
    int m_iCountWhileShown = -1;
};

TEST_F(AlertTest, AnswersPerStyleAndButton) {
    struct Case {
        int style;
        const char* press;
        int answer;
    };
    // Answers belong to the button's meaning, not its place: Cancel is 0, OK 1, Yes 2 and No 3. In
    // style 0x8D, Yes is button 0 and still answers 2.
    const Case cases[] = {
        {0x82, "OK", 1},  {0x83, "OK", 1},     {0x83, "Cancel", 0}, {0x8C, "Yes", 2},
        {0x8D, "Yes", 2}, {0x8D, "No", 3},     {0x8D, "Cancel", 0}, {2, "OK", 1},
        {0x13, "OK", 1},  {0x23, "Cancel", 0},
    };
    for (const Case& c : cases) {
        Press(c.press);
        CAlert alert;
        EXPECT_EQ(alert.Alert("text", "heading", c.style), c.answer)
            << "style " << c.style << " " << c.press;
        EXPECT_EQ(m_iCountWhileShown, 1);
        EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
    }
}

TEST_F(AlertTest, ButtonsIconsAndTexts) {
    Press("Cancel");
    CAlert alert;
    // A null text must arrive in the request as an empty string.
    alert.Alert(nullptr, "Are you sure ?", 0x83);
    EXPECT_EQ(m_sAsked.heading, "Are you sure ?");
    EXPECT_EQ(m_sAsked.text, "");
    EXPECT_EQ(m_sAsked.icon, CAlert::Icon::Caution);
    EXPECT_EQ(m_sAsked.buttons, (std::vector<std::string>{"OK", "Cancel"}));
    // Both are positions in the button list, not answer codes.
    EXPECT_EQ(m_sAsked.defaultButton, 0);
    EXPECT_EQ(m_sAsked.cancelButton, 1);

    // The upper hex digit picks the icon while the lower one, here 2 throughout, picks the
    // buttons.
    const std::pair<int, CAlert::Icon> icons[] = {{0x12, CAlert::Icon::Plain},
                                                  {0x22, CAlert::Icon::Stop},
                                                  {0x42, CAlert::Icon::Note},
                                                  {0x82, CAlert::Icon::Caution},
                                                  {0x02, CAlert::Icon::None}};
    for (const auto& [style, icon] : icons)
        EXPECT_EQ(CAlert::MakeRequest("", "", style).icon, icon) << style;
    EXPECT_EQ(CAlert::MakeRequest("", "", 0x8D).buttons,
              (std::vector<std::string>{"Yes", "No", "Cancel"}));
    // A lower digit of 5 matches no set of buttons, and the request is left without any.
    EXPECT_TRUE(CAlert::MakeRequest("", "", 0x85).buttons.empty());
}

TEST_F(AlertTest, UnknownStyleAndFailedBox) {
    CAlert::SetResponder([](const CAlert::Request&) { return 0; });
    CAlert alert;
    EXPECT_EQ(alert.Alert("t", "h", 0x85), 0);
    CAlert::SetResponder([](const CAlert::Request&) { return CAlert::kResponderFailed; });
    // When the box fails, the answer is the harmless one: OK where that is the only button, Cancel
    // where there is one.
    EXPECT_EQ(alert.Alert("t", "h", 0x82), 1);
    EXPECT_EQ(alert.Alert("t", "h", 0x83), 0);
    EXPECT_EQ(alert.Alert("t", "h", 0x8D), 0);
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
}

TEST_F(AlertTest, SaveChangesAnswers) {
    // "missing" matches no button, so the responder reports failure and the result must equal
    // Cancel.
    const std::pair<const char*, int> cases[] = {
        {"Save", 2}, {"Don't Save", 3}, {"Cancel", 0}, {"missing", 0}};
    for (const auto& [press, answer] : cases) {
        Press(press);
        CAlert alert;
        EXPECT_EQ(alert.SaveAlert("Bank 1.q7l"), answer) << press;
        EXPECT_NE(m_sAsked.heading.find("\"Bank 1.q7l\""), std::string::npos);
        EXPECT_EQ(m_iCountWhileShown, 1);
    }
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
}

TEST_F(AlertTest, DialogCountNeverBelowZero) {
    {
        // The object counts as one dialog for as long as it lives. Here it makes 1, Show() makes
        // 2, Hide() goes back to 1 and returns that, and the end of the block makes 0.
        CDialogFlag outer;
        EXPECT_TRUE(CDialogFlag::IsDialogShown());
        CDialogFlag::Show();
        EXPECT_EQ(g_sGlobal.m_iDialogCount, 2);
        EXPECT_EQ(CDialogFlag::Hide(), 1);
    }
    EXPECT_FALSE(CDialogFlag::IsDialogShown());
    // One Hide() too many must stay at 0. A count of -1 would make the next dialog count as 0, and
    // thus as not shown.
    EXPECT_EQ(CDialogFlag::Hide(), 0);
    EXPECT_FALSE(CDialogFlag::IsDialogShown());
    { CDialogFlag again; }
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
}

// The real message box, answered by a click (or Escape) queued before it opens.
TEST_F(AlertTest, RealMessageBoxMapsItsButtons) {
    struct Case {
        int style;
        const char* press; // null: Escape
        int answer;
    };
    const Case cases[] = {{0x8D, "No", 3},    {0x8D, "Yes", 2}, {0x8D, nullptr, 0},
                          {0x83, nullptr, 0}, {0x83, "OK", 1},  {0x82, nullptr, 1}};
    for (const Case& c : cases) {
        QString shownText;
        // Has to be queued before Alert(), which doesn't return until the box is closed. The timer
        // fires inside the box's own event loop, so the box is already the active modal widget by
        // then.
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text() + "|" + box->informativeText();
            if (c.press == nullptr) {
                // Posted and not sent, so Escape is handled after this function has returned. Qt
                // owns a posted event and deletes it.
                QApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == c.press)
                    button->click();
        });
        CAlert alert;
        // Escape acts as Cancel where there is such a button, giving 0, and as OK where OK stands
        // alone, giving 1.
        EXPECT_EQ(alert.Alert("Explanation", "Heading", c.style), c.answer)
            << c.style << " " << (c.press ? c.press : "Escape");
        EXPECT_EQ(shownText, "Heading|Explanation");
    }
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
}

} // namespace
