/*
 * Records every callback a plug-in makes on the host's component handler, in arrival order, under
 * one mutex. Each callback builds a Call with makeCall and appends it through record; calls,
 * calls(kind) and clearCalls read or empty that list under the same lock. performEdit also hands
 * the edit to the listener set with setEditListener, after recording it.
 */
#include "ComponentHandler.h"

namespace vst3host
{

using namespace Steinberg;

namespace
{

// Fields a callback has no use for keep their zero defaults, so a recorded Call compares equal
// whatever the path that made it.
ComponentHandler::Call makeCall(ComponentHandler::CallKind kind, Vst::ParamID id = 0,
                                Vst::ParamValue value = 0.0, int32 flags = 0, int32 programIndex = 0,
                                std::string text = {})
{
    ComponentHandler::Call call;
    call.kind = kind;
    call.id = id;
    call.value = value;
    call.flags = flags;
    call.programIndex = programIndex;
    call.text = std::move(text);
    return call;
}

} // namespace

void ComponentHandler::record(Call call)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

tresult PLUGIN_API ComponentHandler::beginEdit(Vst::ParamID id)
{
    record(makeCall(CallKind::BeginEdit, id));
    return kResultOk;
}

// The edit is recorded before the listener runs, so a listener that reads calls() already sees
// this performEdit.
tresult PLUGIN_API ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized)
{
    record(makeCall(CallKind::PerformEdit, id, valueNormalized));
    // The listener is copied under the lock and called after it is released. The mutex is not
    // recursive, so a listener that calls back into this handler (another edit, setEditListener,
    // calls()) would otherwise deadlock.
    EditListener listener;
    {
        std::lock_guard lock(m_mutex);
        listener = m_editListener;
    }
    if (listener)
        listener(id, valueNormalized);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit(Vst::ParamID id)
{
    record(makeCall(CallKind::EndEdit, id));
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    record(makeCall(CallKind::RestartComponent, 0, 0.0, flags));
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::setDirty(TBool state)
{
    // The TBool dirty state goes into the flags field, as the unit id and program list id do
    // below.
    record(makeCall(CallKind::SetDirty, 0, 0.0, state));
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::requestOpenEditor(FIDString name)
{
    // A null view name is recorded as empty text, because a std::string cannot be built from a
    // null pointer.
    record(makeCall(CallKind::RequestOpenEditor, 0, 0.0, 0, 0, name != nullptr ? name : ""));
    return kNotImplemented;
}

tresult PLUGIN_API ComponentHandler::startGroupEdit()
{
    record(makeCall(CallKind::StartGroupEdit));
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::finishGroupEdit()
{
    record(makeCall(CallKind::FinishGroupEdit));
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::notifyUnitSelection(Vst::UnitID unitId)
{
    record(makeCall(CallKind::NotifyUnitSelection, 0, 0.0, unitId));
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::notifyProgramListChange(Vst::ProgramListID listId, int32 programIndex)
{
    record(makeCall(CallKind::NotifyProgramListChange, 0, 0.0, listId, programIndex));
    return kResultOk;
}

std::vector<ComponentHandler::Call> ComponentHandler::calls() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can read it while plug-in threads keep
    // recording.
    return m_calls;
}

std::vector<ComponentHandler::Call> ComponentHandler::calls(CallKind kind) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Call> selected;
    for (const Call& call : m_calls)
        if (call.kind == kind)
            selected.push_back(call);
    return selected;
}

void ComponentHandler::clearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void ComponentHandler::setEditListener(EditListener listener)
{
    std::lock_guard lock(m_mutex);
    m_editListener = std::move(listener);
}

} // namespace vst3host
