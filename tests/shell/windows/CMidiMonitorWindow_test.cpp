/*
 * Feeds bytes straight into the monitor window, with no MIDI connection, and reads back its
 * fields, pixels and counters after a tick. A message handed over is only kept; the next Tick()
 * that gets the monitor lock turns the newest one into text. GetFieldSetCount() counts text
 * changes, with 0 for the incoming field and 1 for the outgoing one. A test that takes a lock has
 * to signal it back before ticks can draw again.
 */
#include "CCustomEditText.h"
#include "CMidiMonitorLayer.h"
#include "ToolWindowFixture.h"

namespace {

class MidiMonitorTest : public ToolWindowFixture {
protected:
    void SetUp() override {
        ToolWindowFixture::SetUp();
        TestApp().OpenMidiMonitorWindow();
        m_window = MonitorWindow();
        ASSERT_TRUE(m_window);
        m_layer = m_window->GetLayer();
        // Gets the first repaint out of the way. Both field counts are still 0 afterwards, and the
        // tests build on that.
        Tick();
    }
    std::string Field(CCustomEditText* field) const {
        char text[128];
        field->GetText(text, sizeof text);
        return text;
    }

    // Both pointers are borrowed and must not be used once the window is closed.
    CMidiMonitorWindow* m_window = nullptr;
    CMidiMonitorLayer* m_layer = nullptr;
};

TEST_F(MidiMonitorTest, FieldsShowTheTextsAndAreSetOnlyWhenTheyChange) {
    EXPECT_EQ(m_window->GetWindowId().m_uWindowKind, uint32_t(WINKIND_MIDI_MONITOR));
    const unsigned char note[] = {0x90, 0x3C, 0x64};
    const unsigned char change[] = {0xF0, 0x42, 0x30, 0x7D, 0x41, 0xF7};
    m_window->SetMidiInMessage(3, note);
    m_window->SetMidiOutMessage(6, change);
    // Nine characters of 6 pixels, the width of "90 3C 64 ". Taken before the tick, so it still
    // holds the old picture.
    const auto before = Area(m_layer, 20, 88, 6 * 9, 9);
    Tick();
    EXPECT_EQ(Field(m_layer->GetInField()), "90 3C 64 ");
    EXPECT_EQ(Field(m_layer->GetOutField()), "F0 42 30 7D 41 F7 ");
    EXPECT_NE(Area(m_layer, 20, 88, 6 * 9, 9), before);
    EXPECT_EQ(m_layer->GetFieldSetCount(0), 1);
    EXPECT_EQ(m_layer->GetFieldSetCount(1), 1);

    // Many messages between two ticks: one new text per field.
    for (int i = 0; i < 100; ++i)
        m_window->SetMidiInMessage(3, note);
    // Two bytes of the same note: the shorter text must replace the longer one completely, and the
    // count goes from 1 to 2, not up by 101.
    m_window->SetMidiInMessage(2, note);
    Tick();
    EXPECT_EQ(Field(m_layer->GetInField()), "90 3C ");
    EXPECT_EQ(m_layer->GetFieldSetCount(0), 2);
    Tick();
    EXPECT_EQ(m_layer->GetFieldSetCount(0), 2);
    EXPECT_EQ(m_layer->GetFieldSetCount(1), 1);
}

TEST_F(MidiMonitorTest, ATickThatCannotTakeTheMonitorLockDrawsNothing) {
    const unsigned char note[] = {0x90, 0x3C, 0x64};
    m_window->SetMidiInMessage(3, note);
    // Shortens the wait, so a tick that cannot get the lock gives up after about 1 ms.
    CIxoSemaphore::SetPlainWaitMs(1);
    ASSERT_EQ(m_monitorLock.Wait(0), CIxoSemaphore::kWaitTaken);
    const int drawn = m_layer->GetDrawnTicks();
    Tick(2);
    EXPECT_EQ(m_layer->GetDrawnTicks(), drawn);
    EXPECT_EQ(m_layer->GetFieldSetCount(0), 0);
    // "Semaphore" was released again, and the monitor lock was never signalled.
    EXPECT_EQ(m_lock.Wait(0), CIxoSemaphore::kWaitTaken);
    m_lock.Signal();
    m_monitorLock.Signal();
    // The first wait takes the only unit and the second must time out. A signal from a skipped
    // tick would have left a second unit to take.
    EXPECT_EQ(m_monitorLock.Wait(0), CIxoSemaphore::kWaitTaken);
    EXPECT_EQ(m_monitorLock.Wait(0), CIxoSemaphore::kWaitTimedOut);
    m_monitorLock.Signal();
    // The message from before the skipped ticks was kept and shows as soon as the lock is free.
    Tick();
    EXPECT_EQ(Field(m_layer->GetInField()), "90 3C 64 ");
}

TEST_F(MidiMonitorTest, ClosingClearsThePointerUnderTheMonitorLock) {
    EXPECT_EQ(g_sGlobal.m_iMidiMonitorWindowShow, 1);
    CloseBox("MIDI Monitor");
    EXPECT_EQ(g_sGlobal.m_pMidiMonitorWindow, nullptr);
    EXPECT_EQ(g_sGlobal.m_iMidiMonitorWindowShow, 0);
    EXPECT_EQ(m_monitorLock.Wait(0), CIxoSemaphore::kWaitTaken); // released after the close
    m_monitorLock.Signal();

    TestApp().OpenMidiMonitorWindow();
    ASSERT_TRUE(MonitorWindow());
    // Destroy(false) also clears the pointer, but unlike the close box it leaves the show word at
    // 1.
    EXPECT_TRUE(MonitorWindow()->Destroy(false));
    EXPECT_EQ(g_sGlobal.m_pMidiMonitorWindow, nullptr);
    EXPECT_EQ(g_sGlobal.m_iMidiMonitorWindowShow, 1);
    EXPECT_EQ(m_monitorLock.Wait(0), CIxoSemaphore::kWaitTaken);
    m_monitorLock.Signal();
}

} // namespace
