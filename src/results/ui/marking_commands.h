#pragma once
// Marking and filtering of a result list's rows: check all, clear all, invert, check or clear
// the selected rows, selective checking of identical files, and the filter dialog.
#include "framework/page_context.h"

namespace tw {

class CResultList;

// Runs the marking or filter command `id` on `list`; the context's owner owns any dialog it
// opens. False when `id` is not a marking or filter command.
bool RunMarkingCommand(CResultList& list, int id, const PageContext& context);

}  // namespace tw
