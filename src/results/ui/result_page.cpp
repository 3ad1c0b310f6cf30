/*
 * Connects a result page's dialog to its list. On init it attaches the list control, sends the
 * list's file and marking commands back to the page, and anchors the list and the six counter
 * labels for resizing. Button clicks go through a table to the list's own command handling, and
 * notifications go straight to the list. File commands that the list forwards are tried as export,
 * then as marking, then as file operations. GetList is virtual, so the duplicates page puts its
 * own list in place and every path here works on that list.
 */
#include "results/ui/result_page.h"

#include <iterator>

#include "app/settings.h"
#include "resource.h"
#include "results/ui/export_command.h"
#include "results/ui/file_op_commands.h"
#include "results/ui/marking_commands.h"

namespace tw {
namespace {

// Pairs a page button with the list command it runs; a button found in the table never reaches
// CDialog::OnCommand.
struct ButtonCommand {
    int button;
    int command;
};

// The page's buttons run the same commands as the list's context menu.
constexpr ButtonCommand kButtonCommands[] = {
    {IDC_RESULTS_COPY, ID_ROW_COPY},
    {IDC_RESULTS_MOVE, ID_ROW_MOVE},
    {IDC_RESULTS_DELETE, ID_ROW_DELETE},
    {IDC_RESULTS_COMPRESS, ID_ROW_COMPRESS},
    {IDC_RESULTS_REMOVE, ID_ROW_REMOVE_FROM_LIST},
    {IDC_RESULTS_CHECK_ALL, ID_ROW_CHECK_ALL},
    {IDC_RESULTS_CLEAR_ALL, ID_ROW_CLEAR_ALL},
    {IDC_RESULTS_CHECK, ID_ROW_CHECK},
    {IDC_RESULTS_CLEAR, ID_ROW_CLEAR},
    {IDC_RESULTS_INVERT, ID_ROW_INVERT},
    {IDC_RESULTS_FILTER, IDC_RESULTS_FILTER},
};

// Anchored to the bottom only, so the counters move down with the page's lower edge while the list
// stretches above them.
constexpr int kLabels[] = {IDC_RESULTS_TOTAL_LABEL,   IDC_RESULTS_TOTAL_COUNT,
                           IDC_RESULTS_TOTAL_SIZE,    IDC_RESULTS_CHECKED_LABEL,
                           IDC_RESULTS_CHECKED_COUNT, IDC_RESULTS_CHECKED_SIZE};

}  // namespace

CResultPage::CResultPage(const PageContext& context) : CResultPage(IDD_PAGE_RESULTS, context) {}

CResultPage::CResultPage(UINT templateId, const PageContext& context)
    : CDialog(templateId), context_(context) {}

bool CResultPage::OnInitDialog() {
    CResultList& list = GetList();
    // Goes through the virtual GetList, so on the duplicates page it is duplicates_ that takes the
    // control, not list_.
    list.Attach(Item(IDC_RESULTS_LIST), context_.settings.colours, context_.files);
    list.SetCommandSink([this](int id) { OnFileCommand(id); });
    layout_.SetParent(Handle());
    layout_.Add(Item(IDC_RESULTS_LIST), kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom);
    for (int label : kLabels)
        layout_.Add(Item(label), kAnchorBottom);
    return true;
}

bool CResultPage::OnCommand(int id, int code, HWND control) {
    // Refresh has no entry in the table: it purges rows whose file is gone across all rows instead
    // of running a list command.
    if (id == IDC_RESULTS_REFRESH) {
        GetList().PurgeMissing(PurgeScope::kAllRows);
        return true;
    }
    for (const ButtonCommand& entry : kButtonCommands)
        if (entry.button == id) {
            GetList().OnCommand(entry.command);
            return true;
        }
    return CDialog::OnCommand(id, code, control);
}

bool CResultPage::OnNotify(NMHDR* header, LRESULT& result) {
    return GetList().HandleNotify(header, result);
}

void CResultPage::OnSize(UINT type, int, int) {
    // Layout is skipped while minimized, so the controls keep their last positions until the page
    // is restored.
    if (type != SIZE_MINIMIZED)
        layout_.Resize();
}

void CResultPage::OnFileCommand(int id) {
    if (id == ID_ROW_SAVE_TO_FILE) {
        RunExportCommand(Handle(), CResultListCells(GetList()));
        return;
    }
    // Marking and filtering first; what they do not know acts on files.
    if (RunMarkingCommand(GetList(), id, context_))
        return;
    RunFileCommand(GetList(), id, context_);
}

CDuplicatesPage::CDuplicatesPage(const PageContext& context) : CResultPage(context) {
    // The duplicates list is configured here, before the dialog exists; the base class's list_ is
    // still built but stays unused, because GetList returns duplicates_.
    duplicates_.SetRemoveUnpairedOnRefresh(context.settings.duplicates.removeUnpaired);
    // The sets stay in the order the search found them.
    duplicates_.SetSortingEnabled(false);
}

}  // namespace tw
