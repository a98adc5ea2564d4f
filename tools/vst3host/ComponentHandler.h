#pragma once

#include "HostObject.h"

#include "pluginterfaces/vst/IComponentHandler.h"
#include "pluginterfaces/vst/IComponentHandler2.h"
#include "pluginterfaces/vst/IUnitHandler.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace vst3host
{

/** The host's component handler (with IComponentHandler2 and IUnitHandler).

    Every call is recorded in order so tests can see what a plug-in reported; each answers
    kResultOk except requestOpenEditor, which this host cannot honour (kNotImplemented). An edit
    listener, when set, hears every performEdit: the plug-in instance uses it to forward editor
    edits to the processor as a host does. */
class ComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler,
                                           Steinberg::Vst::IComponentHandler2, Steinberg::Vst::IUnitHandler>
{
public:
    enum class CallKind
    {
        BeginEdit,
        PerformEdit,
        EndEdit,
        RestartComponent,
        SetDirty,
        RequestOpenEditor,
        StartGroupEdit,
        FinishGroupEdit,
        NotifyUnitSelection,
        NotifyProgramListChange
    };

    struct Call
    {
        CallKind kind = CallKind::BeginEdit;
        Steinberg::Vst::ParamID id = 0;       ///< edits
        Steinberg::Vst::ParamValue value = 0; ///< performEdit
        Steinberg::int32 flags = 0;           ///< restart flags, dirty state, unit or list id
        Steinberg::int32 programIndex = 0;    ///< notifyProgramListChange
        std::string text;                     ///< requestOpenEditor's view name
    };

    using EditListener = std::function<void(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue)>;

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

    Steinberg::tresult PLUGIN_API setDirty(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API requestOpenEditor(Steinberg::FIDString name) override;
    Steinberg::tresult PLUGIN_API startGroupEdit() override;
    Steinberg::tresult PLUGIN_API finishGroupEdit() override;

    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID unitId) override;
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                                          Steinberg::int32 programIndex) override;

    /** A copy of every call so far. */
    std::vector<Call> calls() const;
    /** The recorded calls of one kind. */
    std::vector<Call> calls(CallKind kind) const;
    void clearCalls();

    void setEditListener(EditListener listener);

private:
    void record(Call call);

    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    EditListener m_editListener;
};

} // namespace vst3host
