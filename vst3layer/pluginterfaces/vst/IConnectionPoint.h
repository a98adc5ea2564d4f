/*
 * Declares a message endpoint: two points are linked with connect and unlinked with disconnect,
 * and notify passes an IMessage across the link.
 */
#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/IMessage.h"

namespace Steinberg
{
namespace Vst
{

// Peer-to-peer messaging between component and controller.
class IConnectionPoint : public FUnknown
{
public:
    virtual tresult PLUGIN_API connect(IConnectionPoint* other) = 0;
    virtual tresult PLUGIN_API disconnect(IConnectionPoint* other) = 0;
    virtual tresult PLUGIN_API notify(IMessage* message) = 0;

    SMTG_DECLARE_IID(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1)

protected:
    ~IConnectionPoint() = default;
};

} // namespace Vst
} // namespace Steinberg
