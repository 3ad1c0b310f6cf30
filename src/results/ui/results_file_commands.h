#pragma once
// Saving the four result pages to a results file (.tws) and loading them back. The file is asked
// for on the user-interface thread; the reading and writing run as a long operation behind the
// progress window, the pages are read before it starts and refilled list by list as the worker
// hands the lists over, and the outcome's message shows when it has ended.
#include <string>

#include "framework/page_context.h"

namespace tw {

class IResultPages;

class CResultsFileCommands {
  public:
    CResultsFileCommands(const PageContext& context, IResultPages& pages);

    // The save and load commands: ask for the file, then start the work. Saving does nothing
    // while every result page is empty.
    void SaveCommand();
    void LoadCommand();

    // The same work with a file already chosen; false when a long operation runs.
    bool StartSaveTo(const std::string& path);
    bool StartLoadFrom(const std::string& path);
    bool Running() const;

    // The string-table number of the last message shown; 0 when none was.
    int LastMessageId() const { return lastMessage_; }

  private:
    void ShowMessage(int status);

    PageContext context_;
    IResultPages& pages_;
    int lastMessage_ = 0;
};

// The filter text of the file dialogs: the parts of `text` separated by "|" become the
// zero-separated list the dialog takes.
std::wstring ResultsFileFilter(const std::wstring& text);

}  // namespace tw
