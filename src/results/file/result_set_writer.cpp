/*
 * Builds the results file in a CAtomicFileWriter one list block at a time. Open writes the header.
 * BeginList accepts only the next kind in kSavedListOrder. AddRow encodes rows into block_ in
 * memory and counts them. EndList writes the count and then the gathered bytes, because the count
 * comes before the entries but is known only at the end. Commit requires all kSavedListCount lists
 * ended. isOpen_, inList_ and listsWritten_ enforce this order.
 */
#include "results/file/result_set_writer.h"

#include "results/file/result_set_codec.h"

#include <limits>
#include <utility>

namespace tw {

CResultSetWriter::CResultSetWriter(std::string targetPath) : file_(std::move(targetPath)) {}

ResultsFileStatus CResultSetWriter::Open() {
    if (isOpen_)
        return ResultsFileStatus::CannotCreate;
    if (file_.Open() != 0)
        return ResultsFileStatus::CannotCreate;
    CArchiveWriter header;
    WriteResultsFileHeader(header);
    if (file_.Write(header.Bytes()) != 0)
        return ResultsFileStatus::CannotCreate;
    isOpen_ = true;
    return ResultsFileStatus::Ok;
}

bool CResultSetWriter::BeginList(ResultListKind kind) {
    if (!isOpen_ || inList_ || listsWritten_ >= kSavedListCount ||
        kSavedListOrder[listsWritten_] != kind)
        return false;
    inList_ = true;
    block_.Clear();
    blockRows_ = 0;
    return true;
}

bool CResultSetWriter::AddRow(const SavedRow& row) {
    // The count is written as a U32, so a block stops at 4294967295 rows rather than wrapping.
    if (!inList_ || blockRows_ == std::numeric_limits<std::uint32_t>::max())
        return false;
    // A refused row writes nothing, so the block stays whole.
    if (!WriteSavedRow(block_, kSavedListOrder[listsWritten_], row))
        return false;
    ++blockRows_;
    return true;
}

ResultsFileStatus CResultSetWriter::EndList() {
    if (!inList_)
        return ResultsFileStatus::WriteFailed;
    CArchiveWriter count;
    count.WriteU32(blockRows_);
    if (file_.Write(count.Bytes()) != 0 || file_.Write(block_.Bytes()) != 0)
        return ResultsFileStatus::WriteFailed;
    block_.Clear();
    inList_ = false;
    ++listsWritten_;
    return ResultsFileStatus::Ok;
}

ResultsFileStatus CResultSetWriter::Commit() {
    // A file without all four blocks would be refused when loaded: never put one in place.
    if (!isOpen_ || inList_ || listsWritten_ != kSavedListCount)
        return ResultsFileStatus::WriteFailed;
    // Cleared before the move, so a second Commit returns WriteFailed even if this one failed.
    isOpen_ = false;
    return file_.Commit() == 0 ? ResultsFileStatus::Ok : ResultsFileStatus::WriteFailed;
}

}  // namespace tw
