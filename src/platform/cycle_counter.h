#pragma once
// The processor's time-stamp counter, for the backends' tick sources.
#include <cstdint>

namespace tw {

// False when the processor has no time-stamp counter (or is not an x86 processor).
bool HasCycleCounter();
std::uint64_t ReadCycleCounter();

}  // namespace tw
