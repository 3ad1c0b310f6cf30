// The CPUID instruction and the time-stamp counter through the compiler's own intrinsics (GCC's
// <cpuid.h>, the same on Linux and with mingw-w64; <intrin.h> would clash with its __cpuid).
#include "platform/processor.h"

#include "platform/cycle_counter.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define TW_X86 1
#endif

namespace tw {
namespace {

class CCpuidInstruction final : public ICpuidSource {
  public:
    bool Available() const override {
#if defined(__x86_64__)
        return true;
#elif defined(TW_X86)
        // Checks that the ID flag can be toggled.
        return __get_cpuid_max(0, nullptr) != 0;
#else
        return false;
#endif
    }

    CpuidRegisters Query(std::uint32_t function) const override {
        CpuidRegisters registers;
#ifdef TW_X86
        __cpuid_count(function, 0, registers.eax, registers.ebx, registers.ecx, registers.edx);
#else
        (void)function;
#endif
        return registers;
    }
};

}  // namespace

const ICpuidSource& ProcessorCpuid() {
    static const CCpuidInstruction instruction;
    return instruction;
}

std::uint64_t ReadCycleCounter() {
#ifdef TW_X86
    return __rdtsc();
#else
    return 0;
#endif
}

bool HasCycleCounter() {
    const ICpuidSource& cpuid = ProcessorCpuid();
    if (!cpuid.Available() || cpuid.Query(0).eax < 1)
        return false;
    constexpr std::uint32_t kTimeStampCounter = 1u << 4;
    return (cpuid.Query(1).edx & kTimeStampCounter) != 0;
}

}  // namespace tw
