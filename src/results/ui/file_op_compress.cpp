/*
 * Compresses list rows on a worker thread while the list itself is changed only on the
 * user-interface thread. A message-only sink window, created with the run as its create parameter,
 * receives posted messages for each compressed row and for the end of the run. The worker reports
 * paths and progress to the shared progress window and posts the new sizes, and the sink applies
 * them to the list. The sink window owns the run: destroying it deletes the run, so
 * StartCompression hands over ownership only after a successful start.
 */
#include "results/ui/file_op_compress.h"

#include <commctrl.h>

#include <memory>

#include "framework/resources.h"
#include "framework/worker_thread.h"
#include "platform/win32/utf16.h"
#include "resource.h"
#include "results/ui/result_list.h"
#include "framework/progress_window.h"

namespace tw {
namespace {

// The messages are numbered from WM_APP + 1 so they stay clear of system messages.
enum : UINT {
    kRowCompressed = WM_APP + 1,  // wParam: row, lParam: new size on disk
    kRunFinished,
};

constexpr wchar_t kSinkClass[] = L"TidewrackCompressSink";

class CCompressRun final : public ICompressObserver {
  public:
    CCompressRun(CResultList& list, const FileOpContext& context,
                 std::vector<CheckedRow> targets)
        : list_(list), context_(context), targets_(std::move(targets)) {}

    bool Start() {
        // The run is passed as the create parameter, and SinkProc stores it in the window's user
        // data at WM_NCCREATE.
        sink_ = CreateWindowExW(0, SinkClass(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), this);
        if (!sink_)
            return false;
        if (CProgressWindow* progress = context_.progress) {
            OperationProgress& model = progress->Model();
            model.SetBusy(false);
            // The bar counts one step per checked row, starting from zero.
            model.SetRange(0, static_cast<std::uint32_t>(list_.Rows().Counters().checkedCount));
            model.SetPosition(0);
            model.SetLine1(Narrow(LoadText(IDS_COMPRESSING_FILE)));
            model.SetLine2("");
            progress->SetTitle(IDS_COMPRESSING_TITLE);
            progress->Show();
        }
        if (thread_.Start([this] { Work(); }))
            return true;
        // The thread did not start, so the user data is cleared first; WM_NCDESTROY then does not
        // delete the run, which the caller's unique_ptr still owns.
        SetWindowLongPtrW(sink_, GWLP_USERDATA, 0);
        DestroyWindow(sink_);
        if (context_.progress)
            context_.progress->Hide();
        return false;
    }

    // Worker side.
    void Working(const std::string& path) override {
        if (context_.progress)
            context_.progress->Model().SetLine2(path);
    }
    void Compressed(std::size_t row, std::uint64_t sizeOnDisk) override {
        // The size is posted rather than applied, because this runs on the worker thread.
        PostMessageW(sink_, kRowCompressed, row, static_cast<LPARAM>(sizeOnDisk));
    }
    bool Advance() override {
        // Without a progress window no cancel can be asked for, so the run continues.
        if (!context_.progress)
            return false;
        context_.progress->Model().Advance();
        return context_.progress->CancelRequested();
    }

  private:
    static const wchar_t* SinkClass() {
        // The class is registered once per process. A failed registration gives a null name, so
        // window creation fails and Start returns false.
        static const ATOM atom = [] {
            WNDCLASSW type{};
            type.lpfnWndProc = SinkProc;
            type.hInstance = GetModuleHandleW(nullptr);
            type.lpszClassName = kSinkClass;
            return RegisterClassW(&type);
        }();
        return atom ? kSinkClass : nullptr;
    }

    void Work() {
        CompressTargets(targets_, *context_.files, *context_.operations, *this);
        // This message is posted after the last row message from the same thread, so every row is
        // applied before Finish runs.
        PostMessageW(sink_, kRunFinished, 0, 0);
    }

    // Window side: the list is changed on its own thread only.
    void Apply(std::size_t row, std::uint64_t sizeOnDisk) {
        list_.SetRowTextColour(row, kRowCompressedColour);
        list_.SetRowSizeOnDisk(row, sizeOnDisk);
        if (list_.Handle())
            ListView_EnsureVisible(list_.Handle(), static_cast<int>(row), FALSE);
    }

    void Finish() {
        // The worker is joined first, because the window's destruction frees this run together
        // with its thread object.
        thread_.Join();
        if (context_.progress)
            context_.progress->Hide();
        DestroyWindow(sink_);  // deletes the run
    }

    static LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* run = reinterpret_cast<CCompressRun*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        switch (message) {
            case kRowCompressed:
                if (run)
                    run->Apply(wParam, static_cast<std::uint64_t>(lParam));
                return 0;
            case kRunFinished:
                if (run)
                    run->Finish();
                return 0;
            case WM_NCDESTROY:
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                delete run;
                return 0;
            default:
                return DefWindowProcW(window, message, wParam, lParam);
        }
    }

    CResultList& list_;
    FileOpContext context_;
    std::vector<CheckedRow> targets_;
    HWND sink_ = nullptr;
    CWorkerThread thread_;
};

}  // namespace

bool StartCompression(CResultList& list, const FileOpContext& context,
                      std::vector<CheckedRow> targets) {
    auto run = std::make_unique<CCompressRun>(list, context, std::move(targets));
    if (!run->Start())
        return false;  // the sink window, if made, is gone with the run
    run.release();     // the sink window owns it from now on
    return true;
}

}  // namespace tw
