#pragma once

#include "pluginkernel/IGUIPluginConnector.h"

#include <map>
#include <string>

class PluginBase;

namespace Steinberg::Vst::Quillon
{

class CustomViewController;
class VST3Plugin;

// The editor's way to the VST 3 plug-in. Edits from the editor reach the core, the controller's
// parameter object and the host (performEdit, inside the user's gesture as beginEdit/endEdit);
// value queries read the controller's parameter objects; life-cycle events and custom-view
// registrations become core messages. Created by the controller in initialize and deleted in terminate; it
// outlives every editor. User-interface thread only.
class GUIPluginConnector : public IGUIPluginConnector
{
public:
    GUIPluginConnector(PluginBase* core, VST3Plugin* controller);
    ~GUIPluginConnector() override;

    GUIPluginConnector(const GUIPluginConnector&) = delete;
    GUIPluginConnector& operator=(const GUIPluginConnector&) = delete;

    bool addCustomView(std::string customViewName, ICustomView* customView) override;
    bool removeCustomView(ICustomView* customView) override;
    bool guiOpened() override;
    bool guiClosing() override;
    bool guiTimerTick() override;
    bool addSubController(std::string subControllerName, ICustomView* customView) override;
    bool removeSubController(ICustomView* customView) override;
    bool interceptControlChange(int32_t tag, float normalizedValue) override;
    void guiParameterEdited(int32_t controlID, double actualValue, double normalizedValue) override;
    double getParameterNormalized(int32_t controlID) override;
    double getParameterActual(int32_t controlID) override;
    // The parameter's title and the controller's getParamStringByValue text.
    bool getParameterText(int32_t controlID, double normalizedValue, std::string& name,
                          std::string& valueText) override;
    void guiParameterBeginEdit(int32_t controlID) override;
    void guiParameterEndEdit(int32_t controlID) override;

private:
    using ProxyMap = std::map<std::string, CustomViewController*>;

    // Registers (or re-points) the proxy of `name` in `proxies` and sends `code` with it.
    bool addProxy(ProxyMap& proxies, std::string name, ICustomView* view, uint32_t code);
    // Detaches the first proxy (in name order) that wraps `view` and sends `code` with it; false
    // without a message when no proxy wraps it.
    bool removeProxy(ProxyMap& proxies, ICustomView* view, uint32_t code);
    // The core's answer to a message; false without a core.
    bool sendMessage(uint32_t code, void* inData = nullptr, std::string inText = {});

    PluginBase* core = nullptr;       // borrowed
    VST3Plugin* controller = nullptr; // borrowed
    ProxyMap customViews;             // owned proxies, one per name ever registered
    ProxyMap subControllers;          // owned proxies, one per name ever registered
};

} // namespace Steinberg::Vst::Quillon
