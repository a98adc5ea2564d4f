/*
 * Runs the selected check groups against the first audio-effect class of a bundle and gathers
 * their results in one report. A fixed table pairs each group's name with its runner: groupNames
 * lists those names in table order, and run walks the same table in the same order. Every runner
 * gets one shared context holding the module, the class description, the options, the seed and the
 * report. A group that throws is recorded as one failed "<name>.setup" check, and the groups after
 * it still run.
 */
#include "Validator.h"

#include "AutomationChecks.h"
#include "BusChecks.h"
#include "EditorChecks.h"
#include "ExtremeChecks.h"
#include "FactoryChecks.h"
#include "LifecycleChecks.h"
#include "ParameterChecks.h"
#include "ProcessingChecks.h"
#include "RealtimeChecks.h"
#include "StateChecks.h"
#include "ThreadChecks.h"
#include "ValidationContext.h"

#include "HostError.h"
#include "Module.h"
#include "PathText.h"

#include <algorithm>
#include <exception>
#include <random>

namespace vst3validate
{

using namespace vst3host;

namespace
{

using GroupRunner = void (*)(ValidationContext&);

struct Group
{
    const char* name;
    GroupRunner run;
};

// This order is both the run order and the order in which groupNames lists the names.
const Group kGroups[] = {
    {"factory", FactoryChecks::run},       {"buses", BusChecks::run},
    {"parameters", ParameterChecks::run},  {"lifecycle", LifecycleChecks::run},
    {"processing", ProcessingChecks::run}, {"extremes", ExtremeChecks::run},
    {"automation", AutomationChecks::run}, {"state", StateChecks::run},
    {"realtime", RealtimeChecks::run},     {"threads", ThreadChecks::run},
    {"editor", EditorChecks::run},
};

} // namespace

const std::vector<std::string>& Validator::groupNames()
{
    // Built once, on the first call, from the table; the static keeps the returned reference valid
    // for the rest of the program.
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> all;
        for (const auto& g : kGroups)
            all.push_back(g.name);
        return all;
    }();
    return names;
}

ValidationReport Validator::run(const ValidationOptions& options, std::FILE* out)
{
    // Without a seed in the options, two random_device draws are joined as first × 2^32 + second;
    // draws 1 and 2 give 4294967298. The seed is printed below so a run can be replayed.
    const std::uint64_t seed =
        options.seed ? *options.seed : std::random_device{}() * 4294967296ull + std::random_device{}();
    auto module = Module::find(options.bundle);
    const auto description = module->factory().firstAudioEffect();
    if (!description)
        throw HostError("'" + module->name() + "' offers no audio effect class");

    ValidationReport report(out);
    const std::string bundlePath = PathText::toUtf8(module->bundlePath());
    report.setSubject(bundlePath, description->name, options.strictness, seed);
    if (out != nullptr)
        std::fprintf(
            out, "Validating '%s' (%s) from %s\nStrictness %d, seed %llu (replay with --seed %llu)\n",
            description->name.c_str(), description->cid.toString().c_str(), bundlePath.c_str(),
            options.strictness, static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));

    ValidationContext context(module, *description, options, seed, report);
    for (const auto& group : kGroups)
    {
        // An empty group list selects every group; otherwise a group runs only when its name is
        // listed exactly.
        if (!options.groups.empty() &&
            std::find(options.groups.begin(), options.groups.end(), group.name) == options.groups.end())
            continue;
        try
        {
            group.run(context);
        }
        catch (const std::exception& e)
        {
            // Set-up shared by a group's checks failed: one failure for the whole group.
            context.check(std::string(group.name) + ".setup", "the group's shared set-up",
                          [&](CheckOutcome& outcome) { outcome.fail(e.what()); });
        }
    }
    return report;
}

} // namespace vst3validate
