#pragma once
// Whether a file could be deleted now: nothing holds it open in a way that forbids deletion.
// The probe opens the file for deletion with full sharing and closes it at once, which changes
// nothing about the file (no attribute, time or content is written).
#include <string>

namespace tw {

bool IsFreeToDelete(const std::string& path);

}  // namespace tw
