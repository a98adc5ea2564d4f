/*
 * Runs the dialog program as a child process with its standard output on a pipe, and collects that
 * output. Modal runs block reading until end of file. When the current timer loop is an X11 run
 * loop, the pipe is registered with it instead and read in onEvent as data arrives. start spawns
 * the child; finish closes the pipe, reaps the child and parses the text into result; terminate
 * stops a running dialog without calling its callback. The chosen program and the root it is
 * looked for under are static for the whole process.
 */
#include "vstgui/lib/platform/linux/X11FileSelector.h"

#include "vstgui/lib/platform/CurrentTimerLoop.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VSTGUI
{
namespace
{

std::string& fileSystemRoot()
{
    static std::string root = "/";
    return root;
}

// An empty optional means no lookup has been done yet. An empty string means a lookup found
// neither program, so that check is not repeated.
std::optional<std::string>& chosenProgram()
{
    static std::optional<std::string> program;
    return program;
}

bool endsWith(const std::string& text, const char* suffix)
{
    const size_t length = std::strlen(suffix);
    return text.size() >= length && text.compare(text.size() - length, length, suffix) == 0;
}

} // namespace

X11FileSelector::X11FileSelector(CFrame* parent, Style selectorStyle)
    : CNewFileSelector(parent, selectorStyle)
{
}

X11FileSelector::~X11FileSelector()
{
    terminate();
}

std::string X11FileSelector::findDialogProgram()
{
    auto& program = chosenProgram();
    if (!program)
    {
        const std::string kdialog = fileSystemRoot() + "usr/bin/kdialog";
        const std::string zenity = fileSystemRoot() + "usr/bin/zenity";
        if (access(kdialog.c_str(), X_OK) == 0)
            program = kdialog;
        else if (access(zenity.c_str(), X_OK) == 0)
            program = zenity;
        else
            program = std::string();
    }
    return *program;
}

void X11FileSelector::setFileSystemRoot(const std::string& root)
{
    // Example: "/tmp/x" becomes "/tmp/x/", and an empty root becomes "/". Either way, prefixing
    // "usr/bin/..." gives a full path.
    fileSystemRoot() = root.empty() || root.back() != '/' ? root + "/" : root;
    // Clearing the choice makes the next findDialogProgram look again below the new root.
    chosenProgram().reset();
}

std::vector<std::string> X11FileSelector::buildArguments(const std::string& program) const
{
    std::vector<std::string> args;
    // Only the file name's ending decides the syntax: any path ending in kdialog gets kdialog
    // arguments, and anything else gets zenity's.
    if (endsWith(program, "kdialog"))
    {
        switch (style)
        {
        case kSelectSaveFile:
            args.push_back("--getsavefilename");
            break;
        case kSelectDirectory:
            args.push_back("--getexistingdirectory");
            break;
        case kSelectFile:
            args.push_back("--getopenfilename");
            // Asks for one path per line, which is how parseOutput splits a multiple selection.
            args.push_back("--separate-output");
            break;
        }
        if (allowMultiFileSelection)
            args.push_back("--multiple");
        if (!title.empty())
        {
            args.push_back("--title");
            args.push_back(title);
        }
        if (!initialPath.empty())
            args.push_back(initialPath);
    }
    else
    {
        args.push_back("--file-selection");
        if (style == kSelectSaveFile)
        {
            args.push_back("--save");
            args.push_back("--confirm-overwrite");
        }
        else if (style == kSelectDirectory)
        {
            args.push_back("--directory");
        }
        if (!title.empty())
            args.push_back("--title=" + title);
        if (!initialPath.empty())
            args.push_back("--filename=" + initialPath);
    }
    return args;
}

std::vector<std::string> X11FileSelector::parseOutput(std::string text, bool multiple)
{
    std::vector<std::string> paths;
    if (!multiple)
    {
        // Single mode strips one trailing newline and keeps the rest as one path if it starts with
        // '/'. Multi mode splits at each newline: "/a\nrel\n/b" gives {"/a", "/b"}.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (!text.empty() && text.front() == '/')
            paths.push_back(text);
        return paths;
    }
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.front() == '/')
            paths.push_back(std::move(line));
        // On the last line end is the size, so start moves past it and the loop stops.
        start = end + 1;
    }
    return paths;
}

bool X11FileSelector::start()
{
    // Only one child runs at a time per selector.
    if (isRunning())
        return false;
    const std::string program = findDialogProgram();
    if (program.empty())
        return false;

    std::vector<std::string> args{program};
    for (auto& arg : buildArguments(program))
        args.push_back(std::move(arg));
    // argv points into the strings held by args, so args must outlive posix_spawn.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    std::vector<char*> envp;
    // The environment is copied minus LD_LIBRARY_PATH; 16 is the length of that prefix including
    // '='.
    for (char** entry = environ; entry && *entry; ++entry)
        if (std::strncmp(*entry, "LD_LIBRARY_PATH=", 16) != 0)
            envp.push_back(*entry);
    envp.push_back(nullptr);

    int fds[2];
    // Both ends are close-on-exec; the dup2 below gives the child its own fd 1 without that flag,
    // so the child holds only the write end as its stdout.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads from /dev/null and writes its answer into the pipe.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write end, so reads see end of file once the child's copy closes.
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        return false;
    }
    pid = child;
    pipeFd = fds[0];
    // Output from an earlier run is discarded before collecting this one.
    output.clear();
    return true;
}

void X11FileSelector::finish()
{
    if (pipeFd >= 0)
    {
        close(pipeFd);
        pipeFd = -1;
    }
    if (pid > 0)
    {
        int status = 0;
        // Waits for the child to exit, retrying on EINTR, so no zombie is left behind.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
        {
        }
        pid = -1;
    }
    // result is always rebuilt from whatever output was collected, which is empty after a failed
    // or killed run.
    result = parseOutput(output, allowMultiFileSelection);
    output.clear();
}

bool X11FileSelector::runModalInternal()
{
    if (!start())
        return false;
    char chunk[4096];
    for (;;)
    {
        // A blocking read until end of file or an error, retrying on EINTR.
        const ssize_t got = read(pipeFd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        output.append(chunk, static_cast<size_t>(got));
    }
    finish();
    return true;
}

bool X11FileSelector::runInternal(CallbackFunc done)
{
    // Asynchronous reading needs an X11 run loop to watch the pipe.
    runLoop = dynamic_cast<X11::IRunLoop*>(CurrentTimerLoop::get().get());
    if (!runLoop)
    {
        // Nothing can watch the pipe: ask modally and answer at once.
        if (!runModalInternal())
            return false;
        if (done)
            done(this);
        return true;
    }
    if (!start())
    {
        runLoop = nullptr;
        return false;
    }
    // Non-blocking, so onEvent drains what is there and returns on EAGAIN instead of stalling the
    // host's loop.
    fcntl(pipeFd, F_SETFL, fcntl(pipeFd, F_GETFL) | O_NONBLOCK);
    callback = std::move(done);
    if (!runLoop->registerEventHandler(pipeFd, this))
    {
        // If the descriptor cannot be watched, the child is stopped and reaped here.
        terminate();
        return false;
    }
    return true;
}

void X11FileSelector::onEvent()
{
    char chunk[4096];
    for (;;)
    {
        const ssize_t got = read(pipeFd, chunk, sizeof chunk);
        if (got > 0)
        {
            output.append(chunk, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno == EAGAIN)
            return; // more to come
        break;      // end of file: the dialog closed
    }
    // The callback may release the selector, so this reference keeps it alive until onEvent
    // returns.
    const SharedPointer<CBaseObject> keep(this);
    runLoop->unregisterEventHandler(this);
    runLoop = nullptr;
    finish();
    // The callback is moved out before it is called, so it runs at most once.
    if (auto done = std::move(callback))
        done(this);
}

void X11FileSelector::terminate()
{
    if (runLoop)
    {
        runLoop->unregisterEventHandler(this);
        runLoop = nullptr;
    }
    callback = nullptr;
    // SIGTERM, then finish waits for the exit. Both output and result are cleared, so a stopped
    // dialog answers nothing.
    if (pid > 0)
        kill(pid, SIGTERM);
    output.clear();
    finish();
    result.clear();
}

} // namespace VSTGUI
