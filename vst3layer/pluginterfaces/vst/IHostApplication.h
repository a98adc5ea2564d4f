#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

// The host context handed to initialize. createInstance makes messages and attribute lists
// when cid and _iid are both the wanted interface's id.
class IHostApplication : public FUnknown
{
public:
    virtual tresult PLUGIN_API getName(String128 name) = 0;
    virtual tresult PLUGIN_API createInstance(TUID cid, TUID _iid, void** obj) = 0;

    SMTG_DECLARE_IID(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5)

protected:
    ~IHostApplication() = default;
};

} // namespace Vst
} // namespace Steinberg
