#include "platform/atomic_file.h"

namespace tw {

int WriteFileAtomically(const std::string& path, std::string_view bytes) {
    CAtomicFileWriter writer(path);
    if (const int error = writer.Open(); error != 0)
        return error;
    if (const int error = writer.Write(bytes); error != 0)
        return error;
    return writer.Commit();
}

}  // namespace tw
