#include "sysinfo/ui/system_info_page.h"

#include <utility>

#include "platform/win32/utf16.h"
#include "resource.h"
#include "sysinfo/drive_figures.h"
#include "sysinfo/os_version.h"
#include "sysinfo/processor_info.h"
#include "sysinfo/ui/fixed_drive_box.h"

namespace tw {
namespace {

// Posted by the clock worker: wParam the clock in MHz, lParam 1 when it was measured.
constexpr UINT kClockMeasured = WM_APP + 41;

}  // namespace

CSystemInfoPage::CSystemInfoPage(SystemSources sources)
    : CDialog(IDD_PAGE_SYSINFO), sources_(std::move(sources)) {}

CSystemInfoPage::~CSystemInfoPage() {
    stop_ = true;
    clockWorker_.Join();
}

void CSystemInfoPage::OnDestroy() {
    // The window goes before the object: a late result finds no window and is dropped.
    stop_ = true;
}

bool CSystemInfoPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (message == WM_SHOWWINDOW && wParam) {
        FillOnFirstShow();
        return false;
    }
    if (message == kClockMeasured) {
        ShowClock(wParam, lParam != 0);
        result = 0;
        return true;
    }
    return false;
}

void CSystemInfoPage::FillOnFirstShow() {
    if (filled_)
        return;
    filled_ = true;
    FillFixedDriveBox(Item(IDC_SYSINFO_DRIVES), sources_.fixedDrives());
    SetText(IDC_SYSINFO_OS, SystemVersionText(sources_.version()));
    const CProcessorInfo processor(*sources_.cpuid);
    processor_ = processor.Identity();
    processorName_ = processor.NameText();
    SetText(IDC_SYSINFO_PROCESSOR, processorName_);
    StartClockMeasurement();
}

void CSystemInfoPage::StartClockMeasurement() {
    HWND window = Handle();
    auto work = [window, identity = processor_, measure = sources_.measureClock, stop = &stop_] {
        const std::optional<std::uint32_t> clock = measure(identity, stop);
        PostMessageW(window, kClockMeasured, clock.value_or(0), clock ? 1 : 0);
    };
    if (!clockWorker_.Start(std::move(work)))
        ShowClock(0, false);
}

void CSystemInfoPage::ShowClock(WPARAM megahertz, bool measured) {
    clockWorker_.Join();
    const auto clock = measured
                           ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(megahertz))
                           : std::nullopt;
    SetText(IDC_SYSINFO_PROCESSOR, processorName_ + " " + ClockText(clock));
    clockShown_ = true;
}

bool CSystemInfoPage::OnCommand(int id, int code, HWND control) {
    if (id != IDC_SYSINFO_DRIVES)
        return CDialog::OnCommand(id, code, control);
    // A choice confirmed in the list, or made with the keys while the list is closed.
    const bool chosen = code == CBN_SELENDOK || (code == CBN_SELCHANGE &&
                                                 !SendMessageW(Item(id), CB_GETDROPPEDSTATE, 0, 0));
    if (!chosen)
        return false;
    const std::string root = SelectedDriveRoot(Item(id));
    if (!root.empty())
        ShowDriveFigures(root);
    return true;
}

void CSystemInfoPage::ShowDriveFigures(const std::string& root) {
    const DriveFieldTexts texts =
        MakeDriveFieldTexts(sources_.space(root), sources_.geometry(root));
    SetText(IDC_SYSINFO_USED_BYTES, texts.usedBytes);
    SetText(IDC_SYSINFO_USED_SHORT, texts.usedShort);
    SetText(IDC_SYSINFO_FREE_BYTES, texts.freeBytes);
    SetText(IDC_SYSINFO_FREE_SHORT, texts.freeShort);
    SetText(IDC_SYSINFO_TOTAL_BYTES, texts.totalBytes);
    SetText(IDC_SYSINFO_TOTAL_SHORT, texts.totalShort);
    SetText(IDC_SYSINFO_SECTORS_PER_CLUSTER, texts.sectorsPerCluster);
    SetText(IDC_SYSINFO_BYTES_PER_SECTOR, texts.bytesPerSector);
    SetText(IDC_SYSINFO_CLUSTERS, texts.clusterCount);
    SetText(IDC_SYSINFO_MIN_FILE_SIZE, texts.minimumFileSize);
}

void CSystemInfoPage::SetText(int id, const std::string& text) {
    SetDlgItemTextW(Handle(), id, Widen(text).c_str());
}

}  // namespace tw
