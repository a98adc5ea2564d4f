#pragma once

#include <string>
#include <vector>

typedef struct _jack_client jack_client_t;

namespace marrowtone
{

/** Connects the program's audio ports as the command line says.

    Inputs: the ports given with --in (one feeds both inputs, a guitar being one cable; two feed
    left and right), else with --connect the first physical capture port to both. Outputs: the
    ports given with --out (one takes both outputs), else with --connect the first two physical
    playback ports (one port takes both). check() finds every named port before anything is
    connected and throws StandaloneError naming the one that does not exist. */
class PortConnector
{
public:
    struct Plan
    {
        std::vector<std::string> sources; ///< feeding in_left, in_right
        std::vector<std::string> sinks;   ///< fed by out_left, out_right
    };

    PortConnector(jack_client_t* client, std::vector<std::string> inputs, std::vector<std::string> outputs,
                  bool connectPhysical);

    /** Which ports go where; throws StandaloneError for a port name that does not exist or has
        the wrong direction. */
    Plan plan() const;

    /** Makes the plan's connections (the client must be active); throws StandaloneError. Returns
        lines describing what was connected, for --verbose. */
    std::vector<std::string> connect(const Plan& plan, const std::vector<std::string>& ownInputs,
                                     const std::vector<std::string>& ownOutputs) const;

private:
    std::string checked(const std::string& name, bool mustBeSource) const;
    std::vector<std::string> physical(bool capture) const;

    jack_client_t* m_client;
    std::vector<std::string> m_inputs;
    std::vector<std::string> m_outputs;
    bool m_connectPhysical;
};

} // namespace marrowtone
