#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// One open file reached by path: byte-count reads and writes and a file position, no buffering.
///
/// A file made by MacCreateOpen is written to a temporary file in the same folder; Close renames
/// it over the target only when every write, the flush and the close succeeded, so a failed save
/// leaves the old file as it was. Discard drops such a file without touching the target.
///
/// Threading: an object belongs to one thread at a time; nothing here is shared.
class CIxoFile {
public:
    // Origins of SetPos; note the order is not POSIX's.
    static constexpr int kOriginCurrent = 0;
    static constexpr int kOriginEnd = 1;
    static constexpr int kOriginStart = 2;

    // Only the two low bits of an open mode count.
    static constexpr int kModeAny = 0;
    static constexpr int kModeRead = 1;
    static constexpr int kModeWrite = 2;
    static constexpr int kModeReadWrite = 3;

    // A file name may have at most this many UTF-16 units.
    static constexpr int kMaxNameUnits = 255;

    CIxoFile();
    // Closes the file; a save that was never closed is discarded.
    virtual ~CIxoFile();
    CIxoFile(const CIxoFile&) = delete;
    CIxoFile& operator=(const CIxoFile&) = delete;

    // Opens an existing file; never creates or empties one.
    virtual bool Open(const char* path, int mode);
    // For a file made by MacCreateOpen this also replaces the target; false when any write or
    // the close failed, and the target is then unchanged. Afterwards the object is closed.
    virtual bool Close();
    virtual long Read(void* buffer, long count);
    virtual long Write(const void* buffer, long count);
    // Any origin other than the three above leaves the position and succeeds.
    virtual bool SetPos(long offset, int origin);
    virtual bool GetPos(long* position);
    virtual bool IsOpened();
    // Makes the file name in folder (replacing one of that name when Close succeeds) and opens
    // it through the virtual MacOpen with the target's path. A name that is empty, too long,
    // ".", ".." or holds '/' or NUL is refused. creator and type are accepted and kept nowhere.
    virtual bool MacCreateOpen(const char* folder, std::string_view name, int mode,
                               uint32_t creator, uint32_t type);
    // Opens the file at path; subclasses override it to learn every file that gets opened.
    virtual bool MacOpen(const char* path, int mode);
    // Takes over a descriptor the caller opened.
    virtual bool MacAttach(int fd);

    // Closes a file made by MacCreateOpen and removes its temporary file; the target stays as it
    // was. For any other open file the same as Close.
    bool Discard();
    // Length of the open file in bytes.
    virtual bool GetSize(long* size);
    // Path of the open file (for a created file, the target's path).
    const std::string& GetPath() const { return m_sPath; }

    static bool GetFileSize(const char* path, uint64_t* size);
    static bool MacChangeType(const char* path, uint32_t type);
    static bool MacChangeCreator(const char* path, uint32_t creator);
    // True when name is a single file name that MacCreateOpen accepts.
    static bool IsValidFileName(std::string_view name);
    /// True when both paths name one existing file (same device and inode), however reached.
    static bool IsSameFile(const char* a, const char* b);

private:
    void DropPendingSave();

    int m_iFd = -1;
    std::string m_sPath;
    // Set between MacCreateOpen and Close: where the bytes go until the save is committed.
    std::string m_sTempPath;
    std::string m_sPendingTarget;
    bool m_bWriteFailed = false;
};
