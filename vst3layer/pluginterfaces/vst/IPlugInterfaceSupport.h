#pragma once

#include "pluginterfaces/base/FUnknown.h"

namespace Steinberg
{
namespace Vst
{

// Host extension: tells whether the host supports a given plug-in interface.
class IPlugInterfaceSupport : public FUnknown
{
public:
    virtual tresult PLUGIN_API isPlugInterfaceSupported(const TUID _iid) = 0;

    SMTG_DECLARE_IID(0x4FB58B9E, 0x9EAA4E0F, 0xAB361C1C, 0xCCB56FEA)

protected:
    ~IPlugInterfaceSupport() = default;
};

} // namespace Vst
} // namespace Steinberg
