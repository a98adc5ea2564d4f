/*
 * Forwards each IEditController call to the owning SingleComponentEffect. Only the state pair is
 * renamed: setState and getState go to setEditorState and getEditorState, so they never reach the
 * effect's component-side setState and getState. Reference counting and interface queries also go
 * to the owner, so the facet keeps no state of its own beyond that reference.
 */
#include "sdk/vst/EditControllerFacet.h"

#include "sdk/vst/SingleComponentEffect.h"

namespace Steinberg
{
namespace Vst
{

tresult PLUGIN_API EditControllerFacet::queryInterface(const TUID _iid, void** obj)
{
    // The owner decides which pointer each interface id returns.
    return owner.queryInterface(_iid, obj);
}

uint32 PLUGIN_API EditControllerFacet::addRef()
{
    // The count returned is the owner's, shared with every other interface of the effect.
    return owner.addRef();
}

uint32 PLUGIN_API EditControllerFacet::release()
{
    return owner.release();
}

tresult PLUGIN_API EditControllerFacet::initialize(FUnknown* context)
{
    return owner.initialize(context);
}

tresult PLUGIN_API EditControllerFacet::terminate()
{
    return owner.terminate();
}

tresult PLUGIN_API EditControllerFacet::setComponentState(IBStream* state)
{
    // No name clash exists here, so the owner's method of the same name is used.
    return owner.setComponentState(state);
}

tresult PLUGIN_API EditControllerFacet::setState(IBStream* state)
{
    // This is the controller's state slot; the owner's own setState belongs to the component side.
    return owner.setEditorState(state);
}

tresult PLUGIN_API EditControllerFacet::getState(IBStream* state)
{
    // Mirrors setState, so that controller state is written through the editor-state method.
    return owner.getEditorState(state);
}

int32 PLUGIN_API EditControllerFacet::getParameterCount()
{
    return owner.getParameterCount();
}

tresult PLUGIN_API EditControllerFacet::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    return owner.getParameterInfo(paramIndex, info);
}

tresult PLUGIN_API EditControllerFacet::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                              String128 string)
{
    return owner.getParamStringByValue(id, valueNormalized, string);
}

tresult PLUGIN_API EditControllerFacet::getParamValueByString(ParamID id, TChar* string,
                                                              ParamValue& valueNormalized)
{
    return owner.getParamValueByString(id, string, valueNormalized);
}

ParamValue PLUGIN_API EditControllerFacet::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
    return owner.normalizedParamToPlain(id, valueNormalized);
}

ParamValue PLUGIN_API EditControllerFacet::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
    return owner.plainParamToNormalized(id, plainValue);
}

ParamValue PLUGIN_API EditControllerFacet::getParamNormalized(ParamID id)
{
    return owner.getParamNormalized(id);
}

tresult PLUGIN_API EditControllerFacet::setParamNormalized(ParamID id, ParamValue value)
{
    return owner.setParamNormalized(id, value);
}

tresult PLUGIN_API EditControllerFacet::setComponentHandler(IComponentHandler* handler)
{
    return owner.setComponentHandler(handler);
}

IPlugView* PLUGIN_API EditControllerFacet::createView(FIDString name)
{
    return owner.createView(name);
}

} // namespace Vst
} // namespace Steinberg
