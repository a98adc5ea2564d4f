/*
 * Checks that a plug-in's state survives saving and restoring and that malformed state streams
 * leave it working. An active original gets random values for its writable parameters and renders
 * half a second before any check runs. The three checks must run in order: state.round-trip fills
 * the shared saved state and restored instance, and the other two skip when those stayed empty.
 */
#include "StateChecks.h"

#include "ValidationContext.h"

#include "ResultName.h"

#include <algorithm>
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

// Describes two byte streams for a failure message by their sizes and the first index where they
// differ; sizes 10 and 12 with equal first 10 bytes give only "10 and 12 bytes".
std::string firstByteDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return std::to_string(a.size()) + " and " + std::to_string(b.size()) +
                   " bytes, first difference at byte " + std::to_string(i);
    return std::to_string(a.size()) + " and " + std::to_string(b.size()) + " bytes";
}

} // namespace

void StateChecks::run(ValidationContext& context)
{
    // The original: every writable parameter set to a random value and the audio run for a while.
    auto original = context.activeInstance();
    const auto params = V::writableParameters(*original);
    std::uniform_real_distribution<double> any(0.0, 1.0);
    for (const auto& p : params)
        original->setParameter(p.id, any(context.random()));
    const int channels = V::channels(*original, kInput);
    V::render(*original, V::signal(channels, static_cast<int>(V::kRate) / 2), V::kBlock);
    PluginState saved;
    std::unique_ptr<PluginInstance> restored;

    context.check(
        "state.round-trip", "save, restore into a fresh instance and save again gives the same bytes",
        [&](CheckOutcome& out)
        {
            saved = original->saveState();
            out.note("component state " + std::to_string(saved.component.size()) +
                     " bytes, controller state " +
                     (saved.controller ? std::to_string(saved.controller->size()) + " bytes" : "none"));
            // Saving twice without changes must give equal component bytes, or no later comparison
            // of restored bytes could pass.
            const PluginState again = original->saveState();
            out.expect(again.component == saved.component,
                       "two saves of one instance differ: " +
                           firstByteDifference(saved.component, again.component));

            // A fresh instance, not the original, so restoring cannot lean on anything the
            // original still holds; it stays in restored for state.audio.
            restored = context.createInstance();
            const tresult result = restored->restoreState(saved);
            if (!out.expect(result == kResultOk, "restoring its own state answered " + resultName(result)))
                return;
            const PluginState resaved = restored->saveState();
            out.expect(resaved.component == saved.component,
                       "component state saved after restoring differs: " +
                           firstByteDifference(saved.component, resaved.component));
            if (saved.controller && resaved.controller)
                out.expect(*resaved.controller == *saved.controller,
                           "controller state saved after restoring differs: " +
                               firstByteDifference(*saved.controller, *resaved.controller));
            // MIDI controller proxies follow incoming controllers; they are not settings a state keeps.
            std::set<ParamID> midiProxies;
            // Every controller number on all 16 channels of event bus 0 is asked for; any
            // parameter assigned to one is left out of the comparison below.
            if (original->midiMapping())
                for (int16 channel = 0; channel < 16; ++channel)
                    for (CtrlNumber cc = 0; cc < kCountCtrlNumber; ++cc)
                        if (auto id = original->midiControllerAssignment(0, channel, cc))
                            midiProxies.insert(*id);
            for (const auto& p : params)
            {
                if (midiProxies.count(p.id))
                    continue;
                const double want = original->normalizedValue(p.id);
                const double got = restored->normalizedValue(p.id);
                // A stepped parameter keeps its step: a restore may show the step's own value in place
                // of any normalized value inside the step's share of 0..1.
                const auto step = [&](double v)
                { return std::min<double>(p.stepCount, std::floor(v * (p.stepCount + 1))); };
                const bool same = p.stepCount > 0 ? step(want) == step(got) : std::fabs(want - got) <= 1e-6;
                if (!same)
                    out.fail("parameter " + std::to_string(p.id) + " '" + p.title + "' is " + V::number(got) +
                             " in the controller after restoring, " + V::number(want) + " in the original");
            }
        });

    context.check("state.audio", "a restored instance sounds like the original",
                  [&](CheckOutcome& out)
                  {
                      if (!restored)
                      {
                          out.skip("no restored instance (see state.round-trip)");
                          return;
                      }
                      // The restored instance has never processed, so it is set up and activated
                      // here; the original is deactivated and activated again so both start
                      // processing from activation.
                      tresult result = restored->setupProcessing(V::kRate, V::kBlock);
                      if (result == kResultOk)
                          result = restored->activate();
                      if (!out.expect(result == kResultOk,
                                      "bringing the restored instance up answered " + resultName(result)))
                          return;
                      original->deactivate();
                      if (!out.expect(original->activate() == kResultOk, "re-activating the original failed"))
                          return;
                      // Both settle on silence first, then hear the same signal.
                      Audio input = V::silence(channels, static_cast<int>(V::kRate));
                      const Audio tone = V::signal(channels, static_cast<int>(V::kRate) / 2);
                      for (std::size_t c = 0; c < input.size(); ++c)
                          input[c].insert(input[c].end(), tone[c].begin(), tone[c].end());
                      Audio a = V::render(*original, input, V::kBlock).output;
                      Audio b = V::render(*restored, input, V::kBlock).output;
                      // The first kRate frames are the silence, so only the signal part, counted
                      // from the signal's start, is compared, with a tolerance of 1e-4.
                      const auto settle = static_cast<std::ptrdiff_t>(V::kRate);
                      for (auto* audio : {&a, &b})
                          for (auto& channel : *audio)
                              channel.erase(channel.begin(), channel.begin() + settle);
                      if (auto difference = V::firstDifference(a, b, 1e-4))
                          out.fail("restored and original outputs differ after both settled (frames counted "
                                   "from the signal's "
                                   "start): " +
                                   *difference + " (original against restored)");
                  });

    context.check(
        "state.bad-streams", "truncated, extended and random state streams never crash the plug-in",
        [&](CheckOutcome& out)
        {
            // An empty saved state also skips here, since truncations and half-copied headers need
            // bytes to work with.
            if (saved.component.empty())
            {
                out.skip("no state saved (see state.round-trip)");
                return;
            }
            auto target = context.createInstance();
            auto& random = context.random();
            std::uniform_int_distribution<int> byte(0, 255);
            std::vector<std::vector<std::uint8_t>> streams;
            const auto& good = saved.component;
            // Prefixes of the good state, from empty up, in steps of size / 64 (at least 1): a
            // 200-byte state gives steps of 3 and prefixes of 0, 3 … 198 bytes, 67 streams.
            for (std::size_t n = 0; n < good.size(); n += std::max<std::size_t>(1, good.size() / 64))
                streams.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
            // The whole state followed by 1, 4, 64 or 4096 random bytes.
            for (int extra : {1, 4, 64, 4096})
            {
                auto longer = good;
                for (int i = 0; i < extra; ++i)
                    longer.push_back(static_cast<std::uint8_t>(byte(random)));
                streams.push_back(std::move(longer));
            }
            const int randomStreams = 20 * context.strictness();
            // Random streams number 20 per strictness level, each from 0 to twice the state size
            // plus 16 bytes long.
            std::uniform_int_distribution<std::size_t> length(0, good.size() * 2 + 16);
            for (int i = 0; i < randomStreams; ++i)
            {
                std::vector<std::uint8_t> noise(length(random));
                for (auto& b : noise)
                    b = static_cast<std::uint8_t>(byte(random));
                // Half of them keep the start of the real state, so they get past a header check.
                if (i % 2 == 1)
                    std::copy_n(good.begin(), std::min(good.size(), noise.size()) / 2, noise.begin());
                streams.push_back(std::move(noise));
            }
            int accepted = 0;
            // Each stream goes to the component and to both controller setters; only the
            // component's answer is counted as accepted.
            for (const auto& stream : streams)
            {
                accepted += target->setComponentState(stream) == kResultOk ? 1 : 0;
                target->setControllerComponentState(stream);
                target->setControllerState(stream);
            }
            out.note(std::to_string(streams.size()) + " bad streams, " + std::to_string(accepted) +
                     " accepted by setState");

            // Afterwards it still works and still takes its own state.
            std::vector<std::uint8_t> bytes;
            // The plug-in must still save, still take its own saved state and save it back byte
            // for byte equal.
            out.expect(target->getComponentState(bytes) == kResultOk,
                       "getState refused after the bad streams");
            const tresult result = target->restoreState(saved);
            if (out.expect(result == kResultOk,
                           "its own state after the bad streams answered " + resultName(result)))
            {
                const auto resaved = target->saveState();
                out.expect(resaved.component == saved.component,
                           "its own state after the bad streams saves back differently: " +
                               firstByteDifference(saved.component, resaved.component));
            }
            // When it can be brought up, eight blocks of signal are rendered and the output must
            // stay finite.
            if (target->setupProcessing(V::kRate, V::kBlock) == kResultOk && target->activate() == kResultOk)
            {
                const auto render = V::render(*target, V::signal(channels, 8 * V::kBlock), V::kBlock);
                if (auto bad = V::firstNonFinite(render.output))
                    out.fail("after the bad streams: " + *bad);
            }
        });
}

} // namespace vst3validate
