// The vocoder editor's edits as the synthesizer double hears them.
#include "../program/ProgramEditJackFixture.h"
#include "CIxoPopupMenu.h"
#include "VocoderEditFixture.h"
#include <QTest>
#include <QWindow>

namespace {

// Each edit is made with the mouse in a real editor window, then the messages that reached the
// synthesizer double are counted and compared. Messages take time to arrive, so a test waits for
// the number it expects before it reads them.
class VocoderEditJackTest : public VocoderFixture<ProgramEditJackTest> {
protected:
    void TearDown() override {
        CIxoPopupMenu::SetTrackHandler(nullptr);
        VocoderFixture<ProgramEditJackTest>::TearDown();
    }
    CVocoderEditWindow* Open(int program) {
        Store(m_lib.Program(program), 128, 6, 1);
        CProgramEditWindow* editor = Settled(program);
        CVocoderEditWindow* vocoder = OpenVocoder(editor);
        Pump();
        // Whatever opening the two windows sent is dropped, so a test counts only its own edits.
        m_synth.ClearMessages();
        return vocoder;
    }
    // The menu handler captures nothing, so the chosen item reaches it through this static. It
    // must be set before the click that opens the menu.
    static inline int s_iChoice = 0;
    void Choose(CVocoderEditWindow* vocoder, int text, int item) {
        s_iChoice = item;
        CIxoPopupMenu::SetTrackHandler(
            [](CIxoPopupMenu*, int32_t, int32_t, int32_t) -> int32_t { return s_iChoice; });
        int x = 0, y = 0;
        CentreOf(vocoder->Layer(), text, &x, &y);
        Click(vocoder, x, y);
        Pump();
    }
};

TEST_F(VocoderEditJackTest, SourcesBandsAndHoldsOnTheWire) {
    CProgram& program = m_lib.Program(3);
    Store(program, 83, 19, 127); // the holds are in use
    for (int b = 0; b < 16; ++b)
        Store(program, 82, 2 * b + 1, b == 4 ? 60 : 50);
    CVocoderEditWindow* vocoder = Open(3);
    ASSERT_NE(vocoder, nullptr);

    Choose(vocoder, CVocoderEditLayer::kTextFcModSource, 9); // "MIDI 1"
    m_synth.WaitForMessages(1, kWaitMs);
    EXPECT_EQ(Stored(program, 83, 0), 10);
    std::vector<Bytes> heard = ParameterChanges();
    ASSERT_EQ(heard.size(), 1u);
    int id = 83, sub = 0, value = 10;
    // The converter rewrites its three arguments in place, so id, sub and value hold the
    // synthesizer's numbering from here on: stored 10 becomes 9.
    ASSERT_TRUE(CY7300ParameterChangeConverter().ConvertY7460ToY7300(id, sub, value));
    EXPECT_EQ(value, 9);
    EXPECT_EQ(heard[0], Change(id, sub, value));

    // Command on band 5: sixteen changes.
    m_synth.ClearMessages();
    int x = 0, y = 0;
    CentreOf(vocoder->Layer(), CVocoderEditLayer::kFirstLevel + 4, &x, &y);
    CommandWheel(vocoder, x, y, 3);
    m_synth.WaitForMessages(16, kWaitMs);
    // Index 9 is band 5, 2 * 4 + 1, which started at 60. The other bands started at 50 and must
    // show the same delta.
    const int delta = Stored(program, 82, 9) - 60;
    heard = ParameterChanges();
    ASSERT_EQ(heard.size(), 16u);
    // The changes must also come in band order, from the first band to the last.
    for (int b = 0; b < 16; ++b)
        EXPECT_EQ(heard[size_t(b)], Converted(82, 2 * b + 1, (b == 4 ? 60 : 50) + delta)) << b;

    // A formant hold changes the program and nothing is heard.
    m_synth.ClearMessages();
    CentreOf(vocoder->Layer(), CVocoderEditLayer::kFirstHold, &x, &y);
    const int before = Stored(program, 84, 0);
    Wheel(vocoder, x, y, 2);
    Pump();
    // The sensitivity is turned only after the hold: at any value but 127 the hold faders are
    // dimmed.
    CentreOf(vocoder->Layer(), CVocoderEditLayer::kKnobEfSens, &x, &y);
    Wheel(vocoder, x, y, -1); // a change that is sent, to know the wire is quiet before it
    Pump();
    m_synth.WaitForMessages(1, kWaitMs);
    EXPECT_NE(Stored(program, 84, 0), before);
    heard = ParameterChanges();
    // One message, and it is the sensitivity's: had the hold been sent, there would be two.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], Converted(83, 19, Stored(program, 83, 19)));
}

TEST_F(VocoderEditJackTest, FormantMotionGoesOutOnlyForTheMotionModulatorAndOnce) {
    CProgram& program = m_lib.Program(5);
    Store(program, 80, 5, 0);
    Store(program, 83, 24, 0);
    // Gives the library a bank of formant recordings for the motion dumps to come from.
    m_lib.library.AddBank(kBankTypeFormantRec);
    CVocoderEditWindow* vocoder = Open(5);
    ASSERT_NE(vocoder, nullptr);
    Choose(vocoder, CVocoderEditLayer::kTextModSelect, 1);
    // The messages are not cleared between the steps, so the counts add up: a change and a dump
    // make 2, a change alone 3, a change and a dump 5, a last change 6.
    m_synth.WaitForMessages(2, kWaitMs);
    EXPECT_EQ(ParameterChanges().size(), 1u);
    EXPECT_EQ(Dumps(), 1);
    // The global record of the current motion is filled in by the first dump; the next choices are
    // judged against it.
    EXPECT_TRUE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
    EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_iIndex, 0);
    // The motion that is already current is not sent again; another one is.
    Choose(vocoder, CVocoderEditLayer::kTextMotionNumber, 0);
    // Choosing motion 0 again still sends its parameter change, the third message; only the dump
    // is left out.
    m_synth.WaitForMessages(3, kWaitMs);
    EXPECT_EQ(Dumps(), 1);
    Choose(vocoder, CVocoderEditLayer::kTextMotionNumber, 3);
    m_synth.WaitForMessages(5, kWaitMs);
    EXPECT_EQ(Dumps(), 2);
    EXPECT_EQ(ParameterChanges().size(), 3u);
    EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_iIndex, 3);
    // Back to the audio source: no motion.
    Choose(vocoder, CVocoderEditLayer::kTextModSelect, 0);
    m_synth.WaitForMessages(6, kWaitMs);
    EXPECT_EQ(Dumps(), 2);
}

} // namespace
