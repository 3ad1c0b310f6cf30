#pragma once
// A vector of plain records in fixed blocks: it grows without copying what it holds and without
// the doubling that would briefly need room for twice the records.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace tw {

template <typename T, std::size_t kShift = 12>
class CBlockVector {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;
    static constexpr std::size_t kMask = kBlock - 1;

  public:
    std::size_t Size() const { return size_; }
    T& operator[](std::size_t index) { return blocks_[index >> kShift][index & kMask]; }
    const T& operator[](std::size_t index) const { return blocks_[index >> kShift][index & kMask]; }

    void PushBack(const T& value) {
        if ((size_ >> kShift) == blocks_.size()) {
            blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
        }
        (*this)[size_++] = value;
    }

    // Keeps the first `count` records and frees the blocks no longer needed.
    void Shrink(std::size_t count) {
        if (count < size_) {
            size_ = count;
            blocks_.resize((size_ + kMask) >> kShift);
        }
    }

    void Clear() {
        blocks_.clear();
        size_ = 0;
    }

  private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

}  // namespace tw
