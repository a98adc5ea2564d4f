#pragma once

#include "pluginterfaces/vst/ControllerNumbers.h"
#include "pluginterfaces/vst/VstTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vst3host
{
class PluginInstance;
}

namespace marrowtone
{

/** The plug-in's MIDI mapping, asked once outside the audio thread: which parameter each
    controller, channel pressure and pitch bend of each channel stands for, so the audio thread
    turns a MIDI message into a parameter change with one table look-up. */
class ControllerMap
{
public:
    static constexpr Steinberg::Vst::ParamID kNone = 0xFFFFFFFFu;

    struct Change
    {
        Steinberg::Vst::ParamID id = kNone;
        Steinberg::Vst::ParamValue value = 0; ///< normalized
    };

    /** Maps nothing. */
    ControllerMap();
    /** Asks the plug-in's IMidiMapping (event bus 0) for every channel and controller. */
    explicit ControllerMap(const vst3host::PluginInstance& plugin);

    /** The change a raw MIDI message makes (control change, channel pressure, pitch bend), or
        an id of kNone. Real-time safe. */
    Change translate(const std::uint8_t* message, std::size_t size) const;

    Steinberg::Vst::ParamID assignment(int channel, int controller) const;
    /** How many (channel, controller) pairs map to a parameter. */
    int mappedCount() const;

private:
    static constexpr int kControllers = 130; // 0..127, channel pressure (128), pitch bend (129)
    std::array<std::array<Steinberg::Vst::ParamID, kControllers>, 16> m_ids;
};

} // namespace marrowtone
