/*
 * Runs the stored callback on each kChanged notification from the watched object; other messages,
 * or an empty callback, do nothing.
 */
#include "vst3/ZoomFollower.h"

#include <utility>

namespace Steinberg::Vst::Quillon
{

ZoomFollower::ZoomFollower(std::function<void()> changed) : onChange(std::move(changed)) {}

ZoomFollower::~ZoomFollower() = default;

void PLUGIN_API ZoomFollower::update(FUnknown*, int32 message)
{
    if (message == IDependent::kChanged && onChange)
        onChange();
}

} // namespace Steinberg::Vst::Quillon
