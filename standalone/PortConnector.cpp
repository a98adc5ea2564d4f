/*
 * Turns the command line's port names into a Plan, then connects it. plan() checks the existence,
 * direction and type of every named port, and it falls back to physical ports only when none were
 * named and --connect was given. connect() links the plan to the program's own ports in pairs.
 * Because connect() takes a Plan built by plan(), a bad name throws before any link is made.
 */
#include "PortConnector.h"

#include "StandaloneError.h"

#include <jack/jack.h>

#include <cerrno>

namespace marrowtone
{

PortConnector::PortConnector(jack_client_t* client, std::vector<std::string> inputs,
                             std::vector<std::string> outputs, bool connectPhysical)
    : m_client(client), m_inputs(std::move(inputs)), m_outputs(std::move(outputs)),
      m_connectPhysical(connectPhysical)
{
}

std::string PortConnector::checked(const std::string& name, bool mustBeSource) const
{
    jack_port_t* port = jack_port_by_name(m_client, name.c_str());
    if (port == nullptr)
        throw StandaloneError("there is no JACK port named '" + name + "' (jack_lsp lists them)");
    const int flags = jack_port_flags(port);
    // Feeding the inputs needs a port that sends audio, and JACK flags such a port as an output;
    // capture ports are outputs in this sense.
    if (mustBeSource && !(flags & JackPortIsOutput))
        throw StandaloneError("'" + name + "' is not a port that sends audio, so it cannot feed the inputs");
    if (!mustBeSource && !(flags & JackPortIsInput))
        throw StandaloneError("'" + name + "' is not a port that takes audio, so the outputs cannot feed it");
    if (std::string(jack_port_type(port)) != JACK_DEFAULT_AUDIO_TYPE)
        throw StandaloneError("'" + name + "' is not an audio port");
    // The plan holds the server's full name for the port.
    return jack_port_name(port);
}

std::vector<std::string> PortConnector::physical(bool capture) const
{
    std::vector<std::string> names;
    // Physical capture ports send audio, so they carry JackPortIsOutput, while playback ports
    // carry JackPortIsInput.
    const unsigned long flags = JackPortIsPhysical | (capture ? JackPortIsOutput : JackPortIsInput);
    if (const char** ports = jack_get_ports(m_client, nullptr, JACK_DEFAULT_AUDIO_TYPE, flags))
    {
        for (const char** p = ports; *p != nullptr; ++p)
            names.emplace_back(*p);
        // jack_get_ports returns a null-terminated array, or null when nothing matches, and the
        // array must be freed with jack_free.
        jack_free(ports);
    }
    return names;
}

PortConnector::Plan PortConnector::plan() const
{
    Plan plan;
    std::vector<std::string> sources;
    for (const auto& name : m_inputs)
        sources.push_back(checked(name, true));
    if (sources.empty() && m_connectPhysical)
    {
        const auto capture = physical(true);
        if (!capture.empty())
            sources.push_back(capture.front());
    }
    // A single source feeds both inputs; two or more are kept as given, and connect() pairs only
    // as many as there are own ports.
    if (sources.size() == 1)
        plan.sources = {sources[0], sources[0]};
    else
        plan.sources = sources;

    std::vector<std::string> sinks;
    for (const auto& name : m_outputs)
        sinks.push_back(checked(name, false));
    if (sinks.empty() && m_connectPhysical)
    {
        auto playback = physical(false);
        // Only the first two playback ports are used; a single one takes both outputs below.
        if (playback.size() > 2)
            playback.resize(2);
        sinks = playback;
    }
    if (sinks.size() == 1)
        plan.sinks = {sinks[0], sinks[0]};
    else
        plan.sinks = sinks;
    return plan;
}

std::vector<std::string> PortConnector::connect(const Plan& plan, const std::vector<std::string>& ownInputs,
                                                const std::vector<std::string>& ownOutputs) const
{
    std::vector<std::string> lines;
    auto link = [&](const std::string& from, const std::string& to)
    {
        const int result = jack_connect(m_client, from.c_str(), to.c_str());
        // EEXIST counts as success, so an existing connection is listed as connected and does not
        // throw.
        if (result != 0 && result != EEXIST)
            throw StandaloneError("cannot connect '" + from + "' to '" + to + "'");
        lines.push_back("connected " + from + " -> " + to);
    };
    for (std::size_t i = 0; i < plan.sources.size() && i < ownInputs.size(); ++i)
        link(plan.sources[i], ownInputs[i]);
    for (std::size_t i = 0; i < plan.sinks.size() && i < ownOutputs.size(); ++i)
        link(ownOutputs[i], plan.sinks[i]);
    return lines;
}

} // namespace marrowtone
