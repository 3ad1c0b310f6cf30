#include "search/name_store.h"

#include <cstring>
#include <stdexcept>

namespace tw {

std::uint32_t CNameStore::Add(std::string_view name) {
    const std::size_t need = name.size() + 1;  // with its terminating NUL
    if (need > kBlock) {
        throw std::length_error("name too long");
    }
    if (used_ + need > kBlock) {
        // A name never crosses the end of a block; the offsets are 32-bit.
        if (blocks_.size() >= (std::size_t{1} << (32 - kShift))) {
            throw std::length_error("names exceed 4 GB");
        }
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, name.data(), name.size());
    at[name.size()] = '\0';
    const auto offset = static_cast<std::uint32_t>(((blocks_.size() - 1) << kShift) | used_);
    used_ += need;
    return offset;
}

std::string_view CNameStore::Get(std::uint32_t at) const {
    return std::string_view(blocks_[at >> kShift].get() + (at & (kBlock - 1)));
}

void CNameStore::Clear() {
    blocks_.clear();
    used_ = kBlock;
}

}  // namespace tw
