#pragma once

#include "pluginterfaces/vst/IEditController.h"

namespace Steinberg
{
namespace Vst
{

class SingleComponentEffect;

// The IEditController that a single-component effect hands to hosts. The component and the
// controller each have their own setState/getState slot, but a C++ class deriving from both
// interfaces can only have one `setState`. This small part-object owns the controller's
// vtable instead: it routes the controller's state slots to setEditorState/getEditorState and
// every other call (including reference counting and queryInterface) to the effect itself,
// so object identity and the shared reference count are unchanged.
class EditControllerFacet final : public IEditController
{
public:
    explicit EditControllerFacet(SingleComponentEffect& effect) : owner(effect) {}
    EditControllerFacet(const EditControllerFacet&) = delete;
    EditControllerFacet& operator=(const EditControllerFacet&) = delete;

    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    tresult PLUGIN_API initialize(FUnknown* context) override;
    tresult PLUGIN_API terminate() override;

    tresult PLUGIN_API setComponentState(IBStream* state) override;
    tresult PLUGIN_API setState(IBStream* state) override;
    tresult PLUGIN_API getState(IBStream* state) override;
    int32 PLUGIN_API getParameterCount() override;
    tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
    tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                             String128 string) override;
    tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
    ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
    ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
    ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
    tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
    tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
    IPlugView* PLUGIN_API createView(FIDString name) override;

private:
    SingleComponentEffect& owner;
};

} // namespace Vst
} // namespace Steinberg
