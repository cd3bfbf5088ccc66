/*
 * Drives the file manager's open and save dialogs without a user: a driver installed in
 * CIxoFileDialog types a name, confirms or cancels in the user's place. The fixture first writes
 * one file of each kind into a temporary folder with the data classes' own writers, and the tests
 * then load, save, cancel or fail against those files. Results are judged by the returned code,
 * the data in the target object, the folder's contents and the file reference the manager
 * remembers. The driver stays installed until it is replaced, so a test calls UserTypes before
 * opening a dialog and again whenever the answer must change.
 */
#include "CBank.h"
#include "CBankList.h"
#include "CCustomFile.h"
#include "CFileManager.h"
#include "CFormantRecList.h"
#include "CGlobal.h"
#include "CIxoFileDialog.h"
#include "CProgram.h"
#include "CProgramList.h"
#include "SGlobal.h"
#include "TempDir.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using Mode = int;

// The browse filter takes its mode as a void pointer. Going through intptr_t widens the int to
// pointer size before the cast.
void* ModeData(Mode mode) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(mode));
}

// Binary mode keeps the bytes as stored, so two results can be compared exactly. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement and the file can be read at once.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes a file with the object's own writer.
template <class Object> void SaveWith(Object& object, const std::string& path) {
    // MacCreateOpen takes the folder and the name apart: "/tmp/x/lib.q7l" becomes "/tmp/x" and
    // "lib.q7l". The path must therefore contain a slash. A failed ASSERT here leaves this helper
    // only; the calling test goes on.
    const size_t slash = path.find_last_of('/');
    CIxoFile file;
    ASSERT_TRUE(
        file.MacCreateOpen(path.substr(0, slash).c_str(), path.substr(slash + 1), 10, 0, 0));
    ASSERT_TRUE(object.SaveToFile(file));
    ASSERT_TRUE(file.Close());
}

// Lists a folder in sorted order, since readdir promises none and the tests compare two listings
// with ==. A folder that cannot be opened gives an empty list.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir))
            // Hidden names count too: a save's temporary file starts with a dot.
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One file of every kind in a fresh folder, written by the data classes themselves.
class FileManager : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from zero so that a test can expect exactly 1 while a dialog is up and 0 after
        // it.
        g_sGlobal.m_iDialogCount = 0;
        CIxoFileDialog::SetDefaultFolder(dir.Path().c_str());

        library.MakeNewLibrary();
        CProgram& first = library.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[0];
        std::strcpy(first.m_sData.m_szProgrammer, "Library");
        // Motion 2 gets three frames and a first byte of 77, the values the load tests look for.
        // The size is set before the data is written.
        CBank* motions = library.GetBank(kBankTypeFormantRec);
        CFormantRec& motion = motions->GetFormantRecList()->m_aFormantRec[2];
        ASSERT_TRUE(motion.SetDataSize(3));
        motion.GetData()[0] = 77;
        // Both files are written after the motion is filled in, so the library file and the motion
        // file come from the same bank contents.
        SaveWith(library, dir.File("lib.q7l"));
        SaveWith(*motions, dir.File("motion.q7f"));

        program.Clear();
        // These two values differ from the library's first program, so a test can tell which file
        // a program came from.
        std::strcpy(program.m_sData.m_szProgrammer, "Someone");
        program.m_sData.m_iPriority = 3;
        SaveWith(program, dir.File("prog.q7p"));

        global.Clear();
        global.m_sData.m_aucData[5] = 0x42;
        SaveWith(global, dir.File("glob.q7g"));

        // Two near misses for the filter: a file with fewer than the four bytes it looks at, and a
        // text that starts with "730" but goes on with a space.
        WriteFile(dir.File("short.bin"), "73");
        WriteFile(dir.File("notes.txt"), "730 is not a magic");
        mkdir(dir.File("folder").c_str(), 0755);
    }
    void TearDown() override {
        // The driver captures the fixture, so it has to go before the fixture does.
        CIxoFileDialog::SetDriver(nullptr);
        CIxoFileDialog::SetDefaultFolder(nullptr);
    }

    // The user types text and confirms (replacing a file when asked), or cancels for null.
    void UserTypes(const char* text, bool confirmReplace = true) {
        // The text is copied because callers pass the c_str() of a temporary path, which is gone
        // by the time the dialog opens.
        std::string typed = text ? text : "";
        // Kept apart from the text, as the copied string can no longer tell null from an empty
        // name.
        const bool cancel = !text;
        // The driver holds its own copies of the answer and serves any number of dialogs until the
        // next call replaces it.
        CIxoFileDialog::SetDriver([this, typed, cancel, confirmReplace](CIxoFileDialog& d) {
            // Notes what the dialog shows before answering, because the values are read while the
            // dialog still exists. The tests compare them once the open call has returned.
            countDuringDialog = g_sGlobal.m_iDialogCount;
            title = d.MacDriveGetTitle();
            message = d.MacDriveGetMessage();
            offeredName = d.MacDriveGetFileName();
            // When the choice is not accepted, for example because replacing was refused, the
            // dialog is cancelled, so the driver does not leave it without an answer.
            if (cancel || !d.MacDriveChoose(typed.c_str(), confirmReplace))
                d.MacDriveCancel();
        });
    }

    TempDir dir;
    CFileManager manager;
    CBankList library;
    CProgram program;
    CGlobal global;
    // -1 means that no dialog has run the driver yet.
    int countDuringDialog = -1;
    std::string title, message, offeredName;
};

TEST_F(FileManager, BrowseFilterListsFilesByTheirFirstFourBytes) {
    // The pipe carries a program file's extension, so a filter going by name would list it. No
    // process writes to it.
    mkfifo(dir.File("pipe.q7p").c_str(), 0644);
    const struct {
        const char* name;
        bool folder;
        bool library, program, global, motion;
    } cases[] = {
        {"lib.q7l", false, true, false, false, false},
        {"prog.q7p", false, false, true, false, false},
        {"glob.q7g", false, false, false, true, false},
        {"motion.q7f", false, false, false, false, true},
        {"notes.txt", false, false, false, false, false},
        {"short.bin", false, false, false, false, false},
        {"missing.q7l", false, false, false, false, false},
        // Opening a pipe to look inside would wait for a writer.
        {"pipe.q7p", false, false, false, false, false},
        {"folder", true, true, true, true, true},
    };
    // Each entry is tried in the four load modes. The columns of expected and modes must stay in
    // the same order, as they are matched by position.
    for (const auto& c : cases) {
        const std::string path = dir.File(c.name);
        const bool expected[] = {c.library, c.program, c.global, c.motion};
        const Mode modes[] = {CFileManager::kModeLoadAllData, CFileManager::kModeLoadProgram,
                              CFileManager::kModeLoadGlobal, CFileManager::kModeLoadFormantRec};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(manager.OnIxoFileDialogBrowseFilterFSRef(nullptr, path.c_str(), c.folder,
                                                               ModeData(modes[i])),
                      expected[i])
                << c.name << " in mode " << modes[i];
        // In a save mode the filter accepts even the missing file and the pipe.
        EXPECT_TRUE(manager.OnIxoFileDialogBrowseFilterFSRef(
            nullptr, path.c_str(), c.folder, ModeData(CFileManager::kModeSaveProgram)))
            << "save dialogs list everything: " << c.name;
    }
}

TEST_F(FileManager, FormantMotionBrowserListsOnlyMotionFilesAndFolders) {
    std::vector<std::string> listed;
    // Instead of choosing, this driver goes to the test folder, takes the names left after
    // filtering and cancels, which is why the call below reports a cancelled result.
    CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
        ASSERT_TRUE(d.MacDriveSetFolder(dir.Path().c_str()));
        listed = d.MacDriveGetListedNames();
        d.MacDriveCancel();
    });
    CBank* bank = library.GetBank(kBankTypeFormantRec);
    EXPECT_EQ(manager.OpenLoadFormantRecDialog(bank), CFileManager::kResultCancelled);
    // Of the six files and one folder made by SetUp, two names remain. A folder stays visible so
    // that the user can walk into it.
    EXPECT_EQ(listed, (std::vector<std::string>{"folder", "motion.q7f"}));
}

TEST_F(FileManager, EveryDialogShowsItsTextsAndCancelChangesNothing) {
    CBank* motions = library.GetBank(kBankTypeFormantRec);
    // The cases share one shape, so the loop can treat them alike. The report dialog returns a
    // file pointer instead of a result; a null there is turned into 1 to stand beside the other
    // cancelled results.
    const struct {
        std::function<int()> open;
        const char* title;
        const char* message;
        const char* name; // offered by save dialogs
    } cases[] = {
        {[&] { return manager.OpenLoadAllDataDialog(&library); }, "Open Library",
         "Open Q7 Library Data File.", ""},
        {[&] { return manager.OpenSaveAllDataDialog(&library); }, "Save Library",
         "Save Q7 Library Data File.", "Untitled.q7l"},
        {[&] { return manager.OpenLoadProgramDialog(&program); }, "Open Program",
         "Open Q7 Program Data File.", ""},
        {[&] { return manager.OpenSaveProgramDialog(&program); }, "Save Program",
         "Save Q7 Program Data File.", "Untitled.q7p"},
        {[&] { return manager.OpenLoadGlobalDialog(&global); }, "Open Global Data",
         "Open Q7 Global Data File.", ""},
        {[&] { return manager.OpenSaveGlobalDialog(&global); }, "Save Global Data",
         "Save Q7 Global Data File.", "Untitled.q7g"},
        {[&] { return manager.OpenLoadFormantRecDialog(motions); }, "Open Formant Motion Data",
         "Open Q7 Formant Motion Data File.", ""},
        {[&] { return manager.OpenSaveFormantRecDialog(motions); }, "Save Formant Motion Data",
         "Save Q7 Formant Motion Data File.", "Untitled.q7f"},
        {[&] { return manager.OpenSaveReportDialog() ? 2 : 1; }, "Save Report File",
         "Save Report File.", "Report.txt"},
    };
    // Compared again after the loop, to show that a cancelled save leaves neither a new file nor a
    // temporary one.
    const std::vector<std::string> before = FolderNames(dir.Path());
    UserTypes(nullptr);
    for (const auto& c : cases) {
        // Reset in each round, or the 1 noted by the previous dialog would pass for this one.
        countDuringDialog = -1;
        EXPECT_EQ(c.open(), CFileManager::kResultCancelled) << c.title;
        EXPECT_EQ(manager.GetResult(), CFileManager::kResultCancelled) << c.title;
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(offeredName, c.name) << c.title;
        // The count is 1 while the dialog is open and back at 0 when the call returns, on the
        // cancel path too.
        EXPECT_EQ(countDuringDialog, 1) << c.title;
        EXPECT_EQ(g_sGlobal.m_iDialogCount, 0);
    }
    EXPECT_EQ(FolderNames(dir.Path()), before);
    // Cancelling does not set a file reference; the manager was new and still has none.
    EXPECT_EQ(manager.GetFileRef(), "");
}

TEST_F(FileManager, LoadsEachKindAndRemembersTheFile) {
    // Starts without banks; the load itself brings in the three that are counted below.
    CBankList loaded;
    UserTypes(dir.File("lib.q7l").c_str());
    EXPECT_EQ(manager.OpenLoadAllDataDialog(&loaded), CFileManager::kResultDone);
    ASSERT_EQ(loaded.GetBankCount(), 3);
    EXPECT_STREQ(
        loaded.GetBank(kBankTypeProgram)->GetProgramList()->m_aProgram[0].m_sData.m_szProgrammer,
        "Library");
    EXPECT_EQ(manager.GetFileRef(), dir.File("lib.q7l"));
    // The reference is the full path, while the display name is its last part.
    EXPECT_STREQ(manager.GetDisplayName(), "lib.q7l");

    CProgram target;
    // Cleared first, so the values found afterwards can only come from the file.
    target.Clear();
    UserTypes(dir.File("prog.q7p").c_str());
    EXPECT_EQ(manager.OpenLoadProgramDialog(&target), CFileManager::kResultDone);
    EXPECT_STREQ(target.m_sData.m_szProgrammer, "Someone");
    EXPECT_EQ(target.m_sData.m_iPriority, 3);
    EXPECT_STREQ(manager.GetDisplayName(), "prog.q7p");

    CGlobal targetGlobal;
    targetGlobal.Clear();
    UserTypes(dir.File("glob.q7g").c_str());
    EXPECT_EQ(manager.OpenLoadGlobalDialog(&targetGlobal), CFileManager::kResultDone);
    EXPECT_EQ(targetGlobal.m_sData.m_aucData[5], 0x42);

    CBankList other;
    other.MakeNewLibrary();
    // Motions are loaded into an existing bank of the motion type, here one of another library,
    // whose motion 2 has no frames before the load.
    CBank* motions = other.GetBank(kBankTypeFormantRec);
    UserTypes(dir.File("motion.q7f").c_str());
    EXPECT_EQ(manager.OpenLoadFormantRecDialog(motions), CFileManager::kResultDone);
    const CFormantRec& motion = motions->GetFormantRecList()->m_aFormantRec[2];
    EXPECT_EQ(motion.GetDataSize(), 3);
    EXPECT_EQ(motion.GetData()[0], 77);
    EXPECT_EQ(manager.GetFileRef(), dir.File("motion.q7f"));
    EXPECT_STREQ(manager.GetDisplayName(), "motion.q7f");
}

TEST_F(FileManager, TypedFileOfAnotherKindFailsAndChangesNothing) {
    // A first success, whose reference must survive the failures.
    CProgram target;
    target.Clear();
    UserTypes(dir.File("prog.q7p").c_str());
    ASSERT_EQ(manager.OpenLoadProgramDialog(&target), CFileManager::kResultDone);

    // Separate targets for the failing loads, so that damage to any of them can be seen
    // afterwards.
    CBankList emptyLibrary;
    CBankList other;
    other.MakeNewLibrary();
    CBank* motions = other.GetBank(kBankTypeFormantRec);
    CBank* programs = other.GetBank(kBankTypeProgram);
    CGlobal targetGlobal;
    targetGlobal.Clear();
    // Read back after Clear rather than assumed, so the test does not depend on what Clear stores
    // there.
    const uint8_t globalByte = targetGlobal.m_sData.m_aucData[5];
    // Pairs a readable file with a loader of another kind, plus two files of no kind at all. The
    // typed name goes past the browse filter, so the loader itself has to refuse.
    const struct {
        const char* file;
        std::function<int()> open;
    } cases[] = {
        {"prog.q7p", [&] { return manager.OpenLoadAllDataDialog(&emptyLibrary); }},
        {"notes.txt", [&] { return manager.OpenLoadAllDataDialog(&emptyLibrary); }},
        {"lib.q7l", [&] { return manager.OpenLoadProgramDialog(&target); }},
        {"short.bin", [&] { return manager.OpenLoadProgramDialog(&target); }},
        {"prog.q7p", [&] { return manager.OpenLoadGlobalDialog(&targetGlobal); }},
        {"prog.q7p", [&] { return manager.OpenLoadFormantRecDialog(motions); }},
        {"lib.q7l", [&] { return manager.OpenLoadFormantRecDialog(motions); }},
        // A motion file, but the target is not a motion bank.
        {"motion.q7f", [&] { return manager.OpenLoadFormantRecDialog(programs); }},
    };
    // Replaces the loaded "Someone" with a text found in no file, so any write to the target would
    // show.
    std::strcpy(target.m_sData.m_szProgrammer, "Unchanged");
    for (const auto& c : cases) {
        UserTypes(dir.File(c.file).c_str());
        EXPECT_EQ(c.open(), CFileManager::kResultFailed) << c.file;
    }
    EXPECT_EQ(emptyLibrary.GetBankCount(), 0);
    EXPECT_STREQ(target.m_sData.m_szProgrammer, "Unchanged");
    EXPECT_EQ(targetGlobal.m_sData.m_aucData[5], globalByte);
    // The types are checked too: a refused file must not turn the bank into another kind.
    EXPECT_EQ(motions->GetType(), kBankTypeFormantRec);
    // Both motion.q7f and lib.q7l hold three frames here, so 0 shows that neither got in.
    EXPECT_EQ(motions->GetFormantRecList()->m_aFormantRec[2].GetDataSize(), 0);
    EXPECT_EQ(programs->GetType(), kBankTypeProgram);
    // Still the first success; none of the eight failures replaced it.
    EXPECT_EQ(manager.GetFileRef(), dir.File("prog.q7p"));
    EXPECT_STREQ(manager.GetDisplayName(), "prog.q7p");
}

TEST_F(FileManager, DamagedLibraryIsListedButFailsToLoad) {
    std::string bytes = ReadFile(dir.File("lib.q7l"));
    // Keeps the first 164 bytes: the start that the filter looks at is whole, but the data breaks
    // off.
    WriteFile(dir.File("cut.q7l"), bytes.substr(0, 64 + 100));
    EXPECT_TRUE(manager.OnIxoFileDialogBrowseFilterFSRef(
        nullptr, dir.File("cut.q7l").c_str(), false, ModeData(CFileManager::kModeLoadAllData)));
    CBankList loaded;
    UserTypes(dir.File("cut.q7l").c_str());
    EXPECT_EQ(manager.OpenLoadAllDataDialog(&loaded), CFileManager::kResultFailed);
}

TEST_F(FileManager, SavesUnderTheTypedNameAndReplacesOnlyWhenConfirmed) {
    std::strcpy(program.m_sData.m_szProgrammer, "Saved");
    // A bare name lands in the default folder set by SetUp, and the typed extension is kept as it
    // is.
    UserTypes("Mine.prog");
    EXPECT_EQ(manager.OpenSaveProgramDialog(&program), CFileManager::kResultDone);
    EXPECT_STREQ(manager.GetDisplayName(), "Mine.prog");
    EXPECT_EQ(manager.GetFileRef(), dir.File("Mine.prog"));
    // Reads the file back through the manager, so the saved name and the saved contents are both
    // proven.
    CProgram back;
    back.Clear();
    UserTypes(dir.File("Mine.prog").c_str());
    ASSERT_EQ(manager.OpenLoadProgramDialog(&back), CFileManager::kResultDone);
    EXPECT_STREQ(back.m_sData.m_szProgrammer, "Saved");

    const std::string old = ReadFile(dir.File("glob.q7g"));
    global.m_sData.m_aucData[5] = 0x17;
    // The file exists and replacing it is refused, so the driver cancels and the old bytes must
    // still be there.
    UserTypes("glob.q7g", false);
    EXPECT_EQ(manager.OpenSaveGlobalDialog(&global), CFileManager::kResultCancelled);
    EXPECT_TRUE(ReadFile(dir.File("glob.q7g")) == old);
    // The same name again, now confirmed: the file is replaced and the reread byte is the new
    // 0x17.
    UserTypes("glob.q7g", true);
    EXPECT_EQ(manager.OpenSaveGlobalDialog(&global), CFileManager::kResultDone);
    CGlobal reread;
    reread.Clear();
    UserTypes("glob.q7g");
    ASSERT_EQ(manager.OpenLoadGlobalDialog(&reread), CFileManager::kResultDone);
    EXPECT_EQ(reread.m_sData.m_aucData[5], 0x17);

    // The whole library and the motions, under new names.
    UserTypes("New.q7l");
    EXPECT_EQ(manager.OpenSaveAllDataDialog(&library), CFileManager::kResultDone);
    // The library has not changed since SetUp, so the manager's save must give the same bytes as
    // the direct one.
    EXPECT_TRUE(ReadFile(dir.File("New.q7l")) == ReadFile(dir.File("lib.q7l")));
    UserTypes("New.q7f");
    EXPECT_EQ(manager.OpenSaveFormantRecDialog(library.GetBank(kBankTypeFormantRec)),
              CFileManager::kResultDone);
    EXPECT_TRUE(ReadFile(dir.File("New.q7f")) == ReadFile(dir.File("motion.q7f")));
}

TEST_F(FileManager, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
    // Taken beforehand, as the dialog confirms replacing this very file and the failure comes only
    // afterwards.
    const std::string old = ReadFile(dir.File("motion.q7f"));
    const std::vector<std::string> before = FolderNames(dir.Path());
    UserTypes("motion.q7f");
    // Not a motion bank: nothing is written.
    EXPECT_EQ(manager.OpenSaveFormantRecDialog(library.GetBank(kBankTypeProgram)),
              CFileManager::kResultFailed);
    EXPECT_TRUE(ReadFile(dir.File("motion.q7f")) == old);
    // FolderNames includes hidden names, so a leftover temporary file would make the lists differ.
    EXPECT_EQ(FolderNames(dir.Path()), before);
    // A failed save is not remembered as the current file, although a name was chosen.
    EXPECT_EQ(manager.GetFileRef(), "");
}

TEST_F(FileManager, ReportFileStaysOpenForTheCaller) {
    UserTypes("List.txt");
    // Unlike the other dialogs this one hands over an open file. The caller owns it and has to
    // close and delete it.
    CCustomFile* report = manager.OpenSaveReportDialog();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->IsOpened());
    EXPECT_EQ(report->GetFileRef(), dir.File("List.txt"));
    // Nine bytes: three for "A01", a tab, four for "Init" and a newline.
    EXPECT_EQ(report->Write("A01\tInit\n", 9), 9);
    EXPECT_TRUE(report->Close());
    delete report;
    // Read only after Close, when the contents are in place under the final name.
    EXPECT_EQ(ReadFile(dir.File("List.txt")), "A01\tInit\n");
    EXPECT_STREQ(manager.GetDisplayName(), "List.txt");
}

TEST_F(FileManager, ExportShowsNothingAndLoadAllDataNeedsNoDialog) {
    // Installed to catch a dialog that should not appear: it would fill in title, which is checked
    // to be empty.
    UserTypes("never.txt");
    EXPECT_EQ(manager.OpenExportToY7300FileDialog(library.GetBank(kBankTypeProgram)),
              CFileManager::kResultCancelled);
    EXPECT_EQ(manager.GetResult(), CFileManager::kResultCancelled);
    EXPECT_TRUE(title.empty());

    CIxoFile file;
    // The test opens and closes this file itself; LoadAllData works on a file that is already
    // open.
    ASSERT_TRUE(file.Open(dir.File("lib.q7l").c_str(), 9));
    CBankList loaded;
    EXPECT_TRUE(manager.LoadAllData(file, &loaded));
    EXPECT_EQ(loaded.GetBankCount(), 3);
    file.Close();
}

} // namespace
