#pragma once

#include <cstdint>
#include <string>

class ICustomView;

// The editor's only way to the plug-in: edits go out, current values come back, life-cycle events
// and custom-view registrations are forwarded to the core. Implemented by the host shell; every
// operation runs on the user-interface thread. The spare operations are not used by the editor.
class IGUIPluginConnector
{
public:
    virtual bool addCustomView(std::string customViewName, ICustomView* customView) = 0;
    virtual bool removeCustomView(ICustomView* customView) = 0;
    virtual bool guiOpened() = 0;
    virtual bool guiClosing() = 0;
    virtual bool guiTimerTick() = 0;

    virtual bool addSubController(std::string /*subControllerName*/, ICustomView* /*customView*/)
    {
        return false;
    }
    virtual bool removeSubController(ICustomView* /*customView*/) { return false; }

    virtual int32_t spareQuery() { return 0; }
    virtual int32_t spareIndexQuery() { return -1; }

    // True would mean the connector consumed the control change itself.
    virtual bool interceptControlChange(int32_t /*tag*/, float /*normalizedValue*/) { return false; }

    virtual void spareNotify() {}

    // An edit made in the editor, as actual and normalized value.
    virtual void guiParameterEdited(int32_t /*controlID*/, double /*actualValue*/, double /*normalizedValue*/)
    {
    }
    virtual double getParameterNormalized(int32_t /*controlID*/) { return 0.0; }

    virtual void spareNotify2() {}

    virtual double getParameterActual(int32_t /*controlID*/) { return 0.0; }

    // The parameter's name and the text the host shows for `normalizedValue`, for the editor's value
    // readout; false when there is no such parameter.
    virtual bool getParameterText(int32_t /*controlID*/, double /*normalizedValue*/, std::string& /*name*/,
                                  std::string& /*valueText*/)
    {
        return false;
    }

    virtual void spareNotify3() {}
    virtual void spareNotify4() {}
    virtual void spareNotify5() {}

    // A user's gesture on a parameter begins (a press, the first wheel step, an open text edit)
    // and ends. The edits of the gesture come in between; once each per parameter and gesture.
    virtual void guiParameterBeginEdit(int32_t /*controlID*/) {}
    virtual void guiParameterEndEdit(int32_t /*controlID*/) {}

    virtual ~IGUIPluginConnector() = default;
};
