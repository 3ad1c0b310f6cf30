#include <gtest/gtest.h>

#include <map>

#include "platform/file_system.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

std::map<std::string, DirEntry> ListAll(const std::string& folder) {
    std::map<std::string, DirEntry> entries;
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
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries["file.txt"].size, 5u);
    EXPECT_FALSE(entries["file.txt"].attributes & kAttrDirectory);
    EXPECT_TRUE(entries["sub"].attributes & kAttrDirectory);
    EXPECT_TRUE(entries["Ключ"].attributes & kAttrDirectory);
    // 1600000000 s after 1970 in 100 ns units after 1601.
    EXPECT_EQ(entries["file.txt"].times.lastWrite / 10000000ULL, 1600000000ULL + 11644473600ULL);
    EXPECT_EQ(ListAll(tree.Path("Ключ") + kPathSeparator).count("файл.txt"), 1u);

    DirEntry info;
    ASSERT_TRUE(SystemFileSystem().GetInfo(tree.Path("Ключ/файл.txt"), info));
    EXPECT_EQ(info.size, std::string("кириллица").size());
    EXPECT_FALSE(SystemFileSystem().GetInfo(tree.Path("missing"), info));
}

TEST(SystemFileSystem, ReadsInChunksSeeksAndKnowsHardLinks) {
    test::TempTree tree;
    std::string content(100000, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) {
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
    for (std::int64_t got; (got = reader->Read(buffer, sizeof(buffer))) > 0;) {
        read.append(buffer, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(read, content);
    ASSERT_TRUE(reader->Seek(99990));
    EXPECT_EQ(reader->Read(buffer, sizeof(buffer)), 10);

    auto other = SystemFileSystem().OpenForRead(tree.Path("other.bin"), nullptr);
    ASSERT_TRUE(other);
    EXPECT_FALSE(reader->Identity().SameFileAs(other->Identity()));
    if (tree.HardLink("data.bin", "link.bin")) {
        auto link = SystemFileSystem().OpenForRead(tree.Path("link.bin"), nullptr);
        ASSERT_TRUE(link);
        EXPECT_TRUE(reader->Identity().SameFileAs(link->Identity()));
    }
    EXPECT_FALSE(SystemFileSystem().OpenForRead(tree.Path("missing"), &error));
    EXPECT_NE(error, 0);
    EXPECT_FALSE(SystemFileSystem().OpenForRead(tree.Root(), nullptr));  // a folder
}

// A file the listing showed, opened by full path with its listed identity and, where the
// platform has folder handles, by name through its open folder: the same bytes either way.
TEST(SystemFileSystem, OpensListedFilesByPathAndByNameInTheirFolder) {
    test::TempTree tree;
    const std::string content = "listed content";
    tree.Write("dir/файл.bin", content);
    tree.MakeFolder("dir/sub");
    const std::string folder = tree.Path("dir") + kPathSeparator;
    auto entries = ListAll(folder);
    const DirEntry& entry = entries["файл.bin"];
    const auto readAll = [](IFileReader& reader) {
        char buffer[64];
        const std::int64_t got = reader.Read(buffer, sizeof(buffer));
        return got < 0 ? std::string("<error>") : std::string(buffer, static_cast<std::size_t>(got));
    };

    auto plain = SystemFileSystem().OpenForRead(folder + "файл.bin", nullptr);
    ASSERT_TRUE(plain);
    if (entry.identity.Known()) {
        EXPECT_TRUE(entry.identity.SameFileAs(plain->Identity()));  // the listing and the file agree
    }
    int error = -1;
    auto listed = SystemFileSystem().OpenListed(folder + "файл.bin", entry.identity, &error);
    ASSERT_TRUE(listed);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(readAll(*listed), content);

    auto open = SystemFileSystem().OpenFolder(folder);
#ifndef _WIN32
    ASSERT_TRUE(open);
#endif
    if (open) {
        auto byName = open->OpenForRead("файл.bin", entry.identity, &error);
        ASSERT_TRUE(byName);
        EXPECT_EQ(readAll(*byName), content);
        EXPECT_FALSE(open->OpenForRead("missing.bin", FileIdentity{}, &error));
        EXPECT_NE(error, 0);
        // A name is one name: nothing below another folder is reached through it.
        EXPECT_FALSE(open->OpenForRead(std::string("sub") + kPathSeparator + "x", {}, nullptr));
        // A folder under a file's listed identity yields no content.
        auto sub = open->OpenForRead("sub", entry.identity, nullptr);
        EXPECT_TRUE(!sub || readAll(*sub) == "<error>");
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
    ASSERT_GT(folder.size(), 300u);
    auto entries = ListAll(folder);
    ASSERT_EQ(entries.count("deep.txt"), 1u);
    auto reader = SystemFileSystem().OpenForRead(folder + "deep.txt", nullptr);
    ASSERT_TRUE(reader);
    char buffer[8];
    EXPECT_EQ(reader->Read(buffer, sizeof(buffer)), 4);
}

TEST(SystemFileSystem, ShowsLinksAsReparsePointsAndGivesVolumeFigures) {
    test::TempTree tree;
    tree.MakeFolder("target");
    if (tree.FolderLink("target", "link")) {
        EXPECT_TRUE(ListAll(tree.Root())["link"].attributes & kAttrReparsePoint);
    }
    VolumeInfo volume;
    ASSERT_TRUE(SystemFileSystem().GetVolumeInfo(tree.Root(), volume));
    EXPECT_GT(volume.clusterSize, 0u);
    EXPECT_EQ(SystemFileSystem().VolumeKey(tree.Root()),
              SystemFileSystem().VolumeKey(tree.Path("target")));
}

}  // namespace
}  // namespace tw
