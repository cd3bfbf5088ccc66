/*
 * Runs the file classes on real files in a temporary directory made for each test, and checks the
 * outcome with the standard library instead of the classes themselves. Plain opening works on the
 * existing file in place. A save goes through MacCreateOpen, Write and Close, and the target
 * changes only when Close succeeds; Discard, destruction or a failed write leaves the old content.
 * Resource files are looked up through an environment variable and can only be read.
 */
#include "CIxoFile.h"
#include "CIxoResourceFile.h"
#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes can be read as
    // soon as the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The iterator skips the dot entries and does not go into subfolders, so an empty folder counts 0.
size_t EntriesIn(const std::string& dir) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
}

} // namespace

TEST(CIxoFile, ReadsWritesAndReportsCounts) {
    TempDir dir;
    WriteBytes(dir.File("two"), "ab");
    CIxoFile file;
    char buf[4] = {};
    EXPECT_EQ(file.Read(buf, 4), 0) << "closed";
    EXPECT_EQ(file.Write("x", 1), 0) << "closed";
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.Open(dir.File("missing").c_str(), 1));
    EXPECT_FALSE(file.IsOpened());

    // 9 is 8 + 1 and 10 is 8 + 2: the low bits give 1 for reading and 2 for writing.
    ASSERT_TRUE(file.Open(dir.File("two").c_str(), 9)) << "only the low bits of the mode count";
    // Four bytes are asked for and two exist: a short read returns what it got.
    EXPECT_EQ(file.Read(buf, 4), 2);
    EXPECT_EQ(file.Write("x", 1), 0) << "opened for reading";
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpened());

    ASSERT_TRUE(file.Open(dir.File("two").c_str(), 10));
    // Writing starts at the first byte, so only the a of ab is replaced.
    EXPECT_EQ(file.Write("Z", 1), 1);
    EXPECT_EQ(file.Read(buf, 1), 0) << "opened for writing";
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes(dir.File("two")), "Zb") << "Open never empties a file";
}

TEST(CIxoFile, SetPosOrigins) {
    TempDir dir;
    WriteBytes(dir.File("f"), "0123456789");
    CIxoFile file;
    ASSERT_TRUE(file.Open(dir.File("f").c_str(), 1));
    // The origin numbers are not those of lseek, where 0 is the start, 1 the current position and
    // 2 the end.
    struct Case {
        long offset;
        int origin;
        long expected;
    };
    // Origins: 0 current, 1 end, 2 start, anything else leaves the position.
    const Case cases[] = {{6, 2, 6}, {-4, 0, 2}, {0, 1, 10}, {-3, 1, 7}, {2, 5, 7}, {0, 2, 0}};
    // The cases share one open file, so each starts where the last one ended: 6, then 6 - 4 = 2,
    // the end at 10, 10 - 3 = 7, still 7 for the unknown origin 5, and back to 0.
    for (const Case& c : cases) {
        // An unknown origin is not an error: the call succeeds and moves nothing.
        EXPECT_TRUE(file.SetPos(c.offset, c.origin));
        long pos = -1;
        ASSERT_TRUE(file.GetPos(&pos));
        EXPECT_EQ(pos, c.expected) << c.offset << " from " << c.origin;
    }
    long size = 0;
    EXPECT_TRUE(file.GetSize(&size));
    EXPECT_EQ(size, 10);
    file.Close();
    long pos;
    EXPECT_FALSE(file.SetPos(0, 2));
    EXPECT_FALSE(file.GetPos(&pos));
}

TEST(CIxoFile, CreateReplacesOnlyAfterASuccessfulClose) {
    TempDir dir;
    const std::string target = dir.File("lib.q7l");
    // Longer than what is saved over it, so a save that wrote in place would leave a tail behind.
    WriteBytes(target, "old content that is longer");
    ::chmod(target.c_str(), 0640);
    {
        CIxoFile file;
        ASSERT_TRUE(file.MacCreateOpen(dir.Path().c_str(), "lib.q7l", 10, 0x20202020, 0));
        // The path is the target's even while the new bytes are not there yet.
        EXPECT_EQ(file.GetPath(), target);
        EXPECT_EQ(file.Write("new", 3), 3);
        EXPECT_EQ(ReadBytes(target), "old content that is longer") << "not before Close";
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadBytes(target), "new") << "no stale bytes past the new end";
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type bits. A newly created file would get its mode from the
    // defaults, so 0640 here means it was taken over from the old file.
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the replaced file keeps its permissions";
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file left";

    {
        CIxoFile file;
        ASSERT_TRUE(file.MacCreateOpen(dir.Path().c_str(), "lib.q7l", 10, 0, 0));
        file.Write("partial", 7);
        EXPECT_TRUE(file.Discard());
        EXPECT_FALSE(file.IsOpened());
    }
    {
        CIxoFile file;
        ASSERT_TRUE(file.MacCreateOpen(dir.Path().c_str(), "lib.q7l", 10, 0, 0));
        file.Write("abandoned", 9);
    } // destroyed without Close: the save never happened
    {
        CIxoFile file;
        // Mode 1 makes the write fail. The failure is remembered until Close, which then refuses
        // to replace the target.
        ASSERT_TRUE(file.MacCreateOpen(dir.Path().c_str(), "lib.q7l", 1, 0, 0));
        EXPECT_EQ(file.Write("x", 1), 0) << "opened for reading only";
        EXPECT_FALSE(file.Close()) << "a failed write fails the save";
    }
    // Checked once for the three saves above: discarded, abandoned and failed, none may touch the
    // content or leave a temporary file.
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(CIxoFile, CreateRefusesBadNames) {
    TempDir dir;
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and be the valid name a.
    const std::string nul("a\0b", 3);
    const std::string tooLong(256, 'n');
    const std::string_view bad[] = {"", ".", "..", "a/b", nul, tooLong};
    for (std::string_view name : bad) {
        CIxoFile file;
        EXPECT_FALSE(file.MacCreateOpen(dir.Path().c_str(), name, 10, 0, 0)) << name;
        EXPECT_FALSE(file.IsOpened());
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 0u) << "nothing on disk changed";

    // The longest name that passes: 255 units (and bytes, the file system's own limit).
    CIxoFile file;
    ASSERT_TRUE(file.MacCreateOpen(dir.Path().c_str(), std::string(255, 'n'), 10, 0, 0));
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(fs::exists(dir.File(std::string(255, 'n'))));
}

TEST(CIxoFile, CreateInDeepFolders) {
    TempDir dir;
    // Path lengths on both sides of 128 and 256, where a fixed buffer or a one-byte length would
    // give out.
    for (size_t length : {127u, 128u, 255u, 256u}) {
        std::string folder = dir.Path();
        while (folder.size() < length) {
            size_t rest = length - folder.size();
            // One character of the rest goes to the slash. 200 keeps each folder name below the
            // file system's limit of 255.
            size_t segment = std::min<size_t>(rest - 1, 200);
            // A single character left over would be a slash with no name after it. With 202 to go,
            // a segment of 200 would leave 1; cut to 199 it leaves 2, enough for a slash and one
            // letter.
            if (rest - 1 - segment == 1)
                --segment;
            folder += "/" + std::string(segment, 'd');
        }
        // The temporary directory's own path is part of the length, so it must be shorter than the
        // smallest length tried.
        ASSERT_EQ(folder.size(), length);
        fs::create_directories(folder);
        CIxoFile file;
        ASSERT_TRUE(file.MacCreateOpen(folder.c_str(), "x.q7p", 2, 0, 0)) << length;
        EXPECT_EQ(file.GetPath(), folder + "/x.q7p");
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(fs::exists(folder + "/x.q7p"));
    }
}

TEST(CIxoFile, OpenRefusesWhatIsNotARegularFileWithoutWaiting) {
    TempDir dir;
    const std::string pipe = dir.File("pipe.q7l");
    // Opening a pipe for one direction normally waits until the other end is opened, which nobody
    // does here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The four values the low two bits of the mode can take.
    for (int mode : {0, 1, 2, 3}) {
        CIxoFile file;
        EXPECT_FALSE(file.Open(pipe.c_str(), mode)) << "a named pipe has no writer: no hang";
        EXPECT_FALSE(file.Open(dir.Path().c_str(), mode)) << "a folder";
    }
}

TEST(CIxoFile, GetFileSize) {
    TempDir dir;
    WriteBytes(dir.File("empty"), "");
    WriteBytes(dir.File("five"), "12345");
    // Starts at a value no file here has, so the 0 for the empty file must have been written by
    // the call.
    uint64_t size = 99;
    EXPECT_FALSE(CIxoFile::GetFileSize(dir.Path().c_str(), &size)) << "a folder";
    EXPECT_FALSE(CIxoFile::GetFileSize(dir.File("none").c_str(), &size));
    EXPECT_TRUE(CIxoFile::GetFileSize(dir.File("empty").c_str(), &size));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(CIxoFile::GetFileSize(dir.File("five").c_str(), &size));
    EXPECT_EQ(size, 5u);
    EXPECT_TRUE(CIxoFile::MacChangeType(dir.File("five").c_str(), 0x3733304C));
    EXPECT_FALSE(CIxoFile::MacChangeCreator(dir.File("none").c_str(), 0x20202020));
}

TEST(CIxoResourceFile, OpensByNameAndNeverWrites) {
    TempDir dir;
    WriteBytes(dir.File("Data.bin"), "resource");
    ::setenv("Q7EDITOR_RESOURCES", dir.Path().c_str(), 1);
    CIxoResourceFile file;
    EXPECT_FALSE(file.Open("Program", "NotThere.q7p", 9));
    EXPECT_FALSE(file.IsOpened());
    char buf[8] = {};
    EXPECT_EQ(file.Read(buf, 8), 0);
    EXPECT_FALSE(file.SetPos(0, 2));

    // Data.bin lies directly in the folder the variable names, not in a Program subfolder, and is
    // found all the same.
    ASSERT_TRUE(file.Open("Program", "Data.bin", 9));
    EXPECT_EQ(file.Write("XX", 2), 0);
    // The refused write has not moved the position: the read still gets all eight bytes from the
    // start.
    EXPECT_EQ(file.Read(buf, 8), 8);
    // buf is filled to its last byte and has no terminator, so the length is passed.
    EXPECT_EQ(std::string(buf, 8), "resource");
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(ReadBytes(dir.File("Data.bin")), "resource");
    ::unsetenv("Q7EDITOR_RESOURCES");
}

TEST(CIxoFile, SameFileByIdentityNotByName) {
    TempDir dir;
    fs::create_directories(dir.Path() + "/a");
    fs::create_directories(dir.Path() + "/b");
    // Same name and same size in two folders, so neither can be what tells the files apart.
    WriteBytes(dir.Path() + "/a/Lib.q7l", "one");
    WriteBytes(dir.Path() + "/b/Lib.q7l", "two");
    fs::create_symlink(dir.Path() + "/a/Lib.q7l", dir.Path() + "/link.q7l");

    EXPECT_TRUE(CIxoFile::IsSameFile((dir.Path() + "/a/Lib.q7l").c_str(),
                                     (dir.Path() + "/b/../a/Lib.q7l").c_str()));
    // A symbolic link counts as the file it points to.
    EXPECT_TRUE(CIxoFile::IsSameFile((dir.Path() + "/link.q7l").c_str(),
                                     (dir.Path() + "/a/Lib.q7l").c_str()));
    EXPECT_FALSE(CIxoFile::IsSameFile((dir.Path() + "/a/Lib.q7l").c_str(),
                                      (dir.Path() + "/b/Lib.q7l").c_str()));
    // A missing file has no identity to compare, so even the same path twice gives false.
    EXPECT_FALSE(
        CIxoFile::IsSameFile((dir.Path() + "/none").c_str(), (dir.Path() + "/none").c_str()));
    // A null path is accepted and answered with false.
    EXPECT_FALSE(CIxoFile::IsSameFile(nullptr, ""));
}
