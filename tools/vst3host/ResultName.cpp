/*
 * Maps the eight named VST 3 result codes to their constant names, for messages that report what a
 * plug-in answered.
 */
#include "ResultName.h"

#include "pluginterfaces/base/ResultCodes.h"

namespace vst3host
{

using namespace Steinberg;

std::string resultName(tresult result)
{
    switch (result)
    {
    case kResultOk:
        return "kResultOk";
    case kResultFalse:
        return "kResultFalse";
    case kNoInterface:
        return "kNoInterface";
    case kInvalidArgument:
        return "kInvalidArgument";
    case kNotImplemented:
        return "kNotImplemented";
    case kInternalError:
        return "kInternalError";
    case kNotInitialized:
        return "kNotInitialized";
    case kOutOfMemory:
        return "kOutOfMemory";
    default:
        // Any unnamed code is written as "result " followed by its signed decimal value, so
        // negative codes keep their minus sign.
        return "result " + std::to_string(result);
    }
}

} // namespace vst3host
