/*
 * Implements a minimal message whose attribute list is the message object itself. getAttributes
 * returns this, and queryInterface answers for both interfaces with the same object. Only one
 * attribute is supported, the string under the key Text; every integer, float and binary accessor
 * reports failure. getString copies out whichever text was set last, at construction or by
 * setString.
 */
#pragma once

#include "pluginterfaces/vst/IMessage.h"
#include "sdk/base/FObject.h"

#include <cstring>
#include <string>

// A host-style message with one string attribute "Text"; the message is its own list.
class TextMessage : public Steinberg::FObject,
                    public Steinberg::Vst::IMessage,
                    public Steinberg::Vst::IAttributeList
{
public:
    TextMessage(std::string messageId, std::u16string attributeText)
        : id(std::move(messageId)), textValue(std::move(attributeText))
    {
    }

    Steinberg::FIDString PLUGIN_API getMessageID() override { return id.c_str(); }
    // A null id is stored as an empty string.
    void PLUGIN_API setMessageID(Steinberg::FIDString newId) override { id = newId ? newId : ""; }
    IAttributeList* PLUGIN_API getAttributes() override { return this; }

    Steinberg::tresult PLUGIN_API setInt(AttrID, Steinberg::int64) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API getInt(AttrID, Steinberg::int64&) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API setFloat(AttrID, double) override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API getFloat(AttrID, double&) override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API setString(AttrID key, const Steinberg::Vst::TChar* string) override
    {
        // Any other key, or a null string, is refused and leaves the stored text as it was.
        if (!key || std::strcmp(key, "Text") != 0 || !string)
            return Steinberg::kResultFalse;
        textValue = string;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API getString(AttrID key, Steinberg::Vst::TChar* string,
                                            Steinberg::uint32 sizeInBytes) override
    {
        // The buffer needs room for at least one UTF-16 unit, the terminator.
        if (!key || std::strcmp(key, "Text") != 0 || !string || sizeInBytes < 2)
            return Steinberg::kResultFalse;
        // The capacity in units is the byte size halved, minus the terminator. A 10-byte buffer
        // holds 4 units, so text of 5 units is cut to 4 and terminated at index 4.
        size_t units = std::min<size_t>(textValue.size(), sizeInBytes / 2 - 1);
        std::memcpy(string, textValue.data(), units * 2);
        string[units] = 0;
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API setBinary(AttrID, const void*, Steinberg::uint32) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API getBinary(AttrID, const void*&, Steinberg::uint32&) override
    {
        return Steinberg::kResultFalse;
    }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override
    {
        // Anything else, including FUnknown, falls through to FObject.
        QUERY_INTERFACE(_iid, obj, Steinberg::Vst::IMessage::iid, Steinberg::Vst::IMessage)
        QUERY_INTERFACE(_iid, obj, Steinberg::Vst::IAttributeList::iid, Steinberg::Vst::IAttributeList)
        return FObject::queryInterface(_iid, obj);
    }
    REFCOUNT_METHODS(FObject)

private:
    std::string id;
    std::u16string textValue;
};
