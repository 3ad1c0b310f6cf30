/*
 * Stores the rows of one result list compactly and keeps its counters in step. Append splits each
 * path into a folder, interned once in a deque-backed table, and a name appended to one shared
 * string, then records the indices and offsets in the row's RowInfo. Checking, resizing and
 * removing adjust the total and checked counters as rows change. Sort builds a permutation of row
 * indices for the chosen column and ApplyOrder copies the rows into that order; names, folders and
 * kinds never move, so offsets and indices stay valid across sorting and removal.
 */
#include "results/result_rows.h"

#include <algorithm>
#include <numeric>

#include "base/format_size.h"
#include "platform/file_system.h"
#include "results/calendar_date.h"
#include "results/compare_rows.h"

namespace tw {
namespace {

// Ranks of texts already follow the chosen direction: the rows sort up by rank.
constexpr bool kRanksInOrder = true;

// Stable-sorts the index permutation by key(row). Descending swaps the arguments rather than
// reversing, so rows with equal keys keep their current order in both directions.
template <typename Key>
void SortByKey(std::vector<std::uint32_t>& order, const std::vector<RowInfo>& rows, Key key,
               bool ascending) {
    if (ascending)
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return key(rows[a]) < key(rows[b]);
        });
    else
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return key(rows[b]) < key(rows[a]);
        });
}

// A name prepared for sorting: most comparisons end within the first sixteen characters, and
// those are kept here, folded to lower case, so that the names themselves are seldom read.
struct NameKey {
    // Big-endian packing makes integer order match byte order: "ab" gives high 0x6162000000000000,
    // and the zero padding puts a shorter name before a longer one that begins with it.
    std::uint64_t high = 0;  // bytes 0-7 and 8-15, big-endian, zero-padded
    std::uint64_t low = 0;
    std::int64_t number = 0;  // the leading integer
    std::uint32_t row = 0;
    bool folder = false;
    bool empty = false;
    bool plain = false;  // the prefix holds only ASCII: differing prefixes decide alone

    bool PrefixBefore(const NameKey& other) const {
        return high != other.high ? high < other.high : low < other.low;
    }
    bool SamePrefix(const NameKey& other) const { return high == other.high && low == other.low; }
};

NameKey MakeNameKey(std::string_view name, std::uint32_t row, bool folder) {
    NameKey key;
    key.row = row;
    key.folder = folder;
    key.empty = name.empty();
    key.number = LeadingInteger(name);
    key.plain = true;
    // Only A to Z are folded to lower case. Any byte of 0x80 or more among the first sixteen
    // clears plain, while short names stay plain through their zero padding.
    for (size_t i = 0; i < 16; ++i) {
        unsigned c = i < name.size() ? static_cast<unsigned char>(name[i]) : 0u;
        if (c >= 0x80)
            key.plain = false;
        if (c >= 'A' && c <= 'Z')
            c += 32;
        std::uint64_t& half = i < 8 ? key.high : key.low;
        half = half << 8 | c;
    }
    return key;
}

}  // namespace

void CResultRows::SortByName(std::vector<std::uint32_t>& order, bool ascending) const {
    std::vector<NameKey> keys;
    keys.reserve(rows_.size());
    for (size_t row = 0; row < rows_.size(); ++row)
        keys.push_back(
            MakeNameKey(Name(row), static_cast<std::uint32_t>(row), rows_[row].IsFolder()));
    // direction(x) returns x when ascending and its negation when descending, so folders come
    // first ascending and last descending.
    const auto direction = [ascending](bool aFirst) { return aFirst == ascending; };
    std::stable_sort(keys.begin(), keys.end(), [&](const NameKey& a, const NameKey& b) {
        // Folders first when ascending, then the text rule (CompareTextKeys).
        if (a.folder != b.folder)
            return direction(a.folder);
        // A nonempty name goes before an empty one in either direction, and two empty names
        // compare equal.
        if (a.empty || b.empty)
            return !a.empty && b.empty;
        if (a.number != 0 || b.number != 0)
            return a.number != b.number && direction(a.number < b.number);
        // Two plain keys with different prefixes are ordered by the packed integers alone;
        // otherwise the full names are read through CompareTextKeys.
        if (a.plain && b.plain && !a.SamePrefix(b))
            return direction(a.PrefixBefore(b));
        return CompareTextKeys({a.number, Name(a.row)}, {b.number, Name(b.row)}, ascending) < 0;
    });
    // order must already hold one slot per row, and Sort sizes it that way.
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].row;
}

CResultRows::CResultRows() {
    Clear();
}

void CResultRows::Reserve(size_t rows) {
    rows_.reserve(rows);
}

// Index 0 always holds the empty folder registered by Clear, so a path without a separator lands
// there.
std::uint32_t CResultRows::InternFolder(std::string_view folder) {
    // Rows arrive folder by folder: most of them share the previous row's folder.
    if (lastFolder_ < folders_.size() && folders_[lastFolder_] == folder)
        return lastFolder_;
    const auto found = folderIndex_.find(folder);
    if (found != folderIndex_.end())
        return lastFolder_ = found->second;
    const auto index = static_cast<std::uint32_t>(folders_.size());
    folders_.emplace_back(folder);
    // The key views the copy held in the deque, not the caller's text, which need not outlive this
    // call.
    folderIndex_.emplace(folders_.back(), index);
    return lastFolder_ = index;
}

// The path is split at the last kPathSeparator, which stays with the folder: folder text D, the
// separator and name N give folder D plus separator and name N. With no separator the folder is
// the empty one and the whole path is the name.
size_t CResultRows::Append(const FileRecord& record, std::uint32_t groupKey, const RowLook& look) {
    const std::string_view path = record.path;
    const size_t cut = path.find_last_of(kPathSeparator);
    const size_t nameStart = cut == std::string_view::npos ? 0 : cut + 1;
    RowInfo info;
    info.textColour = look.colours.text;
    info.background = look.colours.background;
    info.size = record.size;
    info.sizeOnDisk = record.sizeOnDisk;
    info.groupKey = groupKey;
    info.folder = InternFolder(path.substr(0, nameStart));
    // Names are only appended and are never reclaimed by Remove or RemoveIf, so nameOffset stays
    // valid until Clear.
    info.nameOffset = static_cast<std::uint32_t>(names_.size());
    info.nameLength = static_cast<std::uint32_t>(path.size() - nameStart);
    info.kind = look.kind < kinds_.size() ? look.kind : 0;
    info.created = LocalDateOf(record.creation, look.localBias);
    info.opened = LocalDateOf(record.lastAccess, look.localBias);
    info.changed = LocalDateOf(record.lastWrite, look.localBias);
    info.attributes = record.attributes;
    info.flags = static_cast<std::uint8_t>((look.noSizeText ? kRowNoSizeText : 0) |
                                           (record.compressed ? kRowCompressed : 0));
    names_.append(path.substr(nameStart));
    rows_.push_back(info);
    ++counters_.totalCount;
    counters_.totalSizeOnDisk += record.sizeOnDisk;
    return rows_.size() - 1;
}

std::string_view CResultRows::Name(size_t row) const {
    const RowInfo& info = rows_[row];
    // The view points into names_, so a later Append that grows the store invalidates it.
    return std::string_view(names_).substr(info.nameOffset, info.nameLength);
}

std::string CResultRows::FullPath(size_t row) const {
    std::string path(Folder(row));
    path += Name(row);
    return path;
}

std::string CResultRows::CellText(size_t row, int column) const {
    const RowInfo& info = rows_[row];
    switch (column) {
        case kColumnName:
            return std::string(Name(row));
        case kColumnPath:
            return std::string(Folder(row));
        case kColumnSize:
            return (info.flags & kRowNoSizeText) ? std::string()
                                                 : FormatSize(static_cast<int64_t>(info.size), 3);
        case kColumnSizeOnDisk:
            return (info.flags & kRowNoSizeText)
                       ? std::string()
                       : FormatSize(static_cast<int64_t>(info.sizeOnDisk), 3);
        case kColumnCreated:
            return DateText(info.created);
        case kColumnOpened:
            return DateText(info.opened);
        case kColumnChanged:
            return DateText(info.changed);
        case kColumnType:
            return kinds_[info.kind].typeName;
        default:
            return {};
    }
}

std::uint32_t CResultRows::AddKind(RowKind kind) {
    kinds_.push_back(std::move(kind));
    return static_cast<std::uint32_t>(kinds_.size() - 1);
}

bool CResultRows::SetChecked(size_t row, bool checked) {
    RowInfo& info = rows_[row];
    // Returning early on no change keeps the counters from counting a row twice.
    if (info.Checked() == checked)
        return false;
    if (checked) {
        info.flags |= kRowChecked;
        ++counters_.checkedCount;
        counters_.checkedSizeOnDisk += info.sizeOnDisk;
    } else {
        info.flags &= static_cast<std::uint8_t>(~kRowChecked);
        --counters_.checkedCount;
        counters_.checkedSizeOnDisk -= info.sizeOnDisk;
    }
    return true;
}

void CResultRows::SetSizeOnDisk(size_t row, std::uint64_t sizeOnDisk) {
    RowInfo& info = rows_[row];
    // Unsigned wraparound makes the difference work both ways: with total 100, old 40 and new 10,
    // 10 - 40 is 2^64 - 30, and 100 plus that is 70 modulo 2^64.
    counters_.totalSizeOnDisk += sizeOnDisk - info.sizeOnDisk;
    if (info.Checked())
        counters_.checkedSizeOnDisk += sizeOnDisk - info.sizeOnDisk;
    info.sizeOnDisk = sizeOnDisk;
}

void CResultRows::Uncount(const RowInfo& row) {
    --counters_.totalCount;
    counters_.totalSizeOnDisk -= row.sizeOnDisk;
    if (row.Checked()) {
        --counters_.checkedCount;
        counters_.checkedSizeOnDisk -= row.sizeOnDisk;
    }
}

void CResultRows::Remove(size_t row) {
    Uncount(rows_[row]);
    // Erasing from the middle shifts every later row down by one; RemoveIf handles many rows in
    // one pass.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}

size_t CResultRows::RemoveIf(const std::function<bool(size_t row)>& remove) {
    // Decide first, then compact: `remove` sees every row where it was.
    std::vector<bool> doomed(rows_.size());
    for (size_t row = 0; row < rows_.size(); ++row)
        doomed[row] = remove(row);
    // Survivors are copied forward in place, so their relative order is kept.
    size_t kept = 0;
    for (size_t row = 0; row < rows_.size(); ++row) {
        if (doomed[row]) {
            Uncount(rows_[row]);
        } else {
            if (kept != row)
                rows_[kept] = rows_[row];
            ++kept;
        }
    }
    const size_t removed = rows_.size() - kept;
    rows_.resize(kept);
    return removed;
}

void CResultRows::Clear() {
    rows_.clear();
    // shrink_to_fit hands the memory back, so a cleared list stops holding its old capacity.
    rows_.shrink_to_fit();
    names_.clear();
    names_.shrink_to_fit();
    folderIndex_.clear();
    folders_.clear();
    // Folder 0 is the empty text and kind 0 a default RowKind, and Append relies on both existing.
    folders_.emplace_back();
    folderIndex_.emplace(folders_.front(), 0);
    lastFolder_ = 0;
    kinds_.assign(1, RowKind{});
    counters_ = {};
}

std::vector<std::uint32_t> CResultRows::RankTexts(const std::vector<std::string_view>& texts,
                                                  bool ascending) const {
    // Few distinct folders and type names: sorting them once gives every row a number to sort by.
    std::vector<TextSortKey> keys;
    keys.reserve(texts.size());
    for (std::string_view text : texts)
        keys.push_back(MakeTextSortKey(text));
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return CompareTextKeys(keys[a], keys[b], ascending) < 0;
    });
    // Equal texts share a rank and ranks rise in the chosen direction, so the rows then sort
    // ascending by rank. With three texts of which two compare equal, the ranks are 0 and 1 only.
    std::vector<std::uint32_t> rank(texts.size());
    std::uint32_t current = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // A new rank starts only where neighbours in sorted order compare unequal.
        if (i > 0 && CompareTextKeys(keys[order[i - 1]], keys[order[i]], ascending) != 0)
            ++current;
        rank[order[i]] = current;
    }
    return rank;
}

void CResultRows::Sort(int column, bool ascending) {
    std::vector<std::uint32_t> order(rows_.size());
    // order starts as the identity permutation 0..n-1. Each case reorders it, and ApplyOrder then
    // moves the rows.
    std::iota(order.begin(), order.end(), 0u);
    switch (column) {
        case kColumnSize:
            SortByKey(
                order, rows_, [](const RowInfo& r) { return r.size; }, ascending);
            break;
        case kColumnSizeOnDisk:
            SortByKey(
                order, rows_, [](const RowInfo& r) { return r.sizeOnDisk; }, ascending);
            break;
        case kColumnCreated:
            SortByKey(
                order, rows_, [](const RowInfo& r) { return r.created; }, ascending);
            break;
        case kColumnOpened:
            SortByKey(
                order, rows_, [](const RowInfo& r) { return r.opened; }, ascending);
            break;
        case kColumnChanged:
            SortByKey(
                order, rows_, [](const RowInfo& r) { return r.changed; }, ascending);
            break;
        case kColumnPath: {
            // Ranks are given per folder table entry, so each row is ranked through its folder
            // index without comparing its text again.
            std::vector<std::string_view> texts(folders_.begin(), folders_.end());
            const std::vector<std::uint32_t> rank = RankTexts(texts, ascending);
            SortByKey(
                order, rows_, [&](const RowInfo& r) { return rank[r.folder]; }, kRanksInOrder);
            break;
        }
        case kColumnType: {
            std::vector<std::string_view> texts;
            texts.reserve(kinds_.size());
            for (const RowKind& kind : kinds_)
                texts.push_back(kind.typeName);
            const std::vector<std::uint32_t> rank = RankTexts(texts, ascending);
            SortByKey(
                order, rows_, [&](const RowInfo& r) { return rank[r.kind]; }, kRanksInOrder);
            break;
        }
        case kColumnName:
            SortByName(order, ascending);
            break;
        default:
            // An unknown column leaves the rows as they are.
            return;
    }
    ApplyOrder(order);
}

void CResultRows::ApplyOrder(const std::vector<std::uint32_t>& order) {
    std::vector<RowInfo> sorted;
    // Reserving the old capacity keeps any room set aside through Reserve after the swap.
    sorted.reserve(rows_.capacity());
    for (std::uint32_t index : order)
        sorted.push_back(rows_[index]);
    rows_.swap(sorted);
}

void CResultRows::ShadeGroups(std::uint32_t shade, std::uint32_t plain) {
    std::uint32_t previousKey = 0;
    std::uint64_t previousSize = 0;
    bool shaded = false;
    // Only adjacent rows form a run, so members of one group must already be next to each other.
    // Two runs with equal key and size separated by another run are shaded as separate groups.
    for (RowInfo& row : rows_) {
        if (row.groupKey != previousKey || row.size != previousSize)
            shaded = !shaded;
        row.background = shaded ? shade : plain;
        previousKey = row.groupKey;
        previousSize = row.size;
    }
}

size_t CResultRows::RemoveUnpaired() {
    const auto sameGroup = [&](size_t a, size_t b) {
        return rows_[a].groupKey == rows_[b].groupKey && rows_[a].size == rows_[b].size;
    };
    // count is taken before removal, and RemoveIf decides every row first, so neighbours are
    // checked at their original positions. For sizes 5, 5, 7 with equal keys, the 7 row goes and
    // both 5 rows stay.
    const size_t count = rows_.size();
    return RemoveIf([&](size_t row) {
        const bool withPrevious = row > 0 && sameGroup(row - 1, row);
        const bool withNext = row + 1 < count && sameGroup(row, row + 1);
        return !withPrevious && !withNext;
    });
}

size_t CResultRows::MemoryUsage() const {
    // This is an estimate: each map entry gets a fixed 16 bytes beyond key and value, and the
    // deque's own blocks are not counted.
    size_t bytes = rows_.capacity() * sizeof(RowInfo) + names_.capacity();
    for (const std::string& folder : folders_)
        bytes += sizeof(std::string) + folder.capacity();
    bytes += folderIndex_.size() * (sizeof(std::string_view) + sizeof(std::uint32_t) + 16);
    for (const RowKind& kind : kinds_)
        bytes += sizeof(RowKind) + kind.typeName.capacity();
    return bytes;
}

}  // namespace tw
