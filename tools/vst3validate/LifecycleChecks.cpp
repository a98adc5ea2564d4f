/*
 * Runs the lifecycle group: four checks that create, initialize, activate and set up plug-in
 * instances over and over. Each check is registered through ValidationContext::check with a lambda
 * that records its verdicts on a CheckOutcome. Repeat counts grow with the context's strictness,
 * so a stricter run makes more rounds of the same calls. Most checks take instances from the
 * context, but the double-initialize check builds a bare component straight from the module's
 * factory so that it can call initialize and terminate itself.
 */
#include "LifecycleChecks.h"

#include "ValidationContext.h"

#include "HostApplication.h"
#include "ResultName.h"

#include "pluginterfaces/vst/IComponent.h"

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

} // namespace

void LifecycleChecks::run(ValidationContext& context)
{
    // With strictness 3 this gives 5 rounds, and strictness 0 still gives 2.
    const int repeats = 2 + context.strictness();

    context.check(
        "lifecycle.create-release", "instances are created, brought up, torn down and released repeatedly",
        [&](CheckOutcome& out)
        {
            for (int i = 0; i < repeats; ++i)
            {
                // Both instances go out of scope at the end of each round, so every round creates
                // and releases a fresh pair.
                auto instance = context.createInstance();
                auto second = context.createInstance(); // two alive at once
                // Comparing the component pointers catches a factory that hands one object to two
                // callers.
                out.expect(instance->component() != second->component(), "two instances share one component");
            }
            out.note(std::to_string(repeats) + " pairs of instances");
        });

    context.check(
        "lifecycle.initialize-twice", "initialize and terminate both twice, as a common Linux host does",
        [&](CheckOutcome& out)
        {
            // The host context is upcast through IHostApplication, so initialize receives it as
            // that interface's FUnknown pointer.
            FUnknown* hostContext = static_cast<IHostApplication*>(&context.module().hostContext());
            for (int i = 0; i < repeats; ++i)
            {
                tresult result = kResultOk;
                // The component is created through the factory rather than context.createInstance,
                // so nothing has initialized it before the calls below.
                auto component =
                    context.module().factory().createInstance<IComponent>(context.description().cid, &result);
                // A failed creation or a failed first initialize ends the whole check and skips
                // the remaining rounds.
                if (!out.expect(component.get() != nullptr, "createInstance answered " + resultName(result)))
                    return;
                result = component->initialize(hostContext);
                if (!out.expect(result == kResultOk, "first initialize answered " + resultName(result)))
                    return;
                component->initialize(hostContext); // its answer is ignored, as hosts ignore it
                // Only the first terminate is judged; the second, like the second initialize, only
                // has to return.
                out.expect(component->terminate() == kResultOk, "first terminate did not answer kResultOk");
                component->terminate();
            }
            out.note(std::to_string(repeats) + " rounds");
        });

    context.check("lifecycle.activation", "setActive and setProcessing toggle with audio between them",
                  [&](CheckOutcome& out)
                  {
                      auto instance = context.createInstance();
                      // Set up once before the loop, and every activation round below reuses this
                      // set-up.
                      tresult result = instance->setupProcessing(V::kRate, V::kBlock);
                      if (!out.expect(result == kResultOk,
                                      "setupProcessing(48000, 512) answered " + resultName(result)))
                          return;
                      const Audio input = V::signal(V::channels(*instance, kInput), V::kBlock);
                      // Runs twice the repeat count, so 10 rounds with strictness 3, and each
                      // round renders two blocks, one per setProcessing pair.
                      for (int i = 0; i < repeats * 2; ++i)
                      {
                          result = instance->setActive(true);
                          if (!out.expect(result == kResultOk, "setActive(true), round " + std::to_string(i) +
                                                                   ", answered " + resultName(result)))
                              return;
                          for (int p = 0; p < 2; ++p)
                          {
                              result = instance->setProcessing(true);
                              // kNotImplemented is accepted here, unlike setActive, which must
                              // answer kResultOk.
                              out.expect(result == kResultOk || result == kNotImplemented,
                                         "setProcessing(true) answered " + resultName(result));
                              const auto render = V::render(*instance, input, V::kBlock);
                              out.expect(render.failedBlocks == 0,
                                         "process answered " + resultName(render.firstFailure));
                              if (auto bad = V::firstNonFinite(render.output))
                                  out.fail("round " + std::to_string(i) + ": " + *bad);
                              result = instance->setProcessing(false);
                              out.expect(result == kResultOk || result == kNotImplemented,
                                         "setProcessing(false) answered " + resultName(result));
                          }
                          result = instance->setActive(false);
                          out.expect(result == kResultOk, "setActive(false) answered " + resultName(result));
                          // Any failure in this round, including a non-finite sample, stops the
                          // check before the next activation, so the report holds the first round
                          // that went wrong.
                          if (out.failed())
                              return;
                      }
                  });

    context.check("lifecycle.setup-sweep",
                  "setupProcessing at 8 kHz to 384 kHz and blocks of 1 to 8192 frames",
                  [&](CheckOutcome& out)
                  {
                      // 11 rates times 9 block sizes gives 99 set-ups, and the sizes 3 and 100 are
                      // not powers of two.
                      const double rates[] = {8000,  11025,  22050,  44100,  48000, 88200,
                                              96000, 176400, 192000, 352800, 384000};
                      const int blocks[] = {1, 2, 3, 64, 100, 512, 1024, 4096, 8192};
                      auto instance = context.createInstance();
                      const int inChannels = V::channels(*instance, kInput);
                      int combinations = 0;
                      for (double rate : rates)
                          for (int block : blocks)
                          {
                              const std::string setup =
                                  "at " + V::number(rate) + " Hz, blocks of " + std::to_string(block);
                              tresult result = instance->setupProcessing(rate, block);
                              // A refused set-up only warns, and the sweep moves on to the next
                              // combination.
                              if (result != kResultOk)
                              {
                                  out.warn("setupProcessing " + setup + " answered " + resultName(result));
                                  continue;
                              }
                              result = instance->activate();
                              if (!out.expect(result == kResultOk,
                                              "activation " + setup + " answered " + resultName(result)))
                                  continue;
                              // Only accepted and activated set-ups are counted, so the final note
                              // can show fewer than 99.
                              ++combinations;
                              // One full block and one of a single frame.
                              std::vector<int> sizes{block, 1};
                              // The signal is block + 1 frames long, split into one full block and
                              // then a single frame, so each set-up also sees a block smaller than
                              // its maximum.
                              const auto render = V::render(*instance, V::signal(inChannels, block + 1, rate),
                                                            block, {}, sizes);
                              out.expect(render.failedBlocks == 0,
                                         "process " + setup + " answered " + resultName(render.firstFailure));
                              if (auto bad = V::firstNonFinite(render.output))
                                  out.fail(setup + ": " + *bad);
                              // Deactivated before the next setupProcessing, which this loop only
                              // calls on an inactive instance.
                              instance->deactivate();
                          }
                      out.note(std::to_string(combinations) + " set-ups processed");
                  });
}

} // namespace vst3validate
