#pragma once
// A checked row of a result list as the operations on files take it.
#include <cstddef>
#include <string>

namespace tw {

struct CheckedRow {
    std::size_t row = 0;  // the row's index in its list when the operation began
    std::string path;     // full path, UTF-8
};

}  // namespace tw
