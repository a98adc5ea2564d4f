#pragma once

#include "pluginterfaces/base/IUpdateHandler.h"
#include "sdk/base/FObject.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Steinberg
{

// The module-wide dependency table. Dependents are kept per object, keyed by the object's
// FUnknown identity; neither side is reference counted by the table, so both must remove
// their dependencies before they die. Notification is synchronous on the calling thread and
// no lock is held while dependents run.
class UpdateHandler : public FObject, public IUpdateHandler
{
public:
    // The module's handler; created on first use when `create` is set, else null if none.
    static UpdateHandler* instance(bool create = true);
    // Drops the module's handler (a later instance() creates a fresh one).
    static void destroyInstance();

    // IUpdateHandler
    // Appends: adding the same dependent twice makes it notified twice.
    tresult PLUGIN_API addDependent(FUnknown* object, IDependent* dependent) override;
    // Removes every entry of that dependent for that object; safe during a notification.
    tresult PLUGIN_API removeDependent(FUnknown* object, IDependent* dependent) override;
    // kResultTrue if at least one dependent was notified, else kResultFalse.
    tresult PLUGIN_API triggerUpdates(FUnknown* object, int32 message) override;
    // Queues the notification until triggerDeferedUpdates.
    tresult PLUGIN_API deferUpdates(FUnknown* object, int32 message) override;

    // Sends the queued notifications (of one object, or of all when null).
    void triggerDeferedUpdates(FUnknown* object = nullptr);
    // Number of dependents registered for an object.
    int32 countDependents(FUnknown* object);

    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(UpdateHandler, FObject)

private:
    UpdateHandler() = default;

    static FUnknown* identity(FUnknown* object);
    bool isRegistered(FUnknown* key, IDependent* dependent);

    std::mutex lock;
    std::map<FUnknown*, std::vector<IDependent*>> table;
    std::vector<std::pair<FUnknown*, int32>> deferred;
};

} // namespace Steinberg
