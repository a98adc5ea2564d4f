/*
 * Implements the host-side component handler interfaces for tests. Each call becomes a text line
 * in the public `calls` vector and is answered with kResultOk, so tests can compare the exact
 * sequence of calls a plug-in made. queryInterface always answers IComponentHandler.
 * IComponentHandler2 and IUnitHandler are answered only when the constructor flag is set, which
 * lets a test check a plug-in against a host without them. Reference counting and the remaining
 * interface lookup come from FObject.
 */
#pragma once

#include "pluginterfaces/vst/IComponentHandler.h"
#include "pluginterfaces/vst/IComponentHandler2.h"
#include "pluginterfaces/vst/IUnitHandler.h"
#include "sdk/base/FObject.h"

#include <string>
#include <vector>

// A host component handler for tests: records every call as text ("performEdit 3 0.5").
// IComponentHandler2 and IUnitHandler can be hidden to play a simpler host.
class RecordingHandler : public Steinberg::FObject,
                         public Steinberg::Vst::IComponentHandler,
                         public Steinberg::Vst::IComponentHandler2,
                         public Steinberg::Vst::IUnitHandler
{
public:
    // Defaults to offering all three interfaces.
    explicit RecordingHandler(bool offerExtensions = true) : extensions(offerExtensions) {}

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override
    {
        return record("beginEdit " + std::to_string(id));
    }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue value) override
    {
        // std::to_string prints doubles with six decimals, so 0.5 is recorded as 0.500000.
        return record("performEdit " + std::to_string(id) + " " + std::to_string(value));
    }
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override
    {
        return record("endEdit " + std::to_string(id));
    }
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override
    {
        return record("restartComponent " + std::to_string(flags));
    }
    Steinberg::tresult PLUGIN_API setDirty(Steinberg::TBool state) override
    {
        // TBool is an integer type, so the state is recorded as a number such as 1.
        return record("setDirty " + std::to_string(state));
    }
    Steinberg::tresult PLUGIN_API requestOpenEditor(Steinberg::FIDString name) override
    {
        // A null name is recorded as the word null instead of being dereferenced.
        return record(std::string("requestOpenEditor ") + (name ? name : "null"));
    }
    Steinberg::tresult PLUGIN_API startGroupEdit() override { return record("startGroupEdit"); }
    Steinberg::tresult PLUGIN_API finishGroupEdit() override { return record("finishGroupEdit"); }
    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID unitId) override
    {
        return record("notifyUnitSelection " + std::to_string(unitId));
    }
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID listId,
                                                          Steinberg::int32 programIndex) override
    {
        return record("notifyProgramListChange " + std::to_string(listId) + " " +
                      std::to_string(programIndex));
    }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override
    {
        // QUERY_INTERFACE returns on a match, so the ids are tried in order and unmatched ones
        // fall through to FObject.
        QUERY_INTERFACE(_iid, obj, Steinberg::Vst::IComponentHandler::iid, Steinberg::Vst::IComponentHandler)
        if (extensions)
        {
            QUERY_INTERFACE(_iid, obj, Steinberg::Vst::IComponentHandler2::iid,
                            Steinberg::Vst::IComponentHandler2)
            QUERY_INTERFACE(_iid, obj, Steinberg::Vst::IUnitHandler::iid, Steinberg::Vst::IUnitHandler)
        }
        return FObject::queryInterface(_iid, obj);
    }
    REFCOUNT_METHODS(FObject)

    std::vector<std::string> calls;

private:
    // Every handler method funnels through here, so each recorded call returns kResultOk.
    Steinberg::tresult record(std::string call)
    {
        calls.push_back(std::move(call));
        return Steinberg::kResultOk;
    }

    // Set once at construction; decides whether the two extension interfaces are answered.
    bool extensions;
};
