#pragma once

#include "sdk/gui/CPluginView.h"

#include <cstring>

// An editor view that embeds into X11 windows and has a fixed size.
class TestView : public Steinberg::CPluginView
{
public:
    TestView() : CPluginView(nullptr) { rect = Steinberg::ViewRect(0, 0, 300, 200); }

    Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override
    {
        return type && std::strcmp(type, Steinberg::kPlatformTypeX11EmbedWindowID) == 0
                   ? Steinberg::kResultOk
                   : Steinberg::kInvalidArgument;
    }
};
