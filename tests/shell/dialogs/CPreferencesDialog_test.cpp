/*
 * Runs the preferences dialog over made-up MIDI device lists and checks what its popups offer and
 * what OK or Cancel leaves in the saved settings. A test sets the saved names, fills the device
 * lists, and hands Run a list of steps that act on the open window. Execute returns once the
 * dialog has closed, so a step copies what it sees into locals, which are checked afterwards. The
 * tests share g_sGlobal and the static knob mode of CIxoControl, so the fixture clears both around
 * each test.
 */
#include "CPreferencesDialog.h"

#include "CIxoControl.h"
#include "SGlobal.h"
#include "qt/DialogDriver.h"

#include <QComboBox>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using DialogDriver::Choose;
using DialogDriver::Click;
using DialogDriver::Script;

// The dialog over a MIDI system of the test's own devices.
class DevicesDialog : public CPreferencesDialog {
public:
    // Fill these before the dialog runs. Entry 0 of a popup means no device, so the device at
    // index i of a list appears as entry i + 1.
    std::vector<std::string> m_asIn;
    std::vector<std::string> m_asOut;

protected:
    int GetMidiDeviceCount(bool input) override { return int((input ? m_asIn : m_asOut).size()); }
    void GetMidiDeviceName(bool input, int index, char* buffer, int size) override {
        // A name longer than the buffer is cut and still terminated. The index is not checked, so
        // it must be below the count reported above.
        std::snprintf(buffer, size_t(size), "%s",
                      (input ? m_asIn : m_asOut)[size_t(index)].c_str());
    }
};

std::vector<std::string> Entries(QWidget* window, const char* item) {
    std::vector<std::string> entries;
    // A missing popup gives an empty list instead of a crash, and the comparison in the test then
    // fails.
    auto* combo = window->findChild<QComboBox*>(item);
    for (int i = 0; combo != nullptr && i < combo->count(); ++i)
        entries.push_back(combo->itemText(i).toStdString());
    return entries;
}

int Chosen(QWidget* window, const char* item) {
    auto* combo = window->findChild<QComboBox*>(item);
    // Qt gives -1 for a popup with nothing chosen, so -2 is kept for a popup that was not found.
    return combo != nullptr ? combo->currentIndex() : -2;
}

class CPreferencesDialogTest : public ::testing::Test {
protected:
    // Clears the whole name fields, not just their first byte, and sets both copies of the knob
    // mode to 0: the saved one and the one the controls use.
    void SetUp() override {
        std::memset(g_sGlobal.m_sMidiInDevice, 0, sizeof g_sGlobal.m_sMidiInDevice);
        std::memset(g_sGlobal.m_sMidiOutDevice, 0, sizeof g_sGlobal.m_sMidiOutDevice);
        g_sGlobal.m_iKnobMode = 0;
        CIxoControl::sm_iGlobalKnobMode = 0;
    }
    // The settings outlive the test, so they are cleared again for whatever test runs next in this
    // process.
    void TearDown() override { SetUp(); }

    // Runs the dialog: steps on the shown window, then OK (or Cancel).
    int Run(DevicesDialog& dialog, std::vector<DialogDriver::Step> steps, bool ok = true) {
        // The closing click has to come last, because the steps before it need the open window.
        // The flag is captured by value, so the step does not depend on this parameter.
        steps.push_back([ok](QWidget* w) { Click(w, ok ? "Y436_500" : "Y436_501"); });
        // The script must exist before Execute, which does not return until the dialog is closed.
        Script script("DialogPreferences", steps);
        return dialog.Execute(nullptr, nullptr);
    }
};

TEST_F(CPreferencesDialogTest, NoSavedDeviceChoosesNotUse) {
    DevicesDialog dialog;
    dialog.m_asIn = {"Synth - In", "Keys - In"};
    std::vector<std::string> entries;
    int chosen = -2;
    std::string focus;
    EXPECT_EQ(Run(dialog, {[&](QWidget* w) {
                      entries = Entries(w, "Y436_1013");
                      chosen = Chosen(w, "Y436_1013");
                      focus = w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "";
                  }}),
              1);
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Not use MIDI IN device", "Synth - In", "Keys - In"}));
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(focus, "Y436_1013");
    // OK on entry 0 leaves an empty name; the text of the entry is not saved.
    EXPECT_STREQ(g_sGlobal.m_sMidiInDevice, "");
}

TEST_F(CPreferencesDialogTest, AbsentSavedDeviceStaysAsNotConnected) {
    std::strcpy(g_sGlobal.m_sMidiOutDevice, "Old Synth - Out");
    DevicesDialog dialog;
    dialog.m_asOut = {"A - Out", "B - Out"};
    std::vector<std::string> entries;
    int chosen = -2;
    EXPECT_EQ(Run(dialog, {[&](QWidget* w) {
                      entries = Entries(w, "Y436_1014");
                      chosen = Chosen(w, "Y436_1014");
                  }}),
              1);
    EXPECT_EQ(entries, (std::vector<std::string>{"Not use MIDI OUT device", "A - Out", "B - Out",
                                                 "Old Synth - Out (Not Connected)"}));
    // The missing device gets an extra entry after the connected ones: entry 0, two devices, then
    // index 3.
    EXPECT_EQ(chosen, 3);
    // The "(Not Connected)" ending is for display; OK keeps the bare name, so the device is found
    // again when it returns.
    EXPECT_STREQ(g_sGlobal.m_sMidiOutDevice, "Old Synth - Out");
}

// What OK leaves as the saved names for each choice of the popups.
TEST_F(CPreferencesDialogTest, OkSavesTheChosenDevices) {
    struct Case {
        const char* savedIn;
        int chooseIn; // -1 untouched
        const char* wantIn;
        const char* savedOut;
        int chooseOut;
        const char* wantOut;
        bool ok;
    };
    // Choice 2 of the first row is the second IN device, "Keys - In", since choice 0 is no device.
    // The third row shows the two popups are independent: a connected device replaces the lost IN
    // name, while the lost OUT name survives OK because its popup was not touched.
    const Case cases[] = {
        {"", 2, "Keys - In", "", 1, "Synth - Out", true},
        {"Synth - In", -1, "Synth - In", "Synth - Out", 0, "", true},
        {"Gone - In", 1, "Synth - In", "Gone - Out", -1, "Gone - Out", true},
        {"Gone - In", 0, "", "", -1, "", true},
        {"Synth - In", 0, "Synth - In", "", 1, "", false}, // Cancel keeps both
        // Names the 8-bit texts cannot hold come back exactly as the device gave them.
        {"", 3, "\xE9\x9F\xB3\xE6\xBA\x90 - In", "", -1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.savedIn << " " << c.chooseIn << " " << c.savedOut);
        std::strcpy(g_sGlobal.m_sMidiInDevice, c.savedIn);
        std::strcpy(g_sGlobal.m_sMidiOutDevice, c.savedOut);
        DevicesDialog dialog;
        dialog.m_asIn = {"Synth - In", "Keys - In", "\xE9\x9F\xB3\xE6\xBA\x90 - In"};
        dialog.m_asOut = {"Synth - Out"};
        std::vector<DialogDriver::Step> steps;
        // A negative choice adds no step, so the popup keeps the entry the dialog chose from the
        // saved name.
        if (c.chooseIn >= 0)
            steps.push_back([&](QWidget* w) { Choose(w, "Y436_1013", c.chooseIn); });
        if (c.chooseOut >= 0)
            steps.push_back([&](QWidget* w) { Choose(w, "Y436_1014", c.chooseOut); });
        EXPECT_EQ(Run(dialog, steps, c.ok), c.ok ? 1 : CModalDialog::kResultClosed);
        EXPECT_STREQ(g_sGlobal.m_sMidiInDevice, c.wantIn);
        EXPECT_STREQ(g_sGlobal.m_sMidiOutDevice, c.wantOut);
    }
}

TEST_F(CPreferencesDialogTest, ALaterDeviceOfTheSameNameIsChosen) {
    std::strcpy(g_sGlobal.m_sMidiInDevice, "Twin - In");
    DevicesDialog dialog;
    dialog.m_asIn = {"Twin - In", "Other - In", "Twin - In"};
    int chosen = -2;
    Run(dialog, {[&](QWidget* w) { chosen = Chosen(w, "Y436_1013"); }});
    // The equal names are entries 1 and 3, and the later one wins. The saved name is the same for
    // both, so it cannot tell them apart.
    EXPECT_EQ(chosen, 3);
    EXPECT_STREQ(g_sGlobal.m_sMidiInDevice, "Twin - In");
}

TEST_F(CPreferencesDialogTest, KnobModeTakesEffectAtOnce) {
    // The saved mode is still 0 from SetUp, so the two copies differ. The popup comes up on 1,
    // which shows that it follows the mode in use, not the saved one.
    CIxoControl::sm_iGlobalKnobMode = 1;
    DevicesDialog dialog;
    std::vector<std::string> entries;
    int shown = -2;
    EXPECT_EQ(Run(dialog, {[&](QWidget* w) {
                               entries = Entries(w, "Y436_1022");
                               shown = Chosen(w, "Y436_1022");
                           },
                           [](QWidget* w) { Choose(w, "Y436_1022", 2); }}),
              1);
    EXPECT_EQ(entries, (std::vector<std::string>{"Circular", "Relative Circular", "Linear"}));
    EXPECT_EQ(shown, 1);
    // OK writes both copies, so the controls and the saved setting agree again.
    EXPECT_EQ(g_sGlobal.m_iKnobMode, 2);
    EXPECT_EQ(CIxoControl::sm_iGlobalKnobMode, 2);
}

TEST_F(CPreferencesDialogTest, WithoutAMidiSystemOnlyNotUseIsOffered) {
    CPreferencesDialog dialog; // g_sGlobal.m_pMidi is null here
    // This dialog uses the real device queries, not the test lists. With a MIDI system present the
    // entries would depend on the machine, so the test stops here in that case.
    ASSERT_EQ(g_sGlobal.m_pMidi, nullptr);
    std::vector<std::string> in;
    std::vector<std::string> out;
    Script script("DialogPreferences", {[&](QWidget* w) {
                                            in = Entries(w, "Y436_1013");
                                            out = Entries(w, "Y436_1014");
                                        },
                                        [](QWidget* w) { Click(w, "Y436_500"); }});
    EXPECT_EQ(dialog.Execute(nullptr, nullptr), 1);
    EXPECT_EQ(in, (std::vector<std::string>{"Not use MIDI IN device"}));
    EXPECT_EQ(out, (std::vector<std::string>{"Not use MIDI OUT device"}));
}

} // namespace
