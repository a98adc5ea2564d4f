/*
 * Records SIGINT, SIGTERM and SIGHUP in a flag that polling code reads through raised(). The
 * handler only stores to a sig_atomic_t, so these signals no longer end the process by themselves.
 */
#include "InterruptFlag.h"

#include <csignal>
#include <initializer_list>

namespace vst3tool
{

namespace
{

volatile std::sig_atomic_t g_raised = 0;

extern "C" void raiseFlag(int)
{
    g_raised = 1;
}

} // namespace

void InterruptFlag::install()
{
    struct sigaction action = {};
    action.sa_handler = raiseFlag;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool InterruptFlag::raised()
{
    return g_raised != 0;
}

} // namespace vst3tool
