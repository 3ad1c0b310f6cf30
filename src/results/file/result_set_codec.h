#pragma once
// The results file in memory: the header ("TWR" and the format number), then four list blocks
// in the order identical, size, mask, date. A block is a 32-bit row count and one entry per row:
// the path as an archive text and, in the identical block, the 32-bit group key.
#include "results/file/archive_reader.h"
#include "results/file/archive_writer.h"
#include "results/file/results_file_status.h"
#include "results/file/saved_row.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

inline constexpr std::string_view kResultsFileSignature = "TWR";
inline constexpr std::int32_t kResultsFileFormat = 154;
// The longest path a results file may hold, in characters: far beyond any real path, and small
// enough that a forged length never makes the reader hold much.
inline constexpr std::uint32_t kMaxSavedPathLength = 1u << 20;

void WriteResultsFileHeader(CArchiveWriter& out);

// A path goes in the one-byte-per-character form when the ANSI code page holds it exactly, so
// older readers can load it; any other path goes in the Unicode form. False only for a path
// too long for any length prefix.
bool WriteSavedPath(CArchiveWriter& out, std::string_view utf8Path);

// One row's entry as `kind`'s block stores it.
bool WriteSavedRow(CArchiveWriter& out, ResultListKind kind, const SavedRow& row);

// A whole block: the count, then the entries.
bool WriteListBlock(CArchiveWriter& out, ResultListKind kind, const SavedList& list);

// The whole file; nothing when a path cannot be stored.
std::optional<std::string> EncodeResultSet(const SavedResultSet& set);

// Reads the signature and the format number: Ok when they are ours, else the refusal
// (EarlierVersion, LaterVersion, or Damaged when the format number is cut off).
ResultsFileStatus ReadResultsFileHeader(CArchiveReader& in);

// Reads and checks the whole file. `out` is changed only when the result is Ok, so a refused
// file never leaves half of its rows behind.
ResultsFileStatus DecodeResultSet(std::string_view bytes, SavedResultSet& out);

// Reads the four blocks that follow the header and checks that nothing follows them. With
// `out` null the rows are only checked, not kept, so memory stays bounded however many there
// are. `stopAfterRow` is asked after every row (it may show progress); true stops the reading,
// which then returns Cancelled. Ok or Damaged otherwise; `out` may hold a part on failure.
ResultsFileStatus ReadResultBlocks(CArchiveReader& in, SavedResultSet* out,
                                   const std::function<bool()>& stopAfterRow = {});

}  // namespace tw
