#include "results/ui/results_file_commands.h"

#include <commdlg.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/long_operation.h"
#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/file/result_set_file.h"
#include "results/file/results_file_load.h"
#include "results/ui/results_file_rows.h"

namespace tw {
namespace {

using PageRows = std::array<std::vector<SavedRow>, kSavedListCount>;

// The file dialog in save or open mode; an empty path when the user did not choose one.
std::string AskFileName(HWND owner, bool save) {
    const std::wstring filter = ResultsFileFilter(LoadText(IDS_RESULTS_FILTER));
    std::vector<wchar_t> name(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = L"tws";
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER | OFN_ENABLESIZING;
    const BOOL chosen = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
    return chosen ? Narrow(name.data()) : std::string();
}

// The progress's first line for each list, in the order of kSavedListOrder.
std::array<std::string, kSavedListCount> Captions() {
    std::array<std::string, kSavedListCount> captions;
    for (std::size_t block = 0; block < captions.size(); ++block)
        captions[block] = PageCaption(kSavedListOrder[block]);
    return captions;
}

int MessageIdOf(ResultsFileStatus status) {
    // A file with our signature and version whose content is cut short or malformed has a text
    // of its own: saying it cannot be opened would send the user looking for the wrong fault.
    if (status == ResultsFileStatus::Damaged)
        return IDS_RESULTS_FILE_DAMAGED;
    return ResultsFileMessageId(status);
}

}  // namespace

std::wstring ResultsFileFilter(const std::wstring& text) {
    std::wstring filter = text;
    for (wchar_t& c : filter)
        if (c == L'|')
            c = L'\0';
    filter.append(2, L'\0');  // the list ends with an empty part
    return filter;
}

CResultsFileCommands::CResultsFileCommands(const PageContext& context, IResultPages& pages)
    : context_(context), pages_(pages) {}

bool CResultsFileCommands::Running() const {
    return context_.operation.Running();
}

void CResultsFileCommands::SaveCommand() {
    if (Running() || !AnyResultRows(pages_))
        return;
    const std::string path = AskFileName(context_.owner, true);
    if (!path.empty())
        StartSaveTo(path);
}

void CResultsFileCommands::LoadCommand() {
    if (Running())
        return;
    const std::string path = AskFileName(context_.owner, false);
    if (!path.empty())
        StartLoadFrom(path);
}

bool CResultsFileCommands::StartSaveTo(const std::string& path) {
    if (Running())
        return false;
    lastMessage_ = 0;
    // The rows are taken here in one go, so the file holds the pages as they were when the
    // save began.
    auto pages = std::make_shared<PageRows>();
    for (std::size_t block = 0; block < pages->size(); ++block)
        (*pages)[block] = SaveRows(pages_, kSavedListOrder[block]);

    OperationProgress& progress = context_.operation.Progress();
    progress.SetBusy(false);
    progress.SetLine1("");
    progress.SetLine2("");
    LongTask<ResultsFileStatus> task;
    task.title = IDS_SAVING;
    task.work = [path, pages, captions = Captions(),
                 &files = context_.files](IOperationReport<NoPieces>& report) {
        std::array<ResultListSource, kSavedListCount> sources;
        for (std::size_t block = 0; block < sources.size(); ++block) {
            const std::vector<SavedRow>& rows = (*pages)[block];
            sources[block].rowCount = rows.size();
            sources[block].rowAt = [&rows](std::size_t index) { return rows[index]; };
            sources[block].caption = captions[block];
        }
        return SaveResultSet(path, sources, report.Progress(), &files);
    };
    task.finish = [this](ResultsFileStatus&& status) { ShowMessage(MessageIdOf(status)); };
    task.ifFailed = ResultsFileStatus::WriteFailed;
    return context_.operation.Start(std::move(task));
}

bool CResultsFileCommands::StartLoadFrom(const std::string& path) {
    if (Running())
        return false;
    lastMessage_ = 0;
    // The progress window is up, and the main window disabled, before the file is read.
    OperationProgress& progress = context_.operation.Progress();
    progress.SetBusy(false);
    progress.SetLine1("");
    progress.SetLine2("");
    LongTask<ResultsFileStatus, LoadedList> task;
    task.title = IDS_LOADING;
    task.work = [path, captions = Captions(),
                 &files = context_.files](IOperationReport<LoadedList>& report) {
        return LoadResultLists(files, path, captions, report);
    };
    task.receive = [this](LoadedList&& list) { LoadRows(pages_, list.kind, list.rows); };
    task.finish = [this](ResultsFileStatus&& status) { ShowMessage(MessageIdOf(status)); };
    task.ifFailed = ResultsFileStatus::CannotOpen;
    return context_.operation.Start(std::move(task));
}

void CResultsFileCommands::ShowMessage(int id) {
    if (id == 0)
        return;
    lastMessage_ = id;
    // The version messages only inform; failures to create, open or read carry the error icon.
    const bool versionMessage = id == IDS_FILE_TOO_OLD || id == IDS_FILE_TOO_NEW;
    const UINT style = MB_OK | (versionMessage ? 0 : MB_ICONERROR);
    wchar_t caption[256] = L"";
    GetWindowTextW(context_.owner, caption, ARRAYSIZE(caption));
    MessageBoxW(context_.owner, LoadText(static_cast<UINT>(id)).c_str(), caption, style);
}

}  // namespace tw
