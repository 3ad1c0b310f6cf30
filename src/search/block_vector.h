#pragma once
// A vector of plain records in fixed blocks: it grows without copying what it holds and without
// the doubling that would briefly need room for twice the records.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/page_memory.h"

namespace tw {

template <typename T, std::size_t kShift = 12>
class CBlockVector {
    static_assert(std::is_trivially_copyable_v<T>);
    static constexpr std::size_t kBlock = std::size_t{1} << kShift;
    static constexpr std::size_t kMask = kBlock - 1;
    static constexpr std::size_t kBlockBytes = kBlock * sizeof(T);

    // Blocks of many pages come in whole pages from the system (see page_memory.h), except
    // where the address checker watches the heap and should see every block.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kInPages = false;
#else
    static constexpr bool kInPages = kBlockBytes >= (std::size_t{64} << 10);
#endif
    struct BlockDeleter {
        void operator()(T* block) const noexcept {
            if constexpr (kInPages) {
                FreePages(block, kBlockBytes);
            } else {
                delete[] block;
            }
        }
    };
    using Block = std::unique_ptr<T[], BlockDeleter>;

    static Block NewBlock() {
        if constexpr (kInPages) {
            return Block(static_cast<T*>(AllocatePages(kBlockBytes)));
        } else {
            return Block(new T[kBlock]);
        }
    }

  public:
    std::size_t Size() const { return size_; }
    T& operator[](std::size_t index) { return blocks_[index >> kShift][index & kMask]; }
    const T& operator[](std::size_t index) const { return blocks_[index >> kShift][index & kMask]; }

    void PushBack(const T& value) {
        if ((size_ >> kShift) == blocks_.size()) {
            blocks_.push_back(NewBlock());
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
    std::vector<Block> blocks_;
    std::size_t size_ = 0;
};

}  // namespace tw
