// Asks the user for files or a folder through the platform's file dialog.
//
//   CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile);
//   selector->setTitle("Save");
//   if (selector && selector->runModal() && selector->getNumSelectedFiles() > 0)
//     use(selector->getSelectedFile(0));
//   selector->forget();
//
// On Linux the dialog is an external program (see platform/linux/X11FileSelector.h); where
// none is installed, running answers "cancelled" (false, no file).
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CFileExtension.h"

#include <functional>
#include <vector>

namespace VSTGUI
{

class CNewFileSelector : public CBaseObject
{
public:
    enum Style
    {
        kSelectFile,
        kSelectSaveFile,
        kSelectDirectory
    };

    using CallbackFunc = std::function<void(CNewFileSelector*)>;

    // A selector for the platform (the caller owns one reference), or null where the platform
    // has none.
    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);

    void setTitle(const UTF8String& newTitle) { title = newTitle; }
    void setInitialDirectory(const UTF8String& path) { initialPath = path; }
    void setDefaultSaveName(const UTF8String& name) { defaultSaveName = name; }
    void setDefaultExtension(const CFileExtension& extension) { defaultExtension = extension; }
    void setAllowMultiFileSelection(bool state) { allowMultiFileSelection = state; }
    void addFileExtension(const CFileExtension& extension) { extensions.push_back(extension); }

    // Blocks until the user chose or cancelled. True when at least one path was chosen.
    bool runModal();
    // Starts the dialog and calls `callback` when it ends (getNumSelectedFiles() is 0 when
    // cancelled). False when the dialog cannot start (the callback is then never called).
    bool run(CallbackFunc callback);

    uint32 getNumSelectedFiles() const { return static_cast<uint32>(result.size()); }
    // The chosen path, or null for an index out of range.
    UTF8StringPtr getSelectedFile(uint32 index) const
    {
        return index < result.size() ? result[index].c_str() : nullptr;
    }

    Style getStyle() const { return style; }
    CFrame* getFrame() const { return frame; }

protected:
    CNewFileSelector(CFrame* parent, Style selectorStyle) : frame(parent), style(selectorStyle) {}

    // Fill `result`; answer whether the dialog ran (a cancelled dialog ran).
    virtual bool runModalInternal() = 0;
    // Start the dialog and call `done` later from the user-interface thread.
    virtual bool runInternal(CallbackFunc done) = 0;
    virtual void cancelInternal() {}

    CFrame* frame;
    Style style;
    UTF8String title;
    UTF8String initialPath;
    UTF8String defaultSaveName;
    CFileExtension defaultExtension;
    bool allowMultiFileSelection{false};
    std::vector<CFileExtension> extensions;
    std::vector<UTF8String> result;
};

} // namespace VSTGUI
