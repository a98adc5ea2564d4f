/*
 * Forwards creation to the platform factory and clears the previous result before each run, so a
 * cancelled run reports no paths left from an earlier dialog.
 */
#include "vstgui/lib/CNewFileSelector.h"

#include "vstgui/lib/platform/IPlatformFactory.h"

namespace VSTGUI
{

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style)
{
    return getPlatformFactory().createFileSelector(parent, style);
}

bool CNewFileSelector::runModal()
{
    result.clear();
    return runModalInternal() && !result.empty();
}

bool CNewFileSelector::run(CallbackFunc callback)
{
    result.clear();
    return runInternal(std::move(callback));
}

} // namespace VSTGUI
