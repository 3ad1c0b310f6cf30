// Which deletion takes which source: links never reach the shell, and the contents of folders
// never name what a folder that goes takes along.
#include "results/operations/delete_routes.h"
#include "results/operations/folder_contents.h"

#include <gtest/gtest.h>

#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"
#include "support/temp_tree.h"
#include "support/unlistable_file_system.h"

namespace tw {
namespace {

using test::ScriptedPath;

TEST(DeleteRoutes, LinksAndFoldersThatReachOneGoToTheOwnWalk) {
    test::CScriptedFileSystem scripted;
    scripted.AddFile(ScriptedPath("plain.tmp"), "p");
    scripted.AddFile(ScriptedPath("tree/a/b/c.txt"), "c");
    // The reparse-point folder lies four levels down, so "deep" reaches a link and must take the
    // own walk.
    scripted.AddFolder(ScriptedPath("deep/a/b/c/link"), kAttrDirectory | kAttrReparsePoint);
    scripted.AddFolder(ScriptedPath("link"), kAttrDirectory | kAttrReparsePoint);
    scripted.AddFile(ScriptedPath("locked/x/y.txt"), "y");
    // The wrapper refuses to list locked/x, so nothing inside it can be seen.
    test::CUnlistableFolders files(scripted);
    files.Refuse(test::ScriptedFolder("locked/x"));
    const std::vector<std::string> sources = {ScriptedPath("deep"),   ScriptedPath("plain.tmp"),
                                              ScriptedPath("link"),   ScriptedPath("tree"),
                                              ScriptedPath("locked"), ScriptedPath("gone")};

    // The own walk takes sources that are a link, that reach one, or that cannot be listed all the
    // way down. The shell takes the rest, including "gone", which does not exist. Each route keeps
    // the order the sources were given in.
    const DeleteRoutes routes = RouteDeletion(sources, files);
    // What cannot be listed may hold a link: it is not the shell's either.
    EXPECT_EQ(routes.ownWalk, (std::vector<std::string>{ScriptedPath("deep"), ScriptedPath("link"),
                                                        ScriptedPath("locked")}));
    EXPECT_EQ(routes.shell, (std::vector<std::string>{ScriptedPath("plain.tmp"),
                                                      ScriptedPath("tree"), ScriptedPath("gone")}));
}

TEST(DeleteRoutes, ARealLinkToAFolderOutsideIsFoundAtAnyDepth) {
    test::TempTree tree;
    tree.Write("outside/keep.txt", "k");
    tree.Write("source/a/b/file.txt", "f");
    tree.Write("plain/file.txt", "f");
    // Making a folder link can fail on some systems, so the test is skipped rather than failed.
    if (!tree.FolderLink("outside", "source/a/b/link"))
        GTEST_SKIP() << "this system made no folder link";
    // The link sits three levels inside "source"; a path that is itself the link also counts as
    // reaching one.
    EXPECT_TRUE(ReachesALink(SystemFileSystem(), tree.Path("source")));
    EXPECT_TRUE(ReachesALink(SystemFileSystem(), tree.Path("source/a/b/link")));
    EXPECT_FALSE(ReachesALink(SystemFileSystem(), tree.Path("plain")));
}

TEST(FolderContents, NothingInsideAFolderThatGoesIsNamedAgain) {
    test::CScriptedFileSystem files;
    files.AddFile(ScriptedPath("top/a.txt"), "a");
    files.AddFile(ScriptedPath("top/sub1/x.txt"), "x");
    files.AddFile(ScriptedPath("top/sub1/deeper/y.txt"), "y");
    files.AddFile(ScriptedPath("top/sub2/z.txt"), "z");
    files.AddFile(ScriptedPath("top/sub3/w.txt"), "w");
    files.AddFile(ScriptedPath("top/system.ini"), "s", kAttrSystem);
    // "Sub10" begins with the letters of "sub1" when case is ignored, but it is not inside sub1,
    // and the expected result keeps it.
    files.AddFolder(ScriptedPath("top/Sub10"));
    // As the listing gives them: a folder's entries first, then each subfolder in turn.
    const std::vector<std::string> collected = {ScriptedPath("top/a.txt"),
                                                ScriptedPath("top/sub1"),
                                                ScriptedPath("top/sub2"),
                                                ScriptedPath("top/sub3"),
                                                ScriptedPath("top/Sub10"),
                                                ScriptedPath("top/system.ini"),
                                                ScriptedPath("top/sub1/x.txt"),
                                                ScriptedPath("top/sub1/deeper"),
                                                ScriptedPath("top/sub1/deeper/y.txt"),
                                                ScriptedPath("top/sub2/z.txt"),
                                                ScriptedPath("top/sub3/w.txt"),
                                                ScriptedPath("top/gone.txt")};
    // Only the direct entries of "top" that still exist are named. Whatever lies under sub1, sub2
    // or sub3 is dropped, because it goes with its folder. system.ini, which has the system
    // attribute, and gone.txt, which does not exist, are left out as well.
    EXPECT_EQ(ContentsToDelete(collected, files),
              (std::vector<std::string>{ScriptedPath("top/a.txt"), ScriptedPath("top/sub1"),
                                        ScriptedPath("top/sub2"), ScriptedPath("top/sub3"),
                                        ScriptedPath("top/Sub10")}));
}

}  // namespace
}  // namespace tw
