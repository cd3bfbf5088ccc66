/*
 * Checks the small dialogs that ask for one value, and the number reading behind them. A test
 * passes a pointer to its value to Execute, scripts the typing and clicking, and then looks at the
 * result code, the value and any alert. The dialogs treat bad input differently: duration and
 * threshold refuse it with an alert and stay open, while scale clamps a number out of range and
 * closes as cancelled on text. The map dialog offers a list instead of a text field, and the save
 * dialog knows just an OK button.
 */
#include "CDurationInputDialog.h"
#include "CGlobalFileSaveDialog.h"
#include "CGlobalMapValueDialog.h"
#include "CScaleInputDialog.h"
#include "CThresholdDialog.h"
#include "DialogNumber.h"

#include "CAlert.h"
#include "CIxoWindow.h"
#include "CWindowManagerListener.h"
#include "SGlobal.h"
#include "qt/DialogDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using DialogDriver::Click;
using DialogDriver::Script;
using DialogDriver::Type;

// Answers every alert with its default button and keeps what it was asked.
class AlertLog {
public:
    AlertLog() {
        CAlert::SetResponder([this](const CAlert::Request& request) {
            m_asHeading.push_back(request.heading);
            m_asText.push_back(request.text);
            return request.defaultButton;
        });
    }
    // The responder belongs to the whole process and holds this object's address, so it must not
    // outlive the object.
    ~AlertLog() { CAlert::SetResponder({}); }
    std::vector<std::string> m_asHeading;
    std::vector<std::string> m_asText;
};

std::string FocusName(QWidget* window) {
    QWidget* focus = window->focusWidget();
    return focus != nullptr ? focus->objectName().toStdString() : std::string();
}

std::string ItemText(QWidget* window, const char* item) {
    auto* edit = window->findChild<QLineEdit*>(item);
    // An empty field is a valid thing to find, so a missing one returns a text of its own.
    return edit != nullptr ? edit->text().toStdString() : std::string("<no line edit>");
}

TEST(DialogNumber, ReadsTheLeadingNumberOnly) {
    struct Case {
        const char* text;
        bool valid;
        double decimal;
        long long integer;
    };
    // Both readers skip leading blanks, take one sign and need a digit next, so ".5" and "+-5" are
    // no numbers. They stop at different places: "2.5e1" is 25 as a decimal but 2 as an integer,
    // which ends at the point. An integer too large for long long stops at the limit of the type,
    // while the decimal keeps its size.
    const Case cases[] = {
        {"12", true, 12, 12},
        {"  +12", true, 12, 12},
        {"\t-7", true, -7, -7},
        {"12abc", true, 12, 12},
        {"1.5s", true, 1.5, 1},
        {"2.5e1", true, 25, 2},
        {"-0", true, 0, 0},
        {"", false, 0, 0},
        {"   ", false, 0, 0},
        {".5", false, 0, 0},
        {"+-5", false, 0, 0},
        {"- 5", false, 0, 0},
        {"abc", false, 0, 0},
        {"99999999999999999999999", true, 1e23, 9223372036854775807LL},
        {"-99999999999999999999999", true, -1e23, -9223372036854775807LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting at -1, a value no valid row expects, makes a reader that returns true without
        // writing fail the comparison.
        double d = -1;
        long long i = -1;
        EXPECT_EQ(ReadDialogDecimal(c.text, &d), c.valid);
        EXPECT_EQ(ReadDialogInteger(c.text, &i), c.valid);
        if (c.valid) {
            EXPECT_DOUBLE_EQ(d, c.decimal);
            EXPECT_EQ(i, c.integer);
        }
    }
    // Too large a number still counts as read and comes back as infinity, so the range check of
    // the caller has to turn it away. Too small a number becomes 0.
    double d = 0;
    ASSERT_TRUE(ReadDialogDecimal("1e400", &d));
    EXPECT_TRUE(std::isinf(d) && d > 0);
    ASSERT_TRUE(ReadDialogDecimal("1e-400", &d));
    EXPECT_EQ(d, 0.0);
}

// One typed text into a dialog with one text field: accepted (the value written, result 1)
// or refused (an alert, the focus back on the field, the dialog still open until Cancel).
struct EntryCase {
    const char* typed;
    bool accepted;
    // Not looked at when the text is refused; the value must then equal the one the dialog started
    // with.
    int written;
};

// Works for a dialog that takes a pointer to an int and has one line edit. Each case gets a new
// dialog and alert log, so one refusal cannot affect the next case. The steps refer to locals by
// reference, which holds because Execute returns before they go out of scope.
template <class Dialog>
void RunEntryCases(const char* window, const char* item, int initial, const char* heading,
                   const char* message, const std::vector<EntryCase>& cases) {
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.typed);
        AlertLog alerts;
        Dialog dialog;
        int value = initial;
        std::string focusAfterAlert;
        std::vector<DialogDriver::Step> steps = {
            [&](QWidget* w) { Type(w, item, QString::fromLatin1(c.typed)); },
            [&](QWidget* w) { Click(w, "Y436_500"); },
        };
        // A refused OK leaves the dialog open, so these cases need a Cancel to let Execute return.
        // An accepted OK has closed it already, and a further step would have no window.
        if (!c.accepted) {
            steps.push_back([&](QWidget* w) {
                focusAfterAlert = FocusName(w);
                EXPECT_EQ(ItemText(w, item), c.typed); // kept for the user to mend
            });
            steps.push_back([&](QWidget* w) { Click(w, "Y436_501"); });
        }
        Script script(window, steps);
        const int result = dialog.Execute(nullptr, &value);
        // Shows that each step had its turn. A dialog that closed on a text it should refuse would
        // leave steps over.
        EXPECT_TRUE(script.Done());
        if (c.accepted) {
            EXPECT_EQ(result, 1);
            EXPECT_EQ(value, c.written);
            EXPECT_TRUE(alerts.m_asHeading.empty());
        } else {
            EXPECT_EQ(result, CModalDialog::kResultClosed);
            // Neither the refused OK nor the Cancel after it may touch the caller's value.
            EXPECT_EQ(value, initial);
            // Exactly one alert, and the test must stop if there is none, because element 0 is
            // read next.
            ASSERT_EQ(alerts.m_asHeading.size(), 1u);
            EXPECT_EQ(alerts.m_asHeading[0], heading);
            EXPECT_EQ(alerts.m_asText[0], message);
            EXPECT_EQ(focusAfterAlert, item);
        }
    }
}

TEST(CDurationInputDialog, RoundsTypedSecondsToTheHundredth) {
    // Seconds are stored as hundredths and must be rounded, not cut: 0.29 * 100 is slightly below
    // 29 in a double and would be cut to 28. The accepted range is 0 to 750, both ends included,
    // so 7.5 passes and 7.51 does not. Huge and infinite input must be refused while still a
    // double, before it is turned into an int.
    RunEntryCases<CDurationInputDialog>("DialogDurationInput", "Y436_1041", 229, "Duration",
                                        "Choose a value between 0.0 and 7.5 sec.",
                                        {
                                            {"2.3", true, 230},
                                            {"0.29", true, 29},
                                            {"7.5", true, 750},
                                            {"-0", true, 0},
                                            {" +1.5s", true, 150},
                                            {"2.5e0", true, 250},
                                            {"7.51", false, 0},
                                            {"-0.1", false, 0},
                                            {".5", false, 0},
                                            {"", false, 0},
                                            {"abc", false, 0},
                                            {"1e12", false, 0},
                                            {"99999999999", false, 0},
                                            {"1e400", false, 0},
                                        });
}

TEST(CDurationInputDialog, ShowsTheDurationInSecondsWithTheFocusOnIt) {
    // The field shows two decimals even for whole values, so 0 appears as "0.00" and 750 as
    // "7.50". Cancel must leave the hundredths as they were.
    for (const auto& [hundredths, shown] :
         std::vector<std::pair<int, const char*>>{{229, "2.29"}, {0, "0.00"}, {750, "7.50"}}) {
        CDurationInputDialog dialog;
        int value = hundredths;
        std::string text;
        std::string focus;
        Script script("DialogDurationInput", {[&](QWidget* w) {
                                                  text = ItemText(w, "Y436_1041");
                                                  focus = FocusName(w);
                                              },
                                              [&](QWidget* w) { Click(w, "Y436_501"); }});
        EXPECT_EQ(dialog.Execute(nullptr, &value), CModalDialog::kResultClosed);
        EXPECT_EQ(text, shown);
        EXPECT_EQ(focus, "Y436_1041");
        EXPECT_EQ(value, hundredths);
    }
}

TEST(CDurationInputDialog, ReturnInTheFieldIsOk) {
    CDurationInputDialog dialog;
    int value = 0;
    Script script("DialogDurationInput", {[](QWidget* w) { Type(w, "Y436_1041", "1.25"); },
                                          [](QWidget* w) {
                                              // There is no click on OK here: the Return key in
                                              // the field has to close the dialog and store the
                                              // value, 1.25 seconds as 125.
                                              DialogDriver::Key(w->findChild<QWidget*>("Y436_1041"),
                                                                Qt::Key_Return);
                                          }});
    EXPECT_EQ(dialog.Execute(nullptr, &value), 1);
    EXPECT_EQ(value, 125);
}

TEST(CThresholdDialog, AcceptsWholeNumbersFrom0To255) {
    // The range is checked on the wide integer, before it is narrowed to an int. 4294967308 is
    // 2^32 + 12 and would pass as 12 if the order were reversed. Text after the digits is ignored,
    // so "12abc" gives 12, but a text without a leading number is refused.
    RunEntryCases<CThresholdDialog>("DialogThresholdInput", "Y436_1039", 17, "Threshold",
                                    "Choose a value between 0 and 255.",
                                    {
                                        {"255", true, 255},
                                        {"0", true, 0},
                                        {" +12", true, 12},
                                        {"12abc", true, 12},
                                        {"1e12", true, 1}, // a whole number stops at the 'e'
                                        {"256", false, 0},
                                        {"-1", false, 0},
                                        {"99999999999", false, 0},
                                        {"4294967308", false, 0}, // 12 once cut to 32 bits
                                        {"", false, 0},
                                    });
}

// A window that hears the scale dialog's direct message.
class ListeningWindow : public CIxoWindow, public CWindowManagerListener {
public:
    // Keeps code and both parameters in order of arrival, so a test can check the content and the
    // number of messages together.
    void OnMessage(int code, int p1, int p2) override { m_aMessages.push_back({code, p1, p2}); }
    std::vector<std::vector<int>> m_aMessages;
};

TEST(CScaleInputDialog, ClampsTellsTheParentAndCancelsOnText) {
    struct Case {
        const char* typed;
        int result;
        int written;
    };
    // Numbers are held to -200 to 200 without a refusal: -350 becomes -200, and input too long for
    // any integer type ends at the nearer limit. Text without a number closes the dialog with the
    // cancel result and leaves the 55 in place.
    const Case cases[] = {
        {"-350", 1, -200},
        {"150", 1, 150},
        {"100", 1, 100},
        {"99999999999", 1, 200},
        {"-99999999999999999999999", 1, -200},
        {"abc", CModalDialog::kResultClosed, 55},
        {"", CModalDialog::kResultClosed, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ListeningWindow parent;
        CScaleInputDialog dialog;
        int value = 55;
        std::string shown;
        Script script("DialogScaleInput",
                      {[&](QWidget* w) { shown = ItemText(w, "Y436_1001"); },
                       [&](QWidget* w) { Type(w, "Y436_1001", QString::fromLatin1(c.typed)); },
                       [&](QWidget* w) { Click(w, "Y436_500"); }});
        EXPECT_EQ(dialog.Execute(&parent, &value), c.result);
        // The field starts at "100" although the value passed in is 55, so the dialog does not
        // show its input.
        EXPECT_EQ(shown, "100"); // whatever the data held
        EXPECT_EQ(value, c.written);
        if (c.result == 1) {
            // One message with code 11, carrying the value after clamping, so the parent hears the
            // same number that was written: for -350 both are -200.
            EXPECT_EQ(parent.m_aMessages, (std::vector<std::vector<int>>{{11, c.written, 0}}));
        } else {
            EXPECT_TRUE(parent.m_aMessages.empty());
        }
    }
}

TEST(CScaleInputDialog, CancelWritesNothing) {
    ListeningWindow parent;
    CScaleInputDialog dialog;
    int value = 55;
    // The text is a valid number, so Cancel is the one reason for nothing being written or sent.
    Script script("DialogScaleInput", {[](QWidget* w) { Type(w, "Y436_1001", "20"); },
                                       [](QWidget* w) { Click(w, "Y436_501"); }});
    EXPECT_EQ(dialog.Execute(&parent, &value), CModalDialog::kResultClosed);
    EXPECT_EQ(value, 55);
    EXPECT_TRUE(parent.m_aMessages.empty());
}

tagMapValueDialogParam MapParam(int kind, int index) {
    tagMapValueDialogParam p;
    // The fields are set after this call, since it overwrites the whole record, the index and kind
    // included.
    std::memset(&p, 'x', sizeof p); // unterminated texts must stay inside their fields
    p.m_iKind = kind;
    // The length of 10 includes the terminator, as does the 12 below, so the 'x' bytes that fill
    // the rest of each field must not show up in the window.
    std::memcpy(p.m_szTitle, "Map Title", 10);
    std::memcpy(p.m_szLabel, "Program No.", 12);
    p.m_iIndex = index;
    return p;
}

TEST(CGlobalMapValueDialog, ListsByKind) {
    struct Case {
        int kind;
        int count;
        std::vector<std::pair<int, const char*>> entries;
    };
    // Kind 0 has banks of 16: index 17 is 17 / 16 = 1, letter B, and 17 % 16 + 1 = 2, so "B02".
    // Kind 2 starts with "Off", so controllers 0 to 95 sit one place higher; 96 to 101 are left
    // out, and index 97 continues at 102. That makes 1 + 96 + 18 = 115 entries. Kind 3 gives an
    // empty list.
    const Case cases[] = {
        {0, 128, {{0, "A01"}, {15, "A16"}, {17, "B02"}, {127, "H16"}}},
        {1, 32, {{0, "Dr01"}, {31, "Dr32"}}},
        {2, 115, {{0, "Off"}, {1, "CC# 00"}, {96, "CC# 95"}, {97, "CC# 102"}, {114, "CC# 119"}}},
        {3, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CGlobalMapValueDialog dialog;
        tagMapValueDialogParam param = MapParam(c.kind, 0);
        std::vector<std::string> items;
        std::string title;
        std::string label;
        std::string focus;
        Script script(
            "DialogMapValue",
            {[&](QWidget* w) {
                 auto* combo = w->findChild<QComboBox*>("Y436_1023");
                 for (int i = 0; i < combo->count(); ++i)
                     items.push_back(combo->itemText(i).toStdString());
                 title = w->windowTitle().toStdString();
                 // Reading the text as a property works through the plain QWidget pointer, without
                 // the label's own type.
                 label =
                     w->findChild<QWidget*>("Y436_1024")->property("text").toString().toStdString();
                 focus = FocusName(w);
             },
             [](QWidget* w) { Click(w, "Y436_501"); }});
        dialog.Execute(nullptr, &param);
        // The lookups below use fixed indices, so the test must stop if the list has another
        // length.
        ASSERT_EQ(int(items.size()), c.count);
        for (const auto& [index, text] : c.entries)
            EXPECT_EQ(items[size_t(index)], text) << index;
        EXPECT_EQ(title, "Map Title");
        EXPECT_EQ(label, "Program No.");
        EXPECT_EQ(focus, "Y436_1023");
    }
    char text[8];
    // 115 is one past the last entry of kind 2, and -1 lies before the first of kind 0. Both are
    // refused. The buffer of 8 would just hold the longest text, "CC# 119" with its terminator.
    EXPECT_FALSE(CGlobalMapValueDialog::GetEntryText(2, 115, text, sizeof text));
    EXPECT_FALSE(CGlobalMapValueDialog::GetEntryText(0, -1, text, sizeof text));
}

TEST(CGlobalMapValueDialog, OkWritesTheChoiceOrKeepsAnIndexOutsideTheList) {
    struct Case {
        int kind;
        int index;
        int choose; // -1: leave the popup alone
        int result;
        int written;
    };
    // An index outside the list leaves the popup without a choice, and OK then writes nothing
    // instead of storing -1: kind 1 ends at 31, so 40 comes back as 40. The -1 in the last row is
    // the result of Cancel, and the new choice 3 is dropped with it.
    const Case cases[] = {
        {0, 17, -1, 1, 17}, // OK on the preset entry
        {0, 17, 3, 1, 3},   // a new choice
        {1, 40, -1, 1, 40}, // beyond the 32 drums: nothing chosen, index kept
        {2, -5, -1, 1, -5}, //
        {1, 40, 2, 1, 2},   // choosing mends it
        {3, 7, -1, 1, 7},   // empty list
        {0, 17, 3, -1, 17}, // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.index << " " << c.choose);
        CGlobalMapValueDialog dialog;
        tagMapValueDialogParam param = MapParam(c.kind, c.index);
        std::vector<DialogDriver::Step> steps;
        if (c.choose >= 0)
            steps.push_back([&](QWidget* w) { DialogDriver::Choose(w, "Y436_1023", c.choose); });
        // The expected result picks the button, so a row does not need a separate flag for Cancel.
        steps.push_back([&](QWidget* w) { Click(w, c.result == 1 ? "Y436_500" : "Y436_501"); });
        Script script("DialogMapValue", steps);
        EXPECT_EQ(dialog.Execute(nullptr, &param), c.result);
        EXPECT_EQ(param.m_iIndex, c.written);
    }
}

TEST(CGlobalFileSaveDialog, KnowsOnlyOk) {
    // The counter is shared by the whole program, so it is set to a known start: it must read 1
    // while the dialog is open and 0 after it has closed.
    g_sGlobal.m_iDialogCount = 0;
    CGlobalFileSaveDialog dialog;
    bool cancelIgnored = false;
    Script script("DialogGlobalFileSave",
                  {[&](QWidget* w) {
                       EXPECT_EQ(w->findChild<QWidget*>("Y436_501"), nullptr);
                       EXPECT_EQ(g_sGlobal.m_iDialogCount, 1);
                       // The window has no Cancel button to click, so both cancel commands are
                       // sent to the dialog directly.
                       dialog.SendCommand(CModalDialog::kCommandCancel);
                       dialog.SendCommand(CModalDialog::kCommandPlatformCancel);
                   },
                   [&](QWidget* w) {
                       // Looked at in a separate step, after the one that sent the commands has
                       // finished, so that a dialog which did close would be noticed.
                       cancelIgnored = w->isVisible();
                       Click(w, "Y436_500");
                   }});
    EXPECT_EQ(dialog.Execute(nullptr, nullptr), 1);
    EXPECT_TRUE(cancelIgnored);
    EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
}

} // namespace
