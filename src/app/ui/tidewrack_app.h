#pragma once
// The application object: process start (common controls, the shell's image lists, the
// accelerators, the settings) and the main window's run.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "app/settings.h"

namespace tw {

class CTidewrackApp {
  public:
    // `commandLine` is the process's whole command line (UTF-8).
    int Run(const std::string& commandLine);

    Settings& AppSettings() { return settings_; }
    HIMAGELIST SmallImages() const { return smallImages_; }
    HIMAGELIST LargeImages() const { return largeImages_; }

  private:
    void AttachSystemImageLists();

    Settings settings_;
    HIMAGELIST smallImages_ = nullptr;  // the shell's; never destroyed here
    HIMAGELIST largeImages_ = nullptr;
};

}  // namespace tw
