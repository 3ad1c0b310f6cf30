// Naming processors from recorded CPUID register sets of real processors, and the naming table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sysinfo/processor_identification.h"
#include "sysinfo/recorded_cpuid.h"

namespace tw {
namespace {

using test::CRecordedCpuid;
using test::kAuth;
using test::kcAMD;
using test::kenti;
using test::kGenu;
using test::kineI;
using test::kntel;

// A Pentium III (Katmai) with its serial number switched on: its highest standard function is 3.
CRecordedCpuid PentiumIIIWithSerialNumber() {
    // Only functions 0 to 3 are recorded, with no 0x80000000 entry. Later tests expect no extended
    // functions for this set, and function 2's edx as its cache descriptors.
    return {
        {0x00000000, {0x00000003, kGenu, kntel, kineI}},
        {0x00000001, {0x00000672, 0x00000000, 0x00000000, 0x0387fbff}},
        {0x00000002, {0x03020101, 0x00000000, 0x00000000, 0x0c040843}},
        {0x00000003, {0x00000000, 0x00000000, 0x5c8a1e02, 0x0000067f}},
    };
}

// A Pentium II Xeon: 1 MB second-level cache (descriptor 0x44), no extended functions.
CRecordedCpuid PentiumIIXeon() {
    return {
        {0x00000000, {0x00000002, kGenu, kntel, kineI}},
        {0x00000001, {0x00000652, 0x00000000, 0x00000000, 0x0183fbff}},
        {0x00000002, {0x03020101, 0x00000000, 0x00000000, 0x0c040844}},
    };
}

// A Pentium 4 (Willamette): family 15, brand index 8, a right-aligned brand string.
CRecordedCpuid Pentium4() {
    CRecordedCpuid cpuid{
        {0x00000000, {0x00000002, kGenu, kntel, kineI}},
        {0x00000001, {0x00000f12, 0x00010808, 0x00000000, 0x3febfbff}},
        {0x00000002, {0x665b5001, 0x00000000, 0x00000000, 0x007a7040}},
        {0x80000000, {0x80000004, 0x00000000, 0x00000000, 0x00000000}},
        {0x80000001, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
    };
    // The Pentium 4 case expects this brand back as the name exactly, leading spaces included. So
    // a brand string is used as it stands and not trimmed.
    return cpuid.WithBrand("              Intel(R) Pentium(R) 4 CPU 1500MHz");
}

// An AMD K6-2 (family 5).
CRecordedCpuid AmdK6() {
    CRecordedCpuid cpuid{
        {0x00000000, {0x00000001, kAuth, kcAMD, kenti}},
        {0x00000001, {0x0000058c, 0x00000000, 0x00000000, 0x008021bf}},
        {0x80000000, {0x80000005, 0x00000000, 0x00000000, 0x00000000}},
        {0x80000001, {0x0000068c, 0x00000000, 0x00000000, 0x808029bf}},
        {0x80000005, {0x00000000, 0x02800140, 0x20020220, 0x20020220}},
    };
    // This K6 is the one recorded processor whose case expects the clock not to be measured.
    return cpuid.WithBrand("AMD-K6(tm) 3D processor");
}

// An AMD Athlon (Thunderbird, family 6).
CRecordedCpuid AmdAthlon() {
    CRecordedCpuid cpuid{
        {0x00000000, {0x00000001, kAuth, kcAMD, kenti}},
        {0x00000001, {0x00000642, 0x00000000, 0x00000000, 0x0183f9ff}},
        {0x80000000, {0x80000006, 0x00000000, 0x00000000, 0x00000000}},
        {0x80000001, {0x00000742, 0x00000000, 0x00000000, 0xc1c3f9ff}},
        {0x80000005, {0x0408ff08, 0xff18ff10, 0x40020140, 0x40020140}},
        {0x80000006, {0x00000000, 0x41004100, 0x01008140, 0x00000000}},
    };
    return cpuid.WithBrand("AMD Athlon(tm) Processor");
}

// An AMD EPYC (Zen 4) as this machine's processor answers, highest standard function 28.
CRecordedCpuid AmdEpycZen4() {
    // The brand registers are given as recorded here rather than through WithBrand, and the case
    // table expects them to give the name "AMD EPYC". Function 0x80000000 reports 0x80000021, far
    // past the 0x80000006 that the Athlon stops at.
    return {
        {0x00000000, {0x0000001c, 0x68747541, 0x444d4163, 0x69746e65}},
        {0x00000001, {0x00a10f11, 0x00020800, 0xfffa3203, 0x178bfbff}},
        {0x00000002, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
        {0x80000000, {0x80000021, 0x68747541, 0x444d4163, 0x69746e65}},
        {0x80000001, {0x00a10f11, 0x40000000, 0x004003f3, 0x2fd3fbff}},
        {0x80000002, {0x20444d41, 0x43595045, 0x00000000, 0x00000000}},
        {0x80000003, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
        {0x80000004, {0x00000000, 0x00000000, 0x00000000, 0x00000000}},
        {0x80000005, {0xff48ff40, 0xff48ff40, 0x20080140, 0x20080140}},
        {0x80000006, {0x5c002200, 0x6c004200, 0x04006140, 0x0a009140}},
    };
}

// A Core i7-12700K: highest standard function 32; the table alone would call it a Pentium III.
CRecordedCpuid IntelCoreAlderLake() {
    CRecordedCpuid cpuid{
        {0x00000000, {0x00000020, kGenu, kntel, kineI}},
        {0x00000001, {0x00090672, 0x00800800, 0x7ffafbff, 0xbfebfbff}},
        {0x00000002, {0x00feff01, 0x000000f0, 0x00000000, 0x00000000}},
        {0x80000000, {0x80000008, 0x00000000, 0x00000000, 0x00000000}},
        {0x80000001, {0x00000000, 0x00000000, 0x00000121, 0x2c100800}},
        {0x80000006, {0x00000000, 0x00000000, 0x05007040, 0x00000000}},
    };
    // The expected name is this brand, not the table's Pentium III. So a non-empty brand string
    // takes the place of the Intel table name.
    return cpuid.WithBrand("12th Gen Intel(R) Core(TM) i7-12700K");
}

TEST(IdentifyProcessor, RecordedProcessorsGetTheirNamesAndClockRule) {
    struct Case {
        const char* what;
        CRecordedCpuid cpuid;
        const char* vendor;
        ProcessorVendor code;
        const char* name;
        std::uint32_t family, model, stepping, brandIndex;
        bool clockMeasured;
    };
    // The EPYC expects family 15 and model 1. So the reported family and model are the base fields
    // of the signature, without the extended family or model added.
    const std::vector<Case> cases = {
        {"Pentium III, function 3", PentiumIIIWithSerialNumber(), "GenuineIntel",
         ProcessorVendor::kIntel, "Intel Pentium(R) III processor with MMX", 6, 7, 2, 0, true},
        {"Pentium II Xeon", PentiumIIXeon(), "GenuineIntel", ProcessorVendor::kIntel,
         "Intel Pentium(R) II Xeon(TM) processor with MMX", 6, 5, 2, 0, true},
        {"Pentium 4", Pentium4(), "GenuineIntel", ProcessorVendor::kIntel,
         "              Intel(R) Pentium(R) 4 CPU 1500MHz", 15, 1, 2, 8, true},
        {"K6", AmdK6(), "AuthenticAMD", ProcessorVendor::kAmd, "AMD-K6(tm) 3D processor", 5, 8, 12,
         0, false},
        {"Athlon", AmdAthlon(), "AuthenticAMD", ProcessorVendor::kAmd, "AMD Athlon(tm) Processor",
         6, 4, 2, 0, true},
        {"EPYC", AmdEpycZen4(), "AuthenticAMD", ProcessorVendor::kAmd, "AMD EPYC", 15, 1, 1, 0,
         true},
        {"Core", IntelCoreAlderLake(), "GenuineIntel", ProcessorVendor::kIntel,
         "12th Gen Intel(R) Core(TM) i7-12700K", 6, 7, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case checks the vendor text and code, the name, the signature fields, the brand
        // index and the clock rule from one identification.
        const ProcessorIdentity identity = IdentifyProcessor(c.cpuid);
        EXPECT_TRUE(identity.cpuidAvailable);
        EXPECT_EQ(identity.vendorText, c.vendor);
        EXPECT_EQ(identity.vendor, c.code);
        EXPECT_EQ(identity.name, c.name);
        EXPECT_EQ(identity.family, c.family);
        EXPECT_EQ(identity.model, c.model);
        EXPECT_EQ(identity.stepping, c.stepping);
        EXPECT_EQ(identity.brandIndex, c.brandIndex);
        EXPECT_EQ(ClockIsMeasured(identity), c.clockMeasured);
    }
}

TEST(IdentifyProcessor, ReadsEveryRegisterSetTheExtendedFunctionsOffer) {
    // For the Athlon, 0x80000001 gives the extended features, 0x80000005 the first-level cache
    // registers and 0x80000006 the second-level ones.
    const ProcessorIdentity athlon = IdentifyProcessor(AmdAthlon());
    EXPECT_EQ(athlon.highestExtendedFunction, 0x80000006u);
    EXPECT_EQ(athlon.extendedFeatures, 0xc1c3f9ffu);
    EXPECT_EQ(athlon.cacheL1.ecx, 0x40020140u);
    EXPECT_EQ(athlon.cacheL2.ecx, 0x01008140u);

    // Processors with functions far beyond 0x80000006 still give all of them.
    const ProcessorIdentity epyc = IdentifyProcessor(AmdEpycZen4());
    EXPECT_EQ(epyc.highestExtendedFunction, 0x80000021u);
    EXPECT_EQ(epyc.extendedFeatures, 0x2fd3fbffu);
    EXPECT_EQ(epyc.cacheL2.ecx, 0x04006140u);
    EXPECT_EQ(epyc.features.edx, 0x178bfbffu);

    // A processor without extended functions answers 0x80000000 with its function 3 registers.
    const ProcessorIdentity pentium3 = IdentifyProcessor(PentiumIIIWithSerialNumber());
    // The Pentium III set has no 0x80000000 entry, so highestExtendedFunction is expected to be 0.
    // Function 2 is still read for the descriptors.
    EXPECT_EQ(pentium3.highestExtendedFunction, 0u);
    EXPECT_EQ(pentium3.cacheDescriptors.edx, 0x0c040843u);
}

TEST(IdentifyProcessor, NoInstructionOrOnlyFunctionZeroLeavesTheNameEmpty) {
    // A record with no instruction at all. Queries() of 0 shows that identification made no CPUID
    // call. The vendor then becomes "Unknown" and the name stays empty.
    const CRecordedCpuid missing = CRecordedCpuid::Missing();
    const ProcessorIdentity none = IdentifyProcessor(missing);
    EXPECT_FALSE(none.cpuidAvailable);
    EXPECT_EQ(none.vendorText, "Unknown");
    EXPECT_EQ(none.vendor, ProcessorVendor::kUnknown);
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(missing.Queries(), 0);

    // Function 1 is present, yet family 0 is expected. So when function 0 reports a highest
    // function of 0, function 1 is not read, and no name or clock rule follows.
    const ProcessorIdentity onlyZero = IdentifyProcessor(
        CRecordedCpuid{{0, {0, kGenu, kntel, kineI}}, {1, {0x00000543, 0, 0, 0x008001bf}}});
    EXPECT_EQ(onlyZero.vendor, ProcessorVendor::kIntel);
    EXPECT_EQ(onlyZero.name, "");
    EXPECT_EQ(onlyZero.family, 0u);
    EXPECT_FALSE(ClockIsMeasured(onlyZero));
}

TEST(IdentifyProcessor, VendorCodes) {
    // Vendor strings must match exactly, case included. Any other vendor, such as Hygon here, maps
    // to kUnknown.
    EXPECT_EQ(VendorOf("GenuineIntel"), ProcessorVendor::kIntel);
    EXPECT_EQ(VendorOf("AuthenticAMD"), ProcessorVendor::kAmd);
    EXPECT_EQ(VendorOf("CyrixInstead"), ProcessorVendor::kCyrix);
    EXPECT_EQ(VendorOf("CentaurHauls"), ProcessorVendor::kCentaur);
    EXPECT_EQ(VendorOf("HygonGenuine"), ProcessorVendor::kUnknown);
    EXPECT_EQ(VendorOf("genuineintel"), ProcessorVendor::kUnknown);
}

// An Intel processor of the given signature, brand index and function 2, without extended
// functions.
CRecordedCpuid IntelOf(std::uint32_t family, std::uint32_t model, std::uint32_t brandIndex,
                       CpuidRegisters function2, std::uint32_t edx) {
    // The signature packs stepping 3 with the given family and model: family 6, model 5 gives
    // 0x653. brandIndex goes into ebx as a whole.
    return {
        {0x00000000, {0x00000002, kGenu, kntel, kineI}},
        {0x00000001, {family << 8 | model << 4 | 3, brandIndex, 0, edx}},
        {0x00000002, function2},
    };
}

TEST(IdentifyProcessor, IntelNamingTable) {
    // Bit 23 of function 1's edx adds the " with MMX" suffix.
    constexpr std::uint32_t kMmx = 1u << 23;
    // These sets vary function 2's descriptors. plainCache and noL2 differ only in edx's low byte,
    // and twoMegabytes adds an ebx descriptor. twoCalls sets eax's low byte to 2, and
    // invalidRegister sets edx's top bit. The expected names show both kinds are ignored.
    const CpuidRegisters plainCache{0x03020101, 0, 0, 0x0c040843};
    const CpuidRegisters noL2{0x03020101, 0, 0, 0x0c040840};
    const CpuidRegisters twoMegabytes{0x03020101, 0x00000045, 0, 0x0c040803};
    // Descriptors that take two calls do not count, nor a register whose top bit is set.
    const CpuidRegisters twoCalls{0x03020102, 0, 0, 0x0c040844};
    const CpuidRegisters invalidRegister{0x03020101, 0, 0, 0x8c040844};
    struct Case {
        std::uint32_t family, model, brandIndex;
        CpuidRegisters function2;
        std::uint32_t edx;
        const char* name;
    };
    // A nonzero brand index overrides family and model: index 8 on family 6 gives the Pentium 4
    // name, and an index the table lacks gives "Unknown Genuine Intel processor". Models 5 and 7
    // look at the cache descriptors, and noL2 turns either into the model 5 Celeron name. Family
    // 15 without a brand string has no table name.
    const Case cases[] = {
        {4, 0, 0, {}, 0, "Intel486(TM) DX processor"},
        {4, 1, 0, {}, 0, "Intel486(TM) DX processor"},
        {4, 2, 0, {}, 0, "Intel486(TM) SX processor"},
        {4, 3, 0, {}, 0, "IntelDX2(TM) processor"},
        {4, 4, 0, {}, 0, "Intel486(TM) processor"},
        {4, 5, 0, {}, 0, "IntelSX2(TM) processor"},
        {4, 6, 0, {}, 0, "Intel 486 processor"},
        {4, 7, 0, {}, 0, "Writeback Enhanced IntelDX2(TM) processor"},
        {4, 8, 0, {}, 0, "IntelDX4(TM) processor"},
        {4, 9, 0, {}, 0, "Intel 486 processor"},
        {5, 2, 0, {}, 0, "Intel Pentium(R) processor"},
        {5, 4, 0, {}, kMmx, "Intel Pentium(R) processor with MMX"},
        {6, 1, 0, {}, 0, "Intel Pentium(R) Pro processor"},
        {6, 3, 0, {}, kMmx, "Intel Pentium(R) II processor, model 3 with MMX"},
        {6, 5, 0, plainCache, 0, "Intel Pentium(R) II processor, model 5"},
        {6, 5, 0, noL2, 0, "Intel Celeron(TM) processor, model 5"},
        {6, 5, 0, twoCalls, 0, "Intel Pentium(R) II processor, model 5"},
        {6, 5, 0, invalidRegister, 0, "Intel Pentium(R) II processor, model 5"},
        {6, 7, 0, plainCache, 0, "Intel Pentium(R) III processor"},
        {6, 7, 0, twoMegabytes, 0, "Intel Pentium(R) III Xeon(TM) processor"},
        {6, 7, 0, noL2, 0, "Intel Celeron(TM) processor, model 5"},
        {6, 6, 0, {}, 0, "Intel Celeron(TM) processor, model 6"},
        {6, 8, 0, {}, 0, "Intel Pentium(R) III Coppermine processor"},
        {6, 0, 1, {}, 0, "Genuine Intel Celeron(TM) processor"},
        {6, 2, 2, {}, 0, "Genuine Intel Pentium(R) III processor"},
        {6, 4, 3, {}, 0, "Genuine Intel Pentium(R) III Xeon(TM) processor"},
        {6, 9, 8, {}, 0, "Genuine Intel Pentium(R) 4 processor"},
        {6, 11, 4, {}, 0, "Unknown Genuine Intel processor"},
        {15, 2, 8, {}, 0, ""},
        // The suffix goes on an empty name too.
        {15, 2, 8, {}, kMmx, " with MMX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << " model " << c.model);
        EXPECT_EQ(
            IdentifyProcessor(IntelOf(c.family, c.model, c.brandIndex, c.function2, c.edx)).name,
            c.name);
    }
}

// Bit 23 of this Cyrix's edx is set and its family and model are in the Intel table. Still the
// name stays empty, because the table and the MMX suffix are kept for Intel, and the clock is not
// measured.
TEST(IdentifyProcessor, OnlyIntelUsesTheTableAndTheMmxSuffix) {
    // A Cyrix 6x86MX: family 6 model 0 with MMX, and no brand string.
    const ProcessorIdentity cyrix = IdentifyProcessor(CRecordedCpuid{
        {0, {0x00000001, 0x69727943, 0x64616574, 0x736e4978}},
        {1, {0x00000600, 0, 0, 0x0080a135}},
    });
    EXPECT_EQ(cyrix.vendorText, "CyrixInstead");
    EXPECT_EQ(cyrix.vendor, ProcessorVendor::kCyrix);
    EXPECT_EQ(cyrix.name, "");
    EXPECT_FALSE(ClockIsMeasured(cyrix));
}

TEST(IdentifyProcessor, AnEmptyBrandStringKeepsTheTableName) {
    CRecordedCpuid withEmptyBrand{
        {0x00000000, {0x00000002, kGenu, kntel, kineI}},
        {0x00000001, {0x00000683, 0, 0, 1u << 23}},
        {0x80000000, {0x80000004, 0, 0, 0}},
    };
    // A brand of spaces alone counts as empty, so the table name for family 6, model 8, with its
    // MMX suffix, is kept.
    withEmptyBrand.WithBrand("    ");
    EXPECT_EQ(IdentifyProcessor(withEmptyBrand).name,
              "Intel Pentium(R) III Coppermine processor with MMX");
}

}  // namespace
}  // namespace tw
