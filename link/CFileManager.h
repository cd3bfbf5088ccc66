#pragma once
#include "CIxoFileDialogListener.h"
#include "CWindowManagerListener.h"

#include <cstdint>
#include <string>

class CBank;
class CBankList;
class CCustomFile;
class CGlobal;
class CIxoFile;
class CProgram;

/// The open and save dialogs of every data file: one dialog per file kind, then the file is
/// opened or created and the target loaded or saved. Results: 2 done, 1 cancelled, 0 failed.
///
/// A file is loaded only when its first four bytes are those of the dialog's kind, whether the
/// browser listed it or the user typed its name. Saving writes a temporary file that replaces
/// the chosen one only once everything was written, and only after the dialog's question
/// about replacing it. Shows no alert and writes no log line of its own; the loaders and
/// writers log their reasons and the callers tell the user.
///
/// Threading: main thread only. The one instance lives in g_sGlobal.m_pFileManager.
class CFileManager : public CIxoFileDialogListener, public CWindowManagerListener {
public:
    // Dialog modes, handed to the dialog as its data.
    enum : int {
        kModeLoadAllData = 0,
        kModeSaveAllData = 1,
        kModeLoadProgram = 4,
        kModeSaveProgram = 5,
        kModeLoadGlobal = 6,
        kModeSaveGlobal = 7,
        kModeLoadFormantRec = 8,
        kModeSaveFormantRec = 9,
        kModeSaveReport = 10,
    };
    // Results.
    static constexpr int kResultFailed = 0;
    static constexpr int kResultCancelled = 1;
    static constexpr int kResultDone = 2;

    CFileManager();
    ~CFileManager() override;
    CFileManager(const CFileManager&) = delete;
    CFileManager& operator=(const CFileManager&) = delete;

    int OpenLoadAllDataDialog(CBankList* library);
    int OpenSaveAllDataDialog(CBankList* library);
    int OpenLoadProgramDialog(CProgram* program);
    int OpenSaveProgramDialog(CProgram* program);
    int OpenLoadGlobalDialog(CGlobal* global);
    int OpenSaveGlobalDialog(CGlobal* global);
    /// Only a bank of formant motions; any other bank fails and stays as it was.
    int OpenLoadFormantRecDialog(CBank* bank);
    int OpenSaveFormantRecDialog(CBank* bank);
    /// The created report file, open for writing, or null. The caller writes it, then Close
    /// saves it (a file deleted without Close is dropped) and deletes the object.
    CCustomFile* OpenSaveReportDialog();
    /// Shows nothing: the export does not exist. Returns 1 (cancelled).
    int OpenExportToY7300FileDialog(CBank* bank);
    /// Loads a library from a file the caller opened (the open-documents event), no dialog.
    bool LoadAllData(CIxoFile& file, CBankList* library);

    int GetResult() const { return m_iResult; }
    /// Path of the last file loaded or saved successfully.
    const std::string& GetFileRef() const { return m_sFileRef; }
    /// Its name as shown to the user: the name typed for a save, the file's name for a load.
    const char* GetDisplayName() const { return m_szDisplayName; }

    void OnIxoFileDialogAction(CIxoFileDialog* dialog, bool accepted, void* data) override;
    bool OnIxoFileDialogBrowseFilterFSRef(CIxoFileDialog* dialog, const char* path, bool isFolder,
                                          void* data) override;

    /// The first four bytes of a file of the mode's kind; null for save modes and modes
    /// without a dialog.
    static const char* GetModeMagic(int mode);

private:
    int RunDialog(int mode);
    bool DoAction(CIxoFileDialog* dialog, int mode, CCustomFile*& file);
    bool DoWork(int mode, CCustomFile& file);
    void SetDisplayName(const std::string& name);

    std::string m_sFileRef;
    char m_szDisplayName[256];
    int m_iResult;
    CBankList* m_pTargetBankList;
    CBank* m_pTargetBank;
    CProgram* m_pTargetProgram;
    CGlobal* m_pTargetGlobal;
    CCustomFile* m_pReportFile; // handed to the caller, not owned
};
