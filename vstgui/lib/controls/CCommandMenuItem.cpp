/*
 * Binds a menu entry to a command: validate lets the target adjust the entry before it is shown,
 * and execute prefers the set function over the target, doing nothing when neither exists.
 */
#include "vstgui/lib/controls/CCommandMenuItem.h"

namespace VSTGUI
{

CCommandMenuItem::CCommandMenuItem(const UTF8String& t, ICommandMenuItemTarget* tg,
                                   const UTF8String& category, const UTF8String& name)
    : CMenuItem(t), target(tg), commandCategory(category), commandName(name)
{
}

void CCommandMenuItem::validate()
{
    if (target)
        target->validateCommandMenuItem(this);
}

void CCommandMenuItem::execute()
{
    if (selectedFunction)
        selectedFunction(this);
    else if (target)
        target->onCommandMenuItemSelected(this);
}

} // namespace VSTGUI
