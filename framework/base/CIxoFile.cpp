/*
 * Wraps one POSIX descriptor, m_iFd, where a negative value means closed; OpenWithMode admits
 * regular files only, and the transfer, seek and size calls act on that descriptor. A created file
 * takes a longer route: MacCreateOpen makes a temporary file beside the target and records both
 * names, Write notes a short transfer in m_bWriteFailed, and Close renames the temporary over the
 * target or unlinks it. A non-empty m_sPendingTarget is what selects that route in Close and
 * Discard.
 */
#include "CIxoFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int FlagsForMode(int mode) {
    // Higher bits are masked off, so mode 5 opens like mode 1; modes 0 and 3 both ask for O_RDWR.
    switch (mode & 3) {
    case CIxoFile::kModeRead:
        return O_RDONLY;
    case CIxoFile::kModeWrite:
        return O_WRONLY;
    default:
        return O_RDWR;
    }
}

int OpenWithMode(const char* path, int mode) {
    // Non-blocking only while we look: opening a named pipe would otherwise wait for a writer.
    int fd = ::open(path, FlagsForMode(mode) | O_CLOEXEC | O_NONBLOCK);
    // Mode 0 asks for whatever the file allows.
    if (fd < 0 && (mode & 3) == CIxoFile::kModeAny && (errno == EACCES || errno == EROFS))
        fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st;
    // Checking the descriptor rather than the path guarantees that the object tested is the one
    // opened. A directory opens successfully with O_RDONLY, so it has to be turned away here, as
    // do pipes and devices.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// UTF-16 units of a UTF-8 name: one per code point, two above the basic plane.
int Utf16Units(std::string_view name) {
    int units = 0;
    for (unsigned char c : name) {
        // Continuation bytes (10xxxxxx) add nothing, so each code point counts at its lead byte:
        // C3 A9 gives 1, F0 9F 98 80 gives 2.
        if ((c & 0xC0) == 0x80)
            continue;
        units += (c >= 0xF0) ? 2 : 1;
    }
    return units;
}

std::string TemporaryName() {
    // One generator per thread, so concurrent saves need no lock around it.
    thread_local std::mt19937 s_random{std::random_device{}()};
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".q7save-";
    for (int i = 0; i < 10; ++i)
        name += kDigits[s_random() % 36];
    return name;
}

} // namespace

CIxoFile::CIxoFile() = default;

CIxoFile::~CIxoFile() {
    // During destruction the virtual Close inside Discard resolves to CIxoFile's own, because any
    // derived part is already gone.
    Discard();
}

bool CIxoFile::Open(const char* path, int mode) {
    return path && CIxoFile::MacOpen(path, mode);
}

bool CIxoFile::MacOpen(const char* path, int mode) {
    if (!path)
        return false;
    // A created file is reached under its target's name but lives in its temporary file.
    const bool pending = !m_sPendingTarget.empty() && m_sPendingTarget == path;
    // Without this redirection, opening the target's name during a save would reach the old file,
    // or none at all.
    int fd = OpenWithMode(pending ? m_sTempPath.c_str() : path, mode);
    if (fd < 0)
        return false;
    m_iFd = fd;
    m_sPath = path;
    m_bWriteFailed = false;
    return true;
}

bool CIxoFile::MacAttach(int fd) {
    if (fd < 0)
        return false;
    m_iFd = fd;
    // A bare descriptor brings no name, so GetPath returns an empty string after this.
    m_sPath.clear();
    m_bWriteFailed = false;
    return true;
}

bool CIxoFile::IsSameFile(const char* a, const char* b) {
    struct stat sa {
    }, sb{};
    if (!a || !b || !*a || !*b || ::stat(a, &sa) != 0 || ::stat(b, &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool CIxoFile::IsValidFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    // Both limits are needed: 100 three-byte characters are only 100 units but 300 bytes, too long
    // where NAME_MAX is 255.
    return Utf16Units(name) <= kMaxNameUnits && name.size() <= NAME_MAX;
}

bool CIxoFile::MacCreateOpen(const char* folder, std::string_view name, int mode,
                             uint32_t /*creator*/, uint32_t /*type*/) {
    if (!folder || !*folder || !IsValidFileName(name))
        return false;
    std::string dir = folder;
    if (dir.back() != '/')
        dir += '/';
    std::string target = dir + std::string(name);

    struct stat st;
    mode_t permissions = 0666;
    // Taken before anything is created, so st describes the file about to be replaced; it is read
    // later only when this is true.
    bool keepPermissions = ::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    int fd = -1;
    std::string temp;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary shares the target's folder because rename cannot move a file across file
        // systems.
        temp = dir + TemporaryName();
        fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        // O_EXCL makes a name collision fail with EEXIST, the one error worth another random name;
        // anything else, such as a missing folder, would fail again.
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // The mode given to open is reduced by the umask; fchmod is not, so the replacement ends up
    // with the old file's exact permission bits.
    if (keepPermissions)
        ::fchmod(fd, st.st_mode & 07777);
    ::close(fd);

    // An earlier uncommitted save is dropped only once the new temporary exists, and before the
    // fields are overwritten, since its name would otherwise be lost and the file left behind.
    DropPendingSave();
    m_sTempPath = temp;
    m_sPendingTarget = target;
    // Both names must be set by now: MacOpen compares the path with m_sPendingTarget to find the
    // temporary file.
    if (!MacOpen(target.c_str(), mode)) {
        DropPendingSave();
        return false;
    }
    return true;
}

void CIxoFile::DropPendingSave() {
    if (!m_sTempPath.empty())
        ::unlink(m_sTempPath.c_str());
    m_sTempPath.clear();
    m_sPendingTarget.clear();
}

bool CIxoFile::Close() {
    if (m_iFd < 0)
        return false;
    if (m_sPendingTarget.empty()) {
        // Linux releases the descriptor even when close reports an error.
        bool ok = ::close(m_iFd) == 0 || errno == EINTR;
        m_iFd = -1;
        return ok;
    }
    // Commit a save: only a file whose every byte reached the disk replaces the target.
    bool ok = !m_bWriteFailed && ::fsync(m_iFd) == 0;
    // close stands first in the expression so that the descriptor is released even when an earlier
    // step failed.
    ok = (::close(m_iFd) == 0) && ok;
    m_iFd = -1;
    if (ok)
        ok = ::rename(m_sTempPath.c_str(), m_sPendingTarget.c_str()) == 0;
    // After the rename the temporary name no longer belongs to this save; clearing it keeps
    // DropPendingSave from unlinking it.
    if (ok)
        m_sTempPath.clear();
    DropPendingSave();
    return ok;
}

bool CIxoFile::Discard() {
    if (m_sPendingTarget.empty())
        return m_iFd >= 0 && Close();
    if (m_iFd >= 0)
        ::close(m_iFd);
    m_iFd = -1;
    DropPendingSave();
    return true;
}

// Loops over partial reads and interrupted calls. A result below count means end of file or an
// error, and the two look alike to the caller.
long CIxoFile::Read(void* buffer, long count) {
    if (m_iFd < 0 || !buffer || count <= 0)
        return 0;
    long done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(m_iFd, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

long CIxoFile::Write(const void* buffer, long count) {
    if (m_iFd < 0 || !buffer || count <= 0)
        return 0;
    long done = 0;
    auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = ::write(m_iFd, p + done, static_cast<size_t>(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    // The flag outlives this call, so one short write makes Close abandon the save even if later
    // writes succeed. Calls refused at the top do not set it.
    if (done != count)
        m_bWriteFailed = true;
    return done;
}

bool CIxoFile::SetPos(long offset, int origin) {
    if (m_iFd < 0)
        return false;
    int whence;
    switch (origin) {
    case kOriginCurrent:
        whence = SEEK_CUR;
        break;
    case kOriginEnd:
        whence = SEEK_END;
        break;
    case kOriginStart:
        whence = SEEK_SET;
        break;
    default:
        return true;
    }
    // Seeking past the end succeeds; a resulting position below zero fails and leaves the position
    // alone.
    return ::lseek(m_iFd, offset, whence) >= 0;
}

bool CIxoFile::GetPos(long* position) {
    if (m_iFd < 0 || !position)
        return false;
    // A zero move from the current position reports the offset without changing it.
    off_t pos = ::lseek(m_iFd, 0, SEEK_CUR);
    if (pos < 0)
        return false;
    *position = static_cast<long>(pos);
    return true;
}

bool CIxoFile::GetSize(long* size) {
    struct stat st;
    if (m_iFd < 0 || !size || ::fstat(m_iFd, &st) != 0)
        return false;
    *size = static_cast<long>(st.st_size);
    return true;
}

bool CIxoFile::IsOpened() {
    return m_iFd >= 0;
}

// Works by path alone, so during a save the target's name still yields the old file's length until
// Close commits.
bool CIxoFile::GetFileSize(const char* path, uint64_t* size) {
    struct stat st;
    if (!path || !size || ::stat(path, &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    *size = static_cast<uint64_t>(st.st_size);
    return true;
}

// Files are known by their content here; type and creator codes are accepted and kept nowhere.
bool CIxoFile::MacChangeType(const char* path, uint32_t /*type*/) {
    return path && ::access(path, F_OK) == 0;
}

bool CIxoFile::MacChangeCreator(const char* path, uint32_t /*creator*/) {
    return path && ::access(path, F_OK) == 0;
}
