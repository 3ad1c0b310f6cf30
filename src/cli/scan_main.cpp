// tidewrack-scan: one search with the program's engine, results as text.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "cli/usage_command.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "search/find_arguments.h"
#include "search/scan_report.h"
#include "search/search_folders.h"
#include "search/search_roots.h"
#include "search/search_run.h"
#include "sysinfo/system_sources.h"

namespace {

using namespace tw;

// Exit code for bad arguments, a missing or wrong folder or settings file, and a copy-of file that
// does not exist.
constexpr int kUsageError = 2;
// Exit code when at least one folder could not be read; the remaining folders are still searched.
constexpr int kUnreadableFolder = 3;

// Printed by --help and after every usage error.
const char* const kUsage =
    "usage: tidewrack-scan [--mask] [--size] [--duplicates] [--date] [--all]\n"
    "                      [--ini FILE] [--format tsv|json] FOLDER...\n"
    "  --mask, --size, --duplicates, --date  choose the passes (none: walk only)\n"
    "  --all                                 all four passes\n"
    "  --ini FILE                            criteria and SafeMode from a Tidewrack.ini\n"
    "                                        (default: the settings of a first start)\n"
    "  --format tsv|json                     output format (default tsv)\n"
    "\n"
    "       tidewrack-scan --system\n"
    "  tab-separated lines on the running system: \"os\" and its text; \"processor\", its\n"
    "  name and clock; \"drive\", root, total and free bytes and the cluster size, for each\n"
    "  fixed drive (for / on Linux), with \"\xE2\x80\x94\" for a figure the drive cannot give\n"
    "\n"
    "       tidewrack-scan --find-... [--format tsv|json] FOLDER...\n"
    "  the find page's search instead of the passes; its rows are in the list \"find\" and\n"
    "  \"total\" counts them. Any of:\n"
    "  --find-name MASKS                     names matching one of the \";\"-separated masks\n"
    "  --find-copies-of FILE                 files with the same contents as FILE\n"
    "  --find-larger N, --find-smaller N     size limits in bytes (not with --find-copies-of)\n"
    "  --find-days N | --find-months N       changed in the last N days or months, by\n"
    "  [--find-time created|accessed|modified]  that time (default created)\n"
    "\n"
    "exit status: 0 done, 1 output failed, 2 bad arguments, a folder or settings file that\n"
    "is missing or is not what it should be, 3 a folder that could not be read (the others\n"
    "are searched)\n";

// The usage-command help follows the scan usage on standard output.
void PrintHelp() {
    std::fputs(kUsage, stdout);
    std::fputs(kUsageCommandHelp, stdout);
}

// Everything the command line chooses: the passes and folders, the settings file, the output
// format, the system report and the find-page search.
struct ScanOptions {
    SearchRequest request;
    std::string iniPath;
    ScanFormat format = ScanFormat::kTsv;
    bool systemReport = false;
    FindArguments find;
};

// Writes the message and the usage to standard error and returns 2, so callers can return its
// result directly.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "tidewrack-scan: %s\n%s", message.c_str(), kUsage);
    return kUsageError;
}

// Fills `options`; returns 0, or the exit code after a message.
int ParseArguments(const std::vector<std::string>& arguments, ScanOptions& options) {
    // Set by "--"; after it every argument is taken as a folder, even one that begins with "-".
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" are folders, not options.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            options.request.folders.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--mask") {
            options.request.findByMask = true;
        } else if (argument == "--size") {
            options.request.findBySize = true;
        } else if (argument == "--duplicates") {
            options.request.findDuplicates = true;
        } else if (argument == "--date") {
            options.request.findByDate = true;
        } else if (argument == "--all") {
            // --all sets the same four flags as giving each pass on its own.
            options.request.findByMask = options.request.findBySize = true;
            options.request.findDuplicates = options.request.findByDate = true;
        } else if (argument == "--ini" || argument == "--format") {
            // A value is required; the check keeps the read at the next index inside the vector.
            if (i + 1 >= arguments.size()) {
                return UsageError(argument + " needs a value");
            }
            // The next argument is consumed as the value even when it begins with "-".
            const std::string& value = arguments[++i];
            if (argument == "--ini") {
                options.iniPath = value;
            } else if (value == "tsv") {
                options.format = ScanFormat::kTsv;
            } else if (value == "json") {
                options.format = ScanFormat::kJson;
            } else {
                return UsageError("unknown format \"" + value + "\" (tsv or json)");
            }
        } else if (std::string error;
                   ReadFindArgument(arguments, i, options.find, error) != FindArgument::kNotFind) {
            // Any result other than kNotFind means the argument was a find option; a non-empty
            // error turns it into a usage error.
            if (!error.empty()) {
                return UsageError(error);
            }
        } else if (argument == "--system") {
            options.systemReport = true;
        } else if (argument == "--help" || argument == "-h") {
            PrintHelp();
            // -1 tells main that help was printed, and main exits with 0.
            return -1;
        } else {
            return UsageError("unknown option " + argument);
        }
    }
    // --system prints a report on the running system and needs no folder.
    if (options.systemReport && !options.request.folders.empty()) {
        return UsageError("--system takes no folder");
    }
    // Without --system at least one folder is required.
    if (options.request.folders.empty() && !options.systemReport) {
        return UsageError("no folder given");
    }
    return 0;
}

// The criteria: from the settings file when given, else those of a first start.
bool LoadCriteria(const ScanOptions& options, std::int64_t now, SearchCriteriaSet& criteria) {
    // A default Settings and the environment it is loaded against; the settings file path is set
    // only when one was given.
    SettingsEnvironment environment;
    environment.windowsFolder = WindowsFolder();
    environment.now = now;
    Settings settings;
    if (!options.iniPath.empty()) {
        // A file that cannot be opened for reading returns false, and main then reports it as
        // unreadable.
        if (!std::ifstream(options.iniPath).good()) {
            return false;
        }
        environment.iniPath = options.iniPath;
        settings.LoadSettings(environment);
        // A file that is not a settings text would silently give every default.
        if (settings.ini.Refused()) {
            return false;
        }
    } else {
        // First-start defaults: the built-in mask groups, the Windows folder excluded from the
        // duplicates pass when it is known, and a date range that starts and ends at `now`.
        settings.mask.groups = BuiltInMaskGroups();
        if (!environment.windowsFolder.empty()) {
            settings.duplicates.excludeDirs = {WithTrailingSeparator(environment.windowsFolder)};
        }
        settings.date.from = settings.date.to = now;
    }
    // Runs on both paths, so the mask patterns match the loaded or default groups before the
    // criteria are taken from them.
    RebuildActivePatterns(settings.mask);
    criteria = CriteriaOf(settings);
    return true;
}

// Collects the search's rows in arrival order and owns the progress that the search and the
// printer share.
class CScanObserver final : public ISearchObserver {
  public:
    OperationProgress& Progress() override { return progress_; }
    // Only row batches are kept; any other piece is dropped.
    void HandOver(SearchPiece&& piece) override {
        if (auto* rows = std::get_if<FoundRowBatch>(&piece)) {
            for (auto& row : *rows) {
                rows_.push_back(std::move(row));
            }
        }
    }
    const std::vector<FoundRow>& Rows() const { return rows_; }

  private:
    OperationProgress progress_;
    std::vector<FoundRow> rows_;
};

// Shows the progress lines on the terminal while the search runs.
class CProgressPrinter {
  public:
    // The thread starts in the constructor and reads progress_ and done_, which are declared
    // before thread_ and are therefore already initialised when it starts.
    explicit CProgressPrinter(const OperationProgress& progress) : progress_(progress) {
        thread_ = std::thread([this] { Run(); });
    }
    // The flag stops the loop, join waits for the last line to be drawn, and then "\r\033[K" moves
    // to the line's start and erases it, so the report that follows begins on a clean line.
    ~CProgressPrinter() {
        done_ = true;
        thread_.join();
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    }
    CProgressPrinter(const CProgressPrinter&) = delete;
    CProgressPrinter& operator=(const CProgressPrinter&) = delete;

  private:
    void Run() {
        while (!done_) {
            // The first progress line followed by either the position as "n/upper" or, while the
            // progress is busy, the second line.
            std::string line = *progress_.Line1();
            line += ' ';
            if (!progress_.Busy()) {
                line += std::to_string(progress_.Position());
                line += '/';
                line += std::to_string(progress_.Upper());
            } else {
                line += *progress_.Line2();
            }
            // Long lines keep their first 48 and last 48 characters around "..."; a 150-character
            // line becomes 99 characters.
            if (line.size() > 100) {
                line = line.substr(0, 48) + "..." + line.substr(line.size() - 48);
            }
            std::fprintf(stderr, "\r\033[K%s", line.c_str());
            std::fflush(stderr);
            // The progress is polled ten times a second from this thread while the search runs on
            // the main thread.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    const OperationProgress& progress_;
    // Atomic because it is written by the destructor's thread and read by the printing thread.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The find page's search over the folders; its rows as the report's "find" list.
int RunFindSearch(IFileSystem& fileSystem, ScanOptions& options, std::int64_t now) {
    std::string error;
    // The find options are checked against the folders; a failure is reported as a usage error.
    if (!CompleteFindArguments(options.find, options.request.folders, error)) {
        return UsageError(error);
    }
    FindCriteria& criteria = options.find.criteria;
    if (criteria.duplicateOfChecked) {
        // The copy-of file is made a full path and must exist as something other than a folder,
        // else the exit code is 2.
        criteria.duplicateOf = FullPath(criteria.duplicateOf);
        DirEntry info;
        if (!fileSystem.GetInfo(criteria.duplicateOf, info) || (info.attributes & kAttrDirectory)) {
            std::fprintf(stderr, "tidewrack-scan: file \"%s\" does not exist\n",
                         criteria.duplicateOf.c_str());
            return kUsageError;
        }
    }
    CScanObserver observer;
    {
        // The printer lives only inside this block, so its line is erased before the report is
        // written.
        std::unique_ptr<CProgressPrinter> printer;
        // Progress is drawn only when standard error is a terminal, so redirected output gets no
        // control characters.
        if (StandardErrorIsTerminal()) {
            printer = std::make_unique<CProgressPrinter>(observer.Progress());
        }
        RunFind(fileSystem, criteria, observer, now);
    }
    // The report's "total" for a find search is the number of rows found.
    const auto found = static_cast<std::int64_t>(observer.Rows().size());
    const std::string report = FormatScanReport(observer.Rows(), found, options.format);
    std::fwrite(report.data(), 1, report.size(), stdout);
    // A failed flush means the output was lost, and the exit code is 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    PrepareConsoleOutput();
    const std::vector<std::string> arguments = ConsoleArguments(argc, argv);
    // The usage command is recognised before any scan option parsing.
    if (IsUsageCommand(arguments)) {
        return RunUsageCommand(arguments);
    }
    ScanOptions options;
    if (const int status = ParseArguments(arguments, options); status != 0) {
        // -1 after help gives exit 0; a positive value is the usage error's exit code.
        return status < 0 ? 0 : status;
    }
    if (options.systemReport) {
        // The system report needs no folder or settings file and returns before either is checked.
        const std::string report = FormatSystemReport(GatherSystemReport(SystemSources()));
        std::fwrite(report.data(), 1, report.size(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    IFileSystem& fileSystem = SystemFileSystem();
    int status = 0;
    std::vector<std::string> folders;
    for (const auto& given : options.request.folders) {
        // Each folder is made a full path. A missing folder or one that is a file stops the run
        // with 2; an unreadable one is reported, left out of the search, and sets status 3 while
        // the rest go on.
        const std::string folder = FullPath(given);
        switch (CheckSearchRoot(fileSystem, folder)) {
            case SearchRootProblem::kMissing:
                std::fprintf(stderr, "tidewrack-scan: folder \"%s\" does not exist\n",
                             given.c_str());
                return kUsageError;
            case SearchRootProblem::kNotAFolder:
                std::fprintf(stderr, "tidewrack-scan: \"%s\" is a file, not a folder\n",
                             given.c_str());
                return kUsageError;
            case SearchRootProblem::kUnreadable:
                std::fprintf(stderr, "tidewrack-scan: folder \"%s\" cannot be read\n",
                             given.c_str());
                status = kUnreadableFolder;
                break;
            case SearchRootProblem::kNone:
                // The search gets each folder with a trailing separator.
                folders.push_back(WithTrailingSeparator(folder));
                break;
        }
    }
    // Only the folders that passed the check remain; the list is empty when every given folder was
    // unreadable.
    options.request.folders = folders;
    // A settings path that names a folder is refused before anything tries to load it.
    if (!options.iniPath.empty()) {
        DirEntry info;
        if (fileSystem.GetInfo(FullPath(options.iniPath), info) &&
            (info.attributes & kAttrDirectory)) {
            std::fprintf(stderr, "tidewrack-scan: settings file \"%s\" is a folder\n",
                         options.iniPath.c_str());
            return kUsageError;
        }
    }
    // Seconds since the epoch, shared by the find search and by the criteria's date range.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // The find search takes the place of the passes and never reads the settings file.
    if (options.find.given) {
        const int found = RunFindSearch(fileSystem, options, now);
        // A failure of the find search wins; otherwise the exit code is the unreadable-folder
        // status, 0 or 3.
        return found != 0 ? found : status;
    }
    SearchCriteriaSet criteria;
    // A settings file that cannot be opened or is refused as settings text ends the run with 2.
    if (!LoadCriteria(options, now, criteria)) {
        std::fprintf(stderr, "tidewrack-scan: settings file \"%s\" cannot be read\n",
                     options.iniPath.c_str());
        return kUsageError;
    }

    CScanObserver observer;
    SearchStatistics statistics;
    {
        std::unique_ptr<CProgressPrinter> printer;
        if (StandardErrorIsTerminal()) {
            printer = std::make_unique<CProgressPrinter>(observer.Progress());
        }
        // The statistics give the analysed-files count that the report shows as its total.
        statistics = RunSearch(fileSystem, options.request, criteria, observer, now);
    }
    const std::string report =
        FormatScanReport(observer.Rows(), statistics.filesAnalysed, options.format);
    std::fwrite(report.data(), 1, report.size(), stdout);
    // A successful write keeps status 3 for an unreadable folder; a failed flush gives 1.
    return std::fflush(stdout) == 0 ? status : 1;
}
