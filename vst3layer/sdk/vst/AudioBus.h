#pragma once

#include "pluginterfaces/vst/SpeakerArrangement.h"
#include "sdk/vst/Bus.h"

namespace Steinberg
{
namespace Vst
{

// An audio bus with its speaker arrangement; its channel count is the number of speakers.
class AudioBus : public Bus
{
public:
    AudioBus(const TChar* name, BusType busType, int32 flags, SpeakerArrangement arr);

    SpeakerArrangement getArrangement() const { return speakerArr; }
    void setArrangement(SpeakerArrangement arr) { speakerArr = arr; }

    bool getInfo(BusInfo& info) override;

    OBJ_METHODS(AudioBus, Bus)

protected:
    SpeakerArrangement speakerArr;
};

} // namespace Vst
} // namespace Steinberg
