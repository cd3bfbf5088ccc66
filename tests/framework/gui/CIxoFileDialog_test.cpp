/*
 * Runs the open and save dialogs without a user. A driver callback chooses, types or cancels while
 * GetOneFile runs, and a recording listener keeps what the dialog reports: first the action call,
 * then the terminate call, both before GetOneFile returns. Driver and default folder are
 * class-wide, so the fixture sets the folder to a temporary directory and resets both after each
 * test. The listener normally deletes the dialog on termination, so such dialogs are made with new
 * and must not be touched after GetOneFile.
 */
#include "CIxoFileDialogListener.h"
#include "CIxoOpenFileDialog.h"
#include "CIxoSaveFileDialog.h"
#include "TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // dialog looks for it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads to the end of the file; a file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records every call in order; reads the reply while the action call runs.
class CRecordingListener : public CIxoFileDialogListener {
public:
    void OnIxoFileDialogAction(CIxoFileDialog* dialog, bool accepted, void* data) override {
        calls.push_back(accepted ? "accept" : "cancel");
        dataSeen = data;
        // The answers are copied out here because the dialog may be gone once the terminate call
        // has run.
        itemCount = dialog->GetItemCount();
        itemStatus = dialog->MacGetItemFSRef(0, &item);
        saveName = dialog->GetSaveFileName();
    }
    void OnIxoFileDialogTerminate(CIxoFileDialog* dialog, void* data) override {
        calls.push_back("terminate");
        // The base class version deletes the dialog; skipping it leaves the dialog to the test.
        if (deleteOnTerminate)
            CIxoFileDialogListener::OnIxoFileDialogTerminate(dialog, data);
    }
    bool OnIxoFileDialogBrowseFilterFSRef(CIxoFileDialog*, const char* path, bool isFolder,
                                          void*) override {
        const std::string p = path;
        // Returns true to list the entry. The length is compared first because p.size() -
        // hiddenSuffix.size() is unsigned: for a shorter path it would wrap round to a huge
        // position and compare would throw.
        return isFolder || p.size() < hiddenSuffix.size() || hiddenSuffix.empty() ||
               p.compare(p.size() - hiddenSuffix.size(), hiddenSuffix.size(), hiddenSuffix) != 0;
    }

    std::vector<std::string> calls;
    void* dataSeen = nullptr;
    // The starting values of count and status differ from what the tests expect (1 or 0 items,
    // status 0 or kParamErr), so a listener that was never called cannot pass.
    int itemCount = -1;
    int itemStatus = 1;
    std::string item;
    std::string saveName;
    std::string hiddenSuffix;
    bool deleteOnTerminate = true;
};

// Tells the test when the dialog object goes away.
template <class Base> class CWatchedDialog : public Base {
public:
    explicit CWatchedDialog(bool* deleted) : m_pDeleted(deleted) {}
    // Runs through the virtual destructor even when the listener deletes the dialog by its base
    // pointer. The flag has to outlive the dialog.
    ~CWatchedDialog() override { *m_pDeleted = true; }

private:
    bool* m_pDeleted;
};

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override { CIxoFileDialog::SetDefaultFolder(dir.Path().c_str()); }
    void TearDown() override {
        // Drivers capture locals of the test by reference, and those are gone by now, so no driver
        // may stay behind for the next test.
        CIxoFileDialog::SetDriver(nullptr);
        CIxoFileDialog::SetDefaultFolder(nullptr);
    }

    TempDir dir;
    CRecordingListener listener;
    // Only its address matters: it goes in as the data pointer of Create and must come back
    // unchanged.
    int tag = 0;
};

TEST_F(FileDialog, OpenChoosesOneFileThenTerminatesAndDeletesTheDialog) {
    WriteFile(dir.File("a.q7p"), "730p");
    std::string title, message;
    // The callback runs inside GetOneFile, not here, so it sees the title and message that are set
    // further down.
    CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
        title = d.MacDriveGetTitle();
        message = d.MacDriveGetMessage();
        EXPECT_TRUE(d.MacDriveChoose(dir.File("a.q7p").c_str()));
    });
    bool deleted = false;
    auto* dialog = new CWatchedDialog<CIxoOpenFileDialog>(&deleted);
    ASSERT_TRUE(dialog->Create(nullptr, &listener, &tag));
    dialog->SetTitle("Open Program");
    dialog->SetMessage("Open Q7 Program Data File.");
    ASSERT_TRUE(dialog->GetOneFile());

    EXPECT_EQ(title, "Open Program");
    EXPECT_EQ(message, "Open Q7 Program Data File.");
    // The dialog is already deleted at this point, so all checks use the listener's copies and the
    // test's own variables.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"accept", "terminate"}));
    EXPECT_EQ(listener.dataSeen, &tag);
    EXPECT_EQ(listener.itemCount, 1);
    EXPECT_EQ(listener.itemStatus, 0);
    EXPECT_EQ(listener.item, dir.File("a.q7p"));
    EXPECT_TRUE(deleted);
    // The next dialog opens where this one chose.
    EXPECT_EQ(CIxoFileDialog::GetDefaultFolder(), dir.Path());
}

TEST_F(FileDialog, CancelHasNoItemAndAListenerMayKeepTheDialog) {
    CIxoFileDialog::SetDriver([](CIxoFileDialog& d) { d.MacDriveCancel(); });
    listener.deleteOnTerminate = false;
    bool deleted = false;
    auto* dialog = new CWatchedDialog<CIxoOpenFileDialog>(&deleted);
    ASSERT_TRUE(dialog->Create(nullptr, &listener, &tag));
    ASSERT_TRUE(dialog->GetOneFile());
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"cancel", "terminate"}));
    EXPECT_EQ(listener.itemCount, 0);
    EXPECT_EQ(listener.itemStatus, CIxoFileDialog::kParamErr);
    EXPECT_FALSE(deleted);
    // The listener did not delete the dialog, so the test still owns it.
    delete dialog;
    EXPECT_TRUE(deleted);
}

TEST_F(FileDialog, DriverThatLeavesTheDialogUpCancelsIt) {
    // Returning without a choice or a cancel must not leave GetOneFile waiting: it counts as a
    // cancel, and the listener still gets both calls.
    CIxoFileDialog::SetDriver([](CIxoFileDialog&) {});
    auto* dialog = new CIxoOpenFileDialog;
    ASSERT_TRUE(dialog->Create(nullptr, &listener, nullptr));
    ASSERT_TRUE(dialog->GetOneFile());
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"cancel", "terminate"}));
}

TEST_F(FileDialog, BrowseFilterHidesFilesButNotFoldersNorTypedNames) {
    WriteFile(dir.File("keep.q7l"), "730L");
    WriteFile(dir.File("hide.q7p"), "730p");
    // The folder's name ends in the hidden suffix on purpose: if it is still listed, folders are
    // exempt from the suffix rule.
    mkdir(dir.File("sub.q7p").c_str(), 0755);
    listener.hiddenSuffix = ".q7p";
    std::vector<std::string> listed;
    CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
        // A failed ASSERT leaves only this callback, not the test; GetOneFile then sees a driver
        // that did nothing and cancels.
        ASSERT_TRUE(d.MacDriveSetFolder(dir.Path().c_str()));
        listed = d.MacDriveGetListedNames();
        // The user can still type the name of a file the browser does not list.
        EXPECT_TRUE(d.MacDriveChoose("hide.q7p"));
    });
    auto* dialog = new CIxoOpenFileDialog;
    ASSERT_TRUE(dialog->Create(nullptr, &listener, nullptr));
    ASSERT_TRUE(dialog->GetOneFile());
    EXPECT_EQ(listed, (std::vector<std::string>{"keep.q7l", "sub.q7p"}));
    // The bare name was completed with the current folder, so the item is a full path.
    EXPECT_EQ(listener.item, dir.File("hide.q7p"));
}

TEST_F(FileDialog, WithoutListenerEverythingIsListed) {
    WriteFile(dir.File("x.bin"), "");
    std::vector<std::string> listed;
    CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
        ASSERT_TRUE(d.MacDriveSetFolder(dir.Path().c_str()));
        listed = d.MacDriveGetListedNames();
        d.MacDriveCancel();
    });
    // This dialog can live on the stack because there is no listener to delete it.
    CIxoOpenFileDialog dialog;
    ASSERT_TRUE(dialog.Create(nullptr, nullptr, nullptr));
    ASSERT_TRUE(dialog.GetOneFile());
    EXPECT_EQ(listed, (std::vector<std::string>{"x.bin"}));
}

TEST_F(FileDialog, OpenCannotAcceptAFileThatDoesNotExist) {
    CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
        // A refused choice returns false and leaves the dialog up, so the driver still has to end
        // it.
        EXPECT_FALSE(d.MacDriveChoose("missing.q7p"));
        d.MacDriveCancel();
    });
    auto* dialog = new CIxoOpenFileDialog;
    ASSERT_TRUE(dialog->Create(nullptr, &listener, nullptr));
    ASSERT_TRUE(dialog->GetOneFile());
    EXPECT_EQ(listener.calls.front(), "cancel");
}

TEST_F(FileDialog, SaveOffersTheNameAndReturnsFolderAndTypedNameWithItsExtension) {
    std::string offered;
    CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
        offered = d.MacDriveGetFileName();
        EXPECT_TRUE(d.MacDriveChoose("Mine.custom.txt"));
    });
    auto* dialog = new CIxoSaveFileDialog;
    ASSERT_TRUE(dialog->Create(nullptr, &listener, nullptr));
    // Checked before anything sets the type, so this is the value a new save dialog starts with.
    EXPECT_EQ(dialog->m_uiFileType, 0x20202020u);
    dialog->SetFilePath("Untitled.q7p");
    ASSERT_TRUE(dialog->GetOneFile());
    EXPECT_EQ(offered, "Untitled.q7p");
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"accept", "terminate"}));
    // For a save, the item is only the folder and the name comes separately from GetSaveFileName,
    // whereas an open dialog gives the full path of the file.
    EXPECT_EQ(listener.item, dir.Path());
    // The typed name is kept whole: it is not cut at its first dot, nor does it take over the .q7p
    // of the offered name.
    EXPECT_EQ(listener.saveName, "Mine.custom.txt");
}

TEST_F(FileDialog, SavingOverAnExistingFileIsAskedFirst) {
    WriteFile(dir.File("old.q7p"), "old");
    // The second argument of MacDriveChoose answers the question whether to replace the file.
    CIxoFileDialog::SetDriver([&](CIxoFileDialog& d) {
        // Declining keeps the dialog up; confirming accepts.
        EXPECT_FALSE(d.MacDriveChoose("old.q7p", false));
        // After the declined replacement the dialog still shows its own title.
        EXPECT_EQ(d.MacDriveGetTitle(), "Save Program");
        EXPECT_TRUE(d.MacDriveChoose("old.q7p", true));
    });
    auto* dialog = new CIxoSaveFileDialog;
    ASSERT_TRUE(dialog->Create(nullptr, &listener, nullptr));
    dialog->SetTitle("Save Program");
    ASSERT_TRUE(dialog->GetOneFile());
    // The declined attempt reported nothing to the listener, so the first call is already the
    // accept.
    EXPECT_EQ(listener.calls.front(), "accept");
    EXPECT_EQ(listener.saveName, "old.q7p");
    // The dialog only chooses; the file is untouched until the caller saves.
    EXPECT_EQ(ReadFile(dir.File("old.q7p")), "old");
}

} // namespace
