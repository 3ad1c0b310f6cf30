// The title the user interface shows for a pass (the tray tip) is the text the pass itself puts
// on the first progress line.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

#include "search/search_run.h"
#include "search/search_texts.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

// Keeps the first progress line each pass left behind: read when the next pass starts and when
// the search has ended.
class CLineObserver final : public ISearchObserver {
  public:
    OperationProgress& Progress() override { return progress; }
    void HandOver(SearchPiece&& piece) override {
        if (const auto* pass = std::get_if<PassStarted>(&piece)) {
            KeepLine();
            current = pass->list;
            running = true;
        }
    }
    void KeepLine() {
        if (running) {
            lines[current] = *progress.Line1();
        }
    }

    OperationProgress progress;
    std::map<ResultListKind, std::string> lines;
    ResultListKind current = ResultListKind::kMask;
    bool running = false;
};

TEST(PassTitles, AreTheFirstProgressLinesOfThePasses) {
    test::TempTree tree;
    tree.Write("a.tmp", "scratch");
    tree.Write("one/same.txt", "twin");
    tree.Write("two/same.txt", "twin");
    SearchRequest request;
    request.folders = {tree.Root()};
    request.findByMask = request.findBySize = request.findDuplicates = request.findByDate = true;
    for (const bool compareFiles : {true, false}) {
        SCOPED_TRACE(compareFiles ? "files" : "folders");
        SearchCriteriaSet criteria;
        criteria.duplicates.compareFiles = compareFiles;
        CLineObserver observer;
        RunSearch(SystemFileSystem(), request, criteria, observer,
                  static_cast<std::int64_t>(std::time(nullptr)));
        observer.KeepLine();
        ASSERT_EQ(observer.lines.size(), 4u);
        for (const auto& [list, line] : observer.lines) {
            EXPECT_EQ(line, texts::PassTitle(list, compareFiles)) << ResultListName(list);
        }
    }
    EXPECT_STREQ(texts::PassTitle(ResultListKind::kDuplicates, false), "Поиск одинаковых папок");
}

}  // namespace
}  // namespace tw
