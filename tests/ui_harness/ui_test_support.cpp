/*
 * Drives real windows from the test thread. AnswerNextDialog stores a callback and the windows to
 * skip in file-level state and arms a thread timer. Each time a message loop, such as a modal
 * dialog's, dispatches that timer, AnswerTimer enumerates this thread's windows for a visible
 * dialog and hands the first match to the callback once. PumpUntil is the message loop the tests
 * run themselves, the input helpers feed keystrokes through SendInput, and SaveScreenshot copies
 * the window's screen area into a 24-bit bitmap and writes it as a BMP file.
 */
#include "ui_harness/ui_test_support.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/win32/utf16.h"

namespace tw::uitest {
namespace {

// Empty when no answer is waiting; a zero g_answerTimer means no timer is armed.
std::function<void(HWND)> g_pendingAnswer;
std::vector<HWND> g_answerExcept;
UINT_PTR g_answerTimer = 0;

// Carries the inputs and the result through the LPARAM of EnumThreadWindows; `found` stays null
// when nothing matches.
struct FindContext {
    DWORD thread;
    const std::vector<HWND>* except;
    const std::wstring* caption;
    HWND found;
};

// Returning TRUE continues the enumeration and FALSE stops it at the first match.
BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM parameter) {
    auto* context = reinterpret_cast<FindContext*>(parameter);
    wchar_t className[64] = L"";
    GetClassNameW(window, className, ARRAYSIZE(className));
    if (std::find(context->except->begin(), context->except->end(), window) !=
            context->except->end() ||
        !IsWindowVisible(window) || std::wstring(className) != L"#32770")
        return TRUE;
    // A null caption accepts any caption.
    if (context->caption && WindowText(window) != *context->caption)
        return TRUE;
    context->found = window;
    return FALSE;
}

HWND FindThreadDialog(const std::vector<HWND>& except, const std::wstring* caption) {
    FindContext context{GetCurrentThreadId(), &except, caption, nullptr};
    EnumThreadWindows(context.thread, FindVisibleDialog, reinterpret_cast<LPARAM>(&context));
    return context.found;
}

// Fires every 50 ms until a dialog appears. The timer is killed and the callback moved out before
// it runs, so the callback can call AnswerNextDialog again without its new timer being killed
// here.
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = FindThreadDialog(g_answerExcept, nullptr);
    if (!dialog || !g_pendingAnswer)
        return;
    KillTimer(nullptr, g_answerTimer);
    g_answerTimer = 0;
    auto answer = std::move(g_pendingAnswer);
    g_pendingAnswer = nullptr;
    answer(dialog);
}

}  // namespace

// Drains every queued message before testing `done`, so a condition set by the last dispatched
// message is seen; even with 0 milliseconds the queue is drained and `done` is tested once.
bool PumpUntil(const std::function<bool()>& done, int milliseconds,
               const std::function<bool(MSG&)>& filter) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (filter && filter(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done && done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // Wakes on new input or after 10 ms, so a `done` that changes without any message is still
        // polled.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void Pump(int milliseconds) {
    // An empty `done` never holds: the queue is pumped for the whole time.
    PumpUntil({}, milliseconds);
}

// Only one answer can wait; a new call replaces the previous callback, exclusion list and timer.
void AnswerNextDialog(std::function<void(HWND)> answer, std::vector<HWND> except) {
    g_pendingAnswer = std::move(answer);
    g_answerExcept = std::move(except);
    if (g_answerTimer)
        KillTimer(nullptr, g_answerTimer);
    // A timer without a window is bound to this thread and runs only when this thread dispatches
    // messages.
    g_answerTimer = SetTimer(nullptr, 0, 50, AnswerTimer);
}

void ForgetDialogAnswer() {
    if (g_answerTimer)
        KillTimer(nullptr, g_answerTimer);
    g_answerTimer = 0;
    g_pendingAnswer = nullptr;
    g_answerExcept.clear();
}

void ClickButton(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One extra slot for the terminator that GetWindowTextW writes; the resize drops it.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring ItemText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

HWND FindDialog(const std::wstring& caption) {
    return FindThreadDialog({}, &caption);
}

void PressCtrlKey(HWND focus, WORD virtualKey) {
    SetForegroundWindow(GetAncestor(focus, GA_ROOT));
    SetFocus(focus);
    // Ctrl down, key down, key up, Ctrl up; zero flags mean key down, and one SendInput call keeps
    // the four together.
    INPUT inputs[4]{};
    for (auto& input : inputs)
        input.type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = VK_CONTROL;
    inputs[1].ki.wVk = virtualKey;
    inputs[2].ki.wVk = virtualKey;
    inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[3].ki.wVk = VK_CONTROL;
    inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, inputs, sizeof(INPUT));
}

void TypeLine(HWND window, HWND focus, const std::wstring& text) {
    SetForegroundWindow(window);
    if (focus)
        SetFocus(focus);
    std::vector<INPUT> inputs;
    for (wchar_t c : text)
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            // KEYEVENTF_UNICODE sends the UTF-16 unit itself, independent of the keyboard layout;
            // "ab" gives four events, plus two for Enter.
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        // Enter is sent as a virtual key so that controls see VK_RETURN.
        input.ki.wVk = VK_RETURN;
        input.ki.dwFlags = up;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool SaveScreenshot(HWND window, const std::string& name) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Gives the window time to paint before the screen is copied.
    Pump(200);
    RECT rc{};
    GetWindowRect(window, &rc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (width <= 0 || height <= 0)
        return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // A positive height makes a bottom-up DIB, the row order of a BMP file, so the bits are
    // written unchanged.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rc.left, rc.top, SRCCOPY);
    // Finishes the BitBlt before the bits are read.
    GdiFlush();
    // Rows are padded to 4 bytes: width 5 gives 15 bytes, and (15 + 3) & ~3 is 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    const size_t imageSize = stride * static_cast<size_t>(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // 24-bit images have no palette, so the pixels follow the two headers directly.
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = static_cast<DWORD>(file.bfOffBits + imageSize);
    wchar_t folder[MAX_PATH] = L"";
    if (!GetEnvironmentVariableW(L"TW_SCREENSHOT_DIR", folder, MAX_PATH))
        lstrcpyW(folder, L".");
    std::filesystem::create_directories(folder);
    std::ofstream out(std::filesystem::path(folder) / (name + ".bmp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(imageSize));
    // Cleanup comes after the writes because `bits` belongs to the bitmap deleted here.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return out.good();
}

}  // namespace tw::uitest
