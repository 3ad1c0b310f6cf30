#include "search/listing_ahead.h"

#include <utility>

namespace tw {

CListingAhead::CListingAhead(IFileSystem& fileSystem, std::string pattern)
    : fileSystem_(fileSystem), pattern_(std::move(pattern)) {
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

void CListingAhead::Expect(const std::vector<std::string>& folders) {
    if (!helper_.joinable() || folders.empty()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
            auto item = std::make_shared<Item>();
            item->folder = *folder;
            expected_.push_back(std::move(item));
        }
    }
    work_.notify_one();
}

FolderListing CListingAhead::Take(const std::string& folder) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (expected_.empty() || expected_.back()->folder != folder) {
        lock.unlock();
        return List(folder);
    }
    const std::shared_ptr<Item> item = std::move(expected_.back());
    expected_.pop_back();
    if (item->state == State::kWaiting) {
        lock.unlock();
        return List(folder);  // the helper has not reached it: no waiting for a hand-over
    }
    listed_.wait(lock, [&item] { return item->state == State::kListed; });
    --ahead_;
    lock.unlock();
    work_.notify_one();  // room for one more
    return std::move(item->listing);
}

std::shared_ptr<CListingAhead::Item> CListingAhead::NextForHelper() {
    if (ahead_ >= kMostAhead || expected_.size() <= kLeftToTheWalk) {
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
        FolderListing listing = List(item->folder);
        lock.lock();
        item->listing = std::move(listing);
        item->state = State::kListed;
        ++ahead_;
        listed_.notify_all();
    }
}

}  // namespace tw
