/*
 * Exports a list to a text file. The user is asked first for the file and then for the columns,
 * and ExportListToFile runs only when both answers are given, reading the texts the IListCells
 * provides. The questions come through ExportQuestions, so WindowExportQuestions supplies the save
 * dialog and the columns dialog while other callers can answer without windows.
 */
#include "results/ui/export_command.h"

#include <commctrl.h>
#include <commdlg.h>

#include "platform/win32/utf16.h"
#include "results/ui/columns_dialog.h"
#include "results/ui/result_list.h"

namespace tw {
namespace {

constexpr wchar_t kCreateFailed[] = L"Error occured during creating file!";
// "Text file (*.txt)|*.txt|All files (*.*)|*.*||" with its separators as the dialog wants them.
constexpr wchar_t kFilter[] = L"Text file (*.txt)\0*.txt\0All files (*.*)\0*.*\0";

std::optional<std::string> AskForExportFile(HWND owner) {
    // A buffer of 32768 wide characters leaves room for long paths, and an empty start gives the
    // dialog no proposed name.
    wchar_t path[32768] = L"";
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.lpstrFile = path;
    dialog.nMaxFile = static_cast<DWORD>(std::size(path));
    dialog.lpstrDefExt = L"txt";
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // Both Cancel and a dialog error give nothing, which the command treats as a cancelled export.
    if (!GetSaveFileNameW(&dialog))
        return std::nullopt;
    return Narrow(path);
}

std::vector<std::size_t> AskForColumns(HWND owner, std::vector<std::string> names) {
    CColumnsDlg dialog(std::move(names));
    dialog.DoModal(owner);
    return dialog.Chosen();
}

}  // namespace

std::vector<std::string> ListViewHeaders(HWND list) {
    std::vector<std::string> headers;
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    // A list without a header control yields no headers, and so there are no columns to export.
    const auto count = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
        // Header texts longer than 511 characters come back cut short.
        wchar_t text[512] = L"";
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = static_cast<int>(std::size(text));
        SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
        headers.push_back(Narrow(text));
    }
    return headers;
}

CResultListCells::CResultListCells(const CResultList& list)
    : list_(list), headers_(ListViewHeaders(list.Handle())) {}

std::size_t CResultListCells::RowCount() const {
    return list_.Count();
}

std::string CResultListCells::Cell(std::size_t row, std::size_t column) const {
    return list_.Rows().CellText(row, static_cast<int>(column));
}

ExportQuestions WindowExportQuestions() {
    return {AskForExportFile, AskForColumns};
}

void RunExportCommand(HWND owner, const IListCells& cells, const ExportQuestions& questions) {
    const std::optional<std::string> path = questions.file(owner);
    if (!path)
        return;
    std::vector<std::string> names;
    for (std::size_t column = 0; column < cells.ColumnCount(); ++column)
        names.push_back(cells.Header(column));
    const std::vector<std::size_t> chosen = questions.columns(owner, std::move(names));
    if (chosen.empty())
        return;
    // A nonzero result counts as a failed write.
    if (ExportListToFile(*path, cells, chosen) != 0)
        MessageBoxW(owner, kCreateFailed, L"Tidewrack", MB_OK | MB_ICONERROR);
}

}  // namespace tw
