// The Windows file selector: the system's file dialogs (IFileSaveDialog, IFileOpenDialog, a folder
// picker), modal on the frame's window. The title, initial folder, default save name and extension
// and the extension filters are passed on. Closing the dialog without a choice answers
// "cancelled" (no file); a dialog that cannot be made fails to run. COM is set up on the calling
// thread for the dialog's lifetime when the host has not done so.
#pragma once

#include "vstgui/lib/CNewFileSelector.h"

namespace VSTGUI
{

class Win32FileSelector : public CNewFileSelector
{
public:
    Win32FileSelector(CFrame* parent, Style style);

private:
    bool runModalInternal() override;
    bool runInternal(CallbackFunc done) override;
};

} // namespace VSTGUI
