#pragma once

namespace VSTGUI
{

class CCommandMenuItem;

// Receives the command of a picked command menu entry.
class ICommandMenuItemTarget
{
public:
    virtual ~ICommandMenuItemTarget() noexcept = default;

    // Answer true when the command was handled.
    virtual bool onCommandMenuItemSelected(CCommandMenuItem* item) = 0;
    // Called before a menu shows the entry; may enable, disable or check it.
    virtual bool validateCommandMenuItem(CCommandMenuItem* item) = 0;
};

} // namespace VSTGUI
