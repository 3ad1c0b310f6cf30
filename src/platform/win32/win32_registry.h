#pragma once
// The system registry behind IRegistry.
#include "platform/registry.h"

namespace tw {

IRegistry& SystemRegistry();

}  // namespace tw
