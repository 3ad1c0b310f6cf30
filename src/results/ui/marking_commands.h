#pragma once
// Marking and filtering of a result list's rows: check all, clear all, invert, check or clear
// the selected rows, selective checking of identical files, and the filter dialog.
#include <windows.h>

namespace tw {

class CResultList;

// Runs the marking or filter command `id` on `list`; `owner` owns any dialog it opens.
// False when `id` is not a marking or filter command.
bool RunMarkingCommand(CResultList& list, int id, HWND owner);

}  // namespace tw
