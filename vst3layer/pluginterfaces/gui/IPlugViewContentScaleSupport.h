#pragma once

#include "pluginterfaces/base/FUnknown.h"

namespace Steinberg
{

// Optional view extension: the host tells the view its user-interface scale.
class IPlugViewContentScaleSupport : public FUnknown
{
public:
    using ScaleFactor = float;

    virtual tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) = 0;

    SMTG_DECLARE_IID(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F)

protected:
    ~IPlugViewContentScaleSupport() = default;
};

} // namespace Steinberg
