/*
 * Implements the host-facing IEditController calls on top of the parameters container. Each tag or
 * index is looked up there and the call is forwarded to that Parameter, with a neutral answer when
 * the tag is unknown. The controller keeps the host's component handler, plus IComponentHandler2
 * when the handler offers it, so the protected edit helpers can report the plug-in's own changes
 * back to the host. The host's knob mode is a single module-wide value shared by every controller.
 * State handling and views are left to subclasses.
 */
#include "sdk/vst/EditController.h"

#include <atomic>

namespace Steinberg
{
namespace Vst
{
namespace
{

// One value for the whole module: the last setKnobMode call from any controller wins. It starts as
// kCircularMode.
std::atomic<KnobMode> gHostKnobMode{kCircularMode};

} // namespace

EditController::EditController() = default;

EditController::~EditController() = default;

tresult PLUGIN_API EditController::queryInterface(const TUID _iid, void** obj)
{
    QUERY_INTERFACE(_iid, obj, IEditController::iid, IEditController)
    QUERY_INTERFACE(_iid, obj, IEditController2::iid, IEditController2)
    return ComponentBase::queryInterface(_iid, obj);
}

tresult PLUGIN_API EditController::initialize(FUnknown* context)
{
    return ComponentBase::initialize(context);
}

tresult PLUGIN_API EditController::terminate()
{
    // Parameters and handlers are dropped before the base drops the host context and the peer.
    parameters.removeAll();
    componentHandler.reset();
    componentHandler2.reset();
    return ComponentBase::terminate();
}

tresult PLUGIN_API EditController::setComponentState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API EditController::setState(IBStream* /*state*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API EditController::getState(IBStream* /*state*/)
{
    return kNotImplemented;
}

int32 PLUGIN_API EditController::getParameterCount()
{
    return parameters.getParameterCount();
}

tresult PLUGIN_API EditController::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
    // When no parameter is found at that index, the result is kResultFalse and info is untouched.
    if (Parameter* parameter = parameters.getParameterByIndex(paramIndex))
    {
        info = parameter->getInfo();
        return kResultTrue;
    }
    return kResultFalse;
}

tresult PLUGIN_API EditController::getParamStringByValue(ParamID tag, ParamValue valueNormalized,
                                                         String128 string)
{
    Parameter* parameter = getParameterObject(tag);
    // An unknown tag or a null buffer gives kResultFalse without writing anything.
    if (!parameter || !string)
        return kResultFalse;
    parameter->toString(valueNormalized, string);
    return kResultTrue;
}

tresult PLUGIN_API EditController::getParamValueByString(ParamID tag, TChar* string,
                                                         ParamValue& valueNormalized)
{
    Parameter* parameter = getParameterObject(tag);
    try
    {
        // A failed parse and an exception from it both give kResultFalse, so nothing is thrown to
        // the host.
        if (parameter && parameter->fromString(string, valueNormalized))
            return kResultTrue;
    }
    catch (...)
    {
    }
    return kResultFalse;
}

ParamValue PLUGIN_API EditController::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
    Parameter* parameter = getParameterObject(tag);
    // An unknown tag passes the value through unchanged; for example, 0.25 comes back as 0.25.
    return parameter ? parameter->toPlain(valueNormalized) : valueNormalized;
}

ParamValue PLUGIN_API EditController::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
    Parameter* parameter = getParameterObject(tag);
    return parameter ? parameter->toNormalized(plainValue) : plainValue;
}

ParamValue PLUGIN_API EditController::getParamNormalized(ParamID tag)
{
    Parameter* parameter = getParameterObject(tag);
    // An unknown tag reads as 0.0.
    return parameter ? parameter->getNormalized() : 0.0;
}

tresult PLUGIN_API EditController::setParamNormalized(ParamID tag, ParamValue value)
{
    Parameter* parameter = getParameterObject(tag);
    if (!parameter)
        return kResultFalse;
    parameter->setNormalized(value);
    return kResultTrue;
}

tresult PLUGIN_API EditController::setComponentHandler(IComponentHandler* handler)
{
    // Setting the same handler again changes nothing, so IComponentHandler2 is not queried again.
    if (componentHandler.get() == handler)
        return kResultTrue;
    componentHandler.reset(handler);
    componentHandler2.reset();
    // IComponentHandler2 is queried from the new handler. A null handler, or one without that
    // interface, leaves componentHandler2 empty, so the group, dirty and open-editor helpers
    // answer kNotImplemented.
    if (handler)
        componentHandler2 = FUnknownPtr<IComponentHandler2>(handler);
    return kResultTrue;
}

IPlugView* PLUGIN_API EditController::createView(FIDString /*name*/)
{
    // No editor by default; a subclass returns its own view.
    return nullptr;
}

tresult PLUGIN_API EditController::setKnobMode(KnobMode mode)
{
    // Any mode is accepted and applies to every controller in the module.
    gHostKnobMode.store(mode);
    return kResultTrue;
}

KnobMode EditController::getHostKnobMode()
{
    return gHostKnobMode.load();
}

tresult PLUGIN_API EditController::openHelp(TBool /*onlyCheck*/)
{
    return kResultFalse;
}

tresult PLUGIN_API EditController::openAboutBox(TBool /*onlyCheck*/)
{
    return kResultFalse;
}

tresult EditController::beginEdit(ParamID tag)
{
    // Without a handler, edits are not reported and kResultFalse is returned.
    return componentHandler ? componentHandler->beginEdit(tag) : kResultFalse;
}

tresult EditController::performEdit(ParamID tag, ParamValue valueNormalized)
{
    return componentHandler ? componentHandler->performEdit(tag, valueNormalized) : kResultFalse;
}

tresult EditController::endEdit(ParamID tag)
{
    return componentHandler ? componentHandler->endEdit(tag) : kResultFalse;
}

tresult EditController::startGroupEdit()
{
    // Without IComponentHandler2, these helpers report kNotImplemented rather than kResultFalse.
    return componentHandler2 ? componentHandler2->startGroupEdit() : kNotImplemented;
}

tresult EditController::finishGroupEdit()
{
    return componentHandler2 ? componentHandler2->finishGroupEdit() : kNotImplemented;
}

tresult EditController::setDirty(TBool state)
{
    return componentHandler2 ? componentHandler2->setDirty(state) : kNotImplemented;
}

tresult EditController::requestOpenEditor(FIDString name)
{
    return componentHandler2 ? componentHandler2->requestOpenEditor(name) : kNotImplemented;
}

Parameter* EditController::getParameterObject(ParamID tag)
{
    // Looks up by tag; the result is null when the tag is unknown, which every caller above
    // checks.
    return parameters.getParameter(tag);
}

} // namespace Vst
} // namespace Steinberg
