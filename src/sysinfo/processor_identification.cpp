/*
 * Names a processor from CPUID answers read through an ICpuidSource, so recorded register sets can
 * stand in for a real processor. IdentifyProcessor queries function 0 for the vendor and the
 * highest function, then functions 2 and 1 for cache descriptors, signature and flags, and looks a
 * name up in the family and model tables only for Intel. It then reads the highest extended
 * function and, where it is offered, the extended cache, brand-string and feature functions. A
 * non-empty brand string overrides the table name. ClockIsMeasured decides from vendor and family
 * alone.
 */
#include "sysinfo/processor_identification.h"

#include <cstring>
#include <initializer_list>

namespace tw {
namespace {

// Extended functions are numbered from this base, and function kExtendedBase itself reports the
// highest one.
constexpr std::uint32_t kExtendedBase = 0x80000000;
constexpr std::uint32_t kExtendedFeatures = 0x80000001;
constexpr std::uint32_t kBrandStringLast = 0x80000004;
constexpr std::uint32_t kCacheL1 = 0x80000005;
constexpr std::uint32_t kCacheL2 = 0x80000006;
// Bit 23 of EDX of function 1; when it is set, the Intel table name gets " with MMX" appended.
constexpr std::uint32_t kMmxFlag = 1u << 23;

// Concatenates each register's four bytes lowest first, so {ebx, edx, ecx} of function 0 give the
// 12-character vendor identification in its standard order. For example, a register whose bytes
// from low to high are 'G', 'e', 'n', 'u' adds "Genu".
std::string RegisterText(std::initializer_list<std::uint32_t> registers) {
    std::string text;
    for (std::uint32_t value : registers)
        for (int shift = 0; shift < 32; shift += 8)
            text += static_cast<char>((value >> shift) & 0xFF);
    return text;
}

// The second-level cache as the descriptors of function 2 tell it.
enum class SecondLevelCache { kNone, kLarge, kOther };

// Returns kOther unless the low byte of EAX is 1, and skips any register with bit 31 set. A 0x40
// descriptor anywhere wins over 0x44 or 0x45, so a set holding both yields kNone. Example: EAX
// 0x00440001 has byte 2 equal to 0x44, which gives kLarge.
SecondLevelCache CacheFromDescriptors(const CpuidRegisters& function2) {
    // The processor must need a single call to report its descriptors; otherwise they count
    // as absent.
    if ((function2.eax & 0xFF) != 1)
        return SecondLevelCache::kOther;
    bool none = false;
    bool large = false;
    auto examine = [&](std::uint32_t value, int firstByte) {
        if (value & 0x80000000u)
            return;  // the register holds no descriptors
        for (int index = firstByte; index < 4; ++index) {
            const std::uint32_t descriptor = (value >> (index * 8)) & 0xFF;
            if (descriptor == 0x40)
                none = true;
            if (descriptor == 0x44 || descriptor == 0x45)
                large = true;
        }
    };
    examine(function2.eax, 1);  // its low byte is the call count
    examine(function2.ebx, 0);
    examine(function2.ecx, 0);
    examine(function2.edx, 0);
    if (none)
        return SecondLevelCache::kNone;
    return large ? SecondLevelCache::kLarge : SecondLevelCache::kOther;
}

// Fallback for family-6 models missing from the table: the low byte of EBX of function 1 chooses
// the name. Any index not listed, 0 included, gives the unknown name.
std::string NameByBrandIndex(std::uint32_t brandIndex) {
    switch (brandIndex) {
        case 1:
            return "Genuine Intel Celeron(TM) processor";
        case 2:
            return "Genuine Intel Pentium(R) III processor";
        case 3:
            return "Genuine Intel Pentium(R) III Xeon(TM) processor";
        case 8:
            return "Genuine Intel Pentium(R) 4 processor";
        default:
            return "Unknown Genuine Intel processor";
    }
}

// Unlisted models, 6 and 9 to 15, get the generic 486 name.
std::string IntelFamily4Name(std::uint32_t model) {
    switch (model) {
        case 0:
        case 1:
            return "Intel486(TM) DX processor";
        case 2:
            return "Intel486(TM) SX processor";
        case 3:
            return "IntelDX2(TM) processor";
        case 4:
            return "Intel486(TM) processor";
        case 5:
            return "IntelSX2(TM) processor";
        case 7:
            return "Writeback Enhanced IntelDX2(TM) processor";
        case 8:
            return "IntelDX4(TM) processor";
        default:
            return "Intel 486 processor";
    }
}

// Models 5 and 7 share one branch, and the cache answer tells their names apart. Example:
// signature 0x0673 is family 6, model 7; with kOther from the descriptors it is named "Intel
// Pentium(R) III processor".
std::string IntelFamily6Name(const ProcessorIdentity& identity) {
    switch (identity.model) {
        case 1:
            return "Intel Pentium(R) Pro processor";
        case 3:
            return "Intel Pentium(R) II processor, model 3";
        case 5:
        case 7: {
            const bool five = identity.model == 5;
            switch (CacheFromDescriptors(identity.cacheDescriptors)) {
                case SecondLevelCache::kNone:
                    return "Intel Celeron(TM) processor, model 5";
                case SecondLevelCache::kLarge:
                    return five ? "Intel Pentium(R) II Xeon(TM) processor"
                                : "Intel Pentium(R) III Xeon(TM) processor";
                case SecondLevelCache::kOther:
                    break;
            }
            return five ? "Intel Pentium(R) II processor, model 5"
                        : "Intel Pentium(R) III processor";
        }
        case 6:
            return "Intel Celeron(TM) processor, model 6";
        case 8:
            return "Intel Pentium(R) III Coppermine processor";
        default:
            return NameByBrandIndex(identity.brandIndex);
    }
}

// The name of the Intel naming table; empty for the families it does not know.
std::string IntelTableName(const ProcessorIdentity& identity) {
    switch (identity.family) {
        case 4:
            return IntelFamily4Name(identity.model);
        case 5:
            return "Intel Pentium(R) processor";
        case 6:
            return IntelFamily6Name(identity);
        default:
            return {};
    }
}

// The 48 bytes of functions 0x80000002 to 0x80000004 up to the first zero byte. Leading blanks
// stay (some processors right-align the text); trailing ones go.
std::string BrandString(const ICpuidSource& cpuid) {
    // Three functions of four registers give 48 bytes. If none of them is zero, c_str's own
    // terminator ends the text at 48.
    std::string text;
    for (std::uint32_t function = 0x80000002; function <= kBrandStringLast; ++function) {
        const CpuidRegisters r = cpuid.Query(function);
        text += RegisterText({r.eax, r.ebx, r.ecx, r.edx});
    }
    text.resize(std::strlen(text.c_str()));
    const auto last = text.find_last_not_of(' ');
    // An empty or all-blank text becomes empty, which IdentifyProcessor treats as no brand string.
    text.resize(last == std::string::npos ? 0 : last + 1);
    return text;
}

// The highest extended function, or 0 when the answer is not one. Early processors without
// extended functions answer with the registers of their highest standard function.
std::uint32_t HighestExtendedFunction(const ICpuidSource& cpuid) {
    const std::uint32_t highest = cpuid.Query(kExtendedBase).eax;
    // Only 0x80000001 to 0x8000FFFF count. An answer of exactly 0x80000000 offers no extended
    // function, and an early processor echoing, say, 2 yields 0.
    return highest > kExtendedBase && highest <= kExtendedBase + 0xFFFF ? highest : 0;
}

}  // namespace

// Exact, case-sensitive comparison. Any other text, including the default "Unknown", maps to
// kUnknown.
ProcessorVendor VendorOf(const std::string& vendorText) {
    if (vendorText == "GenuineIntel")
        return ProcessorVendor::kIntel;
    if (vendorText == "AuthenticAMD")
        return ProcessorVendor::kAmd;
    if (vendorText == "CyrixInstead")
        return ProcessorVendor::kCyrix;
    if (vendorText == "CentaurHauls")
        return ProcessorVendor::kCentaur;
    return ProcessorVendor::kUnknown;
}

ProcessorIdentity IdentifyProcessor(const ICpuidSource& cpuid) {
    ProcessorIdentity identity;
    // Without CPUID the defaults stand: vendorText "Unknown", an empty name and every figure 0.
    if (!cpuid.Available())
        return identity;
    identity.cpuidAvailable = true;

    const CpuidRegisters function0 = cpuid.Query(0);
    identity.highestFunction = function0.eax;
    identity.vendorText = RegisterText({function0.ebx, function0.edx, function0.ecx});
    identity.vendor = VendorOf(identity.vendorText);
    // A highest function of 0 keeps only the vendor; family, model and name stay at their
    // defaults.
    if (identity.highestFunction < 1)
        return identity;

    // The descriptors must be in place before the name is looked up below, since IntelFamily6Name
    // reads them for models 5 and 7.
    if (identity.highestFunction >= 2)
        identity.cacheDescriptors = cpuid.Query(2);
    identity.features = cpuid.Query(1);
    const std::uint32_t signature = identity.features.eax;
    // Example: signature 0x000006B1 gives family 6, model 11 and stepping 1. Model 11 is not in
    // the family-6 table, so the brand index names it.
    identity.family = (signature >> 8) & 0xF;
    identity.model = (signature >> 4) & 0xF;
    identity.stepping = signature & 0xF;
    identity.brandIndex = identity.features.ebx & 0xFF;

    // Other vendors get no table name. Theirs comes only from the brand string and stays empty
    // without one.
    if (identity.vendor == ProcessorVendor::kIntel) {
        identity.name = IntelTableName(identity);
        if (identity.features.edx & kMmxFlag)
            identity.name += " with MMX";
    }

    // Each extended function is read only when the highest one reaches it.
    identity.highestExtendedFunction = HighestExtendedFunction(cpuid);
    const std::uint32_t extended = identity.highestExtendedFunction;
    if (extended >= kCacheL2)
        identity.cacheL2 = cpuid.Query(kCacheL2);
    if (extended >= kCacheL1)
        identity.cacheL1 = cpuid.Query(kCacheL1);
    if (extended >= kBrandStringLast) {
        // The processor's own name replaces the table's, suffix included.
        std::string brand = BrandString(cpuid);
        if (!brand.empty())
            identity.name = std::move(brand);
    }
    if (extended >= kExtendedFeatures)
        identity.extendedFeatures = cpuid.Query(kExtendedFeatures).edx;
    return identity;
}

// Vendors other than Intel and AMD are never measured, whatever their family.
bool ClockIsMeasured(const ProcessorIdentity& identity) {
    switch (identity.vendor) {
        case ProcessorVendor::kIntel:
            return identity.family >= 5;
        case ProcessorVendor::kAmd:
            return identity.family >= 6;
        default:
            return false;
    }
}

}  // namespace tw
