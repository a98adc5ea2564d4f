/*
 * Prints what a bundle offers: its paths, factory information and class list, then, for each
 * audio-effect class, a fresh instance's structure, buses, parameters, units, program lists,
 * latency and tail. run walks the factory's classes twice, first listing every class and then
 * handing each audio effect to printInstance, which creates the instance and calls the print
 * helpers in turn. A HostError while instantiating one class is printed and does not stop the
 * others.
 */
#include "InfoCommand.h"

#include "HostError.h"
#include "Module.h"
#include "PathText.h"
#include "PluginInstance.h"

#include "pluginterfaces/vst/SpeakerArrangement.h"

#include <cinttypes>
#include <string>

namespace vst3tool
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Joins the names of the set flag bits in table order with commas; kCanAutomate with kIsList gives
// "automate,list", and no known bit set gives "-".
std::string parameterFlags(int32 flags)
{
    static constexpr struct
    {
        int32 flag;
        const char* name;
    } kNames[] = {
        {ParameterInfo::kCanAutomate, "automate"}, {ParameterInfo::kIsReadOnly, "read-only"},
        {ParameterInfo::kIsWrapAround, "wrap"},    {ParameterInfo::kIsList, "list"},
        {ParameterInfo::kIsHidden, "hidden"},      {ParameterInfo::kIsProgramChange, "program-change"},
        {ParameterInfo::kIsBypass, "bypass"}};
    std::string text;
    for (const auto& entry : kNames)
    {
        if ((flags & entry.flag) == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += entry.name;
    }
    return text.empty() ? "-" : text;
}

// Same joining as parameterFlags for the factory flags, but an empty result reads "none".
std::string factoryFlags(int32 flags)
{
    std::string text;
    auto add = [&](int32 flag, const char* name)
    {
        if ((flags & flag) == 0)
            return;
        if (!text.empty())
            text += ',';
        text += name;
    };
    add(PFactoryInfo::kClassesDiscardable, "classes-discardable");
    add(PFactoryInfo::kLicenseCheck, "license-check");
    add(PFactoryInfo::kComponentNonDiscardable, "component-non-discardable");
    add(PFactoryInfo::kUnicode, "unicode");
    return text.empty() ? "none" : text;
}

std::string tailText(uint32 samples)
{
    // kInfiniteTail is printed as a word rather than as a sample count.
    if (samples == kInfiniteTail)
        return "infinite";
    return std::to_string(samples) + " samples";
}

void printBuses(std::FILE* out, PluginInstance& instance, MediaType type, BusDirection direction)
{
    // The heading is chosen from media type and direction; any type other than kAudio is labelled
    // as events.
    const char* label = type == kAudio ? (direction == kInput ? "Audio inputs" : "Audio outputs")
                                       : (direction == kInput ? "Event inputs" : "Event outputs");
    const auto buses = instance.buses(type, direction);
    if (buses.empty())
    {
        std::fprintf(out, "  %s: none\n", label);
        return;
    }
    std::fprintf(out, "  %s:\n", label);
    for (const auto& bus : buses)
    {
        std::string layout;
        if (type == kAudio)
        {
            // Only audio buses whose arrangement the instance reports get a layout suffix; an
            // empty arrangement name falls back to the word "arrangement", and the raw bitmask
            // follows in hex.
            if (const auto arrangement = instance.busArrangement(direction, bus.index))
            {
                const char* name = SpeakerArr::getSpeakerArrangementString(*arrangement, false);
                layout = std::string(", ") + (*name != '\0' ? name : "arrangement") + " (0x";
                // Up to 16 hex digits, the closing parenthesis and the terminator need 18 bytes,
                // within the 24 here.
                char hex[24];
                std::snprintf(hex, sizeof hex, "%" PRIX64 ")", static_cast<std::uint64_t>(*arrangement));
                layout += hex;
            }
        }
        // A line reads like [0] "Main" main, 2 channels, default active, with the layout suffix
        // before the last part; the plural "s" is dropped for exactly one channel.
        std::fprintf(out, "    [%d] \"%s\" %s, %d channel%s%s%s\n", bus.index, bus.name.c_str(),
                     bus.busType == kMain ? "main" : "aux", bus.channelCount,
                     bus.channelCount == 1 ? "" : "s", layout.c_str(),
                     bus.isDefaultActive() ? ", default active" : "");
    }
}

void printParameters(std::FILE* out, PluginInstance& instance)
{
    const auto parameters = instance.parameters();
    std::fprintf(out, "  Parameters (%zu):\n", parameters.size());
    if (parameters.empty())
        return;
    // The header's column widths match the row format below so values line up under their titles.
    std::fprintf(out, "    %10s  %-24s %-8s %9s  %-16s %5s  %s\n", "id", "title", "units", "default",
                 "default text", "steps", "flags");
    for (const auto& p : parameters)
    {
        // The default is also shown as the plug-in's own text for that normalized value, or "?"
        // when it gives none.
        const std::string text = instance.valueText(p.id, p.defaultNormalizedValue).value_or("?");
        std::fprintf(out, "    %10u  %-24s %-8s %9.6f  %-16s %5d  %s\n", p.id, p.title.c_str(),
                     p.units.c_str(), p.defaultNormalizedValue, text.c_str(), p.stepCount,
                     parameterFlags(p.flags).c_str());
    }
}

void printUnitsAndPrograms(std::FILE* out, PluginInstance& instance)
{
    const auto units = instance.units();
    std::fprintf(out, "  Units (%zu):\n", units.size());
    for (const auto& unit : units)
        std::fprintf(out, "    [%d] \"%s\" parent %d, program list %d\n", unit.id, unit.name.c_str(),
                     unit.parentUnitId, unit.programListId);

    const auto lists = instance.programLists();
    std::fprintf(out, "  Program lists (%zu):\n", lists.size());
    for (const auto& list : lists)
    {
        std::fprintf(out, "    [%d] \"%s\", %d program%s\n", list.id, list.name.c_str(), list.programCount,
                     list.programCount == 1 ? "" : "s");
        // Names are listed from programNames with indexes from 0, separately from the programCount
        // printed above.
        for (std::size_t i = 0; i < list.programNames.size(); ++i)
            std::fprintf(out, "      %zu: \"%s\"\n", i, list.programNames[i].c_str());
    }
}

void printInstance(std::FILE* out, const std::shared_ptr<Module>& module, const ClassDescription& description)
{
    std::fprintf(out, "\nPlug-in \"%s\":\n", description.name.c_str());
    std::unique_ptr<PluginInstance> instance;
    try
    {
        // A class that fails to instantiate is reported and skipped, so the remaining classes
        // still print.
        instance = PluginInstance::create(module, description);
    }
    catch (const HostError& e)
    {
        std::fprintf(out, "  cannot be instantiated: %s\n", e.what());
        return;
    }

    // No controller is checked first; otherwise it is a single component, or a separate component
    // and controller with a note on whether they are connected.
    std::fprintf(out, "  Structure: %s\n",
                 instance->controller() == nullptr
                     ? "no controller"
                     : (instance->isSingleComponent()
                            ? "single component"
                            : (instance->connected() ? "component and controller, connected"
                                                     : "component and controller")));
    for (MediaType type : {kAudio, kEvent})
        for (BusDirection direction : {kInput, kOutput})
            printBuses(out, *instance, type, direction);

    printParameters(out, *instance);
    printUnitsAndPrograms(out, *instance);

    // Latency and tail as a host sees them once processing is set up.
    constexpr double kRate = 48000.0;
    constexpr int32 kBlock = 512;
    // setActive is tried only after setupProcessing succeeds; if either fails, latency and tail
    // are still read from the instance but no rate is printed.
    if (instance->setupProcessing(kRate, kBlock) == kResultOk && instance->setActive(true) == kResultOk)
        std::fprintf(out, "  Latency: %u samples, tail: %s (at %.0f Hz)\n", instance->latencySamples(),
                     tailText(instance->tailSamples()).c_str(), kRate);
    else
        std::fprintf(out, "  Latency: %u samples, tail: %s (processing could not be set up)\n",
                     instance->latencySamples(), tailText(instance->tailSamples()).c_str());
}

} // namespace

int InfoCommand::run(const ToolOptions& options, std::FILE* out)
{
    const auto module = Module::find(options.bundle);
    std::fprintf(out, "Bundle: %s\nLibrary: %s\n", PathText::toUtf8(module->bundlePath()).c_str(),
                 PathText::toUtf8(module->libraryPath()).c_str());

    const PluginFactory& factory = module->factory();
    // Factory information is optional; its absence prints a line instead of failing.
    if (const auto& info = factory.info())
        std::fprintf(out, "Factory: vendor \"%s\", url \"%s\", email \"%s\", flags %s\n",
                     info->vendor.c_str(), info->url.c_str(), info->email.c_str(),
                     factoryFlags(info->flags).c_str());
    else
        std::fprintf(out, "Factory: no factory information\n");

    const auto& classes = factory.classes();
    std::fprintf(out, "Classes (%zu):\n", classes.size());
    for (const auto& c : classes)
    {
        std::fprintf(out, "  [%d] %s  %s  \"%s\"\n", c.index, c.cid.toString().c_str(), c.category.c_str(),
                     c.name.c_str());
        // Cardinality kManyInstances gets a "(many)" note after the number.
        std::fprintf(
            out, "      sub-categories \"%s\", vendor \"%s\", version \"%s\", sdk \"%s\", cardinality %d%s\n",
            c.subCategories.c_str(), c.vendor.c_str(), c.version.c_str(), c.sdkVersion.c_str(), c.cardinality,
            c.cardinality == PClassInfo::kManyInstances ? " (many)" : "");
    }

    // Only audio-effect classes are instantiated; the others appear only in the list above.
    for (const auto& c : classes)
        if (c.isAudioEffect())
            printInstance(out, module, c);
    return 0;
}

} // namespace vst3tool
