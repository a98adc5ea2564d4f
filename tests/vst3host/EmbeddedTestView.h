#pragma once

#include "HostObject.h"

#include "pluginterfaces/gui/IEventHandler.h"
#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/gui/IRunLoop.h"
#include "pluginterfaces/gui/ITimerHandler.h"

#include <cstdint>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace vst3host
{

/** A plug-in editor as a Linux plug-in builds one, for testing the host side: in attached() it
    opens its own X connection, makes a child window of the host's window filled with one colour,
    and registers the connection's descriptor and a timer on the host's run loop; removed()
    undoes all of it. It logs the host's calls and records the button presses its window gets. */
class EmbeddedTestView : public HostObject<Steinberg::IPlugView, Steinberg::Linux::IEventHandler,
                                           Steinberg::Linux::ITimerHandler>
{
public:
    static constexpr std::uint32_t kColour = 0x3366cc;

    struct Press
    {
        int button;
        int x;
        int y;
    };

    // IPlugView
    Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
    Steinberg::tresult PLUGIN_API removed() override;
    Steinberg::tresult PLUGIN_API onWheel(float) override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16, Steinberg::int16, Steinberg::int16) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16, Steinberg::int16, Steinberg::int16) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
    Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
    Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool) override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
    Steinberg::tresult PLUGIN_API canResize() override;
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

    // Run-loop callbacks
    void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;
    void PLUGIN_API onTimer() override;

    /** Asks the host to resize the view, as an editor does when its zoom changes. */
    Steinberg::tresult requestResize(int width, int height);

    std::vector<std::string> log;
    std::vector<Press> presses;
    std::vector<Steinberg::ViewRect> sizes; ///< every onSize, in order
    int timerCalls = 0;
    int minimumWidth = 100; ///< checkSizeConstraint keeps the width at least this
    bool resizable = false;
    bool sizedOnlyWhenAttached = false; ///< getSize answers 0 x 0 until attached
    bool neverSized = false;            ///< getSize always answers 0 x 0
    bool insideResizeView = false;
    bool onSizeInsideResizeView = false;

private:
    ~EmbeddedTestView() override;

    void syncWithServer();

    Steinberg::IPlugFrame* m_frame = nullptr;
    Steinberg::Linux::IRunLoop* m_runLoop = nullptr;
    Steinberg::ViewRect m_size{0, 0, 200, 100};
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
};

} // namespace vst3host
