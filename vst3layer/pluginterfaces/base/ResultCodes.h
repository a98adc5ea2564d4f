/*
 * Defines the tresult codes as one of two tables chosen by SMTG_COM_COMPATIBLE. Windows builds use
 * COM values, with negative failures; other builds use small integers where only kNoInterface is
 * negative.
 */
#pragma once

#include "pluginterfaces/base/Types.h"

namespace Steinberg
{

// Success is zero on every platform; kResultTrue and kResultOk are the same value.
#if SMTG_COM_COMPATIBLE
enum : int32
{
    // Hex values above 0x7FFFFFFF do not fit int32, so each is cast; 0x80004002 becomes a negative
    // int32.
    kNoInterface = static_cast<int32>(0x80004002u),
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = static_cast<int32>(0x80070057u),
    kNotImplemented = static_cast<int32>(0x80004001u),
    kInternalError = static_cast<int32>(0x80004005u),
    kNotInitialized = static_cast<int32>(0x8000FFFFu),
    kOutOfMemory = static_cast<int32>(0x8007000Eu)
};
#else
enum : int32
{
    kNoInterface = -1,
    kResultOk = 0,
    kResultTrue = kResultOk,
    kResultFalse = 1,
    kInvalidArgument = 2,
    kNotImplemented = 3,
    kInternalError = 4,
    kNotInitialized = 5,
    kOutOfMemory = 6
};
#endif

} // namespace Steinberg
