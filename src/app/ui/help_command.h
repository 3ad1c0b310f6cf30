#pragma once
// The help command: tidewrack.chm from the program's folder, opened by the shell with its
// registered viewer. The main window's button and key and the preferences' "Помощь" all come
// here.
#include <windows.h>

#include <functional>
#include <string>

namespace tw {

class CHelpCommand {
  public:
    // How a document is opened; the shell's "open" unless a test records it instead.
    using Opener = std::function<void(HWND owner, const std::wstring& file)>;

    CHelpCommand();

    // The help file: the program's folder followed by "tidewrack.chm".
    const std::wstring& File() const { return file_; }
    void Open(HWND owner) const;

    void SetOpener(Opener opener) { opener_ = std::move(opener); }

  private:
    std::wstring file_;
    Opener opener_;
};

}  // namespace tw
