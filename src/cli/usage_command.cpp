/*
 * Runs the --usage command line. RunUsageCommand reads the folder and an optional depth from the
 * arguments and checks that the folder exists, is a directory and is not a reparse point. It then
 * scans the folder with ScanDiskUsage and writes the text from FormatUsageReport to stdout.
 * IsUsageCommand only spots the flag so a caller can send the arguments here. RunUsageCommand
 * refuses every argument other than --usage and --depth with their values.
 */
#include "cli/usage_command.h"

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "sysinfo/disk_usage_report.h"
#include "sysinfo/disk_usage_scan.h"

namespace tw {

// UsageError appends this text to every message it prints, so a wrong command line always shows
// the accepted syntax.
const char* const kUsageCommandHelp =
    "       tidewrack-scan --usage FOLDER [--depth N]\n"
    "  --usage FOLDER                        disk usage of FOLDER and its entries down to\n"
    "                                        --depth levels (default 1), largest first:\n"
    "                                        usage<TAB>path<TAB>size<TAB>sizeOnDisk<TAB>slack\n"
    "                                        <TAB>share (per cent of the first line), then\n"
    "                                        total<TAB>entries. Links are never followed and\n"
    "                                        count 0; a file with several names counts once,\n"
    "                                        at the first name met, where the listing tells\n"
    "                                        (Linux), and once per name where it does not\n"
    "                                        (Windows).\n";

namespace {

// Returns 2, the exit code for a wrong command line, so callers can write return UsageError(...).
int UsageError(const std::string& message) {
    std::fprintf(stderr, "tidewrack-scan: %s\n%s", message.c_str(), kUsageCommandHelp);
    return 2;
}

// Accepts 1 to 9 decimal digits only, so the result is at most 999999999 and fits an unsigned. For
// example, "12" gives 0*10+1=1, then 1*10+2=12. Empty text, a sign or a space returns false and
// leaves depth unchanged.
bool ParseDepth(const std::string& text, unsigned& depth) {
    if (text.empty() || text.size() > 9) {
        return false;
    }
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    depth = value;
    return true;
}

}  // namespace

// Only looks for the flag anywhere in the list; RunUsageCommand checks the remaining arguments.
bool IsUsageCommand(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--usage") {
            return true;
        }
    }
    return false;
}

int RunUsageCommand(const std::vector<std::string>& arguments) {
    std::string folder;
    unsigned depth = 1;
    // Each option takes the next argument as its value, so in "--usage --depth" the folder becomes
    // "--depth". A repeated --depth replaces the earlier number.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--usage" || argument == "--depth") {
            if (i + 1 >= arguments.size()) {
                return UsageError(argument + " needs a value");
            }
            const std::string& value = arguments[++i];
            if (argument == "--usage") {
                if (!folder.empty()) {
                    return UsageError("--usage takes one folder");
                }
                folder = value;
            } else if (!ParseDepth(value, depth)) {
                return UsageError("--depth needs a number, not \"" + value + "\"");
            }
        } else {
            return UsageError("--usage does not go with " + argument);
        }
    }
    IFileSystem& files = SystemFileSystem();
    const std::string path = FullPath(folder);
    DirEntry info;
    // A missing path, a file, or a reparse point such as a link or junction is reported as a
    // folder that does not exist, in line with links never being followed.
    if (!files.GetInfo(path, info) || !(info.attributes & kAttrDirectory) ||
        (info.attributes & kAttrReparsePoint)) {
        std::fprintf(stderr, "tidewrack-scan: folder \"%s\" does not exist\n", folder.c_str());
        return 2;
    }
    // When the scan stops early it sets incomplete; the partial report is still printed after the
    // warning.
    const DiskUsageTree tree = ScanDiskUsage(files, path, nullptr);
    if (tree.incomplete) {
        std::fputs("tidewrack-scan: too many entries; the figures are partial\n", stderr);
    }
    const std::string report = FormatUsageReport(tree, depth);
    std::fwrite(report.data(), 1, report.size(), stdout);
    // Returns 1 when flushing stdout fails, so a failed write to a pipe or file does not exit with
    // 0.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace tw
