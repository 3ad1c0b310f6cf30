#pragma once
// Lists the folders a depth-first walk will open next on a helper thread, so that listing (the
// system's work: reading the folder and asking for each entry's figures) runs on two processors
// while the walk goes on. The walk still takes every listing itself, in its own order, and lists
// a folder on its own when the helper has not reached it: what the walk sees is exactly what
// listing each folder in turn gives.
#include <condition_variable>
#include <cstddef>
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
    // Folders listed ahead and not yet taken, at most: a bound on the memory they hold.
    static constexpr std::size_t kMostAhead = 256;
    // The walk's next few folders are left to the walk: it would soon wait for them (on a copy
    // of real files, leaving one made the walk wait for a quarter of the helper's folders).
    static constexpr std::size_t kLeftToTheWalk = 4;

    // No helper runs where the file system cannot be listed from two threads at once, or on a
    // single processor: there every folder is listed by the walk when it asks.
    CListingAhead(IFileSystem& fileSystem, std::string pattern);
    ~CListingAhead();
    CListingAhead(const CListingAhead&) = delete;
    CListingAhead& operator=(const CListingAhead&) = delete;

    // The folders the walk will open next, in the order it will open them, before any folder it
    // has already been told of: the subfolders of the folder it has just opened.
    void Expect(const std::vector<std::string>& folders);
    // The listing of `folder`, which must be the next folder the walk was told it would open
    // (any other is listed on the spot).
    FolderListing Take(const std::string& folder);

  private:
    enum class State { kWaiting, kListing, kListed };
    struct Item {
        std::string folder;
        State state = State::kWaiting;
        FolderListing listing;
    };

    FolderListing List(const std::string& folder) const;
    void HelperLoop();
    // The helper's next folder: the one needed soonest after those left to the walk.
    std::shared_ptr<Item> NextForHelper();

    IFileSystem& fileSystem_;
    const std::string pattern_;
    std::mutex mutex_;
    std::condition_variable work_;    // the helper waits here for folders and room
    std::condition_variable listed_;  // the walk waits here for a folder the helper is listing
    // Folders expected, the one needed first at the back.
    std::vector<std::shared_ptr<Item>> expected_;
    std::size_t ahead_ = 0;  // listed by the helper and not yet taken
    bool stopping_ = false;
    std::thread helper_;
};

}  // namespace tw
