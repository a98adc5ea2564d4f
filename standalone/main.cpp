// marrowtone: MarrowtoneThree as a JACK program for playing live.

#include "ProgramOptions.h"
#include "StandaloneApp.h"
#include "StandaloneError.h"
#include "UsageError.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace marrowtone;
    try
    {
        // The program name in argv[0] is skipped; parse throws UsageError for a command line it
        // cannot understand.
        const auto options = ProgramOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help)
        {
            std::fputs(ProgramOptions::usage(), stdout);
            return 0;
        }
        return StandaloneApp(options, stdout, stderr).run();
    }
    catch (const UsageError& e)
    {
        // This handler must stay before the std::exception one: UsageError derives from
        // std::runtime_error, so that handler would otherwise catch it and exit with 1 instead of
        // 2.
        std::fprintf(stderr, "marrowtone: %s (marrowtone --help lists the options)\n", e.what());
        return 2;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "marrowtone: error: %s\n", e.what());
        return 1;
    }
}
