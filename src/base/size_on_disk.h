#pragma once
// The space a file takes on its volume, as every list, total and walk of the program counts it.
#include <cstdint>

namespace tw {

// `stored` is what the file system keeps of the file: its size, or for a compressed file its
// compressed size. The space is that rounded up to whole clusters. Nothing stored takes no
// cluster: an empty file, and a compressed file whose content is all zeros, whose compressed
// size the file system reports as 0. An unknown cluster size (0) leaves `stored` as it is.
constexpr std::uint64_t SizeOnDisk(std::uint64_t stored, std::uint64_t clusterSize) {
    if (stored == 0 || clusterSize == 0)
        return stored;
    const std::uint64_t whole = stored / clusterSize * clusterSize;
    return whole == stored ? whole : whole + clusterSize;
}

}  // namespace tw
