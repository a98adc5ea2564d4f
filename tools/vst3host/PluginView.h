#pragma once

#include "ComPtr.h"
#include "PlugFrame.h"

#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/vst/IEditController.h"

#include <cstdint>
#include <optional>

namespace vst3host
{

/** An editor view made by a controller, hosted the way DAWs host one.

    attach() sets the frame first and then calls attached(parent, type), with the parent window
    (an X11 window id, or an HWND) carried in the pointer value. Closing (close() or destruction) calls
   removed() if the view is attached, then setFrame(null), then releases the view. A view that is never
    attached (a probe) is simply released. Close every view before its plug-in instance goes. */
class PluginView
{
public:
    PluginView(ComPtr<Steinberg::IPlugView> view, ComPtr<Steinberg::Vst::IEditController> controller);
    ~PluginView();

    PluginView(const PluginView&) = delete;
    PluginView& operator=(const PluginView&) = delete;

    Steinberg::tresult
    isPlatformTypeSupported(Steinberg::FIDString type = Steinberg::kPlatformTypeX11EmbedWindowID);

    /** setFrame(frame), once; a host may do this early to ask getSize and canResize before
        attaching, as Ardour does. Returns setFrame's answer. */
    Steinberg::tresult setFrame();

    /** setFrame(frame) unless done, then attached(parent, type). */
    Steinberg::tresult attach(std::uintptr_t parentWindow,
                              Steinberg::FIDString type = Steinberg::kPlatformTypeX11EmbedWindowID);

    /** removed() (when attached) and setFrame(null). Returns removed()'s answer, or kResultOk. */
    Steinberg::tresult close();

    bool attached() const { return m_attached; }

    /** getSize, when it answers kResultOk. */
    std::optional<Steinberg::ViewRect> size() const;
    Steinberg::tresult onSize(Steinberg::ViewRect rect);
    Steinberg::tresult canResize() const;
    Steinberg::tresult checkSizeConstraint(Steinberg::ViewRect& rect) const;

    /** IPlugViewContentScaleSupport::setContentScaleFactor; kNoInterface when the view lacks it. */
    Steinberg::tresult setContentScaleFactor(float factor);

    Steinberg::IPlugView* get() const { return m_view.get(); }
    PlugFrame& frame() const { return *m_frame; }

private:
    ComPtr<Steinberg::IPlugView> m_view;
    ComPtr<Steinberg::Vst::IEditController> m_controller; // a view never outlives its controller
    ComPtr<PlugFrame> m_frame;
    bool m_frameSet = false;
    bool m_attached = false;
};

} // namespace vst3host
