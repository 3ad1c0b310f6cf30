#pragma once
// Stand-ins for the registry and the environment of the temporary-files page, and a window
// that hosts a page on its own.
#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/environment.h"
#include "platform/registry.h"

namespace tw::test {

class TableRegistryValues : public IRegistry {
  public:
    void Set(const std::string& key, const std::string& value, const std::string& text) {
        values_[{key, value}] = text;
    }
    std::optional<std::string> ReadText(RegistryPlace, const std::string& key,
                                        const std::string& value) override {
        auto it = values_.find({key, value});
        if (it == values_.end())
            return std::nullopt;
        return it->second;
    }
    std::vector<std::string> SubKeys(RegistryPlace, const std::string&) override { return {}; }
    bool KeyExists(RegistryPlace, const std::string&) override { return false; }
    int DeleteKey(RegistryPlace, const std::string&) override { return ERROR_ACCESS_DENIED; }

  private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

class TableEnvironment : public IEnvironment {
  public:
    std::map<std::string, std::string> variables;
    std::string windows = "C:\\windows";
    std::string Variable(const std::string& name) override { return variables[name]; }
    std::string WindowsFolder() override { return windows; }
};

// A plain top-level window for a page to live in.
class PageHost {
  public:
    PageHost() {
        window_ =
            CreateWindowExW(0, L"STATIC", L"Tidewrack", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 720,
                            460, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~PageHost() { DestroyWindow(window_); }
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;
    HWND Handle() const { return window_; }
    // Fits `page` to the client area and shows it.
    void Fit(HWND page) const {
        RECT client{};
        GetClientRect(window_, &client);
        SetWindowPos(page, nullptr, 0, 0, client.right, client.bottom,
                     SWP_NOZORDER | SWP_SHOWWINDOW);
    }

  private:
    HWND window_ = nullptr;
};

}  // namespace tw::test
