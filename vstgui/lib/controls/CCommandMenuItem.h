#pragma once

#include "vstgui/lib/controls/CMenuItem.h"
#include "vstgui/lib/controls/ICommandMenuItemTarget.h"

#include <functional>

namespace VSTGUI
{

// A menu entry that carries a command (category and name) for a target, or a function.
class CCommandMenuItem : public CMenuItem
{
public:
    using SelectedCallbackFunction = std::function<void(CCommandMenuItem* item)>;

    explicit CCommandMenuItem(const UTF8String& title, ICommandMenuItemTarget* target = nullptr,
                              const UTF8String& commandCategory = {}, const UTF8String& commandName = {});

    void setCommandCategory(const UTF8String& category) { commandCategory = category; }
    const UTF8String& getCommandCategory() const { return commandCategory; }
    void setCommandName(const UTF8String& name) { commandName = name; }
    const UTF8String& getCommandName() const { return commandName; }
    bool isCommandCategory(const UTF8String& category) const { return commandCategory == category; }
    bool isCommandName(const UTF8String& name) const { return commandName == name; }

    // The target is not remembered; it must outlive the entry's menu session.
    void setItemTarget(ICommandMenuItemTarget* t) { target = t; }
    ICommandMenuItemTarget* getItemTarget() const { return target; }
    void setActions(SelectedCallbackFunction selected) { selectedFunction = std::move(selected); }

    // Asks the target to validate the entry before it is shown.
    void validate();
    // Runs the function if one is set, otherwise tells the target.
    void execute() override;

private:
    ICommandMenuItemTarget* target{nullptr};
    UTF8String commandCategory;
    UTF8String commandName;
    SelectedCallbackFunction selectedFunction;
};

} // namespace VSTGUI
