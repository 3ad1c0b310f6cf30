/*
 * Turns a registry uninstall string into a full program path and its arguments. ExpandVariables
 * first replaces each %NAME% with the value from the context's variable callback.
 * ResolveUninstallCommand then trims the result and takes one of three routes: a quoted program, a
 * bare msiexec or rundll32 placed in the system folder, or an unquoted absolute line scanned blank
 * by blank for the shortest prefix that names an existing ".exe". Any other shape, such as a
 * relative path or an unknown bare name, gives no result. File checks and variable lookups come
 * only through UninstallCommandContext.
 */
#include "cleanup/uninstall_command.h"

#include "base/text_case.h"
#include "base/trim_blanks.h"

namespace tw {

namespace {

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() &&
           EqualsNoCase(std::string_view(text).substr(text.size() - tail.size()), tail);
}

// Any backslash, slash or colon counts as a folder part, so "C:u.exe" is never taken for a bare
// tool name.
bool HasFolder(const std::string& path) {
    return path.find('\\') != std::string::npos || path.find('/') != std::string::npos ||
           path.find(':') != std::string::npos;
}

// Accepts a drive letter followed by a separator, a "\\" share prefix, or a leading "/".
bool IsAbsolutePath(const std::string& path) {
    return (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/')) ||
           path.rfind("\\\\", 0) == 0 || path.rfind("/", 0) == 0;
}

// MsiExec and rundll32 are named without a folder by convention: they live in the system folder.
std::optional<std::string> SystemTool(const std::string& name, const std::string& systemFolder) {
    for (const char* tool : {"msiexec", "rundll32"}) {
        // Comparison ignores case, so "MsiExec", "msiexec.exe" and "RUNDLL32.EXE" all match.
        if (EqualsNoCase(name, tool) || EqualsNoCase(name, std::string(tool) + ".exe")) {
            std::string path = systemFolder;
            // Adds a separator only when one is missing; an empty system folder gives just
            // "msiexec.exe".
            if (!path.empty() && path.back() != '\\')
                path += '\\';
            return path + tool + ".exe";
        }
    }
    return std::nullopt;
}

}  // namespace

std::string ExpandVariables(const std::string& text,
                            const std::function<std::string(const std::string&)>& variable) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('%', at);
        // A lone or trailing "%" finds no closing one, and the rest of the text is copied as it
        // is.
        const size_t close = open == std::string::npos ? open : text.find('%', open + 1);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        const std::string name = text.substr(open + 1, close - open - 1);
        // "%%" gives an empty name, which is never looked up and so stays as written. Example:
        // "%A%B%" with A unset keeps "%A", then retries from the second "%" and reads "B" as the
        // next name.
        const std::string value = name.empty() ? std::string() : variable(name);
        out += text.substr(at, open - at);
        if (value.empty()) {
            out += text.substr(open, close - open);  // keep "%NAME" and retry from the second %
            at = close;
        } else {
            out += value;
            at = close + 1;
        }
    }
    return out;
}

std::optional<ResolvedCommand> ResolveUninstallCommand(const std::string& commandLine,
                                                       const UninstallCommandContext& context) {
    const std::string line = TrimBlanks(ExpandVariables(commandLine, context.variable));
    if (line.empty())
        return std::nullopt;

    if (line[0] == '"') {
        // With no closing quote, the whole rest of the line is the program and there are no
        // arguments.
        const size_t close = line.find('"', 1);
        std::string program =
            line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        std::string arguments =
            close == std::string::npos ? std::string() : TrimBlanks(line.substr(close + 1));
        // A quoted name without a folder is accepted only as msiexec or rundll32; a quoted path
        // must be absolute, and it is not checked for existence or for an ".exe" ending.
        if (!HasFolder(program)) {
            auto tool = SystemTool(program, context.systemFolder);
            if (!tool)
                return std::nullopt;
            program = *tool;
        } else if (!IsAbsolutePath(program)) {
            return std::nullopt;
        }
        return ResolvedCommand{program, arguments};
    }

    const size_t firstBlank = line.find_first_of(" \t");
    // When the line has no blank, the first token is the whole line.
    const std::string firstToken = line.substr(0, firstBlank);
    if (!HasFolder(firstToken)) {
        auto tool = SystemTool(firstToken, context.systemFolder);
        if (!tool)
            return std::nullopt;
        return ResolvedCommand{
            *tool, firstBlank == std::string::npos ? "" : TrimBlanks(line.substr(firstBlank))};
    }
    if (!IsAbsolutePath(firstToken))
        return std::nullopt;
    // The shortest prefix that is a real program: "C:\Program Files\A\u.exe /S" is never
    // mistaken for "C:\Program.exe" with the arguments "Files\A\u.exe /S".
    for (size_t end = firstBlank;; end = line.find_first_of(" \t", end + 1)) {
        const std::string candidate = line.substr(0, end);
        if (EndsWithNoCase(candidate, ".exe") && context.fileExists(candidate)) {
            return ResolvedCommand{candidate,
                                   end == std::string::npos ? "" : TrimBlanks(line.substr(end))};
        }
        // Reaching npos means the whole line was tried as a candidate.
        if (end == std::string::npos)
            break;
    }
    return std::nullopt;
}

}  // namespace tw
