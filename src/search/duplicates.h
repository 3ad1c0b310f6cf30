#pragma once
// The duplicates pass: sets of identical files, or sets of identical folders.
#include "search/criteria.h"
#include "search/file_record_list.h"
#include "search/pass_context.h"

namespace tw {

// Sets of files whose whole contents are equal (size and head checksum first, then byte by byte).
// Each set's group key is its head checksum, moved on to the next free value when another set of
// the same size already has it, so no two sets of one size share a key. Reported files leave the
// record list.
void FindDuplicateFiles(FileRecordList& records, const DuplicateCriteria& criteria,
                        PassContext& context);

// Sets of folders holding the same relative names with identical contents. A set of folders
// that all lie inside the folders of a set already reported is not reported again. The folder
// records stay in the list.
void FindDuplicateFolders(FileRecordList& records, const DuplicateCriteria& criteria,
                          PassContext& context);

}  // namespace tw
