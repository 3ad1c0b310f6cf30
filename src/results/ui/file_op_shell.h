#pragma once
// The shell's own file operation (delete, copy, move) behind the batch's interface.
#include "results/operations/file_op_batch.h"

namespace tw {

class CShellFileOperation final : public IShellFileOperation {
  public:
    ShellResult Run(const ShellRequest& request) override;
};

}  // namespace tw
