#pragma once
// The process environment and system folders behind IEnvironment.
#include "platform/environment.h"

namespace tw {

IEnvironment& SystemEnvironment();

}  // namespace tw
