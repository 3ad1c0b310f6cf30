#pragma once
// Type names and small-icon indexes of the shell for the rows of one list: asked once per
// extension, and once per file only for the kinds that carry their own icon.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "results/result_rows.h"

namespace tw {

class CShellKinds {
  public:
    // The kind (in `rows`' kind table) of the file or folder at `path`.
    std::uint32_t KindOf(CResultRows& rows, std::string_view path, std::uint8_t attributes);
    // The rows' kind table was emptied.
    void Reset();

    // True for extensions whose files each have an icon of their own (.exe, .ico, .lnk...).
    static bool HasOwnIcon(std::string_view extension);

  private:
    std::uint32_t Intern(CResultRows& rows, RowKind kind);

    std::map<std::string, std::uint32_t> byExtension_;  // lower-case extension, "\x01" = folder
    std::map<std::pair<std::string, int>, std::uint32_t> byKind_;
    std::string lastExtension_;
    std::uint32_t lastKind_ = 0;
    bool hasLast_ = false;
};

}  // namespace tw
