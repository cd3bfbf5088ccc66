/*
 * Runs one file dialog per data kind and moves data between the chosen file and a target object. A
 * public call stores its target pointer and enters RunDialog, which passes the mode number through
 * the dialog as its data. The dialog calls back into this object: the browse filter tests
 * candidates by content, and the action handler opens or creates the file and hands it to the
 * target's loader or writer. The outcome travels back through m_iResult, so the callback has to
 * finish before RunDialog reads it.
 */
#include "CFileManager.h"

#include "CBank.h"
#include "CBankList.h"
#include "CCustomFile.h"
#include "CDialogFlag.h"
#include "CGlobal.h"
#include "CIxoOpenFileDialog.h"
#include "CIxoSaveFileDialog.h"
#include "CProgram.h"
#include "IxoUtil.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <sys/stat.h>

namespace {

constexpr uint32_t kCreator = IxoFourCharCode("    ");
// Open modes of CIxoFile: reading, and writing (the report asks with a different value).
constexpr int kPermissionRead = 9;
constexpr int kPermissionWrite = 10;
constexpr int kPermissionWriteReport = 2;

// One row drives both halves of a run: RunDialog takes the dialog class and texts from it,
// DoAction the file type or the expected leading bytes.
struct tagFileDialogMode {
    int mode;
    bool save;
    const char* title;
    const char* message;
    const char* defaultName; // save dialogs only
    uint32_t macType;        // save dialogs only
    const char* magic;       // open dialogs only: the first four bytes of the file
};

const tagFileDialogMode kModes[] = {
    {CFileManager::kModeLoadAllData, false, "Open Library", "Open Q7 Library Data File.", nullptr,
     0, "730L"},
    {CFileManager::kModeSaveAllData, true, "Save Library", "Save Q7 Library Data File.",
     "Untitled.q7l", IxoFourCharCode("730L"), nullptr},
    {CFileManager::kModeLoadProgram, false, "Open Program", "Open Q7 Program Data File.", nullptr,
     0, "730p"},
    {CFileManager::kModeSaveProgram, true, "Save Program", "Save Q7 Program Data File.",
     "Untitled.q7p", IxoFourCharCode("730P"), nullptr},
    {CFileManager::kModeLoadGlobal, false, "Open Global Data", "Open Q7 Global Data File.", nullptr,
     0, "730g"},
    {CFileManager::kModeSaveGlobal, true, "Save Global Data", "Save Q7 Global Data File.",
     "Untitled.q7g", IxoFourCharCode("730G"), nullptr},
    {CFileManager::kModeLoadFormantRec, false, "Open Formant Motion Data",
     "Open Q7 Formant Motion Data File.", nullptr, 0, "730F"},
    {CFileManager::kModeSaveFormantRec, true, "Save Formant Motion Data",
     "Save Q7 Formant Motion Data File.", "Untitled.q7f", IxoFourCharCode("730F"), nullptr},
    {CFileManager::kModeSaveReport, true, "Save Report File", "Save Report File.", "Report.txt",
     IxoFourCharCode("730R"), nullptr},
};
static_assert(std::size(kModes) == 9, "four open and five save dialogs");

// Searches by value because mode numbers have gaps and cannot index the table: mode 4 sits at
// index 2. Returns null for a number without a row.
const tagFileDialogMode* FindMode(int mode) {
    for (const auto& m : kModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

// Packs the number into the pointer value itself, so nothing is allocated and the pointer must not
// be dereferenced. Mode 0 becomes a null pointer, so null data means kModeLoadAllData, not missing
// data.
void* ModeData(int mode) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(mode));
}

int ModeOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// Only regular files are opened: opening a pipe or a device for reading could block.
bool IsRegularFile(const char* path) {
    // stat follows symbolic links, so a link to a regular file passes.
    struct stat st;
    return path && ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// The file starts with magic; the position is back at the start afterwards.
bool StartsWithMagic(CIxoFile& file, const char* magic) {
    long start = 0;
    char head[4];
    if (!file.GetPos(&start))
        return false;
    // A file shorter than four bytes gives a short read and no match. Only four bytes are
    // compared, so the terminator of the magic string plays no part.
    const bool match = file.Read(head, sizeof head) == long(sizeof head) &&
                       std::memcmp(head, magic, sizeof head) == 0;
    // SetPos comes first in the condition so that the position is restored after a mismatch too; a
    // failed restore also counts as no match, since a loader would start at the wrong place.
    return file.SetPos(start, CIxoFile::kOriginStart) && match;
}

// "/a/b.q7l" gives "b.q7l"; a path without a slash comes back whole, and one ending in a slash
// gives an empty name.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CFileManager::CFileManager()
    : m_szDisplayName{}, m_iResult(kResultCancelled), m_pTargetBankList(nullptr),
      m_pTargetBank(nullptr), m_pTargetProgram(nullptr), m_pTargetGlobal(nullptr),
      m_pReportFile(nullptr) {}

CFileManager::~CFileManager() = default;

const char* CFileManager::GetModeMagic(int mode) {
    const tagFileDialogMode* m = FindMode(mode);
    return m ? m->magic : nullptr;
}

// The target must outlive the dialog, because DoWork uses the stored pointer from inside the
// callback. A null target shows no dialog, and the assignment in the last line keeps GetResult()
// in step with the returned value. The other dialogs with a target follow the same pattern.
int CFileManager::OpenLoadAllDataDialog(CBankList* library) {
    m_pTargetBankList = library;
    return library ? RunDialog(kModeLoadAllData) : (m_iResult = kResultFailed);
}

int CFileManager::OpenSaveAllDataDialog(CBankList* library) {
    m_pTargetBankList = library;
    return library ? RunDialog(kModeSaveAllData) : (m_iResult = kResultFailed);
}

int CFileManager::OpenLoadProgramDialog(CProgram* program) {
    m_pTargetProgram = program;
    return program ? RunDialog(kModeLoadProgram) : (m_iResult = kResultFailed);
}

int CFileManager::OpenSaveProgramDialog(CProgram* program) {
    m_pTargetProgram = program;
    return program ? RunDialog(kModeSaveProgram) : (m_iResult = kResultFailed);
}

int CFileManager::OpenLoadGlobalDialog(CGlobal* global) {
    m_pTargetGlobal = global;
    return global ? RunDialog(kModeLoadGlobal) : (m_iResult = kResultFailed);
}

int CFileManager::OpenSaveGlobalDialog(CGlobal* global) {
    m_pTargetGlobal = global;
    return global ? RunDialog(kModeSaveGlobal) : (m_iResult = kResultFailed);
}

int CFileManager::OpenLoadFormantRecDialog(CBank* bank) {
    m_pTargetBank = bank;
    return bank ? RunDialog(kModeLoadFormantRec) : (m_iResult = kResultFailed);
}

int CFileManager::OpenSaveFormantRecDialog(CBank* bank) {
    m_pTargetBank = bank;
    return bank ? RunDialog(kModeSaveFormantRec) : (m_iResult = kResultFailed);
}

CCustomFile* CFileManager::OpenSaveReportDialog() {
    // Cleared first so that a pointer handed out by an earlier report cannot be returned again.
    m_pReportFile = nullptr;
    if (RunDialog(kModeSaveReport) != kResultDone)
        return nullptr;
    return m_pReportFile;
}

int CFileManager::OpenExportToY7300FileDialog(CBank* /*bank*/) {
    m_iResult = kResultCancelled;
    return m_iResult;
}

// Works outside the dialog path: the result, file reference and display name keep their earlier
// values.
bool CFileManager::LoadAllData(CIxoFile& file, CBankList* library) {
    m_pTargetBankList = library;
    return library && library->LoadFromFile(file);
}

// The mode must have a row in kModes, as the row is used without a null check; the callers pass
// only such constants.
int CFileManager::RunDialog(int mode) {
    const tagFileDialogMode* m = FindMode(mode);
    CDialogFlag dialogFlag;
    // Preset so that a dialog ending without a callback reads as cancelled.
    m_iResult = kResultCancelled;
    CIxoSaveFileDialog* save = m->save ? new CIxoSaveFileDialog : nullptr;
    CIxoOpenFileDialog* open = m->save ? nullptr : new CIxoOpenFileDialog;
    CIxoFileDialog* dialog = save ? static_cast<CIxoFileDialog*>(save) : open;
    bool ran = false;
    if (dialog->Create(nullptr, this, ModeData(mode))) {
        dialog->SetTitle(m->title);
        dialog->SetMessage(m->message);
        if (save) {
            save->SetFilePath(m->defaultName);
            save->m_uiFileCreator = kCreator;
            save->m_uiFileType = m->macType;
        }
        // A dialog that ran has been disposed of by its end.
        ran = save ? save->GetOneFile() : open->GetOneFile();
    }
    // Only a dialog that never ran is still owned here; deleting one that ran would free it twice.
    if (!ran) {
        IxoDebugPrintf("CFileManager - Failed to run the file dialog.");
        dialog->Destroy();
        delete dialog;
        m_iResult = kResultFailed;
    }
    return m_iResult;
}

void CFileManager::OnIxoFileDialogAction(CIxoFileDialog* dialog, bool accepted, void* data) {
    if (!accepted) {
        m_iResult = kResultCancelled;
        return;
    }
    CCustomFile* reportFile = nullptr;
    // DoAction reports plain success or failure; cancelling was handled above and never reaches
    // it.
    m_iResult = DoAction(dialog, ModeOf(data), reportFile) ? kResultDone : kResultFailed;
    if (m_iResult == kResultDone)
        m_pReportFile = reportFile;
}

// Order matters: the file is validated or created, the work done, the file closed, and only then
// are the path and name recorded. A failure at any step leaves both describing the previous
// successful file.
bool CFileManager::DoAction(CIxoFileDialog* dialog, int mode, CCustomFile*& reportFile) {
    const tagFileDialogMode* m = FindMode(mode);
    std::string item;
    if (!m || !dialog || dialog->MacGetItemFSRef(0, &item) != 0)
        return false;
    auto file = std::make_unique<CCustomFile>();
    std::string name;
    if (m->save) {
        name = dialog->GetSaveFileName();
        const int permission = mode == kModeSaveReport ? kPermissionWriteReport : kPermissionWrite;
        if (!file->MacCreateOpen(item.c_str(), name, permission, kCreator, m->macType))
            return false;
    } else {
        // A typed name reaches here whatever the browser showed: the content decides.
        name = BaseName(item);
        if (!IsRegularFile(item.c_str()) || !file->MacOpen(item.c_str(), kPermissionRead) ||
            !StartsWithMagic(*file, m->magic)) {
            file->Close();
            return false;
        }
    }
    if (!DoWork(mode, *file)) {
        // A save that failed leaves the chosen file as it was.
        file->Discard();
        return false;
    }
    // Copied now because release() below empties the pointer.
    std::string ref = file->GetFileRef();
    if (mode == kModeSaveReport) {
        // The report stays open and passes to the caller, so it skips the Close that ends the
        // other modes.
        reportFile = file.release();
    } else if (!file->Close() && m->save) {
        // The save did not reach the disk; the old file stays.
        return false;
    }
    m_sFileRef = ref;
    SetDisplayName(name);
    return true;
}

bool CFileManager::DoWork(int mode, CCustomFile& file) {
    switch (mode) {
    case kModeLoadAllData:
        return m_pTargetBankList && m_pTargetBankList->LoadFromFile(file);
    case kModeSaveAllData:
        return m_pTargetBankList && m_pTargetBankList->SaveToFile(file);
    case kModeLoadProgram:
        return m_pTargetProgram && m_pTargetProgram->LoadFromFile(file, true);
    case kModeSaveProgram:
        return m_pTargetProgram && m_pTargetProgram->SaveToFile(file);
    case kModeLoadGlobal:
        return m_pTargetGlobal && m_pTargetGlobal->LoadFromFile(file);
    case kModeSaveGlobal:
        return m_pTargetGlobal && m_pTargetGlobal->SaveToFile(file);
    case kModeLoadFormantRec:
        // The bank type is tested before the file is touched, so a bank of another type is neither
        // read into nor written out.
        return m_pTargetBank && m_pTargetBank->GetType() == kBankTypeFormantRec &&
               m_pTargetBank->LoadFromFile(file);
    case kModeSaveFormantRec:
        return m_pTargetBank && m_pTargetBank->GetType() == kBankTypeFormantRec &&
               m_pTargetBank->SaveToFile(file);
    case kModeSaveReport:
        // Nothing to write yet: the caller fills the report after the dialog returns.
        return true;
    default:
        return false;
    }
}

void CFileManager::SetDisplayName(const std::string& name) {
    // One byte is kept for the terminator, so at most 255 bytes of the name are copied.
    size_t length = std::min(name.size(), sizeof m_szDisplayName - 1);
    // Never cut a character in two.
    while (length > 0 && length < name.size() && (uint8_t(name[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(m_szDisplayName, name.data(), length);
    m_szDisplayName[length] = '\0';
}

bool CFileManager::OnIxoFileDialogBrowseFilterFSRef(CIxoFileDialog* /*dialog*/, const char* path,
                                                    bool isFolder, void* data) {
    // Folders stay listed so the user can navigate through them.
    if (isFolder)
        return true;
    const char* magic = GetModeMagic(ModeOf(data));
    // Save modes have no magic, so their dialogs list every file.
    if (!magic)
        return true;
    CIxoFile file;
    return IsRegularFile(path) && file.Open(path, kPermissionRead) && StartsWithMagic(file, magic);
}
