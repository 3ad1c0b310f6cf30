/*
 * Packs names into 1 MiB blocks, each after a length prefix, and returns a 32-bit offset whose top
 * 12 bits pick the block and whose low 20 bits give the byte within it; Get undoes both encodings.
 */
#include "search/name_store.h"

#include <cstring>
#include <stdexcept>

namespace tw {

// Each name is stored after its length: one byte below 128, else two.
std::uint32_t CNameStore::Add(std::string_view name) {
    if (name.size() >= kLongestName) {
        throw std::length_error("name too long");
    }
    const std::size_t lengthBytes = name.size() < 0x80 ? 1 : 2;
    const std::size_t need = lengthBytes + name.size();
    if (used_ + need > kBlock) {
        // A name never crosses the end of a block; the offsets are 32-bit.
        if (blocks_.size() >= (std::size_t{1} << (32 - kShift))) {
            throw std::length_error("names exceed 4 GB");
        }
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
        used_ = 0;
    }
    auto* at = reinterpret_cast<unsigned char*>(blocks_.back().get() + used_);
    if (lengthBytes == 1) {
        at[0] = static_cast<unsigned char>(name.size());
    } else {
        // A length of 128 or more is stored as its low 7 bits with the top bit set, then the rest:
        // 300 gives 0xAC, 0x02, and Get rebuilds 44 + 2×128. Below kLongestName (16384) the second
        // byte stays under 128.
        at[0] = static_cast<unsigned char>(0x80 | (name.size() & 0x7F));
        at[1] = static_cast<unsigned char>(name.size() >> 7);
    }
    std::memcpy(at + lengthBytes, name.data(), name.size());
    const auto offset = static_cast<std::uint32_t>(((blocks_.size() - 1) << kShift) | used_);
    used_ += need;
    return offset;
}

std::string_view CNameStore::Get(std::uint32_t at) const {
    const auto* bytes =
        reinterpret_cast<const unsigned char*>(blocks_[at >> kShift].get() + (at & (kBlock - 1)));
    if (bytes[0] < 0x80) {
        return std::string_view(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
    }
    const std::size_t length = (bytes[0] & 0x7Fu) | (static_cast<std::size_t>(bytes[1]) << 7);
    return std::string_view(reinterpret_cast<const char*>(bytes + 2), length);
}

void CNameStore::Clear() {
    blocks_.clear();
    // Set to a full block so the next Add starts a new one.
    used_ = kBlock;
}

}  // namespace tw
