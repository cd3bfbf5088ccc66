// The library window: new, open, save and close, titles, pages, and files opened twice.
#include "LibraryFixture.h"

#include "AppBitmaps.h"
#include "BmpPixels.h"
#include "CBank.h"
#include "CBankList.h"
#include "CIxoBmp.h"
#include "CIxoFile.h"
#include "CMMTimer.h"
#include "CPageSelectLayer.h"
#include "CProgramList.h"
#include "CProgramListLayer.h"
#include "CommonUtil.h"
#include "QtInput.h"
#include "qt/ShotPng.h"

#include <cstdlib>
#include <cstring>

namespace {

// Wraps the window's own GetTitle so the title checks read as one short call.
std::string WindowTitle(CLibraryWindow* window) {
    return window->GetTitle();
}

// Writes a library file of new-library defaults to path.
void WriteLibrary(const std::string& path, const char* firstName, int viewMode = 1, int hold = 0,
                  int columns = 1) {
    // The library is built in memory from the new-library defaults, so a file differs from them
    // only in the fields passed in.
    CBankList library;
    library.MakeNewLibrary();
    // The three list values go in as given, with no range check here, so a test can write a file
    // holding values such as 7, 9 and 0x7fff.
    library.m_iViewMode = viewMode;
    library.m_iCategoryHold = hold;
    library.m_iColumns128 = columns;
    // The list name is read back from the record's name.
    FillSpaceString(reinterpret_cast<char*>(library.GetBank(kBankTypeProgram)
                                                ->GetProgramList()
                                                ->m_aProgram[0]
                                                .GetParam()
                                                ->m_aucCommon),
                    firstName, 12);
    // The path is cut at its last slash because the file is created from a directory and a name:
    // ".../a/Bässe.q7l" gives ".../a" and "Bässe.q7l". The path must therefore contain a slash, as
    // the paths under m_dir do.
    const size_t slash = path.rfind('/');
    CIxoFile file;
    // A failed ASSERT returns from this helper only, which is why it returns void; the calling
    // test still runs on and would then fail at opening the file.
    ASSERT_TRUE(file.MacCreateOpen(path.substr(0, slash).c_str(), path.substr(slash + 1),
                                   CIxoFile::kModeWrite, 0, 0));
    ASSERT_TRUE(library.SaveToFile(file));
    ASSERT_TRUE(file.Close());
}

TEST_F(LibraryTest, NewLibraryShowsItsProgramPageTitledUntitled) {
    Run([&] {
        CLibraryWindow* window = CLibraryWindow::NewLibrary(Frame());
        ASSERT_NE(window, nullptr);
        Tick();
        EXPECT_TRUE(window->HasLayers());
        EXPECT_EQ(window->GetCurrentPage(), 0);
        EXPECT_EQ(WindowTitle(window), "Untitled - Program");
        EXPECT_EQ(Frame()->GetLibraryWindowCount(), 1);
        ASSERT_NE(window->GetProgramListLayer(), nullptr);
        EXPECT_NE(window->GetBankList()->GetBank(kBankTypeProgram), nullptr);

        // The mark adds " *" after the library's name and before the page name.
        window->SetModified(true);
        EXPECT_EQ(WindowTitle(window), "Untitled * - Program");
        window->OnMMTimer(nullptr); // the first tick draws the controls
        window->DrawLayers(true);
        SaveShot(window->GetImage(), "LibraryWindow");
        // With the mark still set, Destroy would ask about saving; clearing it lets the window
        // close without a question.
        window->SetModified(false);
        window->Destroy(false);
        // The frame's window count is read only after a tick has followed Destroy.
        Tick();
        EXPECT_EQ(Frame()->GetLibraryWindowCount(), 0);
    });
}

// The window's image is compared pixel by pixel with the bare background bitmap. Each pixel that
// differs must have been drawn by the controls, so the test needs no reference picture.
TEST_F(LibraryTest, TheTimerDrawsThePageTabsKeysAndLogo) {
    Run([&] {
        CLibraryWindow* window = CLibraryWindow::NewLibrary(Frame());
        ASSERT_NE(window, nullptr);
        Tick();
        // One tick of the application's own timer, as it comes every 30 ms.
        g_sGlobal.m_pMMTimer->Execute();
        // Pending updates are flushed before the image is read, since the comparison looks at the
        // finished pixels.
        window->FlushUpdateRect();
        CIxoBmp* image = window->GetImage();
        CIxoBmp* selector = AppBitmap("BG_PageSelect");
        ASSERT_NE(selector, nullptr);
        // The tabs (24..249, 5..30) and the logo's corner stand over the printed background.
        int drawn = 0;
        // Both images are read at the same coordinates. The area is 225 x 25 = 5625 pixels, and
        // more than 200 of them must differ, which leaves room for changes in the artwork.
        for (int y = 5; y < 30; ++y)
            for (int x = 24; x < 249; ++x)
                drawn += BmpPixel(image, x, y) != BmpPixel(selector, x, y);
        EXPECT_GT(drawn, 200) << "the tabs are not drawn";
        // The logo is looked for in the last 150 columns of the selector, rows 5 to 39: 5250
        // pixels, of which more than 100 must differ.
        int logo = 0;
        for (int y = 5; y < 40; ++y)
            for (int x = CPageSelectLayer::kWidth - 150; x < CPageSelectLayer::kWidth; ++x)
                logo += BmpPixel(image, x, y) != BmpPixel(selector, x, y);
        EXPECT_GT(logo, 100) << "the logo is not drawn";
    });
}

// Two paths that lead to one file must share a window, while two files with the same name in
// different directories must not. Comparing the path text alone would fail the first case,
// comparing file names alone the second.
TEST_F(LibraryTest, AFileOpenedTwiceIsOneWindowAndTwoFilesAlikeAreTwo) {
    std::filesystem::create_directories(m_dir.File("a"));
    std::filesystem::create_directories(m_dir.File("b"));
    WriteLibrary(m_dir.File("a/Bässe.q7l"), "One");
    WriteLibrary(m_dir.File("b/Bässe.q7l"), "Two");
    // The link gives the first file a second path with another name.
    std::filesystem::create_symlink(m_dir.File("a/Bässe.q7l"), m_dir.File("link.q7l"));
    Run([&] {
        CLibraryWindow* first =
            CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("a/Bässe.q7l").c_str());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetTitle(), "Bässe.q7l - Program");
        EXPECT_STREQ(first->GetBankList()
                         ->GetBank(kBankTypeProgram)
                         ->GetProgramList()
                         ->m_aProgram[0]
                         .m_sData.m_szListName,
                     "One");
        // The null result here means that no new window was made, not that the file could not be
        // read; the count stays at 1.
        EXPECT_EQ(CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("link.q7l").c_str()),
                  nullptr);
        EXPECT_EQ(Frame()->GetLibraryWindowCount(), 1);
        CLibraryWindow* second =
            CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("b/Bässe.q7l").c_str());
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(Frame()->GetLibraryWindowCount(), 2);
        EXPECT_NE(first->GetWindowNumber(), second->GetWindowNumber());
        // A file that does not exist gives null as well, so a caller cannot tell the two cases
        // apart by the result.
        EXPECT_EQ(CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("none.q7l").c_str()),
                  nullptr);
        Tick();
    });
}

TEST_F(LibraryTest, PageSwitchWaitsForTheBusAndRenamesTheWindow) {
    Run([&] {
        CLibraryWindow* window = CLibraryWindow::NewLibrary(Frame());
        ASSERT_NE(window, nullptr);
        Tick();
        // The button only queues the page change. The page is still 0 until the window manager
        // delivers its waiting messages, and the title follows the page.
        window->GetPageSelectLayer()->OnPageButtonChanged(1);
        EXPECT_EQ(window->GetCurrentPage(), 0);
        g_sGlobal.m_pWindowManager->ExecuteSendMessage();
        EXPECT_EQ(window->GetCurrentPage(), 1);
        EXPECT_EQ(WindowTitle(window), "Untitled - Global");
    });
}

TEST_F(LibraryTest, LongNamesAreCutAndSaveAsksBeforeClosing) {
    const std::string name(60, 'n');
    WriteLibrary(m_dir.File(name + ".q7l"), "Keep");
    Run([&] {
        CLibraryWindow* window =
            CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File(name + ".q7l").c_str());
        ASSERT_NE(window, nullptr);
        // The file name has 60 + 4 = 64 characters. The title keeps the first 46 and adds three
        // dots, so the extension is cut off too.
        EXPECT_EQ(WindowTitle(window), std::string(46, 'n') + "... - Program");

        window->SetModified(true);
        // m_button names the button with which the next question is answered.
        m_button = "Cancel";
        // False tells the caller not to go on closing; true after "Save" means that it may, and
        // the modified mark is then gone.
        EXPECT_FALSE(window->CheckSaveChanges());
        m_button = "Save";
        EXPECT_TRUE(window->CheckSaveChanges());
        EXPECT_FALSE(window->GetModified());
        // What was saved reads back.
        CBankList back;
        // The file is read into a separate bank list, so the check rests on what is on disk and
        // not on what the window holds in memory.
        CIxoFile file;
        ASSERT_TRUE(file.MacOpen(m_dir.File(name + ".q7l").c_str(), CIxoFile::kModeRead));
        ASSERT_TRUE(back.LoadFromFile(file));
        EXPECT_STREQ(
            back.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[0].m_sData.m_szListName,
            "Keep");
    });
}

TEST_F(LibraryTest, ListViewValuesFromAFileAreChecked) {
    // View mode 7, hold mode 9 and column bits 0x7fff are all out of range; the second file holds
    // values that are valid and must survive.
    WriteLibrary(m_dir.File("odd.q7l"), "Odd", 7, 9, 0x7fff);
    WriteLibrary(m_dir.File("two.q7l"), "Two", 2, 3, 0);
    Run([&] {
        CLibraryWindow* odd =
            CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("odd.q7l").c_str());
        ASSERT_NE(odd, nullptr);
        // Values out of range fall back to 0.
        EXPECT_EQ(odd->GetProgramListLayer()->GetViewMode(), 0);
        EXPECT_EQ(odd->GetProgramListLayer()->GetCategoryHoldMode(), 0);
        // The column bits were written for view 1, so the list is switched to that view before
        // they are read. Only the five low bits, 0x1f, may be left of 0x7fff.
        odd->GetProgramListLayer()->ChangeViewMode(1, true);
        EXPECT_EQ(odd->GetProgramListLayer()->GetShowInfo() & ~0x1f, 0);
        CLibraryWindow* two =
            CLibraryWindow::OpenLibraryFile(Frame(), m_dir.File("two.q7l").c_str());
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(two->GetProgramListLayer()->GetViewMode(), 2);
        EXPECT_EQ(two->GetProgramListLayer()->GetCategoryHoldMode(), 3);
        // In view 2 the grid ends well before x = 500, so -1 shows that the stored view also
        // governs the geometry; in view 0 the same point lies on a cell.
        EXPECT_EQ(two->GetProgramListLayer()->PointToIndex(500, 100), -1);
    });
}

TEST_F(LibraryTest, CancelKeepsAModifiedLibraryOpen) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        w->SetModified(true);
        m_button = "Cancel";
        // A refused close returns false and leaves the window in the frame, so the same pointer
        // can be used for the second attempt.
        EXPECT_FALSE(w->Destroy(false));
        EXPECT_EQ(Frame()->GetLibraryWindowCount(), 1);
        m_button = "Don't Save";
        EXPECT_TRUE(w->Destroy(false));
        Tick();
        EXPECT_EQ(Frame()->GetLibraryWindowCount(), 0);
    });
}

TEST_F(LibraryTest, QuitAsksOnceForEachModifiedLibrary) {
    Run([&] {
        CLibraryWindow* w = CLibraryWindow::NewLibrary(Frame());
        w->SetModified(true);
        CLibraryWindow::NewLibrary(Frame()); // unchanged: no question
    });
    // The quit comes after the lambda, as Run ends, so the questions can be counted only out here.
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_NE(m_alerts[0].find("Untitled"), std::string::npos) << m_alerts[0];
}

// Deleting the frame takes the toolkit's windows along; ours must go through their own
// teardown before it (under the address sanitizer a window left behind is a leak).
TEST_F(LibraryTest, QuitTearsDownEveryOpenWindowThroughItsOwnTeardown) {
    // Windows are counted against this starting value, so the test does not depend on the count
    // being zero beforehand.
    const int32_t before = CIxoWindow::GetLiveWindowCount();
    int32_t open = 0;
    Run([&] {
        TestApp().OnMacCommand(CIxoApp::kCommandFileNew);
        ASSERT_EQ(Frame()->GetLibraryWindowCount(), 1);
        CLibraryWindow* library = Frame()->GetLibraryWindow(0);
        library->SetModified(true);
        ASSERT_NE(QtInput::Prepare(library), nullptr);
        QtInput::Key(library, Qt::Key_Return); // the selected program's editor
        Tick();
        CProgramListLayer* list = library->GetProgramListLayer();
        // Makes sure that the key really opened an editor; without it the quit would have one kind
        // of window less to tear down.
        ASSERT_NE(list->GetEditWindow(list->GetFirstSelected()), nullptr);
        TestApp().OpenLogWindow();
        TestApp().OpenMidiMonitorWindow();
        TestApp().OpenVersionInfoWindow();
        Tick();
        // Counted while the windows are still open, and kept outside the lambda for the check
        // after the quit. The check asks for at least five because the application may hold
        // windows of its own.
        open = CIxoWindow::GetLiveWindowCount() - before;
    });
    EXPECT_GE(open, 5) << "the library, its program editor and the three tool windows";
    EXPECT_EQ(CIxoWindow::GetLiveWindowCount(), before) << "a window outlived the quit";
    EXPECT_EQ(m_alerts.size(), 1u) << "the quit asks about the changes once";
}

} // namespace
