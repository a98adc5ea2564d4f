// The reference-counted base of the toolkit's objects, and its notification hook.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

// Objects start with one reference. remember() adds one, forget() drops one and deletes the
// object when none is left; objects are released, never deleted directly. Single-threaded
// (the user-interface thread), so the count is a plain integer.
class CBaseObject
{
public:
    CBaseObject() = default;
    CBaseObject(const CBaseObject&) = delete;
    CBaseObject& operator=(const CBaseObject&) = delete;
    virtual ~CBaseObject() = default;

    virtual void remember() { ++refCount; }
    virtual void forget()
    {
        if (--refCount == 0)
        {
            beforeDelete();
            delete this;
        }
    }
    int32 getNbReference() const { return refCount; }

    // A message from another object (for example CVSTGUITimer's kMsgTimer).
    virtual CMessageResult notify([[maybe_unused]] CBaseObject* sender, [[maybe_unused]] IdStringPtr message)
    {
        return kMessageUnknown;
    }

protected:
    // Runs once when the last reference goes, while the object is still whole.
    virtual void beforeDelete() {}

private:
    int32 refCount{1};
};

} // namespace VSTGUI
