/*
 * Records, in arrival order, each core message and each GUI parameter edit an editor delivers, so
 * tests can inspect them afterwards. The frame and buffer calls succeed without doing anything.
 * The three parameter-setting calls return false and record nothing.
 */
#pragma once

#include "pluginkernel/CoreMessage.h"
#include "pluginkernel/PluginBase.h"

#include <string>
#include <vector>

// A core that records the editor messages and GUI edits it receives; processing does nothing.
class RecordingCore : public PluginBase
{
public:
    struct Message
    {
        uint32_t code;
        // Only the address is kept; unlike inText, the data it points to is not copied.
        void* inData;
        std::string inText;
    };
    struct Edit
    {
        int32_t id;
        double actual;
        double normalized;
    };

    std::vector<Message> messages;
    std::vector<Edit> edits;

    bool processFrame(FrameContext&) override { return true; }
    bool setParameterFromPlain(int32_t, double, ParameterChangeFlags&) override { return false; }
    bool setParameterFromNormalized(int32_t, double, ParameterChangeFlags&) override { return false; }
    bool onParameterUpdated(int32_t, double, ParameterChangeFlags&) override { return false; }
    bool beginBuffer(BufferContext&) override { return true; }
    bool endBuffer(BufferContext&) override { return true; }

    bool handleMessage(CoreMessage& message) override
    {
        messages.push_back({message.code, message.inData, message.inText});
        return true;
    }
    bool onGuiParameterChange(int32_t id, double actual, double normalized) override
    {
        edits.push_back({id, actual, normalized});
        return true;
    }
};
