/*
 * An in-memory file system for tests: it maps each path to a node holding its directory entry,
 * optional shared content and flags, and it counts the opens, bytes read, folder opens and volume
 * queries that the code under test makes. Tests build the tree through the Add calls, which create
 * missing parent folders, and then hand the object to code that lists, queries and opens through
 * the IFileSystem calls. Each reader shares its file's content, a byte counter for its path and
 * the open-reader count, which it gives back when destroyed, so the totals outlive the readers.
 * Paths are matched as exact strings, and trailing separators are trimmed only when listing or
 * getting info.
 */
#include "support/scripted_file_system.h"

#include <algorithm>

#include "base/wildcard_match.h"

namespace tw::test {

// A drive path on Windows and a rooted path elsewhere, so scripted paths look like native ones.
std::string ScriptedRoot() {
#ifdef _WIN32
    return "C:\\data";
#else
    return "/data";
#endif
}

namespace {

// Reads one file's shared content; the byte counter and the open count are shared with the file
// system, which still reads them after the reader is gone.
class CScriptedReader final : public IFileReader {
  public:
    CScriptedReader(std::shared_ptr<std::string> content, FileIdentity identity,
                    std::shared_ptr<std::uint64_t> counter, std::shared_ptr<std::atomic<int>> open)
        : content_(std::move(content)),
          identity_(identity),
          counter_(std::move(counter)),
          open_(std::move(open)) {}
    // Gives back the slot that OpenForRead counted in openNow_.
    ~CScriptedReader() override { --*open_; }
    CScriptedReader(const CScriptedReader&) = delete;
    CScriptedReader& operator=(const CScriptedReader&) = delete;

    std::int64_t Read(char* buffer, std::size_t size) override {
        // An offset past the end yields zero bytes: with 10 bytes of content and offset 8, a
        // request for 4 copies 2, and the next read copies 0.
        const std::size_t available = content_->size() - std::min(offset_, content_->size());
        const std::size_t count = std::min(size, available);
        std::copy_n(content_->data() + offset_, count, buffer);
        offset_ += count;
        *counter_ += count;
        return static_cast<std::int64_t>(count);
    }
    bool Seek(std::uint64_t offset) override {
        // Any offset is accepted, and Read clamps it.
        offset_ = static_cast<std::size_t>(offset);
        return true;
    }
    FileIdentity Identity() const override { return identity_; }

  private:
    std::shared_ptr<std::string> content_;
    FileIdentity identity_;
    std::shared_ptr<std::uint64_t> counter_;
    std::shared_ptr<std::atomic<int>> open_;
    std::size_t offset_ = 0;
};

// Opens files by name through the scripted file system, as one folder handle would.
class CScriptedOpenFolder final : public IOpenFolder {
  public:
    // Holds a reference to the file system, so it must not outlive it; the folder should end in a
    // separator because names are appended directly, so "/data/" plus "a.txt" gives the key
    // "/data/a.txt".
    CScriptedOpenFolder(CScriptedFileSystem& fs, std::string folder)
        : fs_(fs), folder_(std::move(folder)) {}
    std::unique_ptr<IFileReader> OpenForRead(const std::string& name, int* error) override {
        return fs_.OpenForRead(folder_ + name, error);
    }

  private:
    CScriptedFileSystem& fs_;
    std::string folder_;
};

}  // namespace

std::unique_ptr<IOpenFolder> CScriptedFileSystem::OpenFolder(const std::string& folder) {
    DirEntry info;
    // GetInfo trims trailing separators, so "/data/" finds the "/data" node; a missing path or a
    // file gives no handle and is not counted.
    if (!GetInfo(folder, info) || !(info.attributes & kAttrDirectory)) {
        return nullptr;
    }
    {
        // folderOpens_ is guarded by the same mutex as the open counts.
        std::lock_guard<std::mutex> lock(openMutex_);
        ++folderOpens_;
    }
    return std::make_unique<CScriptedOpenFolder>(*this, folder);
}

std::string CScriptedFileSystem::Parent(const std::string& path) {
    const auto separator = path.find_last_of(kPathSeparator);
    // A path with no separator has an empty parent, which Insert takes as the top of the tree;
    // "/data" also has the parent "" because its separator is at position 0.
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

CScriptedFileSystem::Node& CScriptedFileSystem::Insert(const std::string& path,
                                                       std::uint32_t attributes) {
    const std::string parent = Parent(path);
    // Missing ancestors are created as folders first, so adding "/data/a/b.txt" to an empty tree
    // also inserts "/data/a" and "/data".
    if (!parent.empty() && nodes_.count(parent) == 0) {
        Insert(parent, kAttrDirectory);
    }
    // Inserting a path again reuses its node but gives it a fresh index and identity and a link
    // count of 1; content already on the node stays.
    Node& node = nodes_[path];
    node.entry.name = path.substr(path.find_last_of(kPathSeparator) + 1);
    node.entry.attributes = attributes;
    node.index = nextIndex_++;
    node.entry.linkCount = 1;
    // The identity is the node's index on the single volume 1; hard links share it because
    // AddHardLink copies the index.
    node.entry.identity = FileIdentity{1, node.index};
    return node;
}

void CScriptedFileSystem::AddFolder(const std::string& path, std::uint32_t attributes) {
    Insert(path, attributes | kAttrDirectory);
}

void CScriptedFileSystem::AddFile(const std::string& path, const std::string& content,
                                  std::uint32_t attributes, FileTimes times) {
    Node& node = Insert(path, attributes);
    node.content = std::make_shared<std::string>(content);
    node.entry.size = content.size();
    node.entry.times = times;
}

void CScriptedFileSystem::AddSizedFile(const std::string& path, std::uint64_t size,
                                       std::uint32_t attributes) {
    Node& node = Insert(path, attributes);
    node.entry.size = size;
}

void CScriptedFileSystem::AddHardLink(const std::string& target, const std::string& link) {
    // A copy, so the values used below are the target's as they were before Insert changes nodes_.
    const Node original = nodes_.at(target);
    Node& node = Insert(link, original.entry.attributes);
    const std::string name = node.entry.name;
    // The link takes over the target's content, size, index and identity and keeps only its own
    // name; the index Insert just gave it is dropped.
    node = original;
    node.entry.name = name;
    // Every node sharing the index gains a link, the new one included: a target with 1 link and
    // its first link both end with 2, and a second link leaves all three at 3.
    for (auto& [path, other] : nodes_) {
        if (other.index == original.index) {
            ++other.entry.linkCount;
        }
    }
}

void CScriptedFileSystem::SetCompressed(const std::string& path, std::uint64_t compressedSize) {
    // at() throws for a path that was never added.
    Node& node = nodes_.at(path);
    node.compressed = true;
    node.compressedSize = compressedSize;
}

void CScriptedFileSystem::Lock(const std::string& path) {
    // A locked file still exists and is still listed, but OpenForRead refuses it.
    nodes_.at(path).locked = true;
}

int CScriptedFileSystem::Opens(const std::string& path) const {
    std::lock_guard<std::mutex> lock(openMutex_);
    const auto found = opens_.find(path);
    // A path that was never opened reads as 0.
    return found == opens_.end() ? 0 : found->second;
}

std::uint64_t CScriptedFileSystem::BytesRead(const std::string& path) const {
    std::lock_guard<std::mutex> lock(openMutex_);
    const auto found = bytesRead_.find(path);
    // The counter adds up the bytes of every reader ever opened on the path.
    return found == bytesRead_.end() ? 0 : *found->second;
}

int CScriptedFileSystem::List(const std::string& folder, std::string_view pattern,
                              const std::function<bool(const DirEntry&)>& onEntry) {
    std::string key = folder;
    // Trailing separators are trimmed, so "/data/" lists the children of the "/data" node.
    while (!key.empty() && key.back() == kPathSeparator) {
        key.pop_back();
    }
    if (nodes_.count(key) == 0 || !(nodes_.at(key).entry.attributes & kAttrDirectory)) {
        return 3;  // path not found
    }
    // Both match-all patterns skip WildcardMatch.
    const bool everything = pattern == "*" || pattern == "*.*";
    // Every node is scanned and kept only when its parent is exactly the folder, so only direct
    // children are reported.
    for (const auto& [path, node] : nodes_) {
        if (Parent(path) != key) {
            continue;
        }
        if (!everything && !WildcardMatch(pattern, node.entry.name)) {
            continue;
        }
        // When onEntry returns false the listing stops, and the result is still 0.
        if (!onEntry(node.entry)) {
            break;
        }
    }
    return 0;
}

bool CScriptedFileSystem::GetInfo(const std::string& path, DirEntry& info) {
    std::string key = path;
    // Unlike List, this keeps a lone separator, so a path made of just the separator is looked up
    // as itself.
    while (key.size() > 1 && key.back() == kPathSeparator) {
        key.pop_back();
    }
    const auto found = nodes_.find(key);
    if (found == nodes_.end()) {
        return false;
    }
    info = found->second.entry;
    return true;
}

std::string CScriptedFileSystem::VolumeKey(const std::string&) {
    // Every path reports the same volume.
    return "scripted";
}

bool CScriptedFileSystem::GetVolumeInfo(const std::string&, VolumeInfo& info) {
    // Each query is counted, and every query succeeds with the scripted volume info.
    ++volumeQueries_;
    info = volume_;
    return true;
}

bool CScriptedFileSystem::IsCompressed(const std::string& path) {
    // Compression lookups use the path exactly as given, without trimming separators.
    const auto found = nodes_.find(path);
    return found != nodes_.end() && found->second.compressed;
}

bool CScriptedFileSystem::GetCompressedSize(const std::string& path, std::uint64_t& size) {
    const auto found = nodes_.find(path);
    if (found == nodes_.end() || !found->second.compressed) {
        return false;
    }
    size = found->second.compressedSize;
    return true;
}

std::unique_ptr<IFileReader> CScriptedFileSystem::OpenForRead(const std::string& path, int* error) {
    // The open is counted before the lookup, so failed attempts are counted too.
    std::lock_guard<std::mutex> lock(openMutex_);
    ++opens_[path];
    const auto found = nodes_.find(path);
    const auto fail = [&](int code) -> std::unique_ptr<IFileReader> {
        if (error) {
            *error = code;
        }
        return nullptr;
    };
    if (found == nodes_.end()) {
        return fail(2);
    }
    const Node& node = found->second;
    if (node.locked) {
        return fail(32);  // sharing violation
    }
    // Folders, and files added by size only, which have no content, cannot be opened.
    if ((node.entry.attributes & kAttrDirectory) || !node.content) {
        return fail(5);
    }
    auto& counter = bytesRead_[path];
    // The counter is made on the first successful open and then kept, so later readers add to the
    // same total.
    if (!counter) {
        counter = std::make_shared<std::uint64_t>(0);
    }
    if (error) {
        *error = 0;
    }
    // mostOpen_ keeps the highest number of readers that were open at the same time.
    const int now = ++*openNow_;
    mostOpen_ = std::max(mostOpen_.load(), now);
    return std::make_unique<CScriptedReader>(node.content, FileIdentity{1, node.index}, counter,
                                             openNow_);
}

}  // namespace tw::test
