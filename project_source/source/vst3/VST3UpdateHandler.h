#pragma once

#include "sdk/base/FObject.h"

namespace VSTGUI
{
class ControlBinding;
}

namespace Steinberg::Vst::Quillon
{

class VST3Plugin;

// Carries every change of one host-side parameter object (host edits, state and program loads, the
// editor's own edits) into the editor's controls of that id. Registered by the editor view as a
// dependent of the parameter object while the editor is open; runs synchronously on the thread that
// changed the parameter.
class VST3UpdateHandler : public FObject
{
public:
    VST3UpdateHandler(VSTGUI::ControlBinding* receiver, VST3Plugin* controller);
    ~VST3UpdateHandler() override;

    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) override;

    OBJ_METHODS(VST3UpdateHandler, FObject)

private:
    VSTGUI::ControlBinding* receiver = nullptr; // borrowed; lives while the editor is open
    VST3Plugin* controller = nullptr;           // borrowed
};

} // namespace Steinberg::Vst::Quillon
