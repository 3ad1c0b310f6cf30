// "Сохранить в файл" on a result list of the main window: the system's save dialog, the columns
// dialog and the file read back byte for byte.
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/export_command.h"
#include "results/ui/list_probe.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

using test::ReadBytes;

// Types `path` into a file dialog's name field and presses its OK (or Cancel).
void AnswerFileDialog(HWND dialog, const std::filesystem::path& path, int button) {
    // The name field is a combo box (cmb13) or an edit (edt1), depending on the dialog's style.
    for (int field : {0x47c, 0x480})
        if (HWND control = GetDlgItem(dialog, field))
            SetWindowTextW(control, path.wstring().c_str());
    uitest::ClickButton(dialog, button);
}

class ExportCommandTest : public uitest::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Open();
        page_ = window_->ResultPage(Tab::kMask);
        ASSERT_NE(page_, nullptr);
        // Names of several lengths, one in Cyrillic: padding counts characters.
        const struct {
            const char* name;
            std::uint64_t size;
        } files[] = {{"ab.txt", 5}, {"ёлка.doc", 123456}, {"x", 0}};
        for (const auto& file : files) {
            const auto path = folder_.Path() / std::filesystem::u8path(file.name);
            uitest::WriteBytes(path, std::string(file.size, 'z'));
            page_->GetList().AddPath(Narrow(path.wstring()), FILE_ATTRIBUTE_ARCHIVE, file.size, 0,
                                     0);
        }
        uitest::Pump(100);
    }

    HWND List() const { return page_->GetList().Handle(); }
    // The table the export must write for `columns`, from what the list shows.
    std::string ExpectedTable(const std::vector<int>& columns) const {
        std::vector<size_t> widths;
        for (int column : columns) {
            size_t width = 0;
            for (const std::wstring& text : uitest::ColumnTexts(List(), column))
                width = std::max(width, text.size());
            widths.push_back(width);
        }
        std::wstring table;
        for (int row = 0; row < uitest::RowCount(List()); ++row) {
            for (size_t i = 0; i < columns.size(); ++i) {
                std::wstring cell = uitest::CellText(List(), row, columns[i]);
                cell.resize(widths[i], L' ');
                table += cell;
                table += i + 1 < columns.size() ? L"\t" : L"\r\n";
            }
        }
        return "\xEF\xBB\xBF" + Narrow(table);
    }
    void Export() { page_->GetList().OnCommand(ID_ROW_SAVE_TO_FILE); }

    const uitest::TempFolder& folder_ = tree_;
    CResultPage* page_ = nullptr;
};

TEST_F(ExportCommandTest, TwoChosenColumnsAreWrittenPaddedAndReadBackByteForByte) {
    const auto target = folder_.Path() / "export.txt";
    std::vector<std::wstring> offered;
    uitest::AnswerNextDialog(
        [&](HWND save) {
            uitest::AnswerNextDialog(
                [&](HWND columns) {
                    HWND list = GetDlgItem(columns, IDC_COLUMNS_LIST);
                    offered = uitest::ColumnTexts(list, 0);
                    // Name and size stay checked.
                    for (int row = 0; row < uitest::RowCount(list); ++row)
                        ListView_SetCheckState(list, row, row == 0 || row == 2);
                    uitest::ClickButton(columns, IDOK);
                },
                {window_->Handle(), save});
            AnswerFileDialog(save, target, IDOK);
        },
        {window_->Handle()});
    Export();
    uitest::PumpUntil([&] { return std::filesystem::exists(target); }, 3000);
    ASSERT_TRUE(std::filesystem::exists(target));
    // Every column is offered by its header.
    ASSERT_EQ(offered.size(), 8u);
    std::vector<std::wstring> headers;
    for (const std::string& header : ListViewHeaders(List()))
        headers.push_back(Widen(header));
    EXPECT_EQ(offered, headers);
    const std::string written = ReadBytes(target);
    EXPECT_EQ(written, ExpectedTable({0, 2}));
    EXPECT_NE(written.find("ёлка.doc\t"), std::string::npos) << written;
}

TEST_F(ExportCommandTest, CancelInTheSaveDialogCreatesNoFile) {
    const auto target = folder_.Path() / "never.txt";
    uitest::AnswerNextDialog([&](HWND save) { AnswerFileDialog(save, target, IDCANCEL); },
                             {window_->Handle()});
    Export();
    uitest::Pump(300);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(uitest::FindDialog(L"Столбцы"), nullptr);
}

TEST_F(ExportCommandTest, ClosingTheColumnsDialogWithoutOkWritesEveryColumn) {
    const auto target = folder_.Path() / "all.txt";
    CResultListCells cells(page_->GetList());
    ExportQuestions questions = WindowExportQuestions();
    questions.file = [&](HWND) { return std::optional<std::string>(Narrow(target.wstring())); };
    uitest::AnswerNextDialog(
        [](HWND columns) {
            HWND list = GetDlgItem(columns, IDC_COLUMNS_LIST);
            ListView_SetCheckState(list, 1, FALSE);  // unticked, then not confirmed
            // What Escape and the close box send: the dialog has no Cancel button.
            SendMessageW(columns, WM_COMMAND, IDCANCEL, 0);
        },
        {window_->Handle()});
    RunExportCommand(window_->Handle(), cells, questions);
    EXPECT_EQ(ReadBytes(target), ExpectedTable({0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ExportCommandTest, AFileThatCannotBeCreatedIsReported) {
    // A folder that is not there, and a name taken by a folder.
    std::filesystem::create_directories(folder_.Path() / "taken.txt");
    CResultListCells cells(page_->GetList());
    for (const auto& target :
         {folder_.Path() / "missing" / "out.txt", folder_.Path() / "taken.txt"}) {
        ExportQuestions questions;
        questions.file = [&](HWND) { return std::optional<std::string>(Narrow(target.wstring())); };
        questions.columns = [](HWND, std::vector<std::string>) {
            return std::vector<std::size_t>{0};
        };
        std::wstring message;
        uitest::AnswerNextDialog(
            [&](HWND box) {
                message = uitest::ItemText(box, 0xFFFF);
                uitest::ClickButton(box, IDOK);
            },
            {window_->Handle()});
        RunExportCommand(window_->Handle(), cells, questions);
        EXPECT_EQ(message, L"Error occured during creating file!") << target;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "missing"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "taken.txt"));
}

}  // namespace
}  // namespace tw
