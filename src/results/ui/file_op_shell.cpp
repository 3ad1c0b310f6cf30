/*
 * Runs one shell file operation for the batch: the request's texts are widened and placed in an
 * SHFILEOPSTRUCTW, and the call's return code and the shell's any-aborted flag come back as a
 * ShellResult.
 */
#include "results/ui/file_op_shell.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/utf16.h"

namespace tw {

ShellResult CShellFileOperation::Run(const ShellRequest& request) {
    // The lists keep their zero separators through the conversion: it is given their length.
    const std::wstring sources = Widen(request.sources);
    const std::wstring destinations = Widen(request.destinations);
    const std::wstring title = Widen(request.progressTitle);
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = reinterpret_cast<HWND>(request.owner);
    operation.wFunc = static_cast<UINT>(request.operation);
    operation.pFrom = sources.c_str();
    // An empty destination list is passed as null, as delete takes no target; an empty progress
    // title below is passed as null in the same way.
    operation.pTo = destinations.empty() ? nullptr : destinations.c_str();
    operation.fFlags = static_cast<FILEOP_FLAGS>(request.flags);
    operation.lpszProgressTitle = title.empty() ? nullptr : title.c_str();
    ShellResult result;
    result.code = SHFileOperationW(&operation);
    // The shell sets this flag when any part of the operation was cancelled, even though the
    // return code may still report success.
    result.aborted = operation.fAnyOperationsAborted != FALSE;
    return result;
}

}  // namespace tw
