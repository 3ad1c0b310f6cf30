// A folder is listed as empty only when nothing lies below it but folders that are empty too:
// whatever the walk leaves out of the lists (hidden, system, safe mode, links, names starting
// with ".", parts it cannot read) would go with the folder.
#include <gtest/gtest.h>

#include <functional>

#include "platform/file_operations.h"
#include "search/search_run.h"
#include "support/recording_observer.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"
#include "support/temp_tree.h"
#include "support/unlistable_file_system.h"

namespace tw {
namespace {

using test::ScriptedPath;

// The size search with only the empty-folder step, in safe mode, over `folder`.
std::vector<std::string> EmptyFoldersIn(IFileSystem& files, const std::string& folder) {
    // Only findBySize is set, so the size pass alone runs over `folder`.
    SearchRequest request;
    request.folders = {folder};
    request.findBySize = true;
    SearchCriteriaSet criteria;
    // With empty files off, the report holds folders only.
    criteria.size.findEmptyFiles = false;
    criteria.size.findEmptyDirs = true;
    // Safe mode makes the walk hold back files such as the ".dll" case below, and those held-back
    // files must still keep their folder off the list.
    criteria.safeMode = true;
    test::CRecordingObserver observer;
    RunSearch(files, request, criteria, observer, 0);
    return observer.Paths(ResultListKind::kSize);
}

TEST(EmptyFolders, AnythingBelowButEmptyFoldersKeepsAFolderOffTheList) {
    struct Case {
        const char* name;
        std::function<void(test::CScriptedFileSystem&)> fill;  // below "e"
        bool empty;
    };
    // Each case adds one thing below "e". The flag says whether "e" is still reported as empty
    // afterwards.
    const std::vector<Case> cases = {
        {"only empty folders", [](auto& f) { f.AddFolder(ScriptedPath("e/a/b")); }, true},
        {"an empty file", [](auto& f) { f.AddFile(ScriptedPath("e/a/x.txt"), ""); }, false},
        {"a hidden folder holding an empty file",
         [](auto& f) {
             f.AddFolder(ScriptedPath("e/h"), kAttrHidden);
             f.AddFile(ScriptedPath("e/h/lock"), "");
         },
         false},
        {"an empty hidden folder", [](auto& f) { f.AddFolder(ScriptedPath("e/h"), kAttrHidden); },
         false},
        {"an empty system folder", [](auto& f) { f.AddFolder(ScriptedPath("e/s"), kAttrSystem); },
         false},
        {"an empty hidden file",
         [](auto& f) { f.AddFile(ScriptedPath("e/a/marker"), "", kAttrHidden); }, false},
        {"an empty system file",
         [](auto& f) { f.AddFile(ScriptedPath("e/a/marker"), "", kAttrSystem); }, false},
        {"an empty file safe mode holds back",
         [](auto& f) { f.AddFile(ScriptedPath("e/a/x.dll"), ""); }, false},
        {"a name starting with a dot", [](auto& f) { f.AddFile(ScriptedPath("e/.lock"), ""); },
         false},
        {"a link",
         [](auto& f) { f.AddFolder(ScriptedPath("e/a/link"), kAttrDirectory | kAttrReparsePoint); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CScriptedFileSystem files;
        // Every case starts from the same empty folder "e". Without anything added, it would be
        // reported.
        files.AddFolder(ScriptedPath("e"));
        c.fill(files);
        // The search starts at the scripted root, so "e" is the folder under test and the root
        // itself is never reported.
        const std::vector<std::string> reported = EmptyFoldersIn(files, test::ScriptedFolder());
        EXPECT_EQ(reported, c.empty ? std::vector<std::string>{ScriptedPath("e")}
                                    : std::vector<std::string>{});
    }
}

TEST(EmptyFolders, AFolderThatCannotBeListedIsNotEmptyNorAreItsParents) {
    test::CScriptedFileSystem scripted;
    scripted.AddFolder(ScriptedPath("e/locked"));
    scripted.AddFolder(ScriptedPath("plain/sub"));
    test::CUnlistableFolders files(scripted);
    // CUnlistableFolders wraps the scripted system and refuses to list e/locked.
    files.Refuse(test::ScriptedFolder("e/locked"));
    // Since e/locked cannot be read, neither it nor "e" is listed. plain/sub is empty too, yet
    // only "plain", the top of that empty subtree, is reported.
    EXPECT_EQ(EmptyFoldersIn(files, test::ScriptedFolder()),
              std::vector<std::string>{ScriptedPath("plain")});
}

// The same on a real tree. Hidden and system attributes are set through the system where it
// keeps them (under Windows and Wine); elsewhere those cases are passed over.
TEST(EmptyFolders, OnARealTreeOnlyTrulyEmptyFoldersAreListed) {
    struct Case {
        const char* name;
        std::function<bool(const test::TempTree&)> fill;  // below "e/a"; false: cannot be made
        bool empty;
    };
    // Adds `attributes` to the existing ones and reads them back. It returns false when the system
    // does not keep them, and the case is then skipped.
    const auto withAttributes = [](const test::TempTree& t, const std::string& relative,
                                   std::uint32_t attributes) {
        std::uint32_t now = 0;
        if (!SystemFileOperations().GetAttributes(t.Path(relative), now) ||
            SystemFileOperations().SetAttributes(t.Path(relative), now | attributes) != 0)
            return false;
        DirEntry info;
        return SystemFileSystem().GetInfo(t.Path(relative), info) &&
               (info.attributes & attributes) == attributes;
    };
    const std::vector<Case> cases = {
        {"only empty folders",
         [](const test::TempTree& t) {
             t.MakeFolder("e/a/b");
             return true;
         },
         true},
        {"an empty file",
         [](const test::TempTree& t) {
             t.Write("e/a/x.txt", "");
             return true;
         },
         false},
        {"an empty file safe mode holds back",
         [](const test::TempTree& t) {
             t.Write("e/a/x.dll", "");
             return true;
         },
         false},
        {"a name starting with a dot",
         [](const test::TempTree& t) {
             t.Write("e/a/.lock", "");
             return true;
         },
         false},
        {"a hidden folder holding an empty file",
         [&](const test::TempTree& t) {
             t.Write("e/a/h/lock", "");
             return withAttributes(t, "e/a/h", kAttrHidden);
         },
         false},
        {"an empty system file",
         [&](const test::TempTree& t) {
             t.Write("e/a/marker", "");
             return withAttributes(t, "e/a/marker", kAttrSystem);
         },
         false},
        {"an empty hidden file",
         [&](const test::TempTree& t) {
             t.Write("e/a/marker", "");
             return withAttributes(t, "e/a/marker", kAttrHidden);
         },
         false},
        {"a link to a folder outside",
         [](const test::TempTree& t) {
             t.MakeFolder("outside");
             t.MakeFolder("e/a");
             return t.FolderLink("outside", "e/a/link");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempTree tree;
        // A case that cannot be built is noted and skipped, so the test passes only on what it
        // really checked.
        if (!c.fill(tree)) {
            std::printf("note: \"%s\" cannot be made here; not shown\n", c.name);
            continue;
        }
        // The search starts inside "e", so e/a is the folder under test here.
        const std::vector<std::string> reported =
            EmptyFoldersIn(SystemFileSystem(), tree.Path("e") + kPathSeparator);
        EXPECT_EQ(reported, c.empty ? std::vector<std::string>{tree.Path("e/a")}
                                    : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace tw
