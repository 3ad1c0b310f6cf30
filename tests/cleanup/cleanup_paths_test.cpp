#include <gtest/gtest.h>

#include "cleanup/cleanup_paths.h"
#include "platform/file_system.h"

namespace tw {
namespace {

struct GuardCase {
    const char* folder;
    bool refused;
};

TEST(CleanupPaths, RefusesFoldersWhoseEmptyingWouldTakeMoreThanTemporaryFiles) {
#ifdef _WIN32
    const ProtectedFolders guarded{{"C:\\Windows", "C:\\Users", "C:\\Users\\bob",
                                    "C:\\Program Files", "D:\\Tools\\Tidewrack"}};
    const GuardCase cases[] = {
        {"", true},
        {"   ", true},
        {"Temp", true},    // relative: would be the current folder's
        {"\\Temp", true},  // relative to the current drive
        {"C:Temp", true},  // relative to drive C:'s current folder
        {"C:", true},
        {"C:\\", true},
        {"c:/", true},
        {"\\\\server\\share", true},
        {"\\\\server\\share\\", true},
        {"\\\\?\\C:\\", true},
        {"C:\\Windows", true},
        {"c:\\WINDOWS\\", true},   // any letter case, trailing separator
        {"C:\\Users", true},       // holds the profiles
        {"C:\\Users\\Bob", true},  // a profile root itself
        {"C:\\Program Files", true},
        {"D:\\Tools", true},  // holds the program's own folder
        {"D:\\Tools\\Tidewrack", true},
        {"C:\\Temp\\..\\Windows", true},
        {"C:\\Windows\\Temp", false},  // inside the Windows folder, not above it
        {"C:\\Users\\bob\\AppData\\Local\\Temp", false},
        {"C:\\Temp", false},
        {"\\\\server\\share\\temp", false},
        {"C:\\Temp..x", false},  // dots inside a name are just a name
    };
#else
    const ProtectedFolders guarded{{"/usr", "/home", "/home/bob", "/opt/tidewrack"}};
    const GuardCase cases[] = {
        {"", true},          {"tmp", true},
        {"/", true},         {"//", true},
        {"/home", true},     {"/home/bob/", true},
        {"/opt", true},      {"/tmp/../usr", true},
        {"/tmp", false},     {"/home/bob/.cache/tmp", false},
        {"/usr/tmp", false},
    };
#endif
    for (const auto& c : cases) {
        EXPECT_EQ(IsRefusedCleanupFolder(c.folder, guarded), c.refused) << '"' << c.folder << '"';
    }
}

}  // namespace
}  // namespace tw
