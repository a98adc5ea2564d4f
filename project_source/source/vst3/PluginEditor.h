#pragma once

#include "pluginkernel/IGUIWindowFrame.h"
#include "pluginkernel/plugingui/PluginGUI.h"
#include "pluginterfaces/vst/VstTypes.h"
#include "sdk/gui/CPluginView.h"
#include "vstgui/lib/SharedPointer.h"

#include <map>
#include <memory>

class IGUIPluginConnector;
class PluginBase;

namespace Steinberg::Vst::Quillon
{

class VST3Plugin;
class VST3UpdateHandler;
class ZoomFollower;
class EditorHostPlatform;

// The editor view a host embeds in its window: the VST 3 plug-in view, the editor itself and the
// window frame through which the editor asks the host for a new size.
//
// attached opens the editor inside the host's window (an X11 window id with the frame's descriptor
// and timers on the run loop the host offers on its IPlugFrame, without which nothing opens; or an
// HWND; see EditorHostPlatform), and gives every host-side parameter that has a control in the editor one
// update handler. removed undoes all of it; so does destruction when a host drops an attached view without
// removing it. The host cannot resize the view; the editor sizes it (zoom) through resizeView, and follows
// the "Scale GUI" parameter from any source while it is open, whichever page it shows. A host may answer
// resizeView with onSize from inside the call (Ardour does), and a size asked for meanwhile goes to the host
// once that call has returned. User-interface thread only.
class PluginEditor : public CPluginView, public VSTGUI::PluginGUI, public IGUIWindowFrame
{
public:
    PluginEditor(const char* resourceName, PluginBase* pluginCore, IGUIPluginConnector* editorConnector,
                 VST3Plugin* editController);
    ~PluginEditor() override;

    // ---- IPlugView ----
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API getSize(ViewRect* size) override;
    tresult PLUGIN_API onSize(ViewRect* newSize) override;
    tresult PLUGIN_API setFrame(IPlugFrame* frame) override;
    tresult PLUGIN_API canResize() override;
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override;

    // ---- IGUIWindowFrame ----
    bool resizeWindowFrame(double left, double top, double right, double bottom) override;
    bool getWindowFrameRect(double& left, double& top, double& right, double& bottom) override;

    REFCOUNT_METHODS(CPluginView)
    OBJ_METHODS(PluginEditor, CPluginView)

    // Update handlers registered now (one per parameter id followed).
    std::size_t updateHandlerCount() const { return updateHandlers.size(); }

protected:
    void bindingCreated(VSTGUI::ControlBinding& binding) override;

private:
    void addUpdateHandler(ParamID id, VSTGUI::ControlBinding* binding);
    void removeUpdateHandlers();
    // The "Scale GUI" parameter object changed: take its size unless the editor has it already.
    void followZoomParameter();
    // Asks the host for the view rectangle's size, unless a request is running already.
    void requestHostResize();
    ViewRect openingSize();

    std::map<int32, VST3UpdateHandler*> updateHandlers; // one reference each
    IPlugFrame* hostFrame = nullptr;                    // not reference counted
    PluginBase* core = nullptr;                         // borrowed
    IGUIPluginConnector* guiConnector = nullptr;        // borrowed
    VST3Plugin* controller = nullptr;                   // borrowed
    std::unique_ptr<EditorHostPlatform> platform;       // the host's window system
    bool followingParameters = false;                   // handlers are made for new bindings
    ZoomFollower* zoomFollower = nullptr;               // one reference while open
    bool hostResizing = false;                          // inside the host's resizeView
    bool resizePending = false;                         // a size asked for during it
    ViewRect wantedRect;                                // the size the editor asked for last
};

} // namespace Steinberg::Vst::Quillon
