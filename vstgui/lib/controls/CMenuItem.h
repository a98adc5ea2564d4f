#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/SharedPointer.h"

#include <string>

namespace VSTGUI
{

class COptionMenu;

// One entry of an option menu: a title with flags (disabled, checked, title-only,
// separator), and optionally an icon, a submenu and a key.
class CMenuItem : public CBaseObject
{
public:
    enum Flags : int32_t
    {
        kNoFlags = 0,
        kDisabled = 1 << 0,
        kTitle = 1 << 1,
        kChecked = 1 << 2,
        kSeparator = 1 << 3,
    };

    explicit CMenuItem(const UTF8String& title, int32_t flags = kNoFlags, COptionMenu* submenu = nullptr,
                       CBitmap* icon = nullptr, const UTF8String& keyCode = {}, int32_t keyModifiers = 0,
                       int32_t tag = -1);
    ~CMenuItem() override;

    virtual void setTitle(const UTF8String& newTitle) { title = newTitle; }
    const UTF8String& getTitle() const { return title; }
    virtual void setEnabled(bool state = true) { setFlag(kDisabled, !state); }
    bool isEnabled() const { return !(flags & kDisabled); }
    virtual void setChecked(bool state = true) { setFlag(kChecked, state); }
    bool isChecked() const { return flags & kChecked; }
    virtual void setIsTitle(bool state = true) { setFlag(kTitle, state); }
    bool isTitle() const { return flags & kTitle; }
    virtual void setIsSeparator(bool state = true) { setFlag(kSeparator, state); }
    bool isSeparator() const { return flags & kSeparator; }
    int32_t getFlags() const { return flags; }

    virtual void setSubmenu(COptionMenu* submenu);
    COptionMenu* getSubmenu() const { return submenu; }
    virtual void setIcon(CBitmap* bitmap) { icon = bitmap; }
    CBitmap* getIcon() const { return icon; }
    virtual void setKey(const UTF8String& keyCode, int32_t keyModifiers = 0);
    const UTF8String& getKeycode() const { return key; }
    int32_t getKeyModifiers() const { return keyModifiers; }
    virtual void setTag(int32_t t) { tag = t; }
    int32_t getTag() const { return tag; }

    // Whether a user can pick this entry (not a separator, title, disabled or submenu).
    bool isSelectable() const;

    // Runs the entry's command; plain entries have none.
    virtual void execute() {}

protected:
    void setFlag(int32_t flag, bool state) { flags = state ? (flags | flag) : (flags & ~flag); }

    UTF8String title;
    UTF8String key;
    int32_t keyModifiers{0};
    int32_t flags{kNoFlags};
    int32_t tag{-1};
    COptionMenu* submenu{nullptr}; // one reference held
    SharedPointer<CBitmap> icon;
};

} // namespace VSTGUI
