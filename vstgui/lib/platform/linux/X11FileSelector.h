// The Linux file selector: an external dialog program whose standard output names the choice.
//
// The program is chosen once: `usr/bin/kdialog` when it exists and is executable, otherwise
// `usr/bin/zenity`, both at those fixed places below the file-system root (never searched on
// the PATH). Without either, running fails and the selection stays empty ("cancelled"). The
// program gets its arguments as a vector (no shell) and the environment minus
// LD_LIBRARY_PATH, so the host's libraries do not leak into it. An answer counts only when it
// is an absolute path (one trailing newline removed; one path per line with multi-selection).
// The default save name, extension and filters are not passed on: neither program is given
// them. A dialog still running when the selector is released is terminated.
#pragma once

#include "vstgui/lib/CNewFileSelector.h"
#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/linux/IEventHandler.h"
#include "vstgui/lib/platform/linux/IRunLoop.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace VSTGUI
{

class X11FileSelector : public CNewFileSelector, public X11::IEventHandler
{
public:
    X11FileSelector(CFrame* parent, Style style);
    ~X11FileSelector() override;

    // The dialog program's path, or empty when neither is installed.
    static std::string findDialogProgram();
    // Looks for the programs below `root` (ending in '/') instead of "/" and forgets the
    // earlier choice. For tests.
    static void setFileSystemRoot(const std::string& root);

    // The arguments after the program name for `program` (kdialog or zenity, by file name).
    std::vector<std::string> buildArguments(const std::string& program) const;
    // The chosen paths in a program's output.
    static std::vector<std::string> parseOutput(std::string output, bool multiple);

    bool isRunning() const { return pid > 0; }

    void onEvent() override;

private:
    bool runModalInternal() override;
    bool runInternal(CallbackFunc done) override;
    bool start();
    // Reaps the program and takes its answer.
    void finish();
    void terminate();

    pid_t pid{-1};
    int pipeFd{-1};
    std::string output;
    CallbackFunc callback;
    SharedPointer<X11::IRunLoop> runLoop;
};

} // namespace VSTGUI
