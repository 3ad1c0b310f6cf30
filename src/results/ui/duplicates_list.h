#pragma once
// The list of identical files and folders: rows carry their set's group key, consecutive sets
// are shaded alternately, and rows without a partner can be removed.
#include "results/ui/result_list.h"

namespace tw {

class CDuplicatesList : public CResultList {
  public:
    // The refresh also drops rows left without a partner when this is on.
    void SetRemoveUnpairedOnRefresh(bool on) { removeUnpairedOnRefresh_ = on; }

    void PurgeMissing(PurgeScope scope) override;
    void AddFoundRows(const FoundRowBatch& batch) override;
    // Each row as AddPathInGroup adds it; the sets are shaded again at the end.
    void AddPathRows(const FoundRowBatch& rows) override;
    bool OnCommand(int id) override;

    void AddRecordInGroup(const FileRecord& record, std::uint32_t groupKey,
                          std::uint32_t background, std::uint32_t textColour);
    void AddPathInGroup(const std::string& path, std::uint32_t attributes, std::uint64_t size,
                        std::uint32_t groupKey, std::uint32_t background, std::uint32_t textColour);
    void ShadeGroups();
    void RemoveUnpaired();

  protected:
    int FileMenuId() const override;

  private:
    bool removeUnpairedOnRefresh_ = false;
};

}  // namespace tw
