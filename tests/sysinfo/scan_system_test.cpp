// tidewrack-scan --system on this machine: the kernel's name and release, the processor as the
// kernel names it, and the root volume.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tw {
namespace {

// Builds the scanner's path from this test binary's own path: /proc/self/exe is read, everything
// from the last slash on is dropped, and "/../src/tidewrack-scan" is appended, so
// /b/tests/sysinfo_tests becomes /b/tests/../src/tidewrack-scan. An unreadable link gives an empty
// string, which the tests' existence check then skips on.
std::string ScanProgram() {
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length <= 0)
        return {};
    const std::string tests(self, static_cast<std::size_t>(length));
    return tests.substr(0, tests.rfind('/')) + "/../src/tidewrack-scan";
}

// Splits the command's output into lines of tab-separated fields. A command that cannot start, or
// that ends with any nonzero status, gives no lines at all, and SystemTakesNoFolder relies on
// this.
std::vector<std::vector<std::string>> RunLines(const std::string& command) {
    std::vector<std::vector<std::string>> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof(buffer), pipe))
        output.append(buffer, got);
    // The whole output is read before pclose, so the exit status decides whether any of it is
    // kept.
    if (pclose(pipe) != 0)
        return {};
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);) {
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, '\t');)
            fields.push_back(field);
        lines.push_back(fields);
    }
    return lines;
}

// The processor name of /proc/cpuinfo (the brand string without its leading blanks on x86).
std::string KernelProcessorName() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(": ") + 2);
    return {};
}

TEST(ScanSystem, PrintsTheKernelTheProcessorAndTheRootVolume) {
    const std::string scan = ScanProgram();
    if (!std::ifstream(scan).good())
        GTEST_SKIP() << "tidewrack-scan not built beside the tests";
    // The quotes keep a build path with blanks as one argument.
    const auto lines = RunLines("'" + scan + "' --system");
    ASSERT_EQ(lines.size(), 3u);

    utsname names{};
    ASSERT_EQ(uname(&names), 0);
    EXPECT_EQ(lines[0],
              (std::vector<std::string>{"os", std::string(names.sysname) + " " + names.release}));

    ASSERT_EQ(lines[1].size(), 3u);
    EXPECT_EQ(lines[1][0], "processor");
#if defined(__x86_64__) || defined(__i386__)
    const std::string kernelName = KernelProcessorName();
    if (!kernelName.empty()) {
        const std::string name = lines[1][1];
        // The kernel drops the leading blanks of the x86 brand string while the scanner's field
        // may keep them, so only the part from the first non-blank is compared.
        EXPECT_EQ(name.substr(name.find_first_not_of(' ')), kernelName);
    }
#endif
    // Either a bare 0, for a clock that was not measured, or a number without leading zeros
    // followed by " MHz".
    EXPECT_TRUE(std::regex_match(lines[1][2], std::regex("0|[1-9][0-9]* MHz"))) << lines[1][2];

    ASSERT_EQ(lines[2].size(), 5u);
    EXPECT_EQ(lines[2][0], "drive");
    EXPECT_EQ(lines[2][1], "/");
    // The third field may not exceed the second, and the fifth must be positive.
    const unsigned long long total = std::stoull(lines[2][2]);
    EXPECT_GT(total, 0u);
    EXPECT_LE(std::stoull(lines[2][3]), total);
    EXPECT_GT(std::stoull(lines[2][4]), 0u);
}

TEST(ScanSystem, SystemTakesNoFolder) {
    const std::string scan = ScanProgram();
    if (!std::ifstream(scan).good())
        GTEST_SKIP() << "tidewrack-scan not built beside the tests";
    // A folder after --system must make the scanner fail, which RunLines turns into no lines; its
    // error text is sent to /dev/null.
    EXPECT_TRUE(RunLines("'" + scan + "' --system /tmp 2>/dev/null").empty());
}

}  // namespace
}  // namespace tw
#endif
