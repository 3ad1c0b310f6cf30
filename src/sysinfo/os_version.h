#pragma once
// The operating-system line of the system-information page.
#include <optional>
#include <string>

#include "platform/system_version.h"

namespace tw {

// Builds the text once from the version record the system reported; empty without a record.
// "Microsoft Windows XP Service Pack 1 (Build 2600)", "Microsoft Windows 7 Service Pack 1
// (Build 7601)", "Microsoft Windows 11  (Build 22631)".
class COsVersion {
  public:
    explicit COsVersion(const std::optional<OsVersionRecord>& record);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// The Windows text where there is a version record, else the kernel's name and release.
std::string SystemVersionText(const SystemVersion& version);

}  // namespace tw
