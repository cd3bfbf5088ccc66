// The program list's transfers against the synthesizer double over JACK: the edit buffer, all
// programs (with a failure part way), the automatic dump that follows the selection, the
// right-click menu's receive and write of every selected program, and a lone Restore's dump.
#include "LibraryJackFixture.h"

#include "CBank.h"
#include "CBankList.h"
#include "CIxoPopupMenu.h"
#include "CMidiManager.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "CProgramListLayer.h"
#include "CSynthDouble.h"
#include "QtInput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Popups take the item with the wanted text.
std::string& WantedItem() {
    static std::string item;
    return item;
}
int32_t ChooseWanted(CIxoPopupMenu* menu, int32_t, int32_t, int32_t) {
    for (int32_t i = 0; i < menu->GetItemCount(); ++i)
        if (WantedItem() == menu->GetItemText(i))
            return i;
    return -1;
}

class ProgramListJackTest : public AppWithSynthDouble<> {
protected:
    void SetUp() override {
        AppWithSynthDouble::SetUp();
        for (int i = -1; i < 128; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, i < 0 ? "EditBuf " : "Syn%03d  ", i);
            CSynthDouble::Bytes record = m_synth.Program(i);
            std::memcpy(record.data(), name, 8);
            m_synth.SetProgram(i, record);
        }
    }
    static std::string Name(CLibraryWindow* w, int i) { return Program(w, i).m_sData.m_szListName; }
    static void Click(CLibraryWindow* w, int i, Qt::KeyboardModifiers mods = {},
                      Qt::MouseButton button = Qt::LeftButton) {
        CProgramListLayer* list = w->GetProgramListLayer();
        const int x = CProgramListLayer::kLeft + (i / 32) * list->GetCellWidth() + 40;
        const int y =
            CLibraryWindow::kPageSelectHeight + CProgramListLayer::kTop + (i % 32) * 12 + 6;
        QtInput::Click(w, x, y, button, mods);
        Tick();
    }
    /// Programs 3, 7 and 12 selected by clicks, with the library's own names in the records.
    CLibraryWindow* SelectThree() {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        for (int i = 0; i < 16; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Lib%03d  ", i);
            std::memcpy(Program(w, i).GetParam()->m_aucCommon, name, 8);
            std::memcpy(Program(w, i).m_sData.m_szListName, name, 8);
        }
        EXPECT_NE(QtInput::Prepare(w), nullptr);
        Click(w, 3);
        Click(w, 7, Qt::ControlModifier);
        Click(w, 12, Qt::ControlModifier);
        return w;
    }
    /// A right click on cell i, its menu answered with the item named item.
    static void RightMenu(CLibraryWindow* w, int i, const char* item) {
        WantedItem() = item;
        CIxoPopupMenu::SetTrackHandler(ChooseWanted);
        Click(w, i, {}, Qt::RightButton);
        CIxoPopupMenu::SetTrackHandler(nullptr);
    }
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
    m_synth.SetErrorOn(CSynthDouble::Subject::Program, 41);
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
        std::memcpy(w->GetBankList()
                        ->GetBank(kBankTypeProgram)
                        ->GetProgramList()
                        ->m_aProgram[9]
                        .GetParam()
                        ->m_aucCommon,
                    "Nine    ", 8);
        list->SetAutoDump(true);
        ASSERT_NE(QtInput::Prepare(w), nullptr);
        const auto at = [&](int i) {
            return std::pair{CProgramListLayer::kLeft + (i / 32) * list->GetCellWidth() + 40,
                             CLibraryWindow::kPageSelectHeight + CProgramListLayer::kTop +
                                 (i % 32) * 12 + 6};
        };
        // The press chooses the cell, its release sends it: the dump is owed in between.
        EXPECT_FALSE(list->IsAutoDumpPending());
        QtInput::Press(w, at(9).first, at(9).second);
        Tick();
        EXPECT_TRUE(list->IsAutoDumpPending());
        EXPECT_EQ(m_synth.Items(), 0);
        QtInput::Release(w, at(9).first, at(9).second);
        Tick();
        EXPECT_FALSE(list->IsAutoDumpPending());
        EXPECT_EQ(EditBufferName(), "Nine    ");
        // The only selected cell again: nothing is owed, nothing sent.
        QtInput::Press(w, at(9).first, at(9).second);
        Tick();
        EXPECT_FALSE(list->IsAutoDumpPending());
        QtInput::Release(w, at(9).first, at(9).second);
        Tick();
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

        std::memcpy(w->GetBankList()
                        ->GetBank(kBankTypeProgram)
                        ->GetProgramList()
                        ->m_aProgram[2]
                        .GetParam()
                        ->m_aucCommon,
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
    m_synth.SetErrorOn(CSynthDouble::Subject::FormantMotion, 1);
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        w->OnCommandMidiReceiveAllData();
        EXPECT_EQ(Name(w, 127), "Syn127  ");
        EXPECT_TRUE(w->GetModified());
        ASSERT_FALSE(m_alerts.empty());
        EXPECT_EQ(m_alerts.back().rfind("Receive All Data Failed: ", 0), 0u) << m_alerts.back();
    });
}

// The right-click menu's receive and write take every selected program by its number, each
// with its own confirmation of the whole.
TEST_F(ProgramListJackTest, RightClickReceiveAndWriteSelectedTakeEverySelectedProgram) {
    Run([&] {
        CLibraryWindow* w = SelectThree();
        w->SetModified(false);
        RightMenu(w, 7, "Receive Selected");
        EXPECT_EQ(m_alerts, std::vector<std::string>{"Receive Selected Programs: Are you sure ?"});
        for (int i : {3, 7, 12})
            EXPECT_EQ(Name(w, i),
                      "Syn" + std::string(i < 10 ? "00" : "0") + std::to_string(i) + "  ")
                << i;
        EXPECT_EQ(Name(w, 4), "Lib004  ");
        EXPECT_TRUE(w->GetModified());

        for (int i : {3, 7, 12})
            std::memcpy(Program(w, i).GetParam()->m_aucCommon, "Written ", 8);
        m_alerts.clear();
        RightMenu(w, 3, "Write Selected");
        EXPECT_EQ(m_alerts, std::vector<std::string>{"Write Selected Programs: Are you sure ?"});
        for (int i : {3, 7, 12})
            EXPECT_EQ(SynthName(i), "Written ") << i;
        EXPECT_EQ(SynthName(4), "Syn004  ");
        w->SetModified(false);
    });
}

// A failure on the second selected program stops there and names it; what came before stays.
TEST_F(ProgramListJackTest, AFailingSelectedTransferStopsAtTheProgramItNames) {
    struct Case {
        const char* item;
        const char* alert;
    } cases[] = {
        {"Receive Selected", "Error: Failed to receive A08"},
        {"Write Selected", "Error: Failed to write \"Lib007  \""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Run([&] {
            m_button = "OK"; // the last run quit with "Don't Save"
            CLibraryWindow* w = SelectThree();
            w->SetModified(false);
            m_synth.SetErrorOn(CSynthDouble::Subject::Program, 7);
            m_alerts.clear();
            RightMenu(w, 12, c.item);
            ASSERT_EQ(m_alerts.size(), 2u);
            EXPECT_EQ(m_alerts[1], c.alert);
            m_synth.ClearErrorOn();
            if (std::string(c.item) == "Receive Selected") {
                EXPECT_EQ(Name(w, 3), "Syn003  ");
                EXPECT_EQ(Name(w, 7), "Lib007  ");
                EXPECT_EQ(Name(w, 12), "Lib012  ");
                // What did arrive is shown and marked.
                EXPECT_TRUE(w->GetModified());
                EXPECT_EQ(w->GetProgramListLayer()->GetCellFlags(3) & CProgramListLayer::kFlagDirty,
                          0u);
            } else {
                EXPECT_EQ(SynthName(3), "Lib003  ");
                EXPECT_EQ(SynthName(12), "Syn012  ");
            }
            w->SetModified(false);
        });
    }
}

// Restoring one program with the automatic dump on sends it; restoring two sends nothing.
TEST_F(ProgramListJackTest, ALoneRestoreIsDumped) {
    Run([&] {
        CLibraryWindow* w = SelectThree();
        CProgramListLayer* list = w->GetProgramListLayer();
        for (int i : {3, 7, 12})
            std::memcpy(Program(w, i).m_sBackup.m_sParam.m_aucCommon, "Backup  ", 8);
        list->SetAutoDump(true);
        const int items = m_synth.Items();
        RightMenu(w, 12, "Restore from saved program");
        EXPECT_EQ(m_synth.Items(), items);
        Click(w, 7); // the click's own dump
        const int afterClick = m_synth.Items();
        EXPECT_EQ(afterClick, items + 1);
        std::memcpy(Program(w, 7).GetParam()->m_aucCommon, "Changed ", 8);
        RightMenu(w, 7, "Restore from saved program");
        EXPECT_EQ(m_synth.Items(), afterClick + 1);
        EXPECT_EQ(EditBufferName(), "Backup  ");
        w->SetModified(false);
    });
}

} // namespace
