/*
 * Installs one handler for SIGINT, SIGTERM and SIGHUP that only sets a sig_atomic_t flag, which
 * raised reads from the main loop.
 */
#include "SignalFlag.h"

#include <csignal>
#include <initializer_list>

namespace marrowtone
{

namespace
{
volatile std::sig_atomic_t g_raised = 0;

extern "C" void onSignal(int)
{
    g_raised = 1;
}
} // namespace

void SignalFlag::install()
{
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool SignalFlag::raised()
{
    return g_raised != 0;
}

} // namespace marrowtone
