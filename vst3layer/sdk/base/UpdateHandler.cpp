/*
 * Keeps, for each object identity, the list of dependents to notify and a queue of deferred
 * notifications, all guarded by one mutex. triggerUpdates copies the list under the lock and calls
 * each dependent with the lock released, so callbacks may add or remove dependents. deferUpdates
 * only queues an (object, message) pair until triggerDeferedUpdates moves the due pairs out and
 * triggers them. The shared instance is created lazily with double-checked locking and released by
 * destroyInstance.
 */
#include "sdk/base/UpdateHandler.h"

#include <algorithm>
#include <atomic>

namespace Steinberg
{
namespace
{

std::atomic<UpdateHandler*> gInstance{nullptr};
std::mutex gInstanceLock;

} // namespace

UpdateHandler* UpdateHandler::instance(bool create)
{
    UpdateHandler* handler = gInstance.load(std::memory_order_acquire);
    if (handler || !create)
        return handler;
    std::lock_guard<std::mutex> guard(gInstanceLock);
    // Checked again under the lock so that two threads racing here create only one handler.
    handler = gInstance.load(std::memory_order_relaxed);
    if (!handler)
    {
        handler = new UpdateHandler();
        gInstance.store(handler, std::memory_order_release);
    }
    return handler;
}

void UpdateHandler::destroyInstance()
{
    std::lock_guard<std::mutex> guard(gInstanceLock);
    // Clears the pointer first, so later instance(false) calls see no handler.
    if (UpdateHandler* handler = gInstance.exchange(nullptr))
        handler->release();
}

tresult PLUGIN_API UpdateHandler::queryInterface(const TUID _iid, void** obj)
{
    QUERY_INTERFACE(_iid, obj, IUpdateHandler::iid, IUpdateHandler)
    return FObject::queryInterface(_iid, obj);
}

FUnknown* UpdateHandler::identity(FUnknown* object)
{
    if (!object)
        return nullptr;
    void* obj = nullptr;
    // Keys by the FUnknown pointer so that different interface pointers of one object share an
    // entry. The reference the query added is dropped at once, and an object that refuses the
    // query keeps its own pointer.
    if (object->queryInterface(FUnknown::iid, &obj) != kResultOk || !obj)
        return object;
    auto* unknown = static_cast<FUnknown*>(obj);
    unknown->release();
    return unknown;
}

tresult PLUGIN_API UpdateHandler::addDependent(FUnknown* object, IDependent* dependent)
{
    FUnknown* key = identity(object);
    if (!key || !dependent)
        return kResultFalse;
    std::lock_guard<std::mutex> guard(lock);
    try
    {
        // Duplicates are not filtered: a dependent added twice is notified twice.
        table[key].push_back(dependent);
    }
    catch (...)
    {
        return kOutOfMemory;
    }
    return kResultTrue;
}

tresult PLUGIN_API UpdateHandler::removeDependent(FUnknown* object, IDependent* dependent)
{
    FUnknown* key = identity(object);
    if (!key)
        return kResultFalse;
    std::lock_guard<std::mutex> guard(lock);
    auto it = table.find(key);
    if (it == table.end())
        return kResultFalse;
    auto& list = it->second;
    // Removes every copy of the dependent; a null dependent removes all of them.
    if (dependent)
        list.erase(std::remove(list.begin(), list.end(), dependent), list.end());
    else
        list.clear();
    if (list.empty())
        table.erase(it);
    // Only a full removal also drops the object's queued deferred notifications.
    if (!dependent)
        deferred.erase(std::remove_if(deferred.begin(), deferred.end(),
                                      [key](const auto& entry) { return entry.first == key; }),
                       deferred.end());
    return kResultTrue;
}

bool UpdateHandler::isRegistered(FUnknown* key, IDependent* dependent)
{
    std::lock_guard<std::mutex> guard(lock);
    auto it = table.find(key);
    return it != table.end() &&
           std::find(it->second.begin(), it->second.end(), dependent) != it->second.end();
}

tresult PLUGIN_API UpdateHandler::triggerUpdates(FUnknown* object, int32 message)
{
    FUnknown* key = identity(object);
    if (!key)
        return kResultFalse;
    std::vector<IDependent*> snapshot;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto it = table.find(key);
        if (it != table.end())
        {
            try
            {
                // Copying lets dependents change the table during their callbacks without
                // invalidating this loop.
                snapshot = it->second;
            }
            catch (...)
            {
                return kOutOfMemory;
            }
        }
    }
    for (IDependent* dependent : snapshot)
    {
        // A dependent removed by an earlier one in this round is not called any more.
        if (isRegistered(key, dependent))
            dependent->update(key, message);
    }
    // updateDone is skipped for kDestroyed, and toFObject finds only this module's FObjects.
    if (message != IDependent::kDestroyed)
        if (FObject* fobject = toFObject(key))
            fobject->updateDone(message);
    // Returns kResultFalse when nobody was registered, even though updateDone still ran.
    return snapshot.empty() ? kResultFalse : kResultTrue;
}

tresult PLUGIN_API UpdateHandler::deferUpdates(FUnknown* object, int32 message)
{
    FUnknown* key = identity(object);
    if (!key)
        return kResultFalse;
    std::lock_guard<std::mutex> guard(lock);
    std::pair<FUnknown*, int32> entry{key, message};
    try
    {
        // An identical pair that is already queued is not added again, so repeated deferrals
        // collapse into one notification.
        if (std::find(deferred.begin(), deferred.end(), entry) == deferred.end())
            deferred.push_back(entry);
    }
    catch (...)
    {
        return kOutOfMemory;
    }
    return kResultTrue;
}

void UpdateHandler::triggerDeferedUpdates(FUnknown* object)
{
    FUnknown* key = object ? identity(object) : nullptr;
    std::vector<std::pair<FUnknown*, int32>> due;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto keep = std::stable_partition(deferred.begin(), deferred.end(),
                                          [key](const auto& entry) { return key && entry.first != key; });
        due.assign(keep, deferred.end());
        deferred.erase(keep, deferred.end());
    }
    for (const auto& [target, message] : due)
        triggerUpdates(target, message);
}

int32 UpdateHandler::countDependents(FUnknown* object)
{
    FUnknown* key = identity(object);
    std::lock_guard<std::mutex> guard(lock);
    auto it = table.find(key);
    // A null object gives a null key, which addDependent never stores, so the count is 0.
    return it == table.end() ? 0 : static_cast<int32>(it->second.size());
}

} // namespace Steinberg
