/*
 * Connects the editor to the plug-in core and to the VST 3 edit controller. Custom views and
 * sub-controllers are registered through owned CustomViewController proxies, one per name, so a
 * name keeps the same proxy pointer for the connector's whole life while the view it wraps
 * changes. Each registration, removal and editor life-cycle event becomes a CoreMessage that the
 * core handles. Parameter edits go to the core and then to the controller and host, and value
 * queries read the controller's Parameter objects. A missing controller or parameter gives 0 or
 * false.
 */
#include "vst3/GUIPluginConnector.h"

#include "pluginkernel/CoreMessage.h"
#include "pluginkernel/PluginBase.h"
#include "sdk/base/String16.h"
#include "sdk/vst/Parameter.h"
#include "vst3/CustomViewController.h"
#include "vst3/VST3Plugin.h"

#include <utility>

namespace Steinberg::Vst::Quillon
{

GUIPluginConnector::GUIPluginConnector(PluginBase* pluginCore, VST3Plugin* editController)
    : core(pluginCore), controller(editController)
{
}

GUIPluginConnector::~GUIPluginConnector()
{
    // Proxies are freed only here, so a proxy pointer handed to the core stays valid after removal
    // or after the editor closes.
    for (auto& entry : subControllers)
        delete entry.second;
    for (auto& entry : customViews)
        delete entry.second;
}

bool GUIPluginConnector::sendMessage(uint32_t code, void* inData, std::string inText)
{
    if (!core)
        return false;
    CoreMessage message;
    message.code = code;
    message.inData = inData;
    message.inText = std::move(inText);
    return core->handleMessage(message);
}

bool GUIPluginConnector::addProxy(ProxyMap& proxies, std::string name, ICustomView* view, uint32_t code)
{
    // operator[] inserts a null entry for a new name. A name seen before reuses its proxy and
    // re-points it, so the core is handed the same pointer again.
    CustomViewController*& proxy = proxies[name];
    if (proxy)
        proxy->setWrappedView(view);
    else
        proxy = new CustomViewController(view);
    // The proxy, not the view, goes out as data, and the name goes out as the message text.
    return sendMessage(code, static_cast<ICustomView*>(proxy), std::move(name));
}

bool GUIPluginConnector::removeProxy(ProxyMap& proxies, ICustomView* view, uint32_t code)
{
    // Removal gives no name, so the proxy is found by the view it wraps. The entry stays in the
    // map for a later add under the same name.
    for (auto& entry : proxies)
    {
        CustomViewController* proxy = entry.second;
        if (proxy->getWrappedView() != view)
            continue;
        // Detaches before telling the core, so calls made while or after the core handles the
        // message reach no view. setWrappedView waits for calls already running, so the caller may
        // destroy the view once this returns.
        proxy->setWrappedView(nullptr);
        return sendMessage(code, static_cast<ICustomView*>(proxy));
    }
    return false;
}

bool GUIPluginConnector::addCustomView(std::string customViewName, ICustomView* customView)
{
    return addProxy(customViews, std::move(customViewName), customView, msgCustomViewAdded);
}

bool GUIPluginConnector::removeCustomView(ICustomView* customView)
{
    return removeProxy(customViews, customView, msgCustomViewRemoved);
}

bool GUIPluginConnector::addSubController(std::string subControllerName, ICustomView* customView)
{
    return addProxy(subControllers, std::move(subControllerName), customView, msgSubControllerAdded);
}

bool GUIPluginConnector::removeSubController(ICustomView* customView)
{
    return removeProxy(subControllers, customView, msgSubControllerRemoved);
}

bool GUIPluginConnector::guiOpened()
{
    return sendMessage(msgGuiOpened);
}

bool GUIPluginConnector::guiClosing()
{
    if (!core)
        return false;
    // Every proxy is detached before the core hears of the closing, so calls the core makes from
    // then on, also from the audio thread, do nothing while the views are torn down.
    for (auto& entry : customViews)
        entry.second->setWrappedView(nullptr);
    for (auto& entry : subControllers)
        entry.second->setWrappedView(nullptr);
    return sendMessage(msgGuiClosing);
}

bool GUIPluginConnector::guiTimerTick()
{
    return sendMessage(msgGuiTimerTick);
}

bool GUIPluginConnector::interceptControlChange(int32_t, float)
{
    return false;
}

void GUIPluginConnector::guiParameterEdited(int32_t controlID, double actualValue, double normalizedValue)
{
    // The core hears both the plain and the normalized value first. The controller's parameter
    // object is updated before performEdit, so its stored value matches what the host is told.
    if (core)
        core->onGuiParameterChange(controlID, actualValue, normalizedValue);
    if (controller)
    {
        const auto id = static_cast<ParamID>(controlID);
        controller->setParamNormalized(id, normalizedValue);
        controller->performEdit(id, normalizedValue);
    }
}

void GUIPluginConnector::guiParameterBeginEdit(int32_t controlID)
{
    if (controller)
        controller->beginEdit(static_cast<ParamID>(controlID));
}

void GUIPluginConnector::guiParameterEndEdit(int32_t controlID)
{
    if (controller)
        controller->endEdit(static_cast<ParamID>(controlID));
}

double GUIPluginConnector::getParameterNormalized(int32_t controlID)
{
    const Parameter* parameter =
        controller ? controller->getParameterObject(static_cast<ParamID>(controlID)) : nullptr;
    return parameter ? parameter->getNormalized() : 0.0;
}

double GUIPluginConnector::getParameterActual(int32_t controlID)
{
    const Parameter* parameter =
        controller ? controller->getParameterObject(static_cast<ParamID>(controlID)) : nullptr;
    // Converts through the parameter's own toPlain, so a tapered subclass converts with its taper.
    // An unknown id gives 0.
    return parameter ? parameter->toPlain(parameter->getNormalized()) : 0.0;
}

bool GUIPluginConnector::getParameterText(int32_t controlID, double normalizedValue, std::string& name,
                                          std::string& valueText)
{
    const auto id = static_cast<ParamID>(controlID);
    const Parameter* parameter = controller ? controller->getParameterObject(id) : nullptr;
    // Zero-filled, so the buffer is terminated even if formatting writes nothing.
    String128 text{};
    // Fails for an unknown id or when the controller cannot format the value. name and valueText
    // are then left untouched.
    if (!parameter || controller->getParamStringByValue(id, normalizedValue, text) != kResultOk)
        return false;
    name = String16::toUtf8(parameter->getInfo().title);
    valueText = String16::toUtf8(text);
    return true;
}

} // namespace Steinberg::Vst::Quillon
