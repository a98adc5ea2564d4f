#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/PlugCategories.h"

namespace Steinberg
{
namespace Vst
{

// Host extension: dirty flag, editor requests and grouped edits.
class IComponentHandler2 : public FUnknown
{
public:
    virtual tresult PLUGIN_API setDirty(TBool state) = 0;
    virtual tresult PLUGIN_API requestOpenEditor(FIDString name = ViewType::kEditor) = 0;
    virtual tresult PLUGIN_API startGroupEdit() = 0;
    virtual tresult PLUGIN_API finishGroupEdit() = 0;

    SMTG_DECLARE_IID(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC)

protected:
    ~IComponentHandler2() = default;
};

} // namespace Vst
} // namespace Steinberg
