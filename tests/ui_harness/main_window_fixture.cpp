/*
 * Wraps one main window for each test: SetUp loads first-start settings from a fresh INI path and
 * the accelerator table, tests may change settings_ and then call Open, and TearDown closes the
 * window and drops any pending dialog answer. PumpUntil runs the shared pump but first offers each
 * message to the window's PreTranslate with those accelerators, as the program's loop does.
 * WaitForOperation and Own read window_ directly, so they need Open to have succeeded first.
 */
#include "ui_harness/main_window_fixture.h"

#include <ctime>

#include "framework/resources.h"
#include "resource.h"

namespace tw::uitest {

void MainWindowFixture::SetUp() {
    environment_.iniPath = ini_.Utf8() + "\\Tidewrack.ini";
    environment_.windowsFolder = "C:\\windows";
    environment_.now = static_cast<int64_t>(std::time(nullptr));
    // Loaded before the override below, so the value read from the file cannot replace it.
    settings_.LoadSettings(environment_);
    settings_.general.soundAfterFinish = false;
    accelerators_ = LoadAcceleratorsW(ResourceModule(), MAKEINTRESOURCEW(IDR_ACCELERATORS));
}

void MainWindowFixture::TearDown() {
    Close();
    // After Close, because an answer left pending could hold state of this finished test.
    ForgetDialogAnswer();
}

void MainWindowFixture::Open(const std::string& commandLine, IFileSystem* files,
                             IFileOperations* operations) {
    window_ = std::make_unique<CMainWindow>(settings_, environment_, commandLine,
                                            files ? *files : SystemFileSystem(),
                                            operations ? *operations : SystemFileOperations());
    ASSERT_TRUE(window_->Create(nullptr));
    ShowWindow(window_->Handle(), SW_SHOW);
}

void MainWindowFixture::Close() {
    if (window_)
        window_->Destroy();
    window_.reset();
}

bool MainWindowFixture::PumpUntil(const std::function<bool()>& done, int milliseconds) {
    return uitest::PumpUntil(done, milliseconds, [this](MSG& message) {
        // A message that PreTranslate consumes is neither translated nor dispatched; with no
        // window, or after Close, every message goes through the normal path.
        return window_ && window_->Handle() && window_->PreTranslate(message, accelerators_);
    });
}

bool MainWindowFixture::WaitForOperation(int milliseconds) {
    return PumpUntil([this] { return !window_->Operation().Running(); }, milliseconds);
}

std::vector<HWND> MainWindowFixture::Own() const {
    // Passed as `except` to AnswerNextDialog, so neither the main window nor its progress window
    // is taken for the dialog to answer.
    return {window_->Handle(), window_->Progress().Handle()};
}

}  // namespace tw::uitest
