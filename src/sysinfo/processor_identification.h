#pragma once
// Naming a processor from what its CPUID instruction answers. A pure function of the answers,
// so recorded register sets of real processors test it.
#include <cstdint>
#include <string>

#include "platform/processor.h"

namespace tw {

enum class ProcessorVendor : int {
    kUnknown = 0,
    kIntel = 1,    // "GenuineIntel"
    kAmd = 2,      // "AuthenticAMD"
    kCyrix = 3,    // "CyrixInstead"
    kCentaur = 4,  // "CentaurHauls"
};

struct ProcessorIdentity {
    bool cpuidAvailable = false;
    std::string vendorText = "Unknown";
    ProcessorVendor vendor = ProcessorVendor::kUnknown;
    std::string name;
    std::uint32_t highestFunction = 0;
    std::uint32_t highestExtendedFunction = 0;  // 0 when the processor offers none
    CpuidRegisters features;                    // function 1: signature, brand index, flags
    CpuidRegisters cacheDescriptors;            // function 2
    CpuidRegisters cacheL1;                     // function 0x80000005
    CpuidRegisters cacheL2;                     // function 0x80000006
    std::uint32_t extendedFeatures = 0;         // EDX of function 0x80000001
    // From the signature (EAX of function 1) and EBX of function 1.
    std::uint32_t family = 0;    // bits 8 to 11
    std::uint32_t model = 0;     // bits 4 to 7
    std::uint32_t stepping = 0;  // bits 0 to 3
    std::uint32_t brandIndex = 0;
};

ProcessorIdentity IdentifyProcessor(const ICpuidSource& cpuid);

// The vendor code of a 12-character vendor identification.
ProcessorVendor VendorOf(const std::string& vendorText);

// Whether the clock of this processor is measured: Intel from the Pentium on, AMD from the
// Athlon on.
bool ClockIsMeasured(const ProcessorIdentity& identity);

}  // namespace tw
