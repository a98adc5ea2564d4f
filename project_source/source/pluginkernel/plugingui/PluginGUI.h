#pragma once

#include "pluginkernel/IGUIView.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/VSTGUIEditorInterface.h"
#include "vstgui/lib/controls/ICommandMenuItemTarget.h"
#include "vstgui/uidescription/IController.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ICustomView;
class IGUIPluginConnector;
class IGUIWindowFrame;
class PluginParameter;

namespace VSTGUI
{

class CTextLabel;
class CVuMeterEx;
class ControlBinding;
class UIDescription;
class ValueReadout;

// Editor-only control tags of a GUI description.
enum PluginGUITag : int32_t
{
    XY_TRACKPAD = 131073, // an XY pad: bound under its two axis tags
    VECTOR_JOYSTICK = 131074,
    PRESET_NAME = 131075,
    WRITE_PRESET_FILE = 131076, // pressing it writes the current settings as a preset source file
    SCALE_GUI_SIZE = 131077     // the editor's zoom ("Scale GUI"): an index into the six sizes
};

// The plug-in's editor: a frame in the host's window that shows one template of the GUI description
// carried in the library, every control bound to the parameter whose id is its tag, six zoom sizes
// and a 50 ms timer. Host-neutral: it reaches the plug-in only through IGUIPluginConnector and asks
// for window sizes only through IGUIWindowFrame. Everything runs on the user-interface thread.
class PluginGUI : public IController,
                  public IViewAddedRemovedObserver,
                  public IMouseObserver,
                  public IKeyboardHook,
                  public VSTGUIEditorInterface,
                  public CBaseObject,
                  public ICommandMenuItemTarget,
                  public IGUIView
{
public:
    // descriptionName names the embedded GUI description ("PluginGUI.uidesc").
    explicit PluginGUI(std::string descriptionName);
    ~PluginGUI() override;

    // Opens the frame in parentWindow and builds templateName. `parameters` are the plug-in's
    // parameters (copied; the caller keeps its own). False, showing nothing, when there is no
    // parameter list, the description did not load or the template cannot be built. hostData is
    // not used.
    bool open(const char* templateName, void* parentWindow, const std::vector<PluginParameter*>* parameters,
              const PlatformType* platformType, IGUIPluginConnector* guiConnector, void* hostData = nullptr);
    // Starts getting the description and its pictures ready for the size the plug-in holds now, on
    // a helper thread, when this process has not done so yet: a host opens the editor soon after
    // it made the view.
    void prepareToOpen(IGUIPluginConnector* guiConnector);
    // Tears the open editor down (tells the connector first); harmless when not open.
    void close();
    bool isOpen() const { return frame != nullptr; }

    // The name and value plate of the knob dragged or under the pointer; null while closed.
    ValueReadout* getValueReadout() const { return readout; }

    // The record of a tag, or null (also for -1).
    ControlBinding* findBinding(int32_t tag) const;

    // Applies zoom size `sizeIndex` (0 Tiny 65 %, 1 Small 75 %, 2 Medium 85 %, 3 Normal 100 %,
    // 4 Large 125 %, 5 Giant 150 %; anything else 100 %) and asks the window frame for the size.
    void scaleEditor(int32_t sizeIndex);
    double getZoomFactor() const { return zoomFactor; }
    // The factor of zoom size `sizeIndex` (100 % for an index that is not one of the six).
    static double zoomFactorForSize(int32_t sizeIndex);

    // The unscaled size of the description's "Editor" template, read without building it. False
    // when the description does not load or the template has no size.
    bool getEditorTemplateSize(double& width, double& height);

    // The periodic work: tells the connector, polls the meters, lets the frame redraw what changed.
    virtual void timerUpdate();

    // Asks for a file name and writes the current settings there as preset source text.
    void writePresetFile();

    // ---- IControlListener ----
    void valueChanged(CControl* control) override;
    int32_t controlModifierClicked(CControl* control, CButtonState buttons) override;
    void controlBeginEdit(CControl* control) override;
    void controlEndEdit(CControl* control) override;
    void controlTagWillChange(CControl* control) override;
    void controlTagDidChange(CControl* control) override;

    // ---- IController ----
    // The view factory: a view of the framework's own classes for an element whose
    // "custom-view-name" it recognises, otherwise null (the element's class is made instead).
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) override;
    // A KnobLinkController for a name containing "KnobLinkController", otherwise null.
    IController* createSubController(UTF8StringPtr name, const IUIDescription* description) override;

    // ---- VSTGUIEditorInterface ----
    int32_t getKnobMode() const override;

    // ---- IViewAddedRemovedObserver ----
    void onViewAdded(CFrame* frame, CView* view) override;
    void onViewRemoved(CFrame* frame, CView* view) override;

    // ---- IMouseObserver ----
    void onMouseEntered(CView* view, CFrame* frame) override;
    void onMouseExited(CView* view, CFrame* frame) override;
    CMouseEventResult onMouseMoved(CFrame* frame, const CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseDown(CFrame* frame, const CPoint& where, const CButtonState& buttons) override;

    // ---- IKeyboardHook ----
    int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) override;
    int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) override;

    // ---- CBaseObject ----
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;

    // ---- ICommandMenuItemTarget: no commands ----
    bool onCommandMenuItemSelected(CCommandMenuItem*) override { return false; }
    bool validateCommandMenuItem(CCommandMenuItem*) override { return false; }

    // ---- IGUIView ----
    void attachWindowFrame(IGUIWindowFrame* frame) override;

protected:
    // The platform configuration the next open hands to the frame (on Linux the host's run loop);
    // borrowed, null for none.
    void setPlatformFrameConfig(IPlatformFrameConfig* config) { platformConfig = config; }

    // A record was made for a tag that had none; a host shell may start following its parameter.
    virtual void bindingCreated(ControlBinding& /*binding*/) {}

    // Asks the user where to save a preset (a save-file dialog). False when cancelled.
    virtual bool choosePresetFilePath(std::string& path);

    bool createEditorView();
    void syncControlsFromPlugin(int32_t tag);

    IGUIPluginConnector* connector = nullptr;
    UIDescription* uiDescription = nullptr;
    std::string templateName;
    std::string descriptionName;
    double zoomFactor = 1.0;
    CVSTGUITimer* timer = nullptr;
    float editorWidth = 400.0f;
    float editorHeight = 200.0f;
    IGUIWindowFrame* windowFrame = nullptr;
    int32_t knobMode = kLinearMode;
    std::map<int32_t, ControlBinding*> bindings;
    std::vector<CControl*> meterControls;
    std::vector<PluginParameter*> parameterCopies;

    // A custom view announced to the connector (under its full custom-view name), with one reference
    // held until the connector has been told that it is gone.
    struct RegisteredView
    {
        CView* view;
        ICustomView* customView;
    };
    std::vector<RegisteredView> registeredViews;

private:
    bool loadDescription();
    // Drops the bindings, meters and parameter copies, stops the timer and closes the frame.
    void releaseFrame();
    void bindControl(CControl* control, int32_t tag);
    void unbindControl(CControl* control, int32_t tag);
    void removeMeterControl(CControl* control);
    // An edit goes out inside its gesture; one made outside any gesture gets a gesture of its own.
    void reportEdit(int32_t tag, double actualValue, double normalizedValue);
    // The host hears of a gesture once per parameter: when the first control on its tag begins one
    // and when the last of them ends it.
    void beginGesture(CControl* control);
    void endGesture(CControl* control);
    void endAllGestures();
    bool inGesture(int32_t tag) const;
    void textEdited(CTextLabel* label, ControlBinding& binding);
    void deleteParameterCopies();

    const PluginParameter* findParameterCopy(int32_t tag) const;
    // Announces a custom view to the connector and keeps it until it is removed from the editor.
    void registerCustomView(const std::string& name, CView* view);
    void unregisterCustomView(CView* view);
    // Views that were registered but never reached the frame (made inside a view that is not a
    // container, or dropped by the description) or left it unnoticed: the connector forgets them.
    void unregisterDetachedViews();
    void finishMeter(CVuMeterEx* meter, const PluginParameter& parameter) const;

    IPlatformFrameConfig* platformConfig = nullptr;
    bool descriptionTried = false;
    ValueReadout* readout = nullptr; // on top of the editor in the frame, which owns it
    // Controls in a user's gesture now, each with the tags it holds open (an XY pad holds two).
    std::map<CControl*, std::vector<int32_t>> gestures;
};

} // namespace VSTGUI
