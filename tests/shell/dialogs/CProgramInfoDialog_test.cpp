/*
 * Checks how the program info dialog moves texts between a record and its three line edits. Each
 * run passes a record to Execute, types and clicks through a script while the window is open, and
 * compares the record after it has closed. The record's fields have fixed sizes and need not be
 * terminated, so the tests watch the cutting, the zero filling and the flags that mark a changed
 * text. Alerts are answered through the process-wide responder of CAlert, which AlertLog holds for
 * the length of a test case.
 */
#include "CProgramInfoDialog.h"

#include "CAlert.h"
#include "qt/DialogDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using DialogDriver::Click;
using DialogDriver::Script;
using DialogDriver::Type;

// Builds the record the tests start from. The memset clears the change flags and also ends the
// programmer and comment texts, which are copied without a terminator.
tagProgramInfoParam Record() {
    tagProgramInfoParam p;
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.m_szName, "Init Program", 12); // all twelve bytes, no terminator
    // A non-zero end byte: the name must still be shown as twelve characters, and OK must replace
    // this byte with zero.
    p.m_cNameEnd = 'x';
    p.m_iCategory = 3;
    p.m_iPriority = 2;
    std::memcpy(p.m_szProgrammer, "Someone", 7);
    std::memcpy(p.m_szComment, "A comment", 9);
    return p;
}

// The marker for a missing edit differs from an empty string, because an empty text is a valid
// result in these tests.
std::string Text(QWidget* window, const char* item) {
    auto* edit = window->findChild<QLineEdit*>(item);
    return edit != nullptr ? edit->text().toStdString() : "<none>";
}

std::string Focus(QWidget* window) {
    return window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "";
}

class AlertLog {
public:
    AlertLog() {
        // The responder takes the place of a user, so an alert does not wait for a click. It holds
        // this object's address, which is why the destructor has to remove it.
        CAlert::SetResponder([this](const CAlert::Request& r) {
            m_asAsked.push_back(r.heading + "|" + r.text);
            return r.defaultButton;
        });
    }
    ~AlertLog() { CAlert::SetResponder({}); }
    std::vector<std::string> m_asAsked;
};

TEST(CProgramInfoDialog, ShowsTheTextsUnlessAlreadyChanged) {
    struct Case {
        bool nameChanged, programmerChanged, commentChanged;
        const char* name;
        const char* programmer;
        const char* comment;
    };
    // A text whose change flag is already set comes up blank, though the record still holds it. In
    // the second row the name and comment are blank while the programmer is shown.
    const Case cases[] = {
        {false, false, false, "Init Program", "Someone", "A comment"},
        {true, false, true, "", "Someone", ""},
    };
    for (const Case& c : cases) {
        tagProgramInfoParam p = Record();
        p.m_bNameChanged = c.nameChanged;
        p.m_bProgrammerChanged = c.programmerChanged;
        p.m_bCommentChanged = c.commentChanged;
        CProgramInfoDialog dialog;
        std::vector<std::string> shown;
        Script script("DialogProgramInfo",
                      {[&](QWidget* w) {
                           // The order matters for the comparison below: name, programmer,
                           // comment, then the item with the focus.
                           shown = {Text(w, "Y436_1021"), Text(w, "Y436_1017"),
                                    Text(w, "Y436_1019"), Focus(w)};
                           // The category and priority popups stay empty.
                           EXPECT_EQ(w->findChild<QComboBox*>("Y436_1016")->count(), 0);
                           EXPECT_EQ(w->findChild<QComboBox*>("Y436_1018")->count(), 0);
                       },
                       [](QWidget* w) { Click(w, "Y436_501"); }});
        EXPECT_EQ(dialog.Execute(nullptr, &p), CModalDialog::kResultClosed);
        EXPECT_EQ(shown, (std::vector<std::string>{c.name, c.programmer, c.comment, "Y436_1016"}));
    }
}

TEST(CProgramInfoDialog, OkStoresTheTextsCutToTheirFields) {
    tagProgramInfoParam p = Record();
    CProgramInfoDialog dialog;
    Script script("DialogProgramInfo", {[](QWidget* w) { Type(w, "Y436_1021", "Fifteen Letters"); },
                                        [](QWidget* w) { Type(w, "Y436_1017", "Me"); },
                                        [](QWidget* w) { Type(w, "Y436_1019", QString(70, 'c')); },
                                        [](QWidget* w) { Click(w, "Y436_500"); }});
    EXPECT_EQ(dialog.Execute(nullptr, &p), 1);
    // The name fills all twelve bytes, so the string is built with an explicit length. Of the 15
    // characters typed, "Fifteen Lett" fits.
    EXPECT_EQ(std::string(p.m_szName, 12), "Fifteen Lett");
    EXPECT_EQ(p.m_cNameEnd, '\0');
    EXPECT_TRUE(p.m_bNameChanged);
    // The field is 24 bytes: two letters and 22 zeros. Comparing all of it shows that nothing of
    // the longer "Someone" is left behind the new text.
    EXPECT_EQ(std::string(p.m_szProgrammer, sizeof p.m_szProgrammer),
              std::string("Me") + std::string(22, '\0'));
    EXPECT_TRUE(p.m_bProgrammerChanged);
    // Seventy characters are cut to the 64 of the field, again with no room for a terminator.
    EXPECT_EQ(std::string(p.m_szComment, 64), std::string(64, 'c'));
    EXPECT_TRUE(p.m_bCommentChanged);
    // Category and priority pass through untouched.
    EXPECT_EQ(p.m_iCategory, 3);
    EXPECT_FALSE(p.m_bCategoryChanged);
    EXPECT_EQ(p.m_iPriority, 2);
    EXPECT_FALSE(p.m_bPriorityChanged);
}

// A character outside ASCII in any text: the alert, the dialog open as typed with the focus
// on that text, and nothing written until the user mends it or cancels.
TEST(CProgramInfoDialog, RefusesCharactersOutsideAscii) {
    struct Case {
        const char* item;
        QString typed;
    };
    const Case cases[] = {
        {"Y436_1021", QString::fromUtf8("Caf\xC3\xA9")},              // Latin-1 accent
        {"Y436_1017", QString::fromUtf8("\xE5\xA4\xAA\xE9\x83\x8E")}, // never a '?'
        {"Y436_1019", QString::fromUtf8("Warm \xE2\x80\x94 pad")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        AlertLog alerts;
        tagProgramInfoParam p = Record();
        // A copy of the whole record, so that a change to any field or flag shows up, not just one
        // to the texts.
        const tagProgramInfoParam before = p;
        CProgramInfoDialog dialog;
        std::vector<std::string> after;
        // A valid name is typed first. When another item holds the bad text, this shows that the
        // good name is neither stored nor lost from the window. In the first case the bad text
        // replaces it.
        Script script("DialogProgramInfo", {[](QWidget* w) { Type(w, "Y436_1021", "New Name"); },
                                            [&](QWidget* w) { Type(w, c.item, c.typed); },
                                            [](QWidget* w) { Click(w, "Y436_500"); },
                                            [&](QWidget* w) {
                                                after = {Text(w, "Y436_1021"), Text(w, "Y436_1017"),
                                                         Text(w, "Y436_1019"), Focus(w)};
                                                // Checked while the dialog is still open after the
                                                // refused OK: the texts are tested before any of
                                                // them is stored, so there is no half-written
                                                // record.
                                                EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
                                            },
                                            [](QWidget* w) { Click(w, "Y436_501"); }});
        EXPECT_EQ(dialog.Execute(nullptr, &p), CModalDialog::kResultClosed);
        EXPECT_EQ(alerts.m_asAsked,
                  (std::vector<std::string>{"Error|Can not use multi byte character."}));
        // If the inspecting step did not run, the list is empty and the indexing below would read
        // past its end, so the test must stop here.
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(after[3], c.item);
        const std::string typed = c.typed.toStdString();
        // The refused text stays as typed and the others keep what they showed, so the user does
        // not have to type anything again.
        EXPECT_EQ(after[0], std::string(c.item) == "Y436_1021" ? typed : "New Name");
        EXPECT_EQ(after[1], std::string(c.item) == "Y436_1017" ? typed : "Someone");
        EXPECT_EQ(after[2], std::string(c.item) == "Y436_1019" ? typed : "A comment");
        EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
    }
}

TEST(CProgramInfoDialog, MendedTextIsTakenOnTheNextOk) {
    AlertLog alerts;
    tagProgramInfoParam p = Record();
    CProgramInfoDialog dialog;
    Script script("DialogProgramInfo",
                  {[](QWidget* w) { Type(w, "Y436_1021", QString::fromUtf8("Caf\xC3\xA9")); },
                   [](QWidget* w) { Click(w, "Y436_500"); },
                   [](QWidget* w) { Type(w, "Y436_1021", "Cafe"); },
                   [](QWidget* w) { Click(w, "Y436_500"); }});
    EXPECT_EQ(dialog.Execute(nullptr, &p), 1);
    // One alert for two clicks on OK: the first is refused, the second finds plain ASCII and
    // stores it.
    EXPECT_EQ(alerts.m_asAsked.size(), 1u);
    // "Cafe" is shorter than the old name, so the comparison also proves that the rest of "Init
    // Program" was cut off.
    EXPECT_STREQ(p.m_szName, "Cafe");
    EXPECT_TRUE(p.m_bNameChanged);
}

TEST(CProgramInfoDialog, CategoryNameNeedsALibraryWithGlobalData) {
    CProgramInfoDialog dialog;
    char name[32] = "junk";
    // Before Execute the dialog has no record to look in. The call fails and also empties the
    // buffer, so a caller that ignores the result shows no leftover text.
    EXPECT_FALSE(dialog.GetCategoryName(name, 2, sizeof name)); // no record yet
    EXPECT_STREQ(name, "");
    EXPECT_FALSE(CProgramInfoDialog::CheckMultiByteChar("plain ASCII ~"));
    // One byte above the ASCII range is enough, even when it does not form a multi-byte character.
    // The '~' above is 0x7E, the last printable ASCII character.
    EXPECT_TRUE(CProgramInfoDialog::CheckMultiByteChar("\xE9"));
}

} // namespace
