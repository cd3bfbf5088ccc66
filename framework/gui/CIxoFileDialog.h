#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CIxoWindow;
class CIxoFileDialogListener;

/// What a dialog event hands to its handler.
struct tagIxoNavCBRec {
    int m_iUserAction = 0; // OnMacNavCBUserAction: one of CIxoFileDialog::kNavUserAction...
    int m_iMenuIndex = -1; // OnMacNavCBPopupMenuSelect: the file-type entry chosen
    std::string m_sPath;   // OnMacNavCBNewLocation, OnMacNavCBSelectEntry: folder or item
};

/// Base of the framework's open and save dialogs: a file browser run application-modal inside
/// GetOneFile, whose listener filters the listed items and hears the outcome.
///
/// Files are named by absolute path. The item of an accepted open dialog is the chosen file;
/// that of a save dialog is the chosen folder, and GetSaveFileName gives the name typed there,
/// extension as typed. Saving over an existing file is asked about in the dialog itself.
///
/// Anything that must not block (the tests) stands in for the user with SetDriver and the
/// MacDrive operations. Main thread only.
class CIxoFileDialog {
public:
    static constexpr int kNavUserActionNone = 0;
    static constexpr int kNavUserActionCancel = 1;
    static constexpr int kNavUserActionOpen = 2;
    static constexpr int kNavUserActionSaveAs = 3;
    static constexpr int kNavUserActionChoose = 4;
    /// MacGetItemFSRef while nothing was chosen.
    static constexpr int kParamErr = -50;

    /// Called with the running dialog once it is shown; it acts through the MacDrive
    /// operations. A dialog still up when the driver returns is cancelled.
    using Driver = std::function<void(CIxoFileDialog& dialog)>;

    CIxoFileDialog();
    virtual ~CIxoFileDialog();
    CIxoFileDialog(const CIxoFileDialog&) = delete;
    CIxoFileDialog& operator=(const CIxoFileDialog&) = delete;

    /// Stores listener and data and clears the reply; parent (may be null) is the window the
    /// dialog is centred on, else the frame.
    virtual bool Create(CIxoWindow* parent, CIxoFileDialogListener* listener, void* data);
    /// Drops the reply and forgets the listener; title, message and name stay.
    virtual void Destroy();

    /// UTF-8 texts; false for null.
    bool SetTitle(const char* text);
    bool SetMessage(const char* text);
    /// The file name a save dialog offers.
    bool SetFilePath(const char* name);

    int GetItemCount() const { return m_iItemCount; }
    /// -1 until the user picks a file type.
    int GetFileTypeIndex() const { return m_iFileTypeIndex; }
    void* GetData() const { return m_pData; }
    CIxoFileDialogListener* GetListener() const { return m_pListener; }
    /// Item index (from 0) of the accepted reply: 0 and its path, or kParamErr.
    int MacGetItemFSRef(int index, std::string* path) const;
    /// The name typed in an accepted save dialog; empty otherwise.
    const std::string& GetSaveFileName() const { return m_sSaveFileName; }

    // Dialog events, called through the virtual table; nothing by default unless noted.
    virtual void OnMacNavCBStart(tagIxoNavCBRec& rec);
    virtual void OnMacNavCBNewLocation(tagIxoNavCBRec& rec);
    virtual void OnMacNavCBSelectEntry(tagIxoNavCBRec& rec);
    /// Records the file-type index and tells the listener.
    virtual void OnMacNavCBPopupMenuSelect(tagIxoNavCBRec& rec);
    virtual void OnMacNavCBAccept(tagIxoNavCBRec& rec);
    virtual void OnMacNavCBCancel(tagIxoNavCBRec& rec);
    /// Open, save-as and choose accept (the reply is taken first); anything else cancels. Tells
    /// the listener either way.
    virtual void OnMacNavCBUserAction(tagIxoNavCBRec& rec);
    /// Disposes of the dialog window, then tells the listener, which by default deletes this
    /// object: nothing may touch it afterwards.
    virtual void OnMacNavCBTerminate(tagIxoNavCBRec& rec);

    /// Where the next dialog opens; every accepted dialog moves it to its folder. Starts at
    /// the home folder.
    static void SetDefaultFolder(const char* folder);
    static std::string GetDefaultFolder();
    /// Null puts the user back.
    static void SetDriver(Driver driver);
    /// How long a driver waits for a folder to be listed before giving up (milliseconds).
    static void SetDriveWaitLimit(int ms);

    // For a driver, on the running dialog.
    /// Goes to folder and waits until the browser has listed it; false when it did not.
    bool MacDriveSetFolder(const char* folder);
    /// The names the browser lists in the current folder, sorted.
    std::vector<std::string> MacDriveGetListedNames() const;
    std::string MacDriveGetTitle() const;
    std::string MacDriveGetMessage() const;
    /// The text of the file-name field.
    std::string MacDriveGetFileName() const;
    /// Types text into the file-name field (a path with folders goes to its folder first and
    /// types the name) and presses the accept button; a question about replacing an existing
    /// file is answered Yes when confirmReplace. True when the dialog ended accepted.
    bool MacDriveChoose(const char* text, bool confirmReplace = true);
    /// Presses Cancel.
    void MacDriveCancel();

    /// The browser's decision for one item: the listener's, or shown without one.
    bool MacFilterItem(const char* path, bool isFolder);

    struct Impl;

protected:
    enum class Kind { Open, Save };
    /// Shows the dialog and runs it to its end; false when it could not be made. The events
    /// end with OnMacNavCBTerminate, after which this object may be gone.
    bool RunDialog(Kind kind);

private:
    void TakeReply(Kind kind);

    int m_iItemCount = 0;
    CIxoFileDialogListener* m_pListener = nullptr;
    int m_iFileTypeIndex = -1;
    void* m_pData = nullptr;
    std::string m_sTitle;
    std::string m_sMessage;
    std::string m_sFilePath;
    std::vector<std::string> m_asItem;
    std::string m_sSaveFileName;
    std::unique_ptr<Impl> m_pImpl;
};
