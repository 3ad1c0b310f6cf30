#pragma once
// Lists the folders a depth-first walk will open next on a helper thread, so that listing (the
// system's work: reading each folder and asking for every entry's figures) runs on two
// processors. The helper keeps the walk's coming order itself: a folder it lists puts its own
// subfolders next in line, so it walks the same tree a few folders ahead of the walk, and the
// walk lists on its own any folder the helper has not reached. The walk still takes every
// listing in its own order: what it sees is what listing each folder in turn gives.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"

namespace tw {

struct FolderListing {
    std::vector<DirEntry> entries;
    int error = 0;  // as IFileSystem::List returns it
};

class CListingAhead {
  public:
    // Entries in the listings made ahead and not yet taken, at most (one listing may pass it):
    // a bound on the memory they hold, small beside the records of a large walk.
    static constexpr std::size_t kMostEntriesAhead = 2048;
    // The walk's next few folders are left to the walk: it would soon wait for them.
    static constexpr std::size_t kLeftToTheWalk = 8;

    // `enters` tells the entries of a listing the walk goes into. No helper runs where the file
    // system cannot be listed from two threads at once, or on a single processor: there every
    // folder is listed by the walk when it asks.
    CListingAhead(IFileSystem& fileSystem, std::string pattern,
                  std::function<bool(const DirEntry&)> enters);
    ~CListingAhead();
    CListingAhead(const CListingAhead&) = delete;
    CListingAhead& operator=(const CListingAhead&) = delete;

    // The listing of `folder` (ending in a separator), the walk's next folder: first its root,
    // then each folder it enters, depth first in the order of the listings. A folder out of that
    // order is listed on the spot.
    FolderListing Take(const std::string& folder);

  private:
    enum class State { kWaiting, kListing, kListed };
    struct Item {
        std::string folder;
        State state = State::kWaiting;
        FolderListing listing;
    };

    FolderListing List(const std::string& folder) const;
    // Items for the subfolders of `listing`'s folder that the walk enters, the first one last.
    std::vector<std::shared_ptr<Item>> Subfolders(const std::string& folder,
                                                  const FolderListing& listing) const;
    // Lists `folder`, the walk's next, on the walk's thread and puts its subfolders next in line.
    FolderListing ListHere(std::unique_lock<std::mutex>& lock, const std::string& folder);
    void HelperLoop();
    // The helper's next folder: the one needed soonest after those left to the walk.
    std::shared_ptr<Item> NextForHelper();

    IFileSystem& fileSystem_;
    const std::string pattern_;
    const std::function<bool(const DirEntry&)> enters_;
    std::mutex mutex_;
    std::condition_variable work_;    // the helper waits here for folders and room
    std::condition_variable listed_;  // the walk waits here for a folder the helper is listing
    // The folders the walk will open, the one it opens next at the back.
    std::vector<std::shared_ptr<Item>> expected_;
    std::size_t entriesAhead_ = 0;  // in listings the helper made that are not taken yet
    bool stopping_ = false;
    std::thread helper_;
};

}  // namespace tw
