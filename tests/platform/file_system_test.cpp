/*
 * Tests SystemFileSystem against real files in a temporary tree. It covers listing with names,
 * sizes, kinds and 1601-based times; chunked reads and seeks; file identity across hard links;
 * access times kept after reading; opening by name through an open folder; paths past 260
 * characters; and link and volume queries. Helpers set times through the C runtime and turn a
 * listed access time back into seconds since 1970. Checks for features a platform may lack, such
 * as hard links, folder links and folder handles, are skipped where creating them fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#ifdef _WIN32
#include <sys/utime.h>
#else
#include <utime.h>
#endif

#include "platform/file_system.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

// Sets the last access and last write times of `path` (seconds since 1970).
void SetAccessAndWriteTime(const std::string& path, std::int64_t unixSeconds) {
    // Builds the path from the UTF-8 bytes through u8string, so Cyrillic names reach the system
    // call intact whatever the narrow locale is.
    const std::filesystem::path native(std::u8string(path.begin(), path.end()));
#ifdef _WIN32
    __utimbuf64 times{unixSeconds, unixSeconds};
    // A failed ASSERT here only returns from this helper, not from the calling test.
    ASSERT_EQ(_wutime64(native.c_str(), &times), 0);
#else
    utimbuf times{static_cast<time_t>(unixSeconds), static_cast<time_t>(unixSeconds)};
    ASSERT_EQ(utime(native.c_str(), &times), 0);
#endif
}

std::int64_t AccessTimeOf(const std::string& path) {
    DirEntry info;
    EXPECT_TRUE(SystemFileSystem().GetInfo(path, info));
    // lastAccess counts 100 ns units since 1601; dividing by 10000000 gives seconds, and
    // subtracting 11644473600 moves the origin to 1970, so 116444736010000000 becomes 1.
    return static_cast<std::int64_t>(info.times.lastAccess / 10000000ULL) - 11644473600LL;
}

std::map<std::string, DirEntry> ListAll(const std::string& folder) {
    std::map<std::string, DirEntry> entries;
    // The callback returns true to go on listing, and List itself must report 0.
    EXPECT_EQ(SystemFileSystem().List(folder, "*.*",
                                      [&](const DirEntry& entry) {
                                          entries[entry.name] = entry;
                                          return true;
                                      }),
              0);
    return entries;
}

TEST(SystemFileSystem, ListsNamesSizesKindsAndTimes) {
    test::TempTree tree;
    tree.Write("file.txt", "12345");
    tree.Write("Ключ/файл.txt", "кириллица");  // names no ANSI code page can hold everywhere
    tree.MakeFolder("sub");
    tree.SetWriteTime("file.txt", 1600000000);
    auto entries = ListAll(tree.Root());
    // Three entries: the file, "sub" and "Ключ". The count also shows that "." and ".." are not
    // reported and that the listing does not descend into subfolders.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries["file.txt"].size, 5u);
    EXPECT_FALSE(entries["file.txt"].attributes & kAttrDirectory);
    EXPECT_TRUE(entries["sub"].attributes & kAttrDirectory);
    EXPECT_TRUE(entries["Ключ"].attributes & kAttrDirectory);
    // 1600000000 s after 1970 in 100 ns units after 1601.
    EXPECT_EQ(entries["file.txt"].times.lastWrite / 10000000ULL, 1600000000ULL + 11644473600ULL);
    // The folder is given with a trailing separator, as List is called elsewhere, and the nested
    // Cyrillic name must still be found.
    EXPECT_EQ(ListAll(tree.Path("Ключ") + kPathSeparator).count("файл.txt"), 1u);

    DirEntry info;
    ASSERT_TRUE(SystemFileSystem().GetInfo(tree.Path("Ключ/файл.txt"), info));
    // The size is the UTF-8 byte count: 18 for nine Cyrillic letters, not 9.
    EXPECT_EQ(info.size, std::string("кириллица").size());
    EXPECT_FALSE(SystemFileSystem().GetInfo(tree.Path("missing"), info));
}

TEST(SystemFileSystem, ReadsInChunksSeeksAndKnowsHardLinks) {
    test::TempTree tree;
    std::string content(100000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
        // Fills with varying bytes, zeros among them, so the read is compared byte for byte and
        // not just by length.
        content[i] = static_cast<char>(i * 31);
    }
    tree.Write("data.bin", content);
    tree.Write("other.bin", content);
    int error = -1;
    auto reader = SystemFileSystem().OpenForRead(tree.Path("data.bin"), &error);
    ASSERT_TRUE(reader);
    EXPECT_EQ(error, 0);
    std::string read;
    char buffer[8192];
    // Read gives the count read, 0 at the end and a negative value on error; the loop stops on
    // either.
    for (std::int64_t got; (got = reader->Read(buffer, sizeof(buffer))) > 0;) {
        read.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(read, content);
    ASSERT_TRUE(reader->Seek(99990));
    // 100000 minus 99990 leaves 10 bytes, so a full-buffer read after the seek returns only 10.
    EXPECT_EQ(reader->Read(buffer, sizeof(buffer)), 10);

    auto other = SystemFileSystem().OpenForRead(tree.Path("other.bin"), nullptr);
    ASSERT_TRUE(other);
    // Two files with equal content must still have different identities.
    EXPECT_FALSE(reader->Identity().SameFileAs(other->Identity()));
    // Where no hard link can be made, the same-file check is skipped.
    if (tree.HardLink("data.bin", "link.bin")) {
        auto link = SystemFileSystem().OpenForRead(tree.Path("link.bin"), nullptr);
        ASSERT_TRUE(link);
        EXPECT_TRUE(reader->Identity().SameFileAs(link->Identity()));
    }
    EXPECT_FALSE(SystemFileSystem().OpenForRead(tree.Path("missing"), &error));
    EXPECT_NE(error, 0);
    // A folder path must not open as a readable file.
    EXPECT_FALSE(SystemFileSystem().OpenForRead(tree.Root(), nullptr));  // a folder
}

// Comparing contents must not make long-unused files look used. Wine ignores the handle's "do not
// update" setting and Linux moves an access time older than a day on the first read.
TEST(SystemFileSystem, ReadingAFileLeavesItsLastAccessTimeAsItWas) {
    test::TempTree tree;
    constexpr std::int64_t kJune2015 = 1433160000;
    tree.Write("read.bin", std::string(100000, 'r'));
    tree.Write("opened.bin", "only opened");
    for (const char* name : {"read.bin", "opened.bin"}) {
        SetAccessAndWriteTime(tree.Path(name), kJune2015);
    }
    DirEntry was;
    ASSERT_TRUE(SystemFileSystem().GetInfo(tree.Path("read.bin"), was));
    {
        auto reader = SystemFileSystem().OpenForRead(tree.Path("read.bin"), nullptr);
        ASSERT_TRUE(reader);
        char buffer[8192];
        // Reading the whole file, then again from the start, gives the reader every chance to move
        // the access time.
        while (reader->Read(buffer, sizeof(buffer)) > 0) {
        }
        ASSERT_TRUE(reader->Seek(0));
        EXPECT_EQ(reader->Read(buffer, sizeof(buffer)), 8192);
        // A file that is only opened and never read must keep its access time too.
        auto opened = SystemFileSystem().OpenForRead(tree.Path("opened.bin"), nullptr);
        ASSERT_TRUE(opened);
    }
    // Checked only after both readers are destroyed at the end of the block, so any change made on
    // closing is included.
    EXPECT_EQ(AccessTimeOf(tree.Path("read.bin")), kJune2015);
    EXPECT_EQ(AccessTimeOf(tree.Path("opened.bin")), kJune2015);
    // Nor do the other times move (the restore must not touch the creation time).
    DirEntry now;
    ASSERT_TRUE(SystemFileSystem().GetInfo(tree.Path("read.bin"), now));
    EXPECT_EQ(now.times.creation, was.times.creation);
    EXPECT_EQ(now.times.lastWrite, was.times.lastWrite);
}

// Files opened by name through their open folder, where the platform has folder handles: the same
// bytes as by full path, nothing outside the folder, and the access time kept as well.
TEST(SystemFileSystem, OpensFilesByNameInAnOpenFolder) {
    test::TempTree tree;
    constexpr std::int64_t kJune2015 = 1433160000;
    const std::string content = "listed content";
    tree.Write("dir/файл.bin", content);
    tree.MakeFolder("dir/sub");
    SetAccessAndWriteTime(tree.Path("dir/файл.bin"), kJune2015);
    const std::string folder = tree.Path("dir") + kPathSeparator;
    // Reads at most 64 bytes, enough for the short content, and maps an error to "<error>" so a
    // failure shows up in the comparison.
    const auto readAll = [](IFileReader& reader) {
        char buffer[64];
        const std::int64_t got = reader.Read(buffer, sizeof(buffer));
        return got < 0 ? std::string("<error>")
                       : std::string(buffer, static_cast<std::size_t>(got));
    };
    // The listing and the open file agree on which file it is, where the listing tells.
    auto entries = ListAll(folder);
    auto plain = SystemFileSystem().OpenForRead(folder + "файл.bin", nullptr);
    ASSERT_TRUE(plain);
    // Where the listing gives no identity, only the open by full path is checked.
    if (entries["файл.bin"].identity.Known()) {
        EXPECT_TRUE(entries["файл.bin"].identity.SameFileAs(plain->Identity()));
    }
    plain.reset();

    auto open = SystemFileSystem().OpenFolder(folder);
#ifndef _WIN32
    ASSERT_TRUE(open);
#endif
    if (open) {
        int error = -1;
        {
            auto byName = open->OpenForRead("файл.bin", &error);
            ASSERT_TRUE(byName);
            EXPECT_EQ(error, 0);
            EXPECT_EQ(readAll(*byName), content);
        }
        // Reading through the folder handle must keep the access time set above as well.
        EXPECT_EQ(AccessTimeOf(tree.Path("dir/файл.bin")), kJune2015);
        EXPECT_FALSE(open->OpenForRead("missing.bin", &error));
        EXPECT_NE(error, 0);
        EXPECT_FALSE(open->OpenForRead("sub", nullptr));  // a folder
        // A name is one name: nothing below another folder is reached through it.
        EXPECT_FALSE(open->OpenForRead(std::string("sub") + kPathSeparator + "x", nullptr));
    }
}

TEST(SystemFileSystem, HandlesPathsLongerThan260Characters) {
    test::TempTree tree;
    std::string relative;
    for (int i = 0; i < 8; ++i) {
        relative += std::string(40, static_cast<char>('a' + i)) + "/";
    }
    tree.Write(relative + "deep.txt", "deep");
    const std::string folder = tree.Path(relative);
    // Eight folders of 40 letters plus a separator each make 328 characters, past the 260 of a
    // classic Windows path, before the temporary root is added.
    ASSERT_GT(folder.size(), 300u);
    auto entries = ListAll(folder);
    ASSERT_EQ(entries.count("deep.txt"), 1u);
    auto reader = SystemFileSystem().OpenForRead(folder + "deep.txt", nullptr);
    ASSERT_TRUE(reader);
    char buffer[8];
    // "deep" is four bytes, so an eight-byte buffer comes back holding 4.
    EXPECT_EQ(reader->Read(buffer, sizeof(buffer)), 4);
}

TEST(SystemFileSystem, ShowsLinksAsReparsePointsAndGivesVolumeFigures) {
    test::TempTree tree;
    tree.MakeFolder("target");
    // Where a folder link cannot be made, the reparse-point check is skipped.
    if (tree.FolderLink("target", "link")) {
        EXPECT_TRUE(ListAll(tree.Root())["link"].attributes & kAttrReparsePoint);
    }
    VolumeInfo volume;
    ASSERT_TRUE(SystemFileSystem().GetVolumeInfo(tree.Root(), volume));
    EXPECT_GT(volume.clusterSize, 0u);
    // A subfolder lies on the same volume as the root, so both must give the same key.
    EXPECT_EQ(SystemFileSystem().VolumeKey(tree.Root()),
              SystemFileSystem().VolumeKey(tree.Path("target")));
}

}  // namespace
}  // namespace tw
