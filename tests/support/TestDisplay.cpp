#include "TestDisplay.h"

#include "XvfbServer.h"

#include <cstdlib>
#include <memory>

namespace testsupport
{

const std::string& TestDisplay::name()
{
    // Destroyed at exit, which stops the server.
    static const std::unique_ptr<vst3host::XvfbServer> server = []
    {
        auto started = vst3host::XvfbServer::start();
        setenv("DISPLAY", started->display().c_str(), 1);
        return started;
    }();
    return server->display();
}

} // namespace testsupport
