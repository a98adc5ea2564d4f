/*
 * Runs the parameter group: six checks on one instance's edit controller. All six share the
 * controller pointer and the parameter descriptions, which are read once before the first check.
 * When the instance has no controller, each check is still registered but only to be skipped, so
 * the report lists all six. probeValues supplies the normalized values that the conversion and
 * text checks try, and draws part of them from the context's random engine. The clamping check
 * writes values and then puts each parameter back to its default, because the unknown-id check
 * uses the same controller afterwards.
 */
#include "ParameterChecks.h"

#include "ValidationContext.h"

#include "ResultName.h"
#include "TextConversion.h"

#include <cmath>
#include <set>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

/** Normalized values to probe: the ends, the steps of a discrete parameter (up to 32 of them),
    a grid and a few random ones. */
std::vector<double> probeValues(const ParameterDescription& p, std::mt19937_64& random)
{
    // The default is probed along with both ends, and duplicates such as a default of 0 are kept
    // rather than removed.
    std::vector<double> values{0.0, 1.0, p.defaultNormalizedValue};
    // A discrete parameter with 1 to 32 steps gets every step. For stepCount 4 that is 0, 0.25,
    // 0.5, 0.75 and 1, giving 3 + 5 + 4 = 12 values. More steps, a continuous parameter or a
    // negative count get the tenths 0.1 to 0.9 instead, giving 16 values.
    if (p.stepCount > 0 && p.stepCount <= 32)
        for (int i = 0; i <= p.stepCount; ++i)
            values.push_back(static_cast<double>(i) / p.stepCount);
    else
        for (int i = 1; i < 10; ++i)
            values.push_back(i / 10.0);
    std::uniform_real_distribution<double> any(0.0, 1.0);
    // Each call takes four draws from the shared engine, so the values depend on which checks and
    // parameters came before.
    for (int i = 0; i < 4; ++i)
        values.push_back(any(random));
    return values;
}

} // namespace

void ParameterChecks::run(ValidationContext& context)
{
    auto instance = context.createInstance();
    IEditController* controller = instance->controller();
    // Without a controller no parameter can be described or converted, so nothing after this block
    // runs.
    if (!controller)
    {
        for (const char* name : {"parameters.info", "parameters.flags", "parameters.conversions",
                                 "parameters.text", "parameters.clamping", "parameters.unknown-id"})
            context.check(name, "parameter checks",
                          [](CheckOutcome& out) { out.skip("the plug-in has no controller"); });
        return;
    }
    // This is a snapshot taken once, and the checks below read it without asking for the
    // descriptions again.
    const auto parameters = instance->parameters();

    context.check(
        "parameters.info", "every parameter is described, with a unique id, a title and sane ranges",
        [&](CheckOutcome& out)
        {
            const int32 count = controller->getParameterCount();
            out.expect(count >= 0, "getParameterCount answered " + std::to_string(count));
            // Every counted parameter must have a description, and there must be no extra ones.
            out.expect(static_cast<int32>(parameters.size()) == count,
                       std::to_string(count) + " parameters counted, " + std::to_string(parameters.size()) +
                           " described");
            std::set<ParamID> ids;
            for (const auto& p : parameters)
            {
                const std::string who = "parameter " + std::to_string(p.id) + " '" + p.title + "'";
                // set::insert answers false for an id already seen, which flags each repeat after
                // the first.
                out.expect(ids.insert(p.id).second, who + " repeats an id");
                out.expect(!p.title.empty(), "parameter " + std::to_string(p.id) + " has no title");
                out.expect(p.stepCount >= 0, who + " has step count " + std::to_string(p.stepCount));
                out.expect(p.defaultNormalizedValue >= 0.0 && p.defaultNormalizedValue <= 1.0,
                           who + " has default " + V::number(p.defaultNormalizedValue));
                if (p.stepCount > 0)
                {
                    // A discrete default should sit on one of its steps. With stepCount 3, a
                    // default of 0.5 gives 1.5 steps and a warning, while 2/3 gives 2.0 and passes
                    // within 1e-6.
                    const double steps = p.defaultNormalizedValue * p.stepCount;
                    if (std::fabs(steps - std::round(steps)) > 1e-6)
                        out.warn(who + ": default " + V::number(p.defaultNormalizedValue) +
                                 " lies between two of its " + std::to_string(p.stepCount + 1) + " values");
                }
                // The current value comes from the controller rather than from the description.
                const double current = controller->getParamNormalized(p.id);
                out.expect(current >= 0.0 && current <= 1.0,
                           who + ": getParamNormalized gives " + V::number(current));
            }
            ParameterInfo info{};
            // Indices count and -1 lie just outside 0..count-1, so both must be refused.
            out.expect(controller->getParameterInfo(count, info) != kResultOk,
                       "getParameterInfo(" + std::to_string(count) +
                           ", one past the last) answered kResultOk");
            out.expect(controller->getParameterInfo(-1, info) != kResultOk,
                       "getParameterInfo(-1) answered kResultOk");
            out.note(std::to_string(parameters.size()) + " parameters");
        });

    context.check(
        "parameters.flags",
        "flags are consistent: at most one bypass and one program change, "
        "read-only parameters not automatable",
        [&](CheckOutcome& out)
        {
            int bypass = 0;
            int programChange = 0;
            for (const auto& p : parameters)
            {
                const std::string who = "parameter " + std::to_string(p.id) + " '" + p.title + "'";
                if (p.hasFlag(ParameterInfo::kIsBypass))
                {
                    ++bypass;
                    // A bypass is expected to have exactly one step, and any other count only
                    // warns.
                    if (p.stepCount != 1)
                        out.warn(who + " is the bypass but has step count " + std::to_string(p.stepCount));
                    out.expect(!p.hasFlag(ParameterInfo::kIsReadOnly), who + " is a read-only bypass");
                }
                if (p.hasFlag(ParameterInfo::kIsProgramChange))
                {
                    ++programChange;
                    if (p.stepCount <= 0)
                        out.warn(who + " selects programs but is continuous");
                }
                // Being read-only and automatable at once fails for any parameter, bypass or not.
                out.expect(!(p.hasFlag(ParameterInfo::kIsReadOnly) && p.hasFlag(ParameterInfo::kCanAutomate)),
                           who + " is read-only and automatable");
                if (p.hasFlag(ParameterInfo::kIsList) && p.stepCount == 0)
                    out.warn(who + " is a list without steps");
            }
            // More than one bypass or program change fails, but only after every parameter has
            // been counted.
            out.expect(bypass <= 1, std::to_string(bypass) + " bypass parameters");
            out.expect(programChange <= 1, std::to_string(programChange) + " program-change parameters");
        });

    context.check("parameters.conversions", "normalizedParamToPlain and plainParamToNormalized are inverse",
                  [&](CheckOutcome& out)
                  {
                      int probes = 0;
                      for (const auto& p : parameters)
                      {
                          const std::string who = "parameter " + std::to_string(p.id) + " '" + p.title + "'";
                          // Each parameter gets fresh probe values, including new random ones.
                          for (double v : probeValues(p, context.random()))
                          {
                              ++probes;
                              const double plain = controller->normalizedParamToPlain(p.id, v);
                              // A non-finite plain value ends the probes for this parameter, and
                              // the next parameter is still checked.
                              if (!out.expect(std::isfinite(plain), who + ": normalizedParamToPlain(" +
                                                                        V::number(v) +
                                                                        ") = " + V::number(plain)))
                                  break;
                              const double back = controller->plainParamToNormalized(p.id, plain);
                              // The round trip may land just outside 0..1, and 1e-9 allows only
                              // for floating-point rounding.
                              if (!out.expect(std::isfinite(back) && back >= -1e-9 && back <= 1.0 + 1e-9,
                                              who + ": plainParamToNormalized(" + V::number(plain) +
                                                  ") = " + V::number(back)))
                                  break;
                              // A discrete parameter may round to one of its values; once there, it must
                              // stay.
                              const double again = controller->plainParamToNormalized(
                                  p.id, controller->normalizedParamToPlain(p.id, back));
                              const double tolerance = 1e-5;
                              // A continuous parameter must come back to the probe itself within
                              // 1e-5. A discrete one may move once onto a step but must then stay
                              // there. For stepCount 2, if 0.3 comes back as 0.5, converting 0.5
                              // again must give 0.5 within 1e-5.
                              const bool inverse = p.stepCount == 0 ? std::fabs(back - v) <= tolerance
                                                                    : std::fabs(again - back) <= tolerance;
                              if (!inverse)
                              {
                                  // The evidence traces the whole chain, and adds the second round
                                  // trip only for a discrete parameter.
                                  const std::string evidence = who + ": " + V::number(v) + " -> plain " +
                                                               V::number(plain) + " -> " + V::number(back) +
                                                               (p.stepCount ? " -> " + V::number(again) : "");
                                  // A program selector pinned to its only program is odd, not harmful.
                                  if (p.hasFlag(ParameterInfo::kIsProgramChange))
                                      out.warn(evidence + " (program selector)");
                                  else
                                      out.fail(evidence);
                                  // One failure per parameter is enough, so the remaining probes
                                  // of this parameter are skipped.
                                  break;
                              }
                          }
                      }
                      out.note(std::to_string(probes) + " values converted");
                  });

    context.check(
        "parameters.text", "every value has a text, and a text read back gives the same text",
        [&](CheckOutcome& out)
        {
            int readable = 0;
            int readBack = 0;
            for (const auto& p : parameters)
            {
                const std::string who = "parameter " + std::to_string(p.id) + " '" + p.title + "'";
                // These are the same kind of probes as in the conversion check, drawn anew from
                // the engine.
                for (double v : probeValues(p, context.random()))
                {
                    const auto text = instance->valueText(p.id, v);
                    // A refused text is a failure and ends this parameter's probes.
                    if (!out.expect(text.has_value(),
                                    who + ": getParamStringByValue(" + V::number(v) + ") refused"))
                        break;
                    ++readable;
                    const auto value = instance->valueFromText(p.id, *text);
                    if (!value)
                        continue; // answered on the next line, once per parameter
                    ++readBack;
                    // The value read back from the text must be finite and within 0..1.
                    if (!out.expect(std::isfinite(*value) && *value >= 0.0 && *value <= 1.0,
                                    who + ": getParamValueByString(\"" + *text +
                                        "\") = " + V::number(*value)))
                        break;
                    // Display rounding may move the value once; reading its text again must not move it
                    // further.
                    const auto again = instance->valueText(p.id, *value);
                    const auto valueAgain = again ? instance->valueFromText(p.id, *again) : std::nullopt;
                    // This fails if the second text is refused or unparsable, or if it parses more
                    // than 1e-5 away from the first value read back.
                    if (!out.expect(valueAgain && std::fabs(*valueAgain - *value) <= 1e-5,
                                    who + ": " + V::number(v) + " reads \"" + *text + "\", which gives " +
                                        V::number(*value) + ", which reads \"" + again.value_or("(refused)") +
                                        "\", which gives " +
                                        (valueAgain ? V::number(*valueAgain) : "nothing")))
                        break;
                }
                // Read-only parameters are exempt. For the others, the text of the default (the
                // empty string if refused) must be accepted back, or a warning is given once per
                // parameter.
                if (!p.hasFlag(ParameterInfo::kIsReadOnly) &&
                    !instance->valueFromText(
                        p.id, instance->valueText(p.id, p.defaultNormalizedValue).value_or("")))
                    out.warn(who + ": getParamValueByString refuses its own text for the default");
            }
            out.note(std::to_string(readable) + " texts, " + std::to_string(readBack) + " read back");
        });

    context.check(
        "parameters.clamping", "setParamNormalized keeps values in 0..1 and the controller follows it",
        [&](CheckOutcome& out)
        {
            // Only parameters returned by writableParameters are written here.
            for (const auto& p : V::writableParameters(*instance, true))
            {
                const std::string who = "parameter " + std::to_string(p.id) + " '" + p.title + "'";
                // 1.5 and -0.5 lie outside the normalized range, and reading back after either
                // must still give a value within 0..1.
                for (double v : {1.5, -0.5, 0.0, 1.0})
                {
                    controller->setParamNormalized(p.id, v);
                    const double now = controller->getParamNormalized(p.id);
                    out.expect(now >= 0.0 && now <= 1.0, who + ": setParamNormalized(" + V::number(v) +
                                                             ") then getParamNormalized = " + V::number(now));
                }
                controller->setParamNormalized(p.id, 0.0);
                const double low = controller->getParamNormalized(p.id);
                controller->setParamNormalized(p.id, 1.0);
                const double high = controller->getParamNormalized(p.id);
                // The test is written as !(low < high), so a NaN from either read also counts.
                if (!(low < high))
                {
                    const std::string evidence = who + ": setParamNormalized(0) and (1) give " +
                                                 V::number(low) + " and " + V::number(high);
                    // As in the conversion check, a program selector only warns.
                    if (p.hasFlag(ParameterInfo::kIsProgramChange))
                        out.warn(evidence + " (program selector)");
                    else
                        out.fail(evidence);
                }
                // The default is restored so that the unknown-id check, which uses this
                // controller, starts from defaults.
                controller->setParamNormalized(p.id, p.defaultNormalizedValue);
            }
        });

    context.check("parameters.unknown-id",
                  "calls with an id the plug-in does not have are answered without harm",
                  [&](CheckOutcome& out)
                  {
                      std::set<ParamID> ids;
                      for (const auto& p : parameters)
                          ids.insert(p.id);
                      // The id starts high and steps past any id in use, so it belongs to no
                      // described parameter: if 0x7ffffff0 is taken, the search moves on to
                      // 0x7ffffff1.
                      ParamID unknown = 0x7ffffff0u;
                      while (ids.count(unknown))
                          ++unknown;
                      const std::string who = "unknown id " + std::to_string(unknown);
                      const double value = controller->getParamNormalized(unknown);
                      out.expect(std::isfinite(value), who + ": getParamNormalized = " + V::number(value));
                      const tresult set = controller->setParamNormalized(unknown, 0.5);
                      // Accepting a value for the unknown id, or giving it a text, only warns;
                      // only non-finite answers fail.
                      if (set == kResultOk)
                          out.warn(who + ": setParamNormalized answered kResultOk");
                      String128 text{};
                      const tresult textResult = controller->getParamStringByValue(unknown, 0.5, text);
                      if (textResult == kResultOk)
                          out.warn(who + ": getParamStringByValue answered kResultOk");
                      out.expect(std::isfinite(controller->normalizedParamToPlain(unknown, 0.5)),
                                 who + ": normalizedParamToPlain not finite");
                      // The processor meets the id too: a change of it in a block.
                      auto active = context.activeInstance();
                      // Queued at offset 0 with value 0.5 before the render below.
                      active->inputChanges().add(unknown, 0, 0.5);
                      const auto render =
                          V::render(*active, V::signal(V::channels(*active, kInput), V::kBlock), V::kBlock);
                      out.expect(render.failedBlocks == 0, "process with a change of " + who + " answered " +
                                                               resultName(render.firstFailure));
                      if (auto bad = V::firstNonFinite(render.output))
                          out.fail("after a change of " + who + ": " + *bad);
                  });
}

} // namespace vst3validate
