#pragma once
// The names of a record list, kept end to end in large blocks instead of one allocation each.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tw {

class CNameStore {
  public:
    // Names are shorter than this (a file name is at most a few hundred bytes).
    static constexpr std::size_t kLongestName = 1u << 14;

    // Stores `name` and returns where it lies.
    std::uint32_t Add(std::string_view name);
    std::string_view Get(std::uint32_t at) const;
    void Clear();

  private:
    static constexpr std::size_t kShift = 20;
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = kBlock;  // bytes used in the last block
};

}  // namespace tw
