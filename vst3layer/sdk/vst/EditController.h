/*
 * Declares the edit controller that a host asks for parameter information, text and value
 * conversions, and editor state. It gets its reference counting from ComponentBase. The
 * controller's parameters sit in a ParameterContainer that the interface methods read by index or
 * id. The host hands in a component handler, which the controller keeps as an owning pointer, and
 * a second pointer of type IComponentHandler2 sits next to it. UI edits go to the host through the
 * handler in the order beginEdit, then any number of performEdit calls, then endEdit for the same
 * id.
 */
#pragma once

#include "pluginterfaces/vst/IComponentHandler2.h"
#include "pluginterfaces/vst/IEditController.h"
#include "pluginterfaces/vst/IEditController2.h"
#include "sdk/vst/ComponentBase.h"
#include "sdk/vst/ParameterContainer.h"

namespace Steinberg
{
namespace Vst
{

// The edit controller: parameters, value conversions and the host's component handler.
// No exception leaves any interface method: bad indices and unknown ids answer error codes.
class EditController : public ComponentBase, public IEditController, public IEditController2
{
public:
    EditController();
    ~EditController() override;

    // IPluginBase
    tresult PLUGIN_API initialize(FUnknown* context) override;
    // Removes the parameters, drops the component handlers, then ComponentBase's terminate.
    tresult PLUGIN_API terminate() override;

    // IEditController
    tresult PLUGIN_API setComponentState(IBStream* state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;
    int32 PLUGIN_API getParameterCount() override;
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult PLUGIN_API getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                             String128 string) override;
    tresult PLUGIN_API getParamValueByString(ParamID tag, TChar* string,
                                             ParamValue& valueNormalized) override;
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID tag, ParamValue valueNormalized) override;
    ParamValue PLUGIN_API plainParamToNormalized(ParamID tag, ParamValue plainValue) override;
    ParamValue PLUGIN_API getParamNormalized(ParamID tag) override;
    tresult PLUGIN_API setParamNormalized(ParamID tag, ParamValue value) override;
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
    IPlugView* PLUGIN_API createView(FIDString name) override;

    // IEditController2
    tresult PLUGIN_API setKnobMode(KnobMode mode) override;
    tresult PLUGIN_API openHelp(TBool onlyCheck) override;
    tresult PLUGIN_API openAboutBox(TBool onlyCheck) override;

    // Edits reported to the host through its component handler (UI thread only).
    tresult beginEdit(ParamID tag);
    tresult performEdit(ParamID tag, ParamValue valueNormalized);
    tresult endEdit(ParamID tag);
    tresult startGroupEdit();
    tresult finishGroupEdit();
    tresult setDirty(TBool state);
    // With no argument, the host is asked to open the main editor view.
    tresult requestOpenEditor(FIDString name = ViewType::kEditor);

    // Returns the stored handler without adding a reference, so the caller must not release it.
    IComponentHandler* getComponentHandler() const { return componentHandler; }
    // Virtual, so a subclass may change how an id finds its Parameter.
    virtual Parameter* getParameterObject(ParamID tag);
    // Static, so it gives one value for the whole module rather than one per controller.
    static KnobMode getHostKnobMode();

    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    // Reference counting goes through ComponentBase, so every interface of the object shares one
    // count.
    REFCOUNT_METHODS(ComponentBase)
    OBJ_METHODS(EditController, ComponentBase)

protected:
    ParameterContainer parameters;
    // EditControllerEx1 also queries this pointer for IUnitHandler when it reports program list
    // changes.
    IPtr<IComponentHandler> componentHandler;
    IPtr<IComponentHandler2> componentHandler2;
};

} // namespace Vst
} // namespace Steinberg
