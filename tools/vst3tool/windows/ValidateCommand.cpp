#include "ValidateCommand.h"

#include "ToolError.h"

namespace vst3tool
{

// The Windows build hosts no editors and has no validator: both drive X11 and the C library's
// allocator from inside the host, which exist on Linux only.
int ValidateCommand::run(const ToolOptions&, std::FILE*)
{
    throw ToolError(
        "'validate' is not available in the Windows build of vst3tool (it has 'info' and 'render'); "
        "use the Linux build");
}

} // namespace vst3tool
