#include "ValidateCommand.h"

#include "ToolError.h"

namespace vst3tool
{

// The Windows build has no validator: it watches the C library's allocator and blocking calls from
// inside the host, which it can do on Linux only.
int ValidateCommand::run(const ToolOptions&, std::FILE*)
{
    throw ToolError("'validate' is not available in the Windows build of vst3tool (it has 'info', 'render', "
                    "'editor' and 'snapshot'); "
                    "use the Linux build");
}

} // namespace vst3tool
