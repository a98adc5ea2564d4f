/*
 * Fixed-width aliases for the VST 3 data vocabulary: UTF-16 text and 128-unit name buffers, ids,
 * sample, time and rate values, speaker bitmasks and note-expression values, all built on the base
 * integer and floating-point types.
 */
#pragma once

#include "pluginterfaces/base/Types.h"

namespace Steinberg
{
namespace Vst
{

using TChar = char16;
using String128 = TChar[128];
using CString = const char8*;

using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ParamValue = double;
using ParamID = uint32;
using ProgramListID = int32;
using CtrlNumber = int16;
using TQuarterNotes = double;
using TSamples = int64;
using ColorSpec = uint32;
using KnobMode = int32;
using Sample32 = float;
using Sample64 = double;
using SampleRate = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using NoteExpressionTypeID = uint32;
using NoteExpressionValue = double;

inline constexpr ParamID kNoParamId = 0xFFFFFFFF;

} // namespace Vst
} // namespace Steinberg
