#pragma once
// A CPUID source that answers from recorded register sets. Like the processors themselves, a
// function above the highest one answers with the registers of the highest standard function.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "platform/processor.h"

namespace tw::test {

class CRecordedCpuid final : public ICpuidSource {
  public:
    CRecordedCpuid() = default;
    CRecordedCpuid(std::initializer_list<std::pair<const std::uint32_t, CpuidRegisters>> sets)
        : sets_(sets) {}

    // A processor without the instruction.
    static CRecordedCpuid Missing() {
        CRecordedCpuid cpuid;
        cpuid.available_ = false;
        return cpuid;
    }

    bool Available() const override { return available_; }

    CpuidRegisters Query(std::uint32_t function) const override {
        ++queries_;
        if (const auto found = sets_.find(function); found != sets_.end())
            return found->second;
        const auto zero = sets_.find(0);
        if (zero == sets_.end())
            return {};
        const auto highest = sets_.find(zero->second.eax);
        return highest != sets_.end() ? highest->second : CpuidRegisters{};
    }

    // Adds the brand string as functions 0x80000002 to 0x80000004 answer it.
    CRecordedCpuid& WithBrand(const std::string& brand) {
        char bytes[48] = {};
        brand.copy(bytes, sizeof(bytes));
        for (std::uint32_t i = 0; i < 3; ++i) {
            std::uint32_t words[4];
            for (int w = 0; w < 4; ++w) {
                const auto* p = reinterpret_cast<const unsigned char*>(bytes + i * 16 + w * 4);
                words[w] = p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
            }
            sets_[0x80000002 + i] = {words[0], words[1], words[2], words[3]};
        }
        return *this;
    }

    int Queries() const { return queries_; }

  private:
    std::map<std::uint32_t, CpuidRegisters> sets_;
    bool available_ = true;
    mutable int queries_ = 0;
};

// The vendor identifications as function 0 gives them (EBX, EDX, ECX).
inline constexpr std::uint32_t kGenu = 0x756e6547, kineI = 0x49656e69, kntel = 0x6c65746e;
inline constexpr std::uint32_t kAuth = 0x68747541, kenti = 0x69746e65, kcAMD = 0x444d4163;

}  // namespace tw::test
