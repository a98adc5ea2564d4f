/*
 * Shows the Windows common file dialog modally and collects the chosen file system paths, as UTF-8
 * strings, in result. runModalInternal makes an open or save dialog from the selector's style,
 * applies options, title, default name, default extension, starting folder and extension filters,
 * shows it owned by the frame's window, then reads back one or several shell items. The unnamed
 * helpers convert text between UTF-8 and UTF-16 for the COM calls, read an item's path and release
 * interface pointers. runInternal runs the modal path and then calls the callback.
 */
#include "vstgui/lib/platform/win32/Win32FileSelector.h"

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/platform/IPlatformFrame.h"
#include "vstgui/lib/platform/direct2d/ComInitializer.h"

#include <windows.h>

#include <shobjidl.h>

#include <string>
#include <vector>

namespace VSTGUI
{

namespace
{

// Two-pass conversion: with input length -1 the first call answers the size including the
// terminating null, the second fills the buffer, and pop_back drops that null; a size of 1 (only
// the null) or 0 (failure) gives an empty string.
std::wstring widen(const UTF8String& text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

// Same two-pass scheme as widen, from UTF-16 to UTF-8.
UTF8String narrow(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    UTF8String out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();
    return out;
}

// The path string is allocated by the shell and freed with CoTaskMemFree whether or not
// GetDisplayName succeeded, since that call accepts null; an item without a file system path gives
// an empty string.
UTF8String pathOf(IShellItem* item)
{
    wchar_t* path = nullptr;
    UTF8String text;
    if (item && SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)) && path)
        text = narrow(path);
    CoTaskMemFree(path);
    return text;
}

// The pointer is taken by reference and set to null after Release, so calling this on a pointer
// that was never set, or was already released, does nothing.
template <typename T> void release(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}

} // namespace

Win32FileSelector::Win32FileSelector(CFrame* parent, Style selectorStyle)
    : CNewFileSelector(parent, selectorStyle)
{
}

bool Win32FileSelector::runModalInternal()
{
    // Cleared first so that a failure or a cancel leaves no paths from an earlier run.
    result.clear();
    // The COM setup lives until the function returns, after the dialog and every item have been
    // released.
    const ComInitializer com;
    if (!com.isUsable())
        return false;
    const bool saving = style == kSelectSaveFile;
    IFileDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(saving ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                CLSCTX_INPROC_SERVER, saving ? IID_IFileSaveDialog : IID_IFileOpenDialog,
                                reinterpret_cast<void**>(&dialog))) ||
        !dialog)
        return false;

    // The dialog's current options are read and added to, so the options it starts with are kept.
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    options |= FOS_FORCEFILESYSTEM;
    if (style == kSelectDirectory)
        options |= FOS_PICKFOLDERS;
    // Multiple selection is asked for only when opening files, not for folders or saving.
    if (style == kSelectFile && allowMultiFileSelection)
        options |= FOS_ALLOWMULTISELECT;
    if (saving)
        options |= FOS_OVERWRITEPROMPT;
    dialog->SetOptions(options);
    if (!title.empty())
        dialog->SetTitle(widen(title).c_str());
    if (!defaultSaveName.empty())
        dialog->SetFileName(widen(defaultSaveName).c_str());
    if (!defaultExtension.getExtension().empty())
        dialog->SetDefaultExtension(widen(defaultExtension.getExtension()).c_str());
    if (!initialPath.empty())
    {
        IShellItem* folder = nullptr;
        if (SUCCEEDED(SHCreateItemFromParsingName(widen(initialPath).c_str(), nullptr, IID_IShellItem,
                                                  reinterpret_cast<void**>(&folder))))
            dialog->SetFolder(folder);
        release(folder);
    }
    // Filters: "Description (*.ext)" / "*.ext" for each extension.
    std::vector<std::wstring> texts;
    // Each extension adds two strings in order, description then pattern; e.g. "wav" described as
    // "Audio" gives "Audio (*.wav)" and "*.wav", and without a description the pattern appears
    // twice.
    for (const CFileExtension& extension : extensions)
    {
        const std::wstring pattern = L"*." + widen(extension.getExtension());
        const std::wstring description = extension.getDescription().empty()
                                             ? pattern
                                             : widen(extension.getDescription()) + L" (" + pattern + L")";
        texts.push_back(description);
        texts.push_back(pattern);
    }
    // The filter specs point into texts, which is not changed after this, so the pointers stay
    // valid through SetFileTypes; the loop reads the pairs 0 and 1, 2 and 3, and so on.
    std::vector<COMDLG_FILTERSPEC> filters;
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2)
        filters.push_back({texts[i].c_str(), texts[i + 1].c_str()});
    if (!filters.empty())
        dialog->SetFileTypes(static_cast<UINT>(filters.size()), filters.data());

    // Without a frame or platform frame the dialog is shown with no owner window.
    HWND owner = nullptr;
    if (frame && frame->getPlatformFrame())
        owner = static_cast<HWND>(frame->getPlatformFrame()->getPlatformRepresentation());
    const HRESULT shown = dialog->Show(owner);
    // A cancel counts as a run that chose nothing, so the caller gets true with an empty result;
    // any other failure of Show gives false.
    bool ran = SUCCEEDED(shown) || shown == HRESULT_FROM_WIN32(ERROR_CANCELLED);
    if (SUCCEEDED(shown))
    {
        IFileOpenDialog* opening = nullptr;
        IShellItemArray* items = nullptr;
        // The results array is read only for a multiselect open dialog; otherwise GetResult gives
        // the single chosen item.
        if (!saving && allowMultiFileSelection &&
            SUCCEEDED(dialog->QueryInterface(IID_IFileOpenDialog, reinterpret_cast<void**>(&opening))) &&
            SUCCEEDED(opening->GetResults(&items)))
        {
            DWORD count = 0;
            items->GetCount(&count);
            for (DWORD i = 0; i < count; ++i)
            {
                IShellItem* item = nullptr;
                if (SUCCEEDED(items->GetItemAt(i, &item)))
                    if (UTF8String path = pathOf(item); !path.empty())
                        result.push_back(path);
                release(item);
            }
        }
        else
        {
            IShellItem* item = nullptr;
            if (SUCCEEDED(dialog->GetResult(&item)))
                if (UTF8String path = pathOf(item); !path.empty())
                    result.push_back(path);
            release(item);
        }
        // Both stay null when the multiselect branch was not taken, which release accepts.
        release(items);
        release(opening);
    }
    release(dialog);
    return ran;
}

// The system's dialogs are modal: the answer is there when the dialog closes.
bool Win32FileSelector::runInternal(CallbackFunc done)
{
    // The callback runs only when the dialog was shown, a cancel included, and result is already
    // filled by then.
    if (!runModalInternal())
        return false;
    if (done)
        done(this);
    return true;
}

} // namespace VSTGUI
