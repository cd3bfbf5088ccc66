/*
 * Opens each listed dialog by its name alone, without the class that normally drives it, and
 * checks that the items are there with the expected widget class. AnyDialog supplies the name and
 * records the commands that reach OnEvent. Each case runs two steps: the first inspects the open
 * window, the second clicks a button to close it. What the first step finds decides which button
 * the second one clicks.
 */
#include "CMainDialog.h"

#include "qt/DialogDriver.h"

#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DialogDriver::Click;
using DialogDriver::Script;

// Opens any dialog of the interface folder by name and keeps the commands its buttons send.
class AnyDialog : public CMainDialog {
public:
    // Only the pointer is kept, so the text must outlive the dialog; the tests pass string
    // literals.
    explicit AnyDialog(const char* name) : m_pName(name) {}
    const char* GetDialogName() override { return m_pName; }
    void OnEvent(unsigned command, int second, void* data) override {
        // Recorded before the base class handles the command, so the one that closes the dialog is
        // in the list too.
        m_auCommands.push_back(command);
        CMainDialog::OnEvent(command, second, data);
    }
    std::vector<unsigned> m_auCommands;

protected:
    // Ends the dialog with result 1 without reading any item, so one class can close every layout
    // in the table.
    void OnOk(void*) override { Exit(1); }

private:
    const char* m_pName;
};

// Every item the dialogs address is there with the kind they treat it as; OK is the default
// button and sends 500, Cancel sends 501.
TEST(DialogInterfaceFiles, ItemsAndButtonsAreWhereTheDialogsLookForThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> items; // name, class
        bool cancel;
        // Items expected to be greyed out. The list is empty in each row below, so every listed
        // item must be enabled.
        std::vector<const char*> disabled;
    };
    const Case cases[] = {
        {"DialogDurationInput", {{"Y436_1041", "QLineEdit"}}, true, {}},
        {"DialogThresholdInput", {{"Y436_1039", "QLineEdit"}}, true, {}},
        {"DialogMapValue", {{"Y436_1024", "QLabel"}, {"Y436_1023", "QComboBox"}}, true, {}},
        {"DialogScaleInput", {{"Y436_1001", "QLineEdit"}}, true, {}},
        {"DialogGlobalFileSave", {}, false, {}},
        {"DialogPreferences",
         {{"Y436_1013", "QComboBox"}, {"Y436_1014", "QComboBox"}, {"Y436_1022", "QComboBox"}},
         true,
         {}},
        {"DialogProgramInfo",
         {{"Y436_1021", "QLineEdit"},
          {"Y436_1017", "QLineEdit"},
          {"Y436_1019", "QLineEdit"},
          {"Y436_1016", "QComboBox"},
          {"Y436_1018", "QComboBox"}},
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnyDialog dialog(c.name);
        bool okIsDefault = false;
        bool hasCancel = false;
        const auto inspect = [&](QWidget* w) {
            for (const auto& [item, kind] : c.items) {
                QWidget* widget = w->findChild<QWidget*>(item);
                // A failed ASSERT leaves just this lambda, not the test. The button flags then
                // stay false and the checks after Execute fail as well, but the closing step still
                // runs.
                ASSERT_NE(widget, nullptr) << item;
                // The class name must match exactly; a widget derived from the expected class
                // would fail.
                EXPECT_STREQ(widget->metaObject()->className(), kind) << item;
                bool off = false;
                for (const char* d : c.disabled)
                    off = off || std::string(d) == item;
                EXPECT_EQ(widget->isEnabled(), !off) << item;
            }
            auto* ok = w->findChild<QPushButton*>("Y436_500");
            okIsDefault = ok != nullptr && ok->isDefault();
            hasCancel = w->findChild<QPushButton*>("Y436_501") != nullptr;
        };
        // The last step closes the dialog: Cancel where there is one, else OK.
        Script script(
            c.name, {inspect, [&](QWidget* w) { Click(w, hasCancel ? "Y436_501" : "Y436_500"); }});
        EXPECT_EQ(dialog.Execute(nullptr, nullptr), c.cancel ? CModalDialog::kResultClosed : 1);
        EXPECT_TRUE(okIsDefault);
        EXPECT_EQ(hasCancel, c.cancel);
        // The whole list is compared, so the one click must send exactly one command, and opening
        // the dialog must send none.
        EXPECT_EQ(dialog.m_auCommands,
                  c.cancel ? std::vector<unsigned>{501} : std::vector<unsigned>{500});
    }
}

} // namespace
