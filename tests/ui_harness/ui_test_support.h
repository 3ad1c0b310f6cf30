#pragma once
// Helpers for tests that drive real windows in-process under Wine: pumping messages, answering
// modal dialogs and message boxes, and a temporary folder per test.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tw::uitest {

// Dispatches this thread's messages for `milliseconds`, or until `done` holds.
// `filter` sees each message first and may consume it (returns true).
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000,
               const std::function<bool(MSG&)>& filter = {});
void Pump(int milliseconds);

// Answers the next modal dialog of this thread: a timer looks for a visible dialog window
// (class #32770) that is not one of `except` (the windows already up), hands it to `answer`
// and stops. Call before the command that opens the dialog; the modal loop dispatches the timer.
void AnswerNextDialog(std::function<void(HWND dialog)> answer, std::vector<HWND> except = {});

// Clicks a button of a dialog the way a user would (BM_CLICK).
void ClickButton(HWND dialog, int id);

// Text of a window or of a dialog's control.
std::wstring WindowText(HWND window);
std::wstring ItemText(HWND dialog, int id);

// The visible dialog of this thread whose caption is `caption`, or null.
HWND FindDialog(const std::wstring& caption);

// Presses a key with Ctrl held through the input queue (as the keyboard would).
void PressCtrlKey(HWND focus, WORD virtualKey);

// Saves what the screen shows of `window` (title bar included) as `name`.bmp in the folder named
// by the environment variable TW_SCREENSHOT_DIR (the current folder when unset). For people to
// look at; scripts/screenshots.sh turns them into PNG files.
bool SaveScreenshot(HWND window, const std::string& name);

// A fresh, empty folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& Path() const { return path_; }
    // The path as the engine takes it: UTF-8 with backslashes.
    std::string Utf8() const;

private:
    std::filesystem::path path_;
};

// Creates a file with the given content (parent folders included).
void WriteFile(const std::filesystem::path& path, const std::string& content);

}  // namespace tw::uitest
