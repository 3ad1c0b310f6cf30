#include "search/listing_ahead.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tw {

CListingAhead::CListingAhead(IFileSystem& fileSystem, std::string pattern,
                             std::function<bool(const DirEntry&)> enters)
    : fileSystem_(fileSystem), pattern_(std::move(pattern)), enters_(std::move(enters)) {
    if (fileSystem_.ListsConcurrently() && std::thread::hardware_concurrency() >= 2) {
        helper_ = std::thread([this] { HelperLoop(); });
    }
}

CListingAhead::~CListingAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    if (helper_.joinable()) {
        helper_.join();
    }
}

FolderListing CListingAhead::List(const std::string& folder) const {
    FolderListing listing;
    listing.error = fileSystem_.List(folder, pattern_, [&listing](const DirEntry& entry) {
        listing.entries.push_back(entry);
        return true;
    });
    return listing;
}

std::vector<std::shared_ptr<CListingAhead::Item>> CListingAhead::Subfolders(
    const std::string& folder, const FolderListing& listing) const {
    std::vector<std::shared_ptr<Item>> items;
    for (auto entry = listing.entries.rbegin(); entry != listing.entries.rend(); ++entry) {
        if (enters_(*entry)) {
            auto item = std::make_shared<Item>();
            item->folder = folder + entry->name + kPathSeparator;
            items.push_back(std::move(item));
        }
    }
    return items;
}

FolderListing CListingAhead::ListHere(std::unique_lock<std::mutex>& lock,
                                      const std::string& folder) {
    lock.unlock();
    FolderListing listing = List(folder);
    auto subfolders = Subfolders(folder, listing);
    lock.lock();
    expected_.insert(expected_.end(), std::make_move_iterator(subfolders.begin()),
                     std::make_move_iterator(subfolders.end()));
    lock.unlock();
    work_.notify_one();
    return listing;
}

FolderListing CListingAhead::Take(const std::string& folder) {
    if (!helper_.joinable()) {
        return List(folder);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (expected_.empty() || expected_.back()->folder != folder) {
        // The root, or a folder out of the expected order: what was expected no longer holds.
        for (const auto& stale : expected_) {
            if (stale->state == State::kListed) {
                entriesAhead_ -= stale->listing.entries.size();
            }
        }
        expected_.clear();
        return ListHere(lock, folder);
    }
    const std::shared_ptr<Item> item = expected_.back();
    // One the helper is listing is waited for; the helper may also hand it back unlisted.
    listed_.wait(lock, [&item] { return item->state != State::kListing; });
    if (item->state == State::kWaiting) {
        // The helper has not reached it: listed here rather than waited for.
        expected_.pop_back();
        return ListHere(lock, folder);
    }
    // Listed by the helper, which has put its subfolders in line below it already.
    expected_.pop_back();
    entriesAhead_ -= item->listing.entries.size();
    lock.unlock();
    work_.notify_one();  // room for more
    return std::move(item->listing);
}

std::shared_ptr<CListingAhead::Item> CListingAhead::NextForHelper() {
    if (entriesAhead_ >= kMostEntriesAhead || expected_.size() <= kLeftToTheWalk) {
        return nullptr;
    }
    for (std::size_t i = expected_.size() - kLeftToTheWalk; i-- > 0;) {
        if (expected_[i]->state == State::kWaiting) {
            return expected_[i];
        }
    }
    return nullptr;
}

void CListingAhead::HelperLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        const std::shared_ptr<Item> item = NextForHelper();
        if (!item) {
            work_.wait(lock);
            continue;
        }
        item->state = State::kListing;
        lock.unlock();
        try {
            FolderListing listing = List(item->folder);
            auto subfolders = Subfolders(item->folder, listing);
            lock.lock();
            // Its subfolders come right after it. It is still in line (the walk waits for it
            // there) unless a folder out of order emptied the line; it is most often a few
            // places from the back, the end the walk takes from.
            const auto at = std::find(expected_.rbegin(), expected_.rend(), item);
            if (at != expected_.rend()) {
                expected_.insert(std::prev(at.base()), std::make_move_iterator(subfolders.begin()),
                                 std::make_move_iterator(subfolders.end()));
                entriesAhead_ += listing.entries.size();
            }
            item->listing = std::move(listing);
            item->state = State::kListed;
        } catch (...) {
            // Out of memory: the folder goes back to the walk, which lists it and every later
            // one on its own (and meets the shortage on its own thread, where it is handled).
            if (!lock.owns_lock()) {
                lock.lock();
            }
            item->state = State::kWaiting;
            listed_.notify_all();
            return;
        }
        listed_.notify_all();
    }
}

}  // namespace tw
