// The program list's transfers against the synthesizer double over JACK: the edit buffer, all
// programs (with a failure part way), the automatic dump that follows the selection.
#include "LibraryFixture.h"

#include "CBank.h"
#include "CBankList.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgramListLayer.h"
#include "CSynthDouble.h"
#include "QtInput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class ProgramListJackTest : public LibraryTest {
protected:
    void SetUp() override {
        setenv("Q7EDITOR_MIDI", "jack", 1);
        ASSERT_TRUE(m_synth.Open());
        LibraryTest::SetUp();
        std::ofstream(m_dir.File("Vesk/Q7 Viziz Editor.ini"))
            << "[General]\nStatusLogWindowShow=0\nMidiMonitorWindowShow=0\nMidiInDevice="
            << m_synth.SourceName() << "\nMidiOutDevice=" << m_synth.DestinationName() << "\n";
        for (int i = -1; i < 128; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, i < 0 ? "EditBuf " : "Syn%03d  ", i);
            CSynthDouble::Bytes record = m_synth.Program(i);
            std::memcpy(record.data(), name, 8);
            m_synth.SetProgram(i, record);
        }
    }
    void TearDown() override {
        LibraryTest::TearDown();
        m_synth.Close();
    }
    static std::string Name(CLibraryWindow* w, int i) {
        return w->GetBankList()->GetBank(1)->GetProgramList()->m_aProgram[i].m_sData.m_szListName;
    }
    std::string EditBufferName() const {
        const CSynthDouble::Bytes edit = m_synth.Program(-1);
        return std::string(edit.begin(), edit.begin() + 8);
    }

    CSynthDouble m_synth;
};

TEST_F(ProgramListJackTest, TheEditBufferComesIntoTheFirstSelectedProgram) {
    Run([&] {
        ASSERT_TRUE(g_sGlobal.m_pMidiManager->IsMidiEnabled());
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        list->SelectCell(5, 0);
        list->OnCommandMidiReceive();
        EXPECT_EQ(Name(w, 5), "EditBuf ");
        EXPECT_TRUE(w->GetModified());
        EXPECT_TRUE(m_alerts.empty());

        // The menu's receive-selected takes the first selected program only, by its number.
        list->SelectCell(3, 0);
        list->SelectCell(7, 1);
        list->OnCommandMidiReceiveSelected();
        EXPECT_EQ(Name(w, 3), "Syn003  ");
        EXPECT_EQ(Name(w, 7), "INIT Pro");
        EXPECT_EQ(m_alerts.back(), "Receive Program: Receive succeeded.");
    });
}

TEST_F(ProgramListJackTest, AReceiveAllThatFailsPartWayStillShowsWhatArrived) {
    m_synth.SetErrorOnItem(41);
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        list->OnCommandMidiReceiveAll();
        EXPECT_EQ(Name(w, 0), "Syn000  ");
        EXPECT_EQ(Name(w, 40), "Syn040  ");
        EXPECT_EQ(Name(w, 41), "INIT Pro");
        EXPECT_TRUE(w->GetModified());
        ASSERT_FALSE(m_alerts.empty());
        EXPECT_EQ(m_alerts.back().rfind("Receive All Programs Failed: ", 0), 0u) << m_alerts.back();
        EXPECT_EQ(list->GetCellFlags(40) & CProgramListLayer::kFlagDirty, 0u); // redrawn
    });
}

TEST_F(ProgramListJackTest, AutomaticDumpFollowsANewSelectionOnly) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        CProgramListLayer* list = w->GetProgramListLayer();
        std::memcpy(
            w->GetBankList()->GetBank(1)->GetProgramList()->m_aProgram[9].GetParam()->m_aucCommon,
            "Nine    ", 8);
        list->SetAutoDump(true);
        ASSERT_NE(QtInput::Prepare(w), nullptr);
        const auto click = [&](int i) {
            const int x = CProgramListLayer::kLeft + (i / 32) * list->GetCellWidth() + 40;
            const int y =
                CLibraryWindow::kPageSelectHeight + CProgramListLayer::kTop + (i % 32) * 12 + 6;
            QtInput::Click(w, x, y);
            Tick();
        };
        click(9);
        EXPECT_EQ(EditBufferName(), "Nine    ");
        click(9); // the only selected cell again: nothing
        QtInput::Key(w, Qt::Key_Down);
        Tick();
        // One dump for the first click, one for the arrow; the re-click sent nothing.
        EXPECT_EQ(m_synth.Items(), 2);
        EXPECT_EQ(EditBufferName(), "INIT Pro");
        EXPECT_TRUE(g_sGlobal.m_sCurrentProgramInfo.m_bValid);
        EXPECT_EQ(g_sGlobal.m_sCurrentProgramInfo.m_iIndex, 10);
    });
}

TEST_F(ProgramListJackTest, AllDataComesInAndGoesOutWhole) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        g_sGlobal.m_sCurrentProgramInfo = {true, int(w->GetWindowNumber()), 4, w->GetBankList()};
        w->OnCommandMidiReceiveAllData();
        EXPECT_EQ(Name(w, 127), "Syn127  ");
        EXPECT_TRUE(w->GetModified());
        // The edit buffer no longer holds what this library's slot holds.
        EXPECT_FALSE(g_sGlobal.m_sCurrentProgramInfo.m_bValid);

        std::memcpy(
            w->GetBankList()->GetBank(1)->GetProgramList()->m_aProgram[2].GetParam()->m_aucCommon,
            "Written ", 8);
        w->OnCommandMidiWriteAllData();
        const CSynthDouble::Bytes two = m_synth.Program(2);
        EXPECT_EQ(std::string(two.begin(), two.begin() + 8), "Written ");
        m_button = "Cancel";
        const int items = m_synth.Items();
        w->OnCommandMidiWriteAllData();
        EXPECT_EQ(m_synth.Items(), items);
    });
}

TEST_F(ProgramListJackTest, AFailedReceiveAllDataStillMarksWhatArrived) {
    m_synth.SetErrorOnItem(130); // among the formant motions
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        w->OnCommandMidiReceiveAllData();
        EXPECT_EQ(Name(w, 127), "Syn127  ");
        EXPECT_TRUE(w->GetModified());
        ASSERT_FALSE(m_alerts.empty());
        EXPECT_EQ(m_alerts.back().rfind("Receive All Data Failed: ", 0), 0u) << m_alerts.back();
    });
}

} // namespace
