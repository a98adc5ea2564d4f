#pragma once

#include "RecordingCore.h"

#include "pluginkernel/PluginParameter.h"

// The core behind the factory's test description: one parameter per control tag that needs one,
// two meters with their own ballistics, and a record of the editor's messages and edits.
class FactoryTestCore : public RecordingCore
{
public:
    static constexpr int32_t knobId = 0;
    static constexpr int32_t switchId = 1; // three positions
    static constexpr int32_t sliderVId = 2;
    static constexpr int32_t sliderHId = 3;
    static constexpr int32_t meterAId = 4; // peak, linear, 10 ms / 500 ms
    static constexpr int32_t meterBId = 5; // RMS, in decibels, 5 ms / 300 ms
    static constexpr int32_t link1Id = 6;  // 0 ... 1
    static constexpr int32_t link2Id = 7;  // 0 ... 10
    static constexpr int32_t link3Id = 8;  // -5 ... 5
    static constexpr int32_t linkSwitchId = 9;
    static constexpr int32_t imageKnobId = 10;
    static constexpr int32_t padXId = 12;
    static constexpr int32_t padYId = 13;
    static constexpr int32_t viewId = 20; // the page of the view switch

    FactoryTestCore()
    {
        const auto continuous = [this](int32_t id, const char* name, double minimum, double maximum)
        {
            registerParameter(new PluginParameter(id, name, "", PluginParameter::typeDouble, minimum, maximum,
                                                  minimum, PluginParameter::taperLinear, 2),
                              48000.0);
        };
        continuous(knobId, "Knob", 0.0, 1.0);
        registerParameter(new PluginParameter(switchId, "Switch", "Off,Low,High", "Off"), 48000.0);
        continuous(sliderVId, "Slider V", 0.0, 1.0);
        continuous(sliderHId, "Slider H", 0.0, 1.0);
        registerParameter(new PluginParameter(meterAId, "Meter A", 10.0, 500.0, 0, false), 48000.0);
        registerParameter(new PluginParameter(meterBId, "Meter B", 5.0, 300.0, 2, true), 48000.0);
        continuous(link1Id, "Link 1", 0.0, 1.0);
        continuous(link2Id, "Link 2", 0.0, 10.0);
        continuous(link3Id, "Link 3", -5.0, 5.0);
        registerParameter(new PluginParameter(linkSwitchId, "Link", "Off,On", "Off"), 48000.0);
        continuous(imageKnobId, "Image knob", 0.0, 1.0);
        continuous(padXId, "Pad X", 0.0, 1.0);
        continuous(padYId, "Pad Y", 0.0, 1.0);
        registerParameter(new PluginParameter(viewId, "VIEW", "PageA,PageB", "PageA"), 48000.0);
        finishParameterRegistration();
    }
};
