/*
 * Fills the system-information tab the first time it is shown and measures the processor clock on
 * a page timer. FillOnFirstShow writes the drive box, the OS line and the processor name, then
 * StartClockMeasurement either shows the name without a clock at once or starts the timer. On each
 * tick OnTimer takes one sample, ends the current stretch and, while the measurement is not done,
 * begins the next stretch from that same sample. When it is done, the timer stops, the clock text
 * is appended to the name, and the measurement state is dropped. Choosing a drive fills the ten
 * space and geometry fields.
 */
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

// The clock's timer id: OnTimer ignores every other id, and OnDestroy kills only this one.
constexpr UINT_PTR kClockTimer = 1;

}  // namespace

CSystemInfoPage::CSystemInfoPage(SystemSources sources)
    : CDialog(IDD_PAGE_SYSINFO), sources_(std::move(sources)) {}

void CSystemInfoPage::OnDestroy() {
    // The timer is killed before the measurement is dropped; OnTimer also returns early once
    // clock_ is empty.
    KillTimer(Handle(), kClockTimer);
    clock_.reset();
}

bool CSystemInfoPage::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) {
    // Only a show (nonzero wParam) triggers the fill; returning false leaves the message to
    // default handling.
    if (message == WM_SHOWWINDOW && wParam) {
        FillOnFirstShow();
        return false;
    }
    return false;
}

void CSystemInfoPage::FillOnFirstShow() {
    // The page may be shown many times, but it is filled only once.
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
    // A tick source is made only when the processor identity allows measuring and a factory was
    // given; otherwise ticks_ is null.
    ticks_ = ClockIsMeasured(processor_) && sources_.ticks ? sources_.ticks() : nullptr;
    // Without a tick source, or when the timer cannot be set, the line gets the no-clock text at
    // once and clock_ stays empty, so OnTimer never acts.
    if (!ticks_ ||
        !SetTimer(Handle(), kClockTimer, sources_.clockRule.intervalMilliseconds, nullptr)) {
        ShowClock(std::nullopt);
        return;
    }
    clock_.emplace(ticks_->TimerFrequency(), sources_.clockRule);
    clock_->Begin(ticks_->Sample());
}

void CSystemInfoPage::OnTimer(UINT_PTR id) {
    if (id != kClockTimer || !clock_)
        return;
    // The end of one stretch is the start of the next: the timer's lateness costs nothing, as
    // the counters say how long each stretch really was.
    const TickSample now = ticks_->Sample();
    // End returning false means more stretches are needed, and the next one begins at the same
    // sample.
    if (!clock_->End(now)) {
        clock_->Begin(now);
        return;
    }
    KillTimer(Handle(), kClockTimer);
    ShowClock(clock_->Result());
    clock_.reset();
    ticks_.reset();
}

void CSystemInfoPage::ShowClock(std::optional<std::uint32_t> megahertz) {
    // The whole line is rebuilt from the stored name, so a second call would not repeat the clock
    // text.
    SetText(IDC_SYSINFO_PROCESSOR, processorName_ + " " + ClockText(megahertz));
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
    // Space and geometry are read again on every choice, not cached.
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
