#pragma once
// The main window created from the real resources over a fresh settings file, as the UI tests
// of the program's windows start it.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/ui/main_window.h"
#include "platform/file_operations.h"
#include "platform/file_system.h"
#include "results/ui/result_page.h"
#include "ui_harness/ui_test_support.h"

namespace tw::uitest {

class MainWindowFixture : public testing::Test {
  protected:
    // The settings of a first start (a fresh INI file in a temporary folder), without the sound
    // after a search. Tests change them before Open.
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the window; its pages act on `files` and `operations`, the system's
    // when none are given.
    void Open(const std::string& commandLine = "Tidewrack.exe", IFileSystem* files = nullptr,
              IFileOperations* operations = nullptr);
    // Destroys the window, as closing the program does.
    void Close();

    // Pumps like the program's own loop, accelerators included.
    bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000);
    // Pumps until no long operation runs.
    bool WaitForOperation(int milliseconds = 20000);
    // The windows of the program that are up anyway: a dialog to answer is none of them.
    std::vector<HWND> Own() const;

    CResultPage& Page(Tab tab) { return *window_->ResultPage(tab); }
    CResultList& List(Tab tab) { return Page(tab).GetList(); }
    CDuplicatesList& Identical() {
        return static_cast<CDuplicatesPage&>(Page(Tab::kIdentical)).Duplicates();
    }

    TempFolder ini_;
    TempFolder tree_;
    SettingsEnvironment environment_;
    Settings settings_;
    HACCEL accelerators_ = nullptr;
    std::unique_ptr<CMainWindow> window_;
};

}  // namespace tw::uitest
