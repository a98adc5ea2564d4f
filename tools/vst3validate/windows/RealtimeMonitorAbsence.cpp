#include "RealtimeMonitor.h"

namespace vst3validate
{

// Windows: the C runtime's allocator and blocking calls are not watched from inside the host.
std::string RealtimeMonitor::absence()
{
    return "not available on Windows (no watch on the C runtime's allocator and blocking calls there)";
}

} // namespace vst3validate
