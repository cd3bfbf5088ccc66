// The global editor against the synthesizer double over JACK: the global data and all formant
// motions received and written, a receive whose motions fail part way, a library without
// motions, and the CC# MAP page following a receive.
#include "LibraryJackFixture.h"

#include "BusRecorder.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomList.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CGlobalEditCcMapPageLayer.h"
#include "CGlobalEditLayer.h"
#include "CIxoCtrlListItem.h"
#include "CIxoFile.h"
#include "CMidiManager.h"
#include "CSynthDouble.h"
#include "CY7300GlobalData.h"

#include <cstdlib>

namespace {

using Bytes = CSynthDouble::Bytes;

// Both receive tests compare the recorder's ids with this list as a whole, so the order counts:
// the parameter change comes before the category change, and a repeated message would fail too.
const std::vector<int32_t> kAnnounced = {WINMSG_CHANGE_GLOBAL_PARAMETER, WINMSG_CHANGE_CATEGORY};

class GlobalEditJackTest : public AppWithSynthDouble<> {
protected:
    void SetUp() override {
        // Length and fill both depend on the motion number, so a motion that lands in the wrong
        // slot shows in its size and in its first byte. Motion 3, for example, is 13 frames, or 16
        // * 13 = 208 bytes of value 3.
        AppWithSynthDouble::SetUp();
        // Motion n of the synthesizer: 10 + n frames of level n.
        for (int n = 0; n < 16; ++n)
            m_synth.SetFormantMotion(n, 10 + n, Bytes(size_t(16 * (10 + n)), uint8_t(n)));
    }
    static CGlobalEditLayer* Editor(CLibraryWindow* w) {
        return dynamic_cast<CGlobalEditLayer*>(w->GetGlobalEditLayer());
    }
    static CGlobal* Global(CLibraryWindow* w) {
        return w->GetBankList()->GetBank(kBankTypeGlobal)->GetGlobal();
    }
    static Bytes GlobalBytes(CLibraryWindow* w) {
        const uint8_t* d = Global(w)->m_sData.m_aucData;
        return Bytes(d, d + CSynthDouble::kGlobalBytes);
    }
    // The reference leads into the library's own list, so a test that writes through it changes
    // what Transmit sends. It needs a library with a motion bank: GetBank gives null where there
    // is none.
    static CFormantRec& Motion(CLibraryWindow* w, int n) {
        return w->GetBankList()
            ->GetBank(kBankTypeFormantRec)
            ->GetFormantRecList()
            ->m_aFormantRec[n];
    }
    // The library's global data with two map entries changed.
    void SynthGlobalFrom(CLibraryWindow* w, int entryA, int valueA, int entryB, int valueB) {
        // The edit is made on a scratch copy, so the library keeps its old values until Receive
        // brings the new ones. Changing it in place would leave nothing for the receive to alter.
        CGlobal global;
        std::memcpy(global.m_sData.m_aucData, Global(w)->m_sData.m_aucData,
                    CSynthDouble::kGlobalBytes);
        CY7300GlobalData data(&global.m_sData);
        data.SetParameter(2, entryA, valueA);
        data.SetParameter(2, entryB, valueB);
        m_synth.SetGlobal(
            Bytes(global.m_sData.m_aucData, global.m_sData.m_aucData + CSynthDouble::kGlobalBytes));
    }
};

TEST_F(GlobalEditJackTest, ReceiveTakesBothAndTheMapPageRedrawsOnlyWhatChanged) {
    Run([&] {
        ASSERT_TRUE(g_sGlobal.m_pMidiManager->IsMidiEnabled());
        CLibraryWindow* w = ShowGlobalPage(CLibraryWindow::NewLibrary(Frame()), 3);
        auto* page = dynamic_cast<CGlobalEditCcMapPageLayer*>(w->GetGlobalSubPageLayer(3));
        ASSERT_NE(page, nullptr);
        SynthGlobalFrom(w, 5, 40, 60, 98);
        // The flags are cleared before the receive, so an item found set afterwards was marked by
        // the receive and not by the page being built.
        CCustomList* list = page->GetList();
        for (int i = 0; i < list->GetNumItems(); ++i)
            list->GetItem(i)->m_bNeedDraw = false; // as drawn
        // The recorder starts after the page is open, which keeps the messages of opening it out
        // of the comparison.
        BusRecorder log({WINMSG_CHANGE_GLOBAL_PARAMETER, WINMSG_CHANGE_CATEGORY});

        ASSERT_TRUE(Editor(w)->Receive());
        g_sGlobal.m_pWindowManager->ExecuteSendMessage();
        EXPECT_EQ(GlobalBytes(w), m_synth.Global());
        for (int n = 0; n < 16; ++n) {
            EXPECT_EQ(Motion(w, n).GetDataSize(), 10 + n) << n;
            EXPECT_EQ(Motion(w, n).GetData()[0], n) << n;
        }
        EXPECT_TRUE(w->GetModified());
        EXPECT_EQ(log.Ids(), kAnnounced);
        std::vector<int> redrawn;
        for (int i = 0; i < list->GetNumItems(); ++i)
            if (list->GetItem(i)->m_bNeedDraw)
                redrawn.push_back(i);
        // A list position is a map entry number, so exactly the two entries changed in
        // SynthGlobalFrom may be marked. A page that marks its whole list would fail here.
        EXPECT_EQ(redrawn, (std::vector<int>{5, 60}));
        // The first 31 characters of the caption are skipped and the rest is compared whole, so
        // this relies on the caption's fixed column layout.
        EXPECT_EQ(std::string(list->GetItem(60)->GetCaption()).substr(31), "CC# 98");
        EXPECT_EQ(m_alerts.front(), "Receive Global and All Formant Motion Data: Are you sure ?");
    });
}

TEST_F(GlobalEditJackTest, AFailedMotionStillMarksAndAnnouncesWhatArrivedThenSaysSo) {
    // Item 0 is the global data, items 1..16 the motions: motion 3 fails.
    m_synth.SetErrorOnItem(4);
    Run([&] {
        CLibraryWindow* w = ShowGlobalPage(CLibraryWindow::NewLibrary(Frame()), 3);
        auto* page = dynamic_cast<CGlobalEditCcMapPageLayer*>(w->GetGlobalSubPageLayer(3));
        ASSERT_NE(page, nullptr);
        SynthGlobalFrom(w, 7, 33, 8, 34);
        // The size is read from the new library rather than assumed, because the test asks only
        // that the failed motion stays as it was.
        const int untouched = Motion(w, 3).GetDataSize();
        BusRecorder log({WINMSG_CHANGE_GLOBAL_PARAMETER, WINMSG_CHANGE_CATEGORY});

        EXPECT_FALSE(Editor(w)->Receive());
        Tick();
        EXPECT_EQ(GlobalBytes(w), m_synth.Global());
        // Motion 2 came before the failure and is kept at 10 + 2 = 12 frames. A failed receive is
        // therefore not rolled back, which is why the library must still be marked and the change
        // announced.
        EXPECT_EQ(Motion(w, 2).GetDataSize(), 12);
        EXPECT_EQ(Motion(w, 3).GetDataSize(), untouched);
        EXPECT_TRUE(w->GetModified());
        EXPECT_EQ(log.Ids(), kAnnounced);
        EXPECT_EQ(std::string(page->GetList()->GetItem(7)->GetCaption()).substr(31), "CC# 33");
        ASSERT_FALSE(m_alerts.empty());
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The text after the colon is left open.
        EXPECT_EQ(m_alerts.back().rfind("Receive All Formant Motion Data Failed: ", 0), 0u)
            << m_alerts.back();
        w->SetModified(false);
    });
}

TEST_F(GlobalEditJackTest, TransmitWritesBothAndSaysSoOnce) {
    Run([&] {
        CLibraryWindow* w = ShowGlobalPage(CLibraryWindow::NewLibrary(Frame()), 0);
        CY7300GlobalData(&Global(w)->m_sData).SetParameter(2, 12, 77);
        // The size counts frames of 16 bytes, so the fill below covers 5 * 16 = 80 bytes. Setting
        // the size first makes the motion and the fill agree.
        Motion(w, 2).SetDataSize(5);
        std::memset(Motion(w, 2).GetData(), 0x6B, 16 * 5);

        // The cancelled run comes first, while the double's item count is still 0, so even one
        // item sent too early would show.
        m_button = "Cancel";
        EXPECT_FALSE(Editor(w)->Transmit());
        EXPECT_EQ(m_synth.Items(), 0);

        m_button = "OK";
        m_alerts.clear();
        ASSERT_TRUE(Editor(w)->Transmit());
        EXPECT_EQ(m_synth.Global(), GlobalBytes(w));
        EXPECT_EQ(m_synth.FormantFrames(2), 5);
        EXPECT_EQ(m_synth.FormantMotion(2), Bytes(16 * 5, 0x6B));
        // One item for the global data and one for each of the 16 motions: motions the test left
        // alone are sent as well.
        EXPECT_EQ(m_synth.Items(), 17);
        EXPECT_EQ(m_alerts,
                  (std::vector<std::string>{
                      "Write Global Data and Formant Motion Data: Are you sure ?",
                      "Write Global Data and Formant Motion Data: Write global data succeeded."}));
    });
}

TEST_F(GlobalEditJackTest, ALibraryWithoutMotionsTransmitsItsGlobalDataSilently) {
    {
        // The library and the file live in their own block, so both are gone before the window
        // opens the file from disk.
        CBankList library;
        library.AddBank(kBankTypeProgram);
        library.AddBank(kBankTypeGlobal);
        CIxoFile file;
        ASSERT_TRUE(
            file.MacCreateOpen(m_dir.Path().c_str(), "nomotions.q7l", CIxoFile::kModeWrite, 0, 0));
        ASSERT_TRUE(library.SaveToFile(file));
        ASSERT_TRUE(file.Close());
    }
    Run([&] {
        CLibraryWindow* w =
            CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("nomotions.q7l").c_str());
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->GetBankList()->GetBank(kBankTypeFormantRec), nullptr);
        ShowGlobalPage(w, 0);
        CY7300GlobalData(&Global(w)->m_sData).SetParameter(2, 0, 9);
        ASSERT_TRUE(Editor(w)->Transmit());
        EXPECT_EQ(m_synth.Global(), GlobalBytes(w));
        EXPECT_EQ(m_synth.Items(), 1);
        // The question is the only alert. The success message seen when motions are sent too does
        // not appear for global data alone.
        EXPECT_EQ(m_alerts, std::vector<std::string>{
                                "Write Global Data and Formant Motion Data: Are you sure ?"});
    });
}

} // namespace
