/*
 * Runs the dialog class against real Qt windows loaded from .ui resources, through a subclass
 * whose names and reactions each test sets. Execute blocks until the dialog ends, so clicks, keys
 * and closing are queued beforehand from the OnInitialize hook and happen once the event loop
 * turns. ShowModalWindow returns at once, which lets a test work on the items directly. The
 * fixture redirects the resource folder through an environment variable and resets the dialog
 * count in g_sGlobal, which the tests compare during and after a run.
 */
#include "CModalDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "IxoResource.h"
#include "IxoText.h"
#include "SGlobal.h"
#include "TempDir.h"

namespace {

// One half of an item's address; the other is the number that ends the widget name, so 1001
// reaches Y436_1001.
constexpr uint32_t kSig = CModalDialog::kSignature;

// A dialog whose names and reactions the test sets.
class TestDialog : public CModalDialog {
public:
    const char* MacGetNibName() override { return m_pNib; }
    const char* GetDialogName() override { return m_pName; }
    bool GetEscapeCloseEnable() override { return m_bEscape; }
    void OnInitialize(void* data) override {
        m_pInitData = data;
        // Sampled here because the count is back at 0 when Execute returns; only inside the run
        // can it be seen as 1.
        m_iCountAtInit = g_sGlobal.m_iDialogCount;
        if (m_fnInit)
            m_fnInit();
    }
    // The command is recorded before the hook reacts, so one that ends the dialog is in the list
    // too. The data pointer must be the one OnInitialize received.
    void OnEvent(unsigned command, int second, void* data) override {
        m_auCommands.push_back(command);
        EXPECT_EQ(second, 0);
        EXPECT_EQ(data, m_pInitData);
        if (m_fnEvent)
            m_fnEvent(command);
    }

    const char* m_pNib = "main";
    const char* m_pName = nullptr;
    bool m_bEscape = true;
    void* m_pInitData = nullptr;
    // -1 tells that OnInitialize never ran, which a count of 0 could not.
    int m_iCountAtInit = -1;
    std::vector<unsigned> m_auCommands;
    std::function<void()> m_fnInit;
    std::function<void(unsigned)> m_fnEvent;
};

// Hidden windows are passed over, so a null result can also mean a window that is closed but not
// yet deleted.
QWidget* TopWindow(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

// A zero timer fires on a later turn of the event loop, so an action queued before the dialog's
// loop starts runs inside that loop.
void Later(std::function<void()> action) {
    QTimer::singleShot(0, qApp, std::move(action));
}

// The window is looked up when the timer fires, since it need not be visible yet when this is
// called from OnInitialize. A failed ASSERT_NE leaves only the lambda, not the test.
void ClickLater(const char* window, const char* button) {
    Later([window, button] {
        QWidget* top = TopWindow(window);
        ASSERT_NE(top, nullptr);
        top->findChild<QAbstractButton*>(button)->click();
    });
}

// The spin box range is wider than 16 bits, so that 40000 reaches the widget unclipped. The
// dynamic property "command" holds either a four-character code, whose trailing spaces count ("ok
// "), or a decimal number ("501"). The button named plain has none on purpose.
const char kFixtureUi[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="QDialog" name="DialogFixture">
  <layout class="QVBoxLayout" name="layout">
   <item><widget class="QLineEdit" name="Y436_1001"/></item>
   <item><widget class="QCheckBox" name="Y436_1002"/></item>
   <item><widget class="QComboBox" name="Y436_1003"/></item>
   <item><widget class="QSpinBox" name="Y436_1004">
    <property name="minimum"><number>-40000</number></property>
    <property name="maximum"><number>40000</number></property>
   </widget></item>
   <item><widget class="QPushButton" name="Y436_500">
    <property name="text"><string>OK</string></property>
    <property name="command" stdset="0"><string>ok  </string></property>
   </widget></item>
   <item><widget class="QPushButton" name="Y436_501">
    <property name="text"><string>Cancel</string></property>
    <property name="command" stdset="0"><string>501</string></property>
   </widget></item>
   <item><widget class="QPushButton" name="plain">
    <property name="text"><string>No command</string></property>
   </widget></item>
  </layout>
 </widget>
</ui>
)";

// Points the resource folder at a temporary one holding main/DialogFixture.ui and a damaged
// main/DialogBroken.ui.
class FixtureDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_sGlobal.m_iDialogCount = 0;
        const char* old = std::getenv("Q7EDITOR_RESOURCES");
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned. An unset variable is kept as an empty string.
        m_sOldResources = old != nullptr ? old : "";
        const std::string main = m_dir.File("main");
        std::filesystem::create_directory(main);
        std::ofstream(main + "/DialogFixture.ui") << kFixtureUi;
        // Cut off in the middle of a tag: the file is found but cannot be parsed, which separates
        // this error from that of a missing file.
        std::ofstream(main + "/DialogBroken.ui") << "<ui version=\"4.0\"><widget class=";
        setenv("Q7EDITOR_RESOURCES", m_dir.Path().c_str(), 1);
    }
    void TearDown() override {
        // Empty stands for "was not set", so the variable is removed instead of being set to
        // nothing.
        if (m_sOldResources.empty())
            unsetenv("Q7EDITOR_RESOURCES");
        else
            setenv("Q7EDITOR_RESOURCES", m_sOldResources.c_str(), 1);
    }
    TempDir m_dir;
    std::string m_sOldResources;
};

TEST_F(FixtureDialogTest, FailuresShowNothingAndRestoreTheCount) {
    struct Case {
        const char* nib;
        const char* name;
        const char* error;
    };
    // Each case gets one step further than the one before: no nib name, no dialog name, no such
    // file, a file that does not parse.
    const Case cases[] = {
        {nullptr, "DialogFixture", "Nib file name is not specified."},
        {"main", nullptr, "Dialog name is not specified."},
        {"main", "DialogMissing", "Can not create nib reference."},
        {"main", "DialogBroken", "Can not create window from nib."},
    };
    for (const Case& c : cases) {
        TestDialog dialog;
        dialog.m_pNib = c.nib;
        dialog.m_pName = c.name;
        EXPECT_EQ(dialog.Execute(nullptr, nullptr), 0);
        EXPECT_STREQ(dialog.GetLastError(), c.error);
        EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
        EXPECT_EQ(dialog.m_iCountAtInit, -1); // never initialised
        // Execute reports failure as 0, but here 0 is the answer for success, so failure has a
        // value of its own.
        EXPECT_EQ(dialog.ShowModalWindow(nullptr, true, nullptr), CModalDialog::kShowFailed);
        EXPECT_FALSE(dialog.HasWindow());
        EXPECT_FALSE(dialog.SetItemText(kSig, 1001, "x"));
        EXPECT_FALSE(dialog.Destroy());
    }
}

TEST_F(FixtureDialogTest, ExecuteSetsItemsRoutesCommandsAndReturnsExitResult) {
    TestDialog dialog;
    dialog.m_pName = "DialogFixture";
    int data = 0;
    std::string typed;
    // Everything that is to happen during Execute is arranged here, as the test body does not go
    // on until the dialog has ended.
    dialog.m_fnInit = [&] {
        EXPECT_TRUE(dialog.SetItemText(kSig, 1001, "Init Prog"));
        dialog.SetItemCheck(kSig, 1002, true);
        dialog.ClearComboItem(kSig, 1003);
        for (const char* entry : {"Circular", "Relative", "Linear"})
            dialog.AddComboItem(kSig, 1003, entry);
        // Combo indexes start at 0, so 2 selects "Linear".
        dialog.SetComboSelected(kSig, 1003, 2);
        dialog.SetItemValue(kSig, 1004, 40000);
        // Queued ahead of the OK click, which ends the dialog and would leave no window for this
        // one to find.
        ClickLater("DialogFixture", "plain");
        ClickLater("DialogFixture", "Y436_500");
    };
    dialog.m_fnEvent = [&](unsigned command) {
        if (command == CModalDialog::kCommandPlatformOk) {
            char buffer[64];
            // The text has to be read before Exit, because no window is left to read it from once
            // Execute returns.
            EXPECT_TRUE(dialog.GetItemText(kSig, 1001, buffer, sizeof buffer));
            typed = buffer;
            dialog.Exit(1);
        }
    };
    EXPECT_EQ(dialog.Execute(nullptr, &data), 1);
    EXPECT_EQ(dialog.m_pInitData, &data);
    EXPECT_EQ(dialog.m_iCountAtInit, 1);
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
    EXPECT_EQ(typed, "Init Prog");
    // The button without a command sends nothing.
    EXPECT_EQ(dialog.m_auCommands, (std::vector<unsigned>{IxoFourCharCode("ok  ")}));
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_EQ(TopWindow("DialogFixture"), nullptr);
}

TEST_F(FixtureDialogTest, ItemAccessWhileShown) {
    TestDialog dialog;
    dialog.m_pName = "DialogFixture";
    ASSERT_EQ(dialog.ShowModalWindow(nullptr, false, nullptr), 0);
    ASSERT_NE(TopWindow("DialogFixture"), nullptr);

    dialog.SetItemCheck(kSig, 1002, true);
    EXPECT_TRUE(dialog.GetItemCheck(kSig, 1002));
    EXPECT_EQ(dialog.GetItemValue(kSig, 1002), 1);
    dialog.AddComboItem(kSig, 1003, "First");
    dialog.AddComboItem(kSig, 1003, "Second (B)");
    // Qt makes the first entry added to an empty combo box the current one, so 0 is selected
    // without any call to SetComboSelected.
    EXPECT_EQ(dialog.GetComboSelected(kSig, 1003), 0);
    dialog.SetComboSelected(kSig, 1003, 1);
    // GetItemValue counts combo entries from 1 and GetComboSelected from 0, so index 1 reads as 2.
    EXPECT_EQ(dialog.GetItemValue(kSig, 1003), 2);
    // Eight bytes hold 7 of the 10 characters of "Second (B)", the space included, plus the
    // terminator.
    char buffer[8];
    EXPECT_TRUE(dialog.GetComboItem(kSig, 1003, 1, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Second "); // cut to the buffer with its terminator
    EXPECT_FALSE(dialog.GetComboItem(kSig, 1003, 2, buffer, sizeof buffer));
    dialog.ClearComboItem(kSig, 1003);
    EXPECT_FALSE(dialog.GetComboItem(kSig, 1003, 0, buffer, sizeof buffer));

    dialog.SetItemValue(kSig, 1004, 40000);
    // 40000 - 65536 = -25536 comes back, although the spin box itself can hold 40000.
    EXPECT_EQ(dialog.GetItemValue(kSig, 1004), int16_t(40000)); // 16-bit control values
    dialog.SetItemValue(kSig, 1004, -3);
    EXPECT_EQ(dialog.GetItemValue(kSig, 1004), -3);

    // Texts are the program's single bytes and show as Latin-1, also where they happen to be
    // valid UTF-8; a file name is made the program's text before it is shown.
    const QLineEdit* edit = TopWindow("DialogFixture")->findChild<QLineEdit*>("Y436_1001");
    ASSERT_NE(edit, nullptr);
    char text[16];
    // Each row has the bytes passed in, the expected widget text in UTF-8 and the bytes read back.
    // In the second row C3 A9 must show as two characters, not as one accented letter. In the last
    // row the Cyrillic letter has no Latin-1 byte and becomes a question mark.
    const struct {
        std::string given;
        const char* shown;
        const char* read;
    } kTexts[] = {
        {"Caf\xe9", "Caf\u00e9", "Caf\xe9"},
        {"\xc3\xa9", "\u00c3\u00a9", "\xc3\xa9"},
        {IxoFileNameToText("B\xc3\xa4sse.q7l"), "B\u00e4sse.q7l", "B\xe4sse.q7l"},
        {IxoDeviceNameToText("Ger\xc3\xa4t - \xd0\x91"), "Ger\u00e4t - ?", "Ger\xe4t - ?"},
    };
    for (const auto& k : kTexts) {
        EXPECT_TRUE(dialog.SetItemText(kSig, 1001, k.given.c_str()));
        EXPECT_EQ(edit->text(), QString::fromUtf8(k.shown));
        dialog.GetItemText(kSig, 1001, text, sizeof text);
        EXPECT_STREQ(text, k.read);
    }

    EXPECT_TRUE(dialog.SetFocus(kSig, 1001));
    unsigned long signature = 0, id = 0;
    if (dialog.GetFocus(&signature, &id)) { // focus needs an active window on some platforms
        EXPECT_EQ(signature, kSig);
        EXPECT_EQ(id, 1001u);
    }
    EXPECT_FALSE(dialog.SetFocus(kSig, 9999));
    EXPECT_EQ(dialog.GetItemMaxValue(kSig, 1004), 0);
    EXPECT_TRUE(dialog.Destroy());
}

// Closing the window sends no command: Execute ends without any call to Exit, so a dialog cannot
// rely on OnEvent to learn of every way out.
TEST_F(FixtureDialogTest, CloseBoxAnswersMinusOne) {
    TestDialog dialog;
    dialog.m_pName = "DialogFixture";
    dialog.m_fnInit = [] { Later([] { TopWindow("DialogFixture")->close(); }); };
    EXPECT_EQ(dialog.Execute(nullptr, nullptr), CModalDialog::kResultClosed);
    EXPECT_TRUE(dialog.m_auCommands.empty());
}

TEST_F(FixtureDialogTest, EscapeSendsCancelCommandOnlyWhenEnabled) {
    auto escape = [] {
        Later([] {
            // postEvent takes ownership of the event, which is why it is created with new and not
            // deleted here.
            QApplication::postEvent(TopWindow("DialogFixture"),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        });
    };
    TestDialog enabled;
    enabled.m_pName = "DialogFixture";
    enabled.m_fnInit = escape;
    enabled.m_fnEvent = [&](unsigned command) {
        if (command == CModalDialog::kCommandPlatformCancel)
            enabled.Exit(-1);
    };
    EXPECT_EQ(enabled.Execute(nullptr, nullptr), -1);
    // Escape sends the platform's cancel code, not the 501 of the Cancel button, so a dialog that
    // wants both has to handle two commands.
    EXPECT_EQ(enabled.m_auCommands, (std::vector<unsigned>{IxoFourCharCode("not!")}));

    TestDialog disabled;
    disabled.m_pName = "DialogFixture";
    disabled.m_bEscape = false;
    disabled.m_fnInit = [&] {
        escape();
        // With Escape ignored, nothing else would end Execute. The click is queued behind the key,
        // so the result 7 also shows that the dialog was still open after Escape.
        ClickLater("DialogFixture", "Y436_501");
    };
    disabled.m_fnEvent = [&](unsigned command) {
        if (command == CModalDialog::kCommandCancel)
            disabled.Exit(7);
    };
    EXPECT_EQ(disabled.Execute(nullptr, nullptr), 7); // Escape neither closed nor commanded
    EXPECT_EQ(disabled.m_auCommands, (std::vector<unsigned>{501u}));
}

// A plain TEST, because the fixture would redirect the resource folder to one that does not hold
// this dialog.
TEST(ProgressDialogResourceTest, LoadsByNameWithItsItemsAndCancel) {
    TestDialog dialog;
    dialog.m_pName = "DialogProgress";
    dialog.m_fnEvent = [&](unsigned command) {
        if (command == CModalDialog::kCommandCancel)
            dialog.Exit(1); // closes a dialog shown with ShowModalWindow
    };
    ASSERT_EQ(dialog.ShowModalWindow(nullptr, true, nullptr), 0) << dialog.GetLastError();
    QWidget* window = TopWindow("DialogProgress");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0); // the caller counts a modeless dialog itself

    EXPECT_EQ(dialog.GetItemProgress(kSig, 1005), 0);
    EXPECT_EQ(dialog.SetItemProgress(kSig, 1005, 50), 0);
    EXPECT_EQ(dialog.GetItemProgress(kSig, 1005), 50);
    EXPECT_TRUE(dialog.SetItemText(kSig, 1006, "Program A1"));
    char comment[32];
    dialog.GetItemText(kSig, 1006, comment, sizeof comment);
    EXPECT_STREQ(comment, "Program A1");
    dialog.SetDialogTitle("Receive All Programs");
    EXPECT_EQ(window->windowTitle(), "Receive All Programs");

    // click() calls the handler directly, so Exit has already run when it returns: the dialog has
    // let go of its window and Destroy finds nothing to do. The window pointer must not be used
    // after the events below are processed.
    window->findChild<QAbstractButton*>("Y436_501")->click();
    EXPECT_EQ(dialog.m_auCommands, (std::vector<unsigned>{501u}));
    EXPECT_FALSE(dialog.HasWindow());
    EXPECT_FALSE(dialog.Destroy());
    QApplication::processEvents(); // the window was disposed of after its own click
    EXPECT_EQ(TopWindow("DialogProgress"), nullptr);
}

} // namespace
