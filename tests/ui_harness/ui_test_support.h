#pragma once
// Helpers for tests that drive real windows in-process under Wine: pumping messages, answering
// modal dialogs and message boxes, typing, screenshots, and a temporary folder per test.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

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
// Drops an answer no dialog took: it may hold what a finished test owned.
void ForgetDialogAnswer();

// Clicks a button of a dialog the way a user would (BM_CLICK).
void ClickButton(HWND dialog, int id);

// Text of a window or of a dialog's control.
std::wstring WindowText(HWND window);
std::wstring ItemText(HWND dialog, int id);

// The visible dialog of this thread whose caption is `caption`, or null.
HWND FindDialog(const std::wstring& caption);

// Presses a key with Ctrl held through the input queue (as the keyboard would).
void PressCtrlKey(HWND focus, WORD virtualKey);
// Types `text` and then presses Enter through the input queue, into the focus of `window`'s
// thread after bringing `window` to the front and focusing `focus` (when given).
void TypeLine(HWND window, HWND focus, const std::wstring& text);

// Saves what the screen shows of `window` (title bar included) as `name`.bmp in the folder named
// by the environment variable TW_SCREENSHOT_DIR (the current folder when unset). For people to
// look at; scripts/screenshots.sh runs the tests that make them and turns them into PNG files.
bool SaveScreenshot(HWND window, const std::string& name);

// Temporary folders and files, as the engine tests make them.
using test::TempFolder;
using test::WriteBytes;

}  // namespace tw::uitest
