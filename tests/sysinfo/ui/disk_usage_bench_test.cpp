// Times the disk-usage list under Wine on a folder of 100,000 entries: going into it (rows,
// order, the control's new count and first paint) and sorting it by each column both ways.
// Disabled: it measures, it does not test; bench/usage/page.sh runs it.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>
#include <algorithm>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "framework/long_operation.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "support/wide_folder.h"
#include "resource.h"
#include "sysinfo/disk_usage_scan.h"
#include "sysinfo/ui/disk_usage_page.h"
#include "ui_harness/ui_test_support.h"

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;

using test::CWideFolder;

// Wall time and this thread's own processor time, so that a machine busy with other work can be
// told apart from slow code.
struct Timer {
    // Both members are taken at construction, so a Timer declared just before the work measures
    // from that point.
    Clock::time_point wall = Clock::now();
    std::uint64_t cpu = ThreadTime();
    // GetThreadTimes gives kernel and user time as counts of 100-nanosecond units, and their sum
    // is this thread's processor time.
    static std::uint64_t ThreadTime() {
        FILETIME created, ended, kernel, user;
        GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
        const auto value = [](const FILETIME& t) {
            return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
        };
        return value(kernel) + value(user);
    }
    double WallMs() const {
        return std::chrono::duration<double, std::milli>(Clock::now() - wall).count();
    }
    // Dividing the 100 ns count by 10,000 gives milliseconds: 25,000,000 units is 2,500 ms.
    double CpuMs() const { return static_cast<double>(ThreadTime() - cpu) / 10000.0; }
};

// Takes a copy so the caller's order stays as it is. For 21 samples index 10 is the true median,
// for an even count the upper of the two middle values is taken, and an empty list gives 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

TEST(DiskUsageBench, DISABLED_ShowAndSortAFolderOfAHundredThousandEntries) {
    constexpr std::uint32_t kEntries = 100000;
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 900, 700,
                                 nullptr, nullptr, nullptr, nullptr);
    ShowWindow(owner, SW_SHOW);
    CLongOperation operation;
    ASSERT_TRUE(operation.Create(owner));
    CWideFolder files(kEntries, "B:\\");
    Settings settings;
    CDiskUsagePage page(PageContext{settings, operation, files, SystemFileOperations(), owner});
    ASSERT_TRUE(page.Create(owner));
    SetWindowPos(page.Handle(), nullptr, 0, 0, 880, 660, SWP_NOZORDER | SWP_SHOWWINDOW);
    HWND list = page.Item(IDC_USAGE_LIST);
    // StartAnalysis returns while the walk is still running, so messages are pumped until
    // Analysing turns false, and then a little longer so the list can settle.
    ASSERT_TRUE(page.StartAnalysis("B:\\"));
    ASSERT_TRUE(uitest::PumpUntil([&] { return !page.Analysing(); }, 60000));
    uitest::Pump(100);

    double worstShow = 0;
    double worstShowCpu = 0;
    for (int run = 0; run < 5; ++run) {
        // Row 0 is chosen and focused before each run, as a user would do. Only the descent and
        // its paint are timed; the climb back through ".." stays outside the timer.
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        const Timer timer;
        page.List().ActivateRow(0);  // into "wide"
        UpdateWindow(list);
        worstShow = std::max(worstShow, timer.WallMs());
        worstShowCpu = std::max(worstShowCpu, timer.CpuMs());
        // The 100,000 entries plus the ".." row.
        ASSERT_EQ(page.List().RowCount(), kEntries + 1);
        page.List().ActivateRow(0);  // ".." back to the top
        UpdateWindow(list);
    }
    std::printf("show a folder of %u entries, painted  %7.1f ms  (processor %.1f ms; worst of 5)\n",
                kEntries, worstShow, worstShowCpu);
    // The loop ends at the top level; this goes into the folder once more so that the sorts work
    // on its 100,001 rows.
    page.List().ActivateRow(0);
    static const char* const kColumns[] = {"name",         "size",  "share",
                                           "size on disk", "slack", "type"};
    double worstSort = 0;
    double worstSortCpu = 0;
    // Each column is clicked twice. The direction printed is read back from the list after the
    // click instead of being assumed.
    for (int column = 0; column < 6; ++column) {
        for (int direction = 0; direction < 2; ++direction) {
            const Timer timer;
            page.List().OnColumnClick(column);
            UpdateWindow(list);
            const double wall = timer.WallMs();
            const double cpu = timer.CpuMs();
            worstSort = std::max(worstSort, wall);
            worstSortCpu = std::max(worstSortCpu, cpu);
            std::printf("sort by %-12s %-10s %7.1f ms  (processor %.1f ms)\n", kColumns[column],
                        page.List().SortAscending() ? "ascending" : "descending", wall, cpu);
        }
    }
    std::printf("worst sort, painted                     %7.1f ms  (processor %.1f ms)\n",
                worstSort, worstSortCpu);
    std::vector<double> repaints;
    // 21 full repaints with erasing; the median keeps a single slow one from swaying the figure.
    for (int run = 0; run < 21; ++run) {
        const Timer timer;
        InvalidateRect(list, nullptr, TRUE);
        UpdateWindow(list);
        repaints.push_back(timer.WallMs());
    }
    std::printf("repaint of the shown rows               %7.1f ms  (median of 21)\n",
                Median(repaints));
    {
        // One more than the rows that fit fully, so the partly shown last row is counted as well.
        const int shown = ListView_GetCountPerPage(list) + 1;
        const Timer timer;
        std::size_t characters = 0;
        for (int row = 0; row < shown; ++row) {
            for (int column = 0; column < 6; ++column) {
                // Only the building of cell texts is timed here. The total character count is
                // printed next to the time.
                characters += page.List().CellText(static_cast<std::size_t>(row), column).size();
            }
        }
        std::printf("texts of the %d shown rows              %7.1f ms  (%zu characters)\n", shown,
                    timer.WallMs(), characters);
    }
    // A chosen row far down keeps being chosen through a sort: the list moves the choice.
    ListView_SetItemState(list, 0, 0, LVIS_SELECTED);
    // Row 0 is released and row 50,000 chosen, so each of the two sorts must carry the choice to
    // that row's new place.
    ListView_SetItemState(list, 50000, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    double worstKeep = 0;
    for (int column = 0; column < 2; ++column) {
        const Timer timer;
        page.List().OnColumnClick(column);
        UpdateWindow(list);
        worstKeep = std::max(worstKeep, timer.WallMs());
    }
    std::printf("sort keeping a far row chosen, painted  %7.1f ms\n", worstKeep);
    page.Destroy();
    DestroyWindow(owner);
}

// For reference: the same list control, bare. A window of the same size holds an owner-data report
// list of 100,001 rows and six columns that answers every cell with a fixed text; each variant
// adds one thing the page's list does. What the bare control costs is the control's own.
struct BareVariant {
    // The label printed for this variant.
    const char* what;
    // Whether each row reports an icon from the system image list.
    bool icons;
    // Whether the holder answers custom-draw notifications.
    bool customDraw;
};

// The holder window's state, reached through GWLP_USERDATA. The owner-data list asks its parent
// for every cell it shows.
struct BareList {
    BareVariant variant{};
    HWND list = nullptr;
    wchar_t text[64] = L"";
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<BareList*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Messages that arrive before SetWindowLongPtrW stores the pointer find no self and go to
        // DefWindowProcW.
        if (message == WM_NOTIFY && self) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->code == LVN_GETDISPINFOW) {
                LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
                if (item.mask & LVIF_TEXT) {
                    static const wchar_t* const kCells[] = {
                        L"report_123456.txt", L"4 812 КБ", L"3%",
                        L"4 816 КБ",          L"3 КБ",     L"Текстовый документ"};
                    // The six texts repeat across columns by subitem index modulo 6, copied no
                    // longer than the list's buffer allows.
                    lstrcpynW(item.pszText, kCells[item.iSubItem % 6], item.cchTextMax);
                }
                if (item.mask & LVIF_IMAGE) {
                    // Index 3 of the system image list, or -1 for no icon.
                    item.iImage = self->variant.icons ? 3 : -1;
                }
                return 0;
            }
            if (header->code == NM_CUSTOMDRAW && self->variant.customDraw) {
                auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
                // At prepaint the holder asks for a notification per item; per item it sets the
                // text colour and asks for one per subitem, so every cell costs one more
                // notification.
                if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
                    return CDRF_NOTIFYITEMDRAW;
                }
                if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
                    draw->clrText = RGB(0, 0, 0);
                    return CDRF_NEWFONT | CDRF_NOTIFYSUBITEMDRAW;
                }
                return CDRF_DODEFAULT;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

TEST(DiskUsageBench, DISABLED_TheBareListControlForReference) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = BareList::Proc;
    windowClass.lpszClassName = L"BareListHolder";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    const BareVariant variants[] = {
        {"bare", false, false},
        {"with icons", true, false},
        {"with icons and custom draw", true, true},
    };
    for (const BareVariant& variant : variants) {
        BareList bare;
        bare.variant = variant;
        HWND holder = CreateWindowExW(0, L"BareListHolder", L"holder", WS_OVERLAPPEDWINDOW, 0, 0,
                                      900, 700, nullptr, nullptr, nullptr, nullptr);
        // Stored before the list is created, so the list's first notifications already find the
        // variant.
        SetWindowLongPtrW(holder, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&bare));
        HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                    WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA |
                                        LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                                    6, 34, 868, 610, holder, nullptr, nullptr, nullptr);
        bare.list = list;
        SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                     TRUE);
        ListView_SetExtendedListViewStyleEx(list, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        for (int column = 0; column < 6; ++column) {
            LVCOLUMNW item{};
            item.mask = LVCF_WIDTH | LVCF_TEXT;
            item.cx = 140;
            item.pszText = const_cast<wchar_t*>(L"column");
            ListView_InsertColumn(list, column, &item);
        }
        // With SHGFI_SYSICONINDEX, SHGetFileInfoW returns the system's small image list.
        // LVS_SHAREIMAGELISTS keeps the list control from destroying it when the holder goes.
        if (variant.icons) {
            SHFILEINFOW info{};
            ListView_SetImageList(
                list,
                reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(L"C:\\", 0, &info, sizeof(info),
                                                            SHGFI_SYSICONINDEX | SHGFI_SMALLICON)),
                LVSIL_SMALL);
        }
        ShowWindow(holder, SW_SHOW);
        uitest::Pump(200);
        std::vector<double> counts;
        std::vector<double> paints;
        // Each run times setting the count to 100,001 together with its paint, then a plain
        // repaint. It then shrinks the list to 3 rows so that the next run again starts from a
        // small list.
        for (int run = 0; run < 21; ++run) {
            const Timer count;
            ListView_SetItemCountEx(list, 100001, 0);
            InvalidateRect(list, nullptr, TRUE);
            UpdateWindow(list);
            counts.push_back(count.WallMs());
            const Timer paint;
            InvalidateRect(list, nullptr, TRUE);
            UpdateWindow(list);
            paints.push_back(paint.WallMs());
            ListView_SetItemCountEx(list, 3, 0);
            UpdateWindow(list);
        }
        std::printf(
            "bare list %-28s  new count, painted %6.1f ms  repaint %6.1f ms (medians of 21)\n",
            variant.what, Median(counts), Median(paints));
        DestroyWindow(holder);
    }
}

}  // namespace
}  // namespace tw
