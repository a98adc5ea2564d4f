#include "RealtimeMonitor.h"

namespace vst3validate
{

// Linux: the interposer exists, only this program did not link it in.
std::string RealtimeMonitor::absence()
{
    return "not available in this program";
}

} // namespace vst3validate
