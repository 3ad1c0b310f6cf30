#include "results/ui/marking_commands.h"

namespace tw {

bool RunMarkingCommand(CResultList&, int, HWND) { return false; }

}  // namespace tw
