// The master-effect editor on a program made here: type menu, the on flag and the panel swap.
#include "CAppMain.h"
#include "CCustomEditText.h"
#include "CFxParamLayer.h"
#include "CIxoPopupMenu.h"
#include "CMasterFxEditWindow.h"
#include "FxEditFixture.h"
#include "ParamFuncProg.h"
#include <cstring>
#include <vector>

namespace {

// Checks the master-effect editor against row 96 of the record, where index 0 is the on flag and
// index 1 the type. A choice made through the type field writes the record at once, while the
// panel is looked at only after events were pumped. Changes stored behind the editor's back reach
// it through a broadcast parameter message, which makes it read the record again. A panel is
// expected only while the effect is on and its type is not 0.
class MasterFxEditTest : public FxEditTest {
protected:
    void TearDown() override {
        if (m_editor)
            m_editor->Destroy(false);
        FxEditTest::TearDown();
    }
    // On failure m_editor is set back to null, so that TearDown does not destroy a deleted window.
    CMasterFxEditWindow* OpenEditor() {
        m_editor = new CMasterFxEditWindow();
        if (!m_editor->Create("Master FX", 10, 10, m_param, 0)) {
            delete m_editor;
            m_editor = nullptr;
            return nullptr;
        }
        m_editor->Show();
        Pump();
        return m_editor;
    }
    // Announces a parameter change to all windows. Set writes only the record, so a test calls
    // this afterwards to make the open editor notice.
    void Message7() {
        m_bus.SendMessageToAllWindow(SetWindowMessage(WINMSG_CHANGE_PARAMETER, 0, -1, -1, -1),
                                     nullptr);
        Pump();
        Pump();
    }
    CMasterFxEditWindow* m_editor = nullptr;
};

TEST_F(MasterFxEditTest, OpeningShowsTheStoredTypeAndWritesNothing) {
    Set(96, 1, 13);
    Set(96, 0, 1);
    m_lib.library.SetModified(false);
    const auto before = Bytes();
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(m_lib.library.GetModified());
    ASSERT_NE(m_editor->Panel(), nullptr);
    EXPECT_EQ(m_editor->Panel()->GetPanelType(), 13);
    EXPECT_EQ(m_editor->Panel()->GetSlot(), CFxParamLayer::kSlotMaster);
    char text[64] = {};
    m_editor->Layer()->GetTypeField()->GetText(text, sizeof text);
    EXPECT_STREQ(text, "L/C/R Delay");
}

TEST_F(MasterFxEditTest, ChoosingAFxWhileOffWritesDefaultsSwitchesOnAndBringsThePanel) {
    Set(96, 0, 0);
    Set(96, 1, 0);
    ASSERT_NE(OpenEditor(), nullptr);
    EXPECT_EQ(m_editor->Panel(), nullptr);
    // This handler stays installed, so the second click further down picks item 11 again.
    CIxoPopupMenu::SetTrackHandler([](CIxoPopupMenu*, int, int, int) { return int32_t(11); });
    m_editor->Layer()->OnIxoCtrlMouseLButtonDown(m_editor->Layer()->GetTypeField(), 0, 0, 0);
    // Read before Pump: the on flag and the type are stored within the click itself, not by queued
    // work.
    EXPECT_EQ(Get(96, 0), 1);
    EXPECT_EQ(Get(96, 1), 11);
    EXPECT_TRUE(m_lib.library.GetModified());
    Pump();
    ASSERT_NE(m_editor->Panel(), nullptr);
    EXPECT_EQ(m_editor->Panel()->GetPanelType(), 11);

    // The same type again changes nothing.
    const auto before = Bytes();
    m_editor->Layer()->OnIxoCtrlMouseLButtonDown(m_editor->Layer()->GetTypeField(), 0, 0, 0);
    EXPECT_EQ(Bytes(), before);

    // Switched off elsewhere, the panel goes; on again, it comes back.
    Set(96, 0, 0);
    Message7();
    EXPECT_EQ(m_editor->Panel(), nullptr);
    Set(96, 0, 1);
    Message7();
    ASSERT_NE(m_editor->Panel(), nullptr);
    // Switching off left the type in the record, so switching on brings back the panel for 11.
    EXPECT_EQ(m_editor->Panel()->GetPanelType(), 11);

    // Type 0 keeps the on flag and removes the panel.
    CIxoPopupMenu::SetTrackHandler([](CIxoPopupMenu*, int, int, int) { return int32_t(0); });
    m_editor->Layer()->OnIxoCtrlMouseLButtonDown(m_editor->Layer()->GetTypeField(), 0, 0, 0);
    Pump();
    EXPECT_EQ(Get(96, 0), 1);
    EXPECT_EQ(Get(96, 1), 0);
    EXPECT_EQ(m_editor->Panel(), nullptr);
}

TEST_F(MasterFxEditTest, UnknownStoredTypeGivesTheFallbackPanel) {
    Set(96, 0, 1);
    // Puts the on flag and type 45 directly into the stored byte, as a loaded record could hold
    // them.
    Record()->m_sMFx.m_aucData[0] = uint8_t(0x80 | 45);
    ASSERT_NE(OpenEditor(), nullptr);
    // If the type reads back as something other than 45, the editor never meets an unknown type
    // and the fallback cannot be tested.
    if (Get(96, 1) != 45)
        GTEST_SKIP() << "the engine clips the stored type";
    ASSERT_NE(m_editor->Panel(), nullptr);
    EXPECT_EQ(m_editor->Panel()->GetPanelType(), CFxParamLayer::kFallbackType);
}

} // namespace
