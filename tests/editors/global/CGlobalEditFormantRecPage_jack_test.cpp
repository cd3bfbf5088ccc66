// The FORMANT MOT page against the synthesizer double over JACK: one motion to and from the edit
// buffer, all sixteen both ways, and the automatic dump that follows the selection and the edits.
#include "FormantPageFixture.h"
#include "LibraryJackFixture.h"

#include "CBank.h"
#include "CBankList.h"
#include "CCustomButton.h"
#include "CCustomList.h"
#include "CFormantRecList.h"
#include "CGlobalEditFormantRecPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CIxoCtrlListItem.h"
#include "CMidiManager.h"
#include "CSynthDouble.h"
#include "qt/QtInput.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = CSynthDouble::Bytes;

// frames * 16 levels, different for each seed.
Bytes Levels(int frames, int seed) {
    // Seed 1 gives 31, 38, 45 and so on. The modulus is the prime 251, so two seeds less than 251
    // apart differ at every position, and a motion that lands in the wrong slot can't pass a
    // comparison by chance.
    Bytes levels(size_t(frames) * 16);
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = uint8_t((i * 7 + size_t(seed) * 31) % 251);
    return levels;
}

// The tests fill slots directly, drive the page with clicks and then compare the slot with what
// the synthesizer double received. The double's item count shows whether anything was sent at all.
class FormantPageJackTest : public AppWithSynthDouble<FormantPageFixture> {
protected:
    // The setting is in place before a test body opens the page, so the automatic dump starts
    // switched on.
    FormantPageJackTest() { m_sSettings = "AutoDumpEnabled=1\n"; }
    // Writes straight into the record, past the page, so filling a slot sends nothing. The size
    // has to be set before the copy, because the copy writes 16 bytes for each frame into the
    // record's own data.
    void SetMotion(int slot, int frames, int seed) {
        const Bytes levels = Levels(frames, seed);
        Motion(slot).Clear();
        Motion(slot).SetDataSize(frames);
        std::copy(levels.begin(), levels.end(), Motion(slot).GetData());
    }
    // A copy, so it can be compared after the slot changes. A motion of 0 frames gives an empty
    // vector.
    Bytes Held(int slot) {
        return Bytes(Motion(slot).GetData(),
                     Motion(slot).GetData() + 16 * Motion(slot).GetDataSize());
    }
    // The edit buffer holds exactly what the slot holds.
    bool BufferHolds(int slot) {
        // Index -1 addresses the edit buffer, while 0 to 15 address the stored motions. Length and
        // levels must both agree.
        return m_synth.FormantFrames(-1) == Motion(slot).GetDataSize() &&
               m_synth.FormantMotion(-1) == Held(slot);
    }
};

TEST_F(FormantPageJackTest, TheFirstSelectedMotionGoesToAndComesFromTheEditBuffer) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(g_sGlobal.m_pMidiManager->IsMidiEnabled());
        ClickAutoDump(); // off
        ASSERT_FALSE(page->GetAutoDump());
        SetMotion(3, 40, 1);
        SetMotion(6, 20, 2);
        Click(3);
        Click(6);
        // The range runs from 6 back to 3, so slots 3, 4, 5 and 6 are selected although only 3 and
        // 6 were filled.
        Click(3, Qt::ShiftModifier);
        ASSERT_EQ(page->GetSelectedCount(), 4);
        EXPECT_EQ(m_synth.Items(), 0); // no selection sent anything with the switch off

        // Four motions are selected but the edit buffer holds one, so the lowest slot, 3, goes
        // out. Sending leaves the library unmodified and records slot 3 of this bank list as the
        // buffer's content.
        ClickButton(page, Page::kTransmit);
        EXPECT_TRUE(BufferHolds(3));
        EXPECT_TRUE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_iIndex, 3);
        EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_pBankList, m_window->GetBankList());
        EXPECT_FALSE(m_window->GetModified());

        // 25 frames replace the 40 in slot 3, so the receive has to shorten the motion as well as
        // overwrite its levels.
        m_synth.SetFormantMotion(-1, 25, Levels(25, 9));
        ClickButton(page, Page::kReceive);
        EXPECT_EQ(Motion(3).GetDataSize(), 25);
        EXPECT_EQ(Held(3), Levels(25, 9));
        // Slot 4 is selected too and was empty before, so a length of 0 shows that the receive
        // wrote to the first selected slot alone.
        EXPECT_EQ(Motion(4).GetDataSize(), 0);
        EXPECT_TRUE(m_window->GetModified());
        EXPECT_TRUE(m_alerts.empty());

        // Failures say so and change nothing.
        m_synth.SetErrorOn(CSynthDouble::Subject::FormantMotion, -1);
        ClickButton(page, Page::kTransmit);
        ASSERT_EQ(m_alerts.size(), 1u);
        // A result of 0 from rfind with start 0 means the alert begins with this text. The wording
        // after the prefix is left open.
        EXPECT_EQ(m_alerts.back().rfind("Transmit Formant Motion: ", 0), 0u) << m_alerts.back();
        // An armed error is used up by one request, so the receive needs its own.
        m_synth.SetErrorOn(CSynthDouble::Subject::FormantMotion, -1);
        ClickButton(page, Page::kReceive);
        ASSERT_EQ(m_alerts.size(), 2u);
        EXPECT_EQ(m_alerts.back().rfind("Receive Formant Motion: ", 0), 0u) << m_alerts.back();
        EXPECT_EQ(Held(3), Levels(25, 9));
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageJackTest, AllMotionsComeInAndGoOutFromTheMenu) {
    // Lengths run from 10 frames in motion 0 to 25 in motion 15, so a motion stored in the wrong
    // slot shows by its size too.
    for (int n = 0; n < 16; ++n)
        m_synth.SetFormantMotion(n, 10 + n, Levels(10 + n, n));
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        // Claims that the buffer holds slot 5. The receive replaces that slot's content, so the
        // claim must be invalid afterwards.
        g_sGlobal.m_sCurrentFormantRecInfo = {true, int(m_window->GetWindowNumber()), 5,
                                              m_window->GetBankList()};
        // Receive Current on this page is Receive All Formant Motions.
        m_window->OnCommandMidiReceiveCurrent();
        Tick();
        for (int n = 0; n < 16; ++n) {
            EXPECT_EQ(Motion(n).GetDataSize(), 10 + n) << n;
            EXPECT_EQ(Held(n), Levels(10 + n, n)) << n;
        }
        EXPECT_EQ(m_alerts.front(), "Receive All Formant Motion Data: Are you sure ?");
        EXPECT_TRUE(m_window->GetModified());
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        // 25 frames read as 0.25 sec, which is 0.01 sec a frame, and slot 15 is captioned as
        // number 16.
        EXPECT_EQ(page->GetList()->GetItem(15)->GetCaption(),
                  std::string("Formant Motion 16  :  0.25 sec"));

        // Slot 9 now differs from what was received, 33 frames against 19, so finding it on the
        // synthesizer proves that the transmit wrote it.
        SetMotion(9, 33, 77);
        m_alerts.clear();
        m_window->OnCommandMidiTransmitCurrent();
        EXPECT_EQ(m_synth.FormantFrames(9), 33);
        EXPECT_EQ(m_synth.FormantMotion(9), Levels(33, 77));
        EXPECT_EQ(m_alerts.front(), "Write All Formant Motion Data: This operation will overwrite "
                                    "Formant Motion Data on Q7. Continue ?");

        // Cancelled: nothing goes.
        const int items = m_synth.Items();
        m_button = "Cancel";
        m_window->OnCommandMidiTransmitCurrent();
        m_window->OnCommandMidiReceiveCurrent();
        EXPECT_EQ(m_synth.Items(), items);

        // A receive that fails part way keeps, marks and shows what arrived.
        m_button = "OK";
        m_window->SetModified(false);
        // Motion 0 arrives with 5 frames, then the request for motion 1 fails. Slot 1 must keep
        // the 11 frames of the first receive and not take the new 6.
        m_synth.SetFormantMotion(0, 5, Levels(5, 50));
        m_synth.SetFormantMotion(1, 6, Levels(6, 51));
        m_synth.SetErrorOn(CSynthDouble::Subject::FormantMotion, 1);
        m_window->OnCommandMidiReceiveCurrent();
        Tick();
        EXPECT_EQ(Held(0), Levels(5, 50));
        EXPECT_EQ(Motion(1).GetDataSize(), 11);
        EXPECT_TRUE(m_window->GetModified());
        EXPECT_EQ(m_alerts.back().rfind("Receive All Formant Motion Data: ", 0), 0u);
        EXPECT_EQ(page->GetList()->GetItem(0)->GetCaption(),
                  std::string("Formant Motion 01  :  0.05 sec"));
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageJackTest, TheAutomaticDumpSendsEachNewSelectionOnceAndRetriesAFailure) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->GetAutoDump());
        for (int n = 0; n < 10; ++n)
            SetMotion(n, 12 + n, n);
        Click(3);
        EXPECT_EQ(m_synth.Items(), 1);
        EXPECT_TRUE(BufferHolds(3));
        // The global record already names slot 3, so the count stays at 1. Choosing 5 makes it 2,
        // and going back to 3 makes it 3, because the buffer holds one motion at a time.
        Click(3); // already in the buffer
        Click(5);
        EXPECT_EQ(m_synth.Items(), 2);
        EXPECT_TRUE(BufferHolds(5));
        Click(3);
        EXPECT_EQ(m_synth.Items(), 3);

        // A failed dump is tried again when the same motion is chosen again.
        m_synth.SetErrorOn(CSynthDouble::Subject::FormantMotion, -1);
        Click(7);
        // The refused dump counts as an item as well, so the count goes from 3 to 4 although the
        // buffer record is now invalid. The next click on 7 makes it 5.
        EXPECT_EQ(m_synth.Items(), 4);
        ASSERT_EQ(m_alerts.size(), 1u);
        EXPECT_EQ(m_alerts.back().rfind("Transmit Formant Motion: ", 0), 0u) << m_alerts.back();
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        Click(7);
        EXPECT_EQ(m_synth.Items(), 5);
        EXPECT_TRUE(BufferHolds(7));
        Click(7);
        EXPECT_EQ(m_synth.Items(), 5);

        // Every edit is sent, the motion changed by a paste is not, so choosing it sends it.
        ClickButton(page, Page::kNormalize);
        EXPECT_EQ(m_synth.Items(), 6);
        EXPECT_TRUE(BufferHolds(7));
        ClickButton(page, Page::kUndo);
        EXPECT_EQ(m_synth.Items(), 7);
        EXPECT_TRUE(BufferHolds(7));
        // Choosing 2 and then 7 sends two dumps, from 7 to 9. The copy between them sends nothing.
        Click(2);
        m_window->OnCommandCopy();
        Click(7);
        EXPECT_EQ(m_synth.Items(), 9);
        m_window->OnCommandPaste();
        EXPECT_EQ(m_synth.Items(), 9);
        // Slot 7 now holds the 14 frames of motion 2, while the buffer still has the motion sent
        // before the paste.
        EXPECT_FALSE(BufferHolds(7));
        EXPECT_FALSE(g_sGlobal.m_sCurrentFormantRecInfo.m_bValid);
        Click(7);
        EXPECT_EQ(m_synth.Items(), 10);
        EXPECT_TRUE(BufferHolds(7));

        // Another sender took the buffer meanwhile: the page's motion goes again.
        g_sGlobal.m_sCurrentFormantRecInfo = {true, int(m_window->GetWindowNumber()), 1,
                                              m_window->GetBankList()};
        Click(7);
        EXPECT_EQ(m_synth.Items(), 11);

        // With MIDI closed nothing goes and nothing counts as sent.
        g_sGlobal.m_pMidiManager->MidiOutClose();
        // Selecting 8 with the output closed raises no alert; the one counted is from the earlier
        // refusal. Slot 8 isn't recorded as sent either, so the same click after reopening sends
        // it.
        Click(8);
        EXPECT_EQ(m_synth.Items(), 11);
        EXPECT_EQ(m_alerts.size(), 1u);
        ASSERT_TRUE(g_sGlobal.m_pMidiManager->MidiOutOpenByName(m_synth.DestinationName().c_str()));
        Click(8);
        EXPECT_EQ(m_synth.Items(), 12);
        EXPECT_TRUE(BufferHolds(8));
        m_window->SetModified(false);
    });
}

TEST_F(FormantPageJackTest, AMovedMotionStaysTheDumpedOne) {
    Run([&] {
        Page* page = Open();
        ASSERT_NE(page, nullptr);
        for (int n = 0; n < 8; ++n)
            SetMotion(n, 12 + n, n);
        Click(2);
        ASSERT_EQ(m_synth.Items(), 1);
        // Motion 2 dropped onto 5: the motions 3..5 move up one slot.
        CFormantRec moved;
        // The loop overwrites slot 2 first, so its motion is saved beforehand. Going upwards reads
        // each source slot before it is itself replaced.
        moved.Assign(Motion(2));
        for (int j = 2; j < 5; ++j)
            Motion(j).Assign(Motion(j + 1));
        Motion(5).Assign(moved);
        // Indexed by the new slot, each entry gives the old one: map[2] is 3 and map[5] is 2. The
        // dumped motion 2 is therefore found at slot 5.
        const int map[16] = {0, 1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        page->FollowMovedMotions(map);
        EXPECT_EQ(g_sGlobal.m_sCurrentFormantRecInfo.m_iIndex, 5);
        // Assign copies content between records that stay where they are, so the current pointer
        // has to move to slot 5 along with the index.
        EXPECT_EQ(g_sGlobal.m_pCurrentFormantRec, &Motion(5));
        Click(5);
        EXPECT_EQ(m_synth.Items(), 1);
        Click(2); // now the motion that was in 3
        EXPECT_EQ(m_synth.Items(), 2);
        EXPECT_TRUE(BufferHolds(2));
    });
}

} // namespace
