#pragma once
// The find search's options of tidewrack-scan, read into the criteria the find dialog would give.
#include <cstddef>
#include <string>
#include <vector>

#include "search/criteria.h"

namespace tw {

struct FindArguments {
    FindCriteria criteria;
    bool given = false;      // any --find-* option was read
    bool timeGiven = false;  // --find-time was read
};

enum class FindArgument { kNotFind, kRead, kError };

// Reads the option at arguments[at] when it is one of --find-name MASKS, --find-copies-of FILE,
// --find-larger N, --find-smaller N (bytes), --find-days N, --find-months N and
// --find-time created|accessed|modified; `at` then points at its value. kError comes with a
// message in `error`.
FindArgument ReadFindArgument(const std::vector<std::string>& arguments, std::size_t& at,
                              FindArguments& find, std::string& error);

// After every option was read: the folders become the where-field, the criteria are normalised as
// the dialog's OK does and the filters that take part are decided. False with `error` when the
// options do not fit together.
bool CompleteFindArguments(FindArguments& find, const std::vector<std::string>& folders,
                           std::string& error);

}  // namespace tw
