#pragma once

#include "sdk/base/FObject.h"

#include <functional>

namespace Steinberg::Vst::Quillon
{

// Tells the open editor that the "Scale GUI" parameter object changed, whatever changed it (the
// host's edit or automation, a restored state, a program change, the editor itself), so the editor
// takes the new size at once, whichever page it shows. Registered by the editor view as a dependent
// of that parameter object while the editor is open; runs synchronously on the thread that changed
// the parameter (the user-interface thread, for every VST 3 controller call).
class ZoomFollower : public FObject
{
public:
    explicit ZoomFollower(std::function<void()> onChange);
    ~ZoomFollower() override;

    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) override;

    OBJ_METHODS(ZoomFollower, FObject)

private:
    std::function<void()> onChange;
};

} // namespace Steinberg::Vst::Quillon
