/*
 * Holds the string and flag constants a plug-in factory uses to classify its classes. These are
 * category names for the processing and controller classes, flag bits for an audio module class,
 * sub-category strings joined with "|", and the view name passed to createView. Every constant is
 * inline constexpr, so including the header in several translation units creates no duplicate
 * definitions.
 */
#pragma once

#include "pluginterfaces/base/Types.h"

namespace Steinberg
{
namespace Vst
{

// Factory class categories.
inline constexpr const char8* kVstAudioEffectClass = "Audio Module Class";
// Category string of the controller class, paired with kVstAudioEffectClass for the processing
// class.
inline constexpr const char8* kVstComponentControllerClass = "Component Controller Class";

// Class flags of an audio module class (PClassInfo2::classFlags).
enum ComponentFlags
{
    // Bits OR'ed into classFlags, e.g. kDistributable | kSimpleModeSupported = 1 | 2 = 3.
    kDistributable = 1 << 0,
    kSimpleModeSupported = 1 << 1
};

// Sub-category strings; several are joined with "|".
namespace PlugType
{
// Each sub-category is a "|"-separated path, and several combine by joining, e.g. kFxDelay and
// kStereo give "Fx|Delay|Stereo".
inline constexpr const char8* kFxAnalyzer = "Fx|Analyzer";
inline constexpr const char8* kFxDelay = "Fx|Delay";
inline constexpr const char8* kFxDistortion = "Fx|Distortion";
inline constexpr const char8* kFxDynamics = "Fx|Dynamics";
inline constexpr const char8* kFxEQ = "Fx|EQ";
inline constexpr const char8* kFxFilter = "Fx|Filter";
inline constexpr const char8* kFx = "Fx";
inline constexpr const char8* kFxInstrument = "Fx|Instrument";
inline constexpr const char8* kFxInstrumentExternal = "Fx|Instrument|External";
inline constexpr const char8* kFxSpatial = "Fx|Spatial";
inline constexpr const char8* kFxGenerator = "Fx|Generator";
inline constexpr const char8* kFxMastering = "Fx|Mastering";
inline constexpr const char8* kFxModulation = "Fx|Modulation";
inline constexpr const char8* kFxPitchShift = "Fx|Pitch Shift";
inline constexpr const char8* kFxRestoration = "Fx|Restoration";
inline constexpr const char8* kFxReverb = "Fx|Reverb";
inline constexpr const char8* kFxSurround = "Fx|Surround";
inline constexpr const char8* kFxTools = "Fx|Tools";
inline constexpr const char8* kFxNetwork = "Fx|Network";
inline constexpr const char8* kInstrument = "Instrument";
inline constexpr const char8* kInstrumentDrum = "Instrument|Drum";
inline constexpr const char8* kInstrumentExternal = "Instrument|External";
inline constexpr const char8* kInstrumentPiano = "Instrument|Piano";
inline constexpr const char8* kInstrumentSampler = "Instrument|Sampler";
inline constexpr const char8* kInstrumentSynth = "Instrument|Synth";
inline constexpr const char8* kInstrumentSynthSampler = "Instrument|Synth|Sampler";
inline constexpr const char8* kSpatial = "Spatial";
inline constexpr const char8* kSpatialFx = "Spatial|Fx";
// This and the next three strings are bare words without an "Fx" or "Instrument" prefix, added
// beside a type path.
inline constexpr const char8* kOnlyRealTime = "OnlyRT";
inline constexpr const char8* kOnlyOfflineProcess = "OnlyOfflineProcess";
inline constexpr const char8* kOnlyARA = "OnlyARA";
inline constexpr const char8* kNoOfflineProcess = "NoOfflineProcess";
inline constexpr const char8* kUpDownMix = "Up-Downmix";
inline constexpr const char8* kAnalyzer = "Analyzer";
inline constexpr const char8* kAmbisonics = "Ambisonics";
// kMono, kStereo and kSurround share names with SpeakerArr constants but are strings, not speaker
// bit masks.
inline constexpr const char8* kMono = "Mono";
inline constexpr const char8* kStereo = "Stereo";
inline constexpr const char8* kSurround = "Surround";
} // namespace PlugType

// View name asked for by IEditController::createView.
namespace ViewType
{
// Also the default name in IComponentHandler2::requestOpenEditor.
inline constexpr const char8* kEditor = "editor";
} // namespace ViewType

} // namespace Vst
} // namespace Steinberg
