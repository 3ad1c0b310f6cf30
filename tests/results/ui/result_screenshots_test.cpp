// Pictures of the four result tabs after a search, for a person to look at: colours of
// read-only, hidden and system rows, the sort mark, check boxes and the shaded sets of the
// identical tab. Disabled: scripts/screenshots.sh runs it and converts the pictures.
#include <windows.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "resource.h"
#include "results/ui/list_probe.h"
#include "ui_harness/main_window_fixture.h"

namespace tw {
namespace {

// Adds nothing to the main window fixture; the test drives it directly.
class ResultScreenshots : public uitest::MainWindowFixture {};

TEST_F(ResultScreenshots, DISABLED_EachResultTabAfterASearch) {
    const uitest::TempFolder& tree = tree_;
    // The date window runs from an hour before the environment's now to an hour after it.
    settings_.general.safeMode = false;
    settings_.date.windowKind = kExplicitRange;
    settings_.date.from = environment_.now - 3600;
    settings_.date.to = environment_.now + 3600;

    struct File {
        const char* name;
        size_t size;
        char fill;
        DWORD attributes;
    };
    // Read-only, hidden and system files, zero-byte files, files in subfolders and sets of equal
    // copies are meant to give every tab rows to show.
    const File files[] = {
        {"notes.tmp", 120, 'n', 0},
        {"readonly.tmp", 2000, 'r', FILE_ATTRIBUTE_READONLY},
        {"hidden.tmp", 3000, 'h', FILE_ATTRIBUTE_HIDDEN},
        {"system.tmp", 4000, 's', FILE_ATTRIBUTE_SYSTEM},
        {"old\\report.bak", 9000, 'b', 0},
        {"empty.txt", 0, ' ', 0},
        {"hidden empty.log", 0, ' ', FILE_ATTRIBUTE_HIDDEN},
        {"photo.jpg", 30000, 'p', 0},
        {"copies\\photo.jpg", 30000, 'p', 0},
        {"song.mp3", 50000, 'm', 0},
        {"copies\\song.mp3", 50000, 'm', FILE_ATTRIBUTE_READONLY},
        {"backup\\song.mp3", 50000, 'm', 0},
        {"letter.doc", 7000, 'l', 0},
        {"backup\\letter.doc", 7000, 'l', 0},
        {"readme.txt", 500, 'x', FILE_ATTRIBUTE_READONLY},
        {"setup.ini", 300, 'i', FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN},
        {"draft.txt", 800, 'd', 0},
    };
    for (const File& f : files)
        uitest::WriteBytes(tree.Path() / f.name, std::string(f.size, f.fill));
    std::filesystem::create_directories(tree.Path() / "nothing here");
    // Contents are written first and attributes set afterwards; entries without attributes are
    // left as they were written.
    for (const File& f : files)
        if (f.attributes)
            SetFileAttributesW((tree.Path() / f.name).wstring().c_str(), f.attributes);

    Open();
    CMainWindow& window = *window_;
    // A fixed position and size, shown on top, so that every picture frames the same area.
    SetWindowPos(window.Handle(), HWND_TOP, 10, 10, 900, 560, SWP_SHOWWINDOW);
    SearchRequest& request = window.Request();
    request.folders = {tree.Utf8() + "\\"};
    request.findByMask = request.findBySize = request.findDuplicates = request.findByDate = true;
    bool answered = false;
    // The callback only confirms the dialog with OK and sets answered.
    uitest::AnswerNextDialog(
        [&](HWND dialog) {
            uitest::ClickButton(dialog, IDOK);
            answered = true;
        },
        {window.Handle(), window.Progress().Handle()});
    window.StartSearch();
    ASSERT_TRUE(uitest::PumpUntil([&] { return answered; }, 20000));

    // Some marks a user would leave: a sorted column and a few checked rows.
    HWND mask = window.ResultPage(Tab::kMask)->GetList().Handle();
    window.SelectTab(Tab::kMask);
    uitest::ClickHeader(mask, 2);
    window.ResultPage(Tab::kMask)->GetList().SetChecked(0, true);
    window.ResultPage(Tab::kIdentical)->GetList().SetChecked(1, true);
    window.ResultPage(Tab::kIdentical)->GetList().SetChecked(2, true);

    const struct {
        Tab tab;
        const char* name;
    } tabs[] = {{Tab::kMask, "results_mask"},
                {Tab::kSize, "results_size"},
                {Tab::kIdentical, "results_identical"},
                {Tab::kDate, "results_date"}};
    for (const auto& tab : tabs) {
        window.SelectTab(tab.tab);
        // Pumps messages before each picture so the tab just selected can repaint.
        uitest::Pump(300);
        EXPECT_TRUE(uitest::SaveScreenshot(window.Handle(), tab.name));
    }
    // The window is closed first; then every file is set back to FILE_ATTRIBUTE_NORMAL, undoing
    // the read-only, hidden and system marks set above.
    Close();
    for (const File& f : files)
        SetFileAttributesW((tree.Path() / f.name).wstring().c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace tw
