/*
 * Tests how copy targets in one folder are named. NumberedName puts " (n)" before the last
 * extension, and treats a leading dot, as in ".profile", as part of the name, so the number goes
 * at the end. TargetsInFolder gives each source a target that no earlier source has taken. A name
 * it makes up also skips names already in the folder, while a source's own name is kept even when
 * the folder holds it. Whether names that differ only in case collide follows kPathsIgnoreCase.
 */
#include "results/operations/copy_targets.h"

#include <gtest/gtest.h>

#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedPath;

TEST(CopyTargets, NumberedNamesPutTheNumberBeforeTheExtension) {
    EXPECT_EQ(NumberedName("same.tmp", 2), "same (2).tmp");
    EXPECT_EQ(NumberedName("archive.tar.gz", 3), "archive.tar (3).gz");
    EXPECT_EQ(NumberedName("folder", 2), "folder (2)");
    EXPECT_EQ(NumberedName(".profile", 2), ".profile (2)");
}

TEST(CopyTargets, NoTwoSourcesShareATargetAndMadeUpNamesAvoidTheFolder) {
    test::CScriptedFileSystem files;
    // In the target folder already: the first "same.tmp" stays the shell's question, and
    // "same (2).tmp" is taken, so the made-up name skips it.
    files.AddFile(ScriptedPath("target/same.tmp"), "old");
    // Tracing the sources: a/same.tmp keeps target/same.tmp, which already exists. b/same.tmp
    // skips the taken "(2)" and gets "(3)", and c/same.tmp gets "(4)". The second "dir" gets "(2)"
    // because the first source took plain "dir".
    files.AddFile(ScriptedPath("target/same (2).tmp"), "older");
    const std::vector<std::string> sources = {
        ScriptedPath("a/same.tmp"),  ScriptedPath("b/same.tmp"), ScriptedPath("c/same.tmp"),
        ScriptedPath("d/other.txt"), ScriptedPath("e/dir"),      ScriptedPath("f/dir")};
    const std::vector<std::string> targets =
        TargetsInFolder(sources, ScriptedPath("target"), files);
    EXPECT_EQ(targets, (std::vector<std::string>{
                           ScriptedPath("target/same.tmp"), ScriptedPath("target/same (3).tmp"),
                           ScriptedPath("target/same (4).tmp"), ScriptedPath("target/other.txt"),
                           ScriptedPath("target/dir"), ScriptedPath("target/dir (2)")}));
    // The folder may be given with its separator.
    EXPECT_EQ(TargetsInFolder({ScriptedPath("a/x.tmp")}, test::ScriptedFolder("target"), files),
              std::vector<std::string>{ScriptedPath("target/x.tmp")});
}

TEST(CopyTargets, NamesThatDifferOnlyInCaseCollideWhereTheSystemIgnoresCase) {
    test::CScriptedFileSystem files;
    const std::vector<std::string> targets = TargetsInFolder(
        {ScriptedPath("a/Same.TMP"), ScriptedPath("b/same.tmp")}, ScriptedPath("t"), files);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], ScriptedPath("t/Same.TMP"));
    // Where the system ignores case, "same.tmp" collides with "Same.TMP" and is numbered;
    // elsewhere it keeps its own name.
    EXPECT_EQ(targets[1], ScriptedPath(kPathsIgnoreCase ? "t/same (2).tmp" : "t/same.tmp"));
}

}  // namespace
}  // namespace tw
