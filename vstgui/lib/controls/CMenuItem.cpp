/*
 * Holds a menu entry's data; the entry keeps one reference to its submenu, taken in setSubmenu and
 * released when the submenu is replaced or the entry is destroyed.
 */
#include "vstgui/lib/controls/CMenuItem.h"

#include "vstgui/lib/controls/COptionMenu.h"

namespace VSTGUI
{

CMenuItem::CMenuItem(const UTF8String& t, int32_t f, COptionMenu* sub, CBitmap* i, const UTF8String& keyCode,
                     int32_t modifiers, int32_t tg)
    : title(t), key(keyCode), keyModifiers(modifiers), flags(f), tag(tg), icon(i)
{
    setSubmenu(sub);
}

CMenuItem::~CMenuItem()
{
    if (submenu)
        submenu->forget();
}

void CMenuItem::setSubmenu(COptionMenu* menu)
{
    // Setting the same submenu again leaves its reference count unchanged.
    if (menu == submenu)
        return;
    if (menu)
        menu->remember();
    if (submenu)
        submenu->forget();
    submenu = menu;
}

void CMenuItem::setKey(const UTF8String& keyCode, int32_t modifiers)
{
    key = keyCode;
    keyModifiers = modifiers;
}

bool CMenuItem::isSelectable() const
{
    // Entries that open a submenu cannot be picked themselves.
    return isEnabled() && !isSeparator() && !isTitle() && submenu == nullptr;
}

} // namespace VSTGUI
