// The temporary-files page on fixture folders: refresh, sizes, ticks, "Удалить Содержимое" by
// the shell and by the program's own walk, and what stays on disk afterwards.
#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "base/format_size.h"
#include "cleanup/temp_groups.h"
#include "cleanup/ui/temp_folders_page.h"
#include "cleanup/ui/cleanup_fixtures.h"
#include "framework/long_operation.h"
#include "platform/delete_probe.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kUnprivilegedLink = 0x2;

// The disk as it is, but every listing waits at a gate: a temporary folder as slow to walk as
// the test wants it to be.
class CGatedFileSystem final : public IFileSystem {
  public:
    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        ++reached;
        while (!open)
            Sleep(5);
        return SystemFileSystem().List(folder, pattern, onEntry);
    }
    bool GetInfo(const std::string& path, DirEntry& info) override {
        return SystemFileSystem().GetInfo(path, info);
    }
    std::string VolumeKey(const std::string& path) override {
        return SystemFileSystem().VolumeKey(path);
    }
    bool GetVolumeInfo(const std::string& path, VolumeInfo& info) override {
        return SystemFileSystem().GetVolumeInfo(path, info);
    }
    bool IsCompressed(const std::string& path) override {
        return SystemFileSystem().IsCompressed(path);
    }
    bool GetCompressedSize(const std::string& path, std::uint64_t& size) override {
        return SystemFileSystem().GetCompressedSize(path, size);
    }
    std::unique_ptr<IFileReader> OpenForRead(const std::string& path, int* error) override {
        return SystemFileSystem().OpenForRead(path, error);
    }

    std::atomic<bool> open{false};
    std::atomic<int> reached{0};
};

class TempFoldersPageTest : public testing::Test {
  protected:
    void SetUp() override { settings_.general.removeToRecycleBin = true; }
    void TearDown() override {
        if (page_)
            page_->Destroy();
        page_.reset();
    }

    fs::path Path(const std::string& relative) const { return tree_.Path() / relative; }
    std::string Utf8(const std::string& relative) const { return Narrow(Path(relative).wstring()); }
    void Write(const std::string& relative, const std::string& content) {
        uitest::WriteBytes(Path(relative), content);
    }
    bool Exists(const std::string& relative) const {
        return GetFileAttributesW(Path(relative).wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    void Attributes(const std::string& relative, DWORD attributes) {
        SetFileAttributesW(Path(relative).wstring().c_str(), attributes);
    }

    void Open(IFileSystem& files = SystemFileSystem(), bool wait = true) {
        ProtectedFolders protectedFolders;
        protectedFolders.folders = {"C:\\windows", Utf8("profiles")};
        // The progress window of the page's long work, as the main window has one.
        if (!operation_.Window().Handle()) {
            ASSERT_TRUE(operation_.Create(host_.Handle()));
        }
        const PageContext context{settings_, operation_, files, SystemFileOperations(),
                                  host_.Handle()};
        page_ = std::make_unique<CTempFoldersPage>(
            context, TempPageServices{registry_, environment_, protectedFolders, IsFreeToDelete});
        ASSERT_TRUE(page_->Create(host_.Handle()));
        host_.Fit(page_->Handle());
        if (wait)
            WaitIdle();
    }
    // Until the sizes are counted and no work of the page runs.
    void WaitIdle() {
        EXPECT_TRUE(
            uitest::PumpUntil([this] { return !page_->Busy() && !page_->SizesPending(); }, 10000));
        uitest::Pump(50);
    }
    std::wstring Cell(size_t row, int column) const {
        wchar_t text[256] = L"";
        ListView_GetItemText(page_->List().Handle(), static_cast<int>(row), column, text, 256);
        return text;
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (size_t row = 0; row < page_->List().Count(); ++row)
            names.push_back(Cell(row, 0));
        return names;
    }
    // Clicks "Удалить Содержимое" and answers the questions that come, in order.
    void DeleteContents(std::vector<int> answers) {
        questions_ = 0;
        Answer(answers);
        uitest::ClickButton(page_->Handle(), IDC_TEMP_DELETE_CONTENTS);
        EXPECT_TRUE(uitest::PumpUntil(
            [&] { return questions_ == answers.size() && !page_->Busy(); }, 20000));
        uitest::Pump(100);
    }
    void Answer(std::vector<int> answers) {
        if (answers.empty())
            return;
        uitest::AnswerNextDialog(
            [this, answers](HWND box) {
                ++questions_;
                Answer({answers.begin() + 1, answers.end()});
                uitest::ClickButton(box, answers.front());
            },
            {host_.Handle(), page_->Handle()});
    }

    // A temporary folder with every kind of entry the command must treat apart, and a
    // recent-documents folder beside it that stays unticked.
    bool MakeTree() {
        Write("temp\\a.tmp", "1234567890");      // 10 bytes
        Write("temp\\sub\\b.tmp", "12345");      // 5
        Write("temp\\sub\\hidden.dat", "hh");    // 2
        Write("temp\\sub\\system.dat", "sss");   // 3
        Write("temp\\hidden.dat", "h");          // 1
        Write("temp\\deep\\er\\c.tmp", "cccc");  // 4
        Write("temp\\locked.tmp", "locked");     // 6
        Write("outside\\keep.txt", "target");    // not below temp
        Write("recent\\doc.lnk", "link");
        fs::create_directories(Path("temp\\empty"));
        Attributes("temp\\sub\\hidden.dat", FILE_ATTRIBUTE_HIDDEN);
        Attributes("temp\\sub\\system.dat", FILE_ATTRIBUTE_SYSTEM);
        Attributes("temp\\hidden.dat", FILE_ATTRIBUTE_HIDDEN);
        const bool linked = CreateSymbolicLinkW(Path("temp\\link").wstring().c_str(),
                                                Path("outside").wstring().c_str(),
                                                SYMBOLIC_LINK_FLAG_DIRECTORY | kUnprivilegedLink) &&
                            Exists("temp\\link");
        if (!linked)
            std::printf("note: this system made no folder link; the link case is not shown\n");
        registry_.Set(kShellFoldersKey, "Recent", Utf8("recent"));
        environment_.variables["TEMP"] = Utf8("temp");
        environment_.variables["TMP"] = Utf8("TEMP");  // the same folder in other letters
        return linked;
    }
    void ExpectWhatStays(bool linked) {
        EXPECT_FALSE(Exists("temp\\a.tmp"));
        EXPECT_FALSE(Exists("temp\\sub\\b.tmp"));
        EXPECT_FALSE(Exists("temp\\deep"));
        EXPECT_FALSE(Exists("temp\\empty"));
        EXPECT_TRUE(Exists("temp"));
        EXPECT_TRUE(Exists("temp\\sub\\hidden.dat"));
        EXPECT_TRUE(Exists("temp\\sub\\system.dat"));
        EXPECT_TRUE(Exists("temp\\hidden.dat"));
        EXPECT_TRUE(Exists("temp\\locked.tmp"));
        EXPECT_TRUE(Exists("outside\\keep.txt"));
        EXPECT_TRUE(Exists("recent\\doc.lnk"));
        if (linked) {
            EXPECT_FALSE(Exists("temp\\link"));
        }
    }

    uitest::TempFolder tree_;
    test::PageHost host_;
    CLongOperation operation_;
    test::TableRegistryValues registry_;
    test::TableEnvironment environment_;
    Settings settings_;
    std::unique_ptr<CTempFoldersPage> page_;
    size_t questions_ = 0;
};

TEST_F(TempFoldersPageTest, ListsEachGroupOnceWithItsSizeAndTicksStartClear) {
    MakeTree();
    Open();
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Документы", L"Временные файлы Windows"}));
    // TEMP and TMP in other letters are one folder, counted once: 31 bytes, links not followed.
    ASSERT_EQ(page_->Groups().size(), 2u);
    EXPECT_EQ(page_->Groups()[1].folders.size(), 1u);
    EXPECT_EQ(Cell(1, 1), Widen(FormatSize(31, 3)));
    EXPECT_EQ(Cell(0, 1), Widen(FormatSize(4, 3)));
    EXPECT_EQ(Cell(1, 2), L"Временные файлы Windows");
    EXPECT_EQ(Cell(0, 2), L"Ссылки на ранее открытые документы");
    EXPECT_FALSE(page_->List().IsChecked(0));
    EXPECT_FALSE(page_->List().IsChecked(1));

    // "Обновить" reads the disk again.
    Write("temp\\more.tmp", "123456789");
    uitest::ClickButton(page_->Handle(), IDC_TEMP_REFRESH);
    WaitIdle();
    EXPECT_EQ(Cell(1, 1), Widen(FormatSize(40, 3)));

    uitest::SaveScreenshot(host_.Handle(), "temp_folders_page");
}

// The sizes are counted away from the window's thread, behind the progress window: while the
// walk is held up, this thread goes on handling messages, and the count can be cancelled.
TEST_F(TempFoldersPageTest, ASlowTemporaryFolderNeverStopsTheWindow) {
    MakeTree();
    CGatedFileSystem slow;
    Open(slow, false);
    ASSERT_TRUE(uitest::PumpUntil([&] { return slow.reached > 0; }));
    // Pumping goes on for as long as the walk waits.
    uitest::Pump(300);
    EXPECT_TRUE(page_->Busy());
    HWND progress = operation_.Window().Handle();
    EXPECT_TRUE(IsWindowVisible(progress));
    EXPECT_EQ(uitest::WindowText(progress), L"Подсчёт размера папок...");
    EXPECT_FALSE(IsWindowEnabled(host_.Handle()));
    EXPECT_EQ(Cell(1, 1), L"подсчёт...");

    // Cancel: the rows not counted show no size, and the window takes commands again.
    SendMessageW(progress, WM_COMMAND, IDCANCEL, 0);
    slow.open = true;
    EXPECT_TRUE(uitest::PumpUntil([&] { return !page_->Busy(); }));
    uitest::Pump(50);
    EXPECT_FALSE(IsWindowVisible(progress));
    EXPECT_TRUE(IsWindowEnabled(host_.Handle()));
    EXPECT_EQ(Cell(0, 1), L"");
    EXPECT_EQ(Cell(1, 1), L"");

    // "Обновить" counts again.
    uitest::ClickButton(page_->Handle(), IDC_TEMP_REFRESH);
    WaitIdle();
    EXPECT_EQ(Cell(0, 1), Widen(FormatSize(4, 3)));
    EXPECT_EQ(Cell(1, 1), Widen(FormatSize(31, 3)));
}

TEST_F(TempFoldersPageTest, OwnWalkTakesOnlyWhatMayGo) {
    settings_.general.useSystemDiskOperations = false;
    const bool linked = MakeTree();
    HANDLE locked = CreateFileW(Path("temp\\locked.tmp").wstring().c_str(), GENERIC_READ, 0,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    Open();
    page_->List().SetChecked(1, true);
    DeleteContents({IDYES});
    CloseHandle(locked);
    ExpectWhatStays(linked);
    // The page read everything again: the ticks are clear and the size is what stayed.
    EXPECT_FALSE(page_->List().IsChecked(1));
    EXPECT_EQ(Cell(1, 1), Widen(FormatSize(12, 3)));
}

TEST_F(TempFoldersPageTest, ShellDeletionToTheBinTakesOnlyWhatMayGo) {
    settings_.general.useSystemDiskOperations = true;
    const bool linked = MakeTree();
    HANDLE locked = CreateFileW(Path("temp\\locked.tmp").wstring().c_str(), GENERIC_READ, 0,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    Open();
    page_->List().SetChecked(1, true);
    DeleteContents({IDYES});
    CloseHandle(locked);
    ExpectWhatStays(linked);
}

TEST_F(TempFoldersPageTest, NoToTheQuestionKeepsEverything) {
    settings_.general.useSystemDiskOperations = false;
    MakeTree();
    Open();
    page_->List().SetChecked(1, true);
    DeleteContents({IDNO});
    EXPECT_TRUE(Exists("temp\\a.tmp"));
    EXPECT_TRUE(Exists("temp\\empty"));
    EXPECT_TRUE(Exists("temp\\deep\\er\\c.tmp"));
}

TEST_F(TempFoldersPageTest, NothingTickedAsksNothingAndDeletesNothing) {
    settings_.general.useSystemDiskOperations = false;
    MakeTree();
    Open();
    DeleteContents({});
    EXPECT_TRUE(Exists("temp\\a.tmp"));
    EXPECT_TRUE(Exists("temp\\empty"));
}

// A TEMP that is empty, relative or a root names no folder to empty: no row, and "delete
// contents" finds nothing, even with the current folder full of files.
TEST_F(TempFoldersPageTest, EmptyOrBroadTempGivesNoRowAndDeletesNothing) {
    settings_.general.useSystemDiskOperations = false;
    Write("current\\precious.txt", "mine");
    wchar_t before[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, before);
    SetCurrentDirectoryW(Path("current").wstring().c_str());
    for (const std::string temp : {"", ".", "current", "C:\\", "\\\\server\\share"}) {
        SCOPED_TRACE(temp);
        environment_.variables["TEMP"] = temp;
        environment_.variables["TMP"] = "";
        registry_.Set(kEnvironmentKey, "TEMP", temp);
        Open();
        EXPECT_TRUE(Names().empty());
        page_->DeleteContents();
        WaitIdle();
        EXPECT_TRUE(Exists("current\\precious.txt"));
        page_->Destroy();
        page_.reset();
    }
    SetCurrentDirectoryW(before);
}

}  // namespace
}  // namespace tw
