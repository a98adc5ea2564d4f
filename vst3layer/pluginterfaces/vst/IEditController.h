/*
 * Declares the controller interface. It takes the component's saved state and keeps its own, lists
 * parameters by index through ParameterInfo, and converts each parameter's normalized value to and
 * from text and plain units. It also holds current normalized values, receives the host's
 * IComponentHandler for reporting edits, and creates the editor view.
 */
#pragma once

#include "pluginterfaces/base/IBStream.h"
#include "pluginterfaces/base/IPluginBase.h"
#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/vst/IComponentHandler.h"
#include "pluginterfaces/vst/ParameterInfo.h"
#include "pluginterfaces/vst/PlugCategories.h"

namespace Steinberg
{
namespace Vst
{

// The controller: parameters, their text conversions and the editor view.
class IEditController : public IPluginBase
{
public:
    // Takes the processing component's state, which is separate from the controller's own state
    // handled by setState and getState.
    virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;
    virtual int32 PLUGIN_API getParameterCount() = 0;
    virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    // Writes the text into a caller-owned String128.
    virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                     String128 string) = 0;
    virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string,
                                                     ParamValue& valueNormalized) = 0;
    // This call and plainParamToNormalized convert between the normalized value and the
    // parameter's plain units for one id.
    virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
    virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
    // Returns a view carrying one reference for the caller; name may be null.
    virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;

    SMTG_DECLARE_IID(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E)

protected:
    ~IEditController() = default;
};

} // namespace Vst
} // namespace Steinberg
