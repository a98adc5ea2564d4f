/*
 * Declares bus description types. The enums give the values stored in BusInfo's mediaType,
 * direction and busType fields and the IoModes values, and RoutingInfo names one bus and channel
 * by media type and index.
 */
#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

enum MediaTypes
{
    kAudio = 0,
    kEvent,
    kNumMediaTypes
};

enum BusDirections
{
    kInput = 0,
    kOutput
};

// Main buses come before aux buses.
enum BusTypes
{
    kMain = 0,
    kAux
};

enum IoModes
{
    kSimple = 0,
    kAdvanced,
    kOfflineProcessing
};

struct BusInfo
{
    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    BusType busType;
    uint32 flags;

    enum BusFlags
    {
        kDefaultActive = 1 << 0,
        kIsControlVoltage = 1 << 1
    };
};

struct RoutingInfo
{
    MediaType mediaType;
    int32 busIndex;
    int32 channel; // -1 = all channels
};

// These checks stop compilation if a field change alters either struct's size.
static_assert(sizeof(BusInfo) == 276 && sizeof(RoutingInfo) == 12, "bus structure sizes");

} // namespace Vst
} // namespace Steinberg
