#pragma once
// Another file system seen through a filter: listing the chosen folders fails, as a folder the
// user may not read fails. Everything else goes to the inner file system.
#include <set>
#include <string>

#include "platform/file_system.h"
#include "support/forwarding_file_system.h"

namespace tw::test {

class CUnlistableFolders final : public CForwardingFileSystem {
  public:
    explicit CUnlistableFolders(IFileSystem& inner) : CForwardingFileSystem(inner) {}

    // `folder` ends in the separator, as List takes it.
    void Refuse(std::string folder) { refused_.insert(std::move(folder)); }

    int List(const std::string& folder, std::string_view pattern,
             const std::function<bool(const DirEntry&)>& onEntry) override {
        return refused_.count(folder) != 0 ? kAccessDenied : inner_.List(folder, pattern, onEntry);
    }

    static constexpr int kAccessDenied = 5;

  private:
    std::set<std::string> refused_;
};

}  // namespace tw::test
