// The global editor's frame on the library window's global page: tabs, Load, Save and Restore.
#include "LibraryFixture.h"

#include "BusRecorder.h"
#include "CBank.h"
#include "CBankList.h"
#include "CCustomPageButton.h"
#include "CGlobal.h"
#include "CGlobalEditLayer.h"
#include "CIxoFile.h"
#include "CIxoFileDialog.h"
#include "qt/DialogDriver.h"
#include "qt/QtInput.h"

#include <cstring>

namespace {

// Runs the global editor inside a real library window and judges it by what a user would notice:
// the sub-page shown, the alerts, the bus messages, the files and the window's modified mark. A
// test queues its file dialog answers with FileAnswers, opens the page with GlobalPage, then calls
// Load, Save or Restore on the editor and lets Tick process what follows. The dialog driver is
// shared beyond the test and captures this object, so TearDown removes it before the base class
// takes the window down.
class GlobalEditTest : public LibraryTest {
protected:
    void TearDown() override {
        CIxoFileDialog::SetDriver(nullptr);
        LibraryTest::TearDown();
    }
    // Each file dialog in turn takes the next path; an empty one cancels.
    void FileAnswers(std::vector<std::string> paths) {
        // The count restarts with each new list, so a test can compare m_fileDialogs with the
        // number of dialogs since its last call.
        m_paths = std::move(paths);
        m_fileDialogs = 0;
        CIxoFileDialog::SetDriver([this](CIxoFileDialog& d) {
            const size_t i = m_fileDialogs++;
            // A dialog beyond the end of the list is cancelled too, and so is one that refuses its
            // path, but all of them are counted.
            if (i >= m_paths.size() || m_paths[i].empty() ||
                !d.MacDriveChoose(m_paths[i].c_str(), true))
                d.MacDriveCancel();
        });
    }
    CLibraryWindow* GlobalPage() {
        CLibraryWindow* window = CLibraryWindow::NewLibrary(Frame());
        window->ChangeCurrentPage(1, false);
        Tick();
        return window;
    }
    // The cast gives null if the layer is of another type; the first test checks for that, the
    // others use the result directly.
    static CGlobalEditLayer* Editor(CLibraryWindow* window) {
        return dynamic_cast<CGlobalEditLayer*>(window->GetGlobalEditLayer());
    }
    static CGlobal* Global(CLibraryWindow* window) {
        return window->GetBankList()->GetBank(kBankTypeGlobal)->GetGlobal();
    }
    void WriteGlobalFile(const std::string& name, uint8_t firstByte) {
        CGlobal global;
        global.Clear();
        global.m_sData.m_aucData[0] = firstByte;
        CIxoFile file;
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // without a complete file.
        ASSERT_TRUE(file.MacCreateOpen(m_dir.Path().c_str(), name, CIxoFile::kModeWrite, 0, 0));
        ASSERT_TRUE(global.SaveToFile(file));
        ASSERT_TRUE(file.Close());
    }

    std::vector<std::string> m_paths;
    size_t m_fileDialogs = 0;
};

TEST_F(GlobalEditTest, TabsChooseTheSubPageAndTheShownTabKeepsIt) {
    Run([&] {
        CLibraryWindow* window = GlobalPage();
        CGlobalEditLayer* editor = Editor(window);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(window->GetGlobalSubPage(), 0);
        EXPECT_EQ(editor->GetTabs()->GetButtonCount(), 3);
        QtInput::Prepare(window);
        // Tab k lies at 27 + k * (75 + 5) of the editor, which lies 55 down the window.
        struct {
            // Tabs 0, 1 and 2 stand for sub-pages 0, 3 and 4. Tab 2 comes twice in a row, so its
            // second click lands on the tab already shown.
            int tab;
            int page;
        } const cases[] = {{1, 3}, {2, 4}, {2, 4}, {0, 0}};
        for (const auto& c : cases) {
            CLibraryPageLayer* before = window->GetGlobalSubPageLayer(c.page);
            // For tab 2 this is x = 27 + 160 + 30 = 217 and y = 159.
            QtInput::Click(window, 27 + c.tab * 80 + 30, 55 + 96 + 8);
            Tick();
            EXPECT_EQ(window->GetGlobalSubPage(), c.page) << c.tab;
            EXPECT_EQ(editor->GetTabs()->GetIntValue(), c.tab);
            // A null pointer means the page had no layer before the click, so there is nothing to
            // compare.
            if (before) {
                EXPECT_EQ(window->GetGlobalSubPageLayer(c.page), before) << "recreated";
            }
        }
    });
}

TEST_F(GlobalEditTest, LoadCancelledDoesNothingAndACancelledMotionFileStillAnnounces) {
    WriteGlobalFile("a.q7g", 0x5A);
    Run([&] {
        CLibraryWindow* window = GlobalPage();
        BusRecorder log({WINMSG_CHANGE_GLOBAL_PARAMETER, WINMSG_CHANGE_CATEGORY});
        const uint8_t before = Global(window)->m_sData.m_aucData[0];

        // Cancelling the first dialog ends the load before it touches the data.
        FileAnswers({""});
        Editor(window)->Load();
        Tick();
        EXPECT_TRUE(m_alerts.empty());
        EXPECT_TRUE(log.Ids().empty());
        EXPECT_FALSE(window->GetModified());
        EXPECT_EQ(Global(window)->m_sData.m_aucData[0], before);

        // The global file is taken and the motion file cancelled. The first byte, the completed
        // alert and both messages show that the first half stands by itself.
        FileAnswers({m_dir.File("a.q7g"), ""});
        Editor(window)->Load();
        Tick();
        EXPECT_EQ(m_fileDialogs, 2u);
        EXPECT_EQ(Global(window)->m_sData.m_aucData[0], 0x5A);
        EXPECT_EQ(m_alerts, std::vector<std::string>{"Load Global Data: Completed"});
        EXPECT_EQ(log.Ids(),
                  (std::vector<int32_t>{WINMSG_CHANGE_GLOBAL_PARAMETER, WINMSG_CHANGE_CATEGORY}));
        EXPECT_TRUE(window->GetModified());

        // Restore brings back what the last load gave, not a later edit.
        Global(window)->m_sData.m_aucData[0] = 0x11;
        // Without this the two messages of the load would still be in the list compared below.
        log.Clear();
        Editor(window)->Restore();
        Tick();
        EXPECT_EQ(Global(window)->m_sData.m_aucData[0], 0x5A);
        EXPECT_EQ(log.Ids(), std::vector<int32_t>{WINMSG_CHANGE_GLOBAL_PARAMETER});
        // The question is recorded among the alerts, and the restored byte shows that it was
        // answered with yes.
        EXPECT_EQ(m_alerts.back(), "Restore Global: Restore Global Data from archived Global "
                                   "Data.\nAre you sure ?");
        window->SetModified(false);
    });
}

TEST_F(GlobalEditTest, SaveShowsTheNoticeBetweenItsTwoFilesAndLeavesTheMark) {
    Run([&] {
        CLibraryWindow* window = GlobalPage();
        bool noticeBeforeMotions = false;
        // The notice opens after the first file dialog: answer it whenever it shows.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (QWidget* w = DialogDriver::FindWindow("DialogGlobalFileSave")) {
                // The count is 1 after the global file's dialog and before the motion file's. The
                // flag stays false if the notice never shows.
                noticeBeforeMotions = m_fileDialogs == 1;
                DialogDriver::Click(w, "Y436_500");
            }
        });
        // The timer has to run before Save starts, because the notice is answered from its
        // callback while events are being processed.
        poll.start(10);
        FileAnswers({m_dir.File("g.q7g"), m_dir.File("f.q7f")});
        Editor(window)->Save();
        Tick();
        EXPECT_TRUE(noticeBeforeMotions);
        EXPECT_EQ(m_fileDialogs, 2u);
        EXPECT_TRUE(std::filesystem::exists(m_dir.File("g.q7g")));
        EXPECT_TRUE(std::filesystem::exists(m_dir.File("f.q7f")));
        // The window was unmodified before, and saving the global files does not set the mark.
        EXPECT_FALSE(window->GetModified());
        EXPECT_TRUE(m_alerts.empty());
    });
}

} // namespace
