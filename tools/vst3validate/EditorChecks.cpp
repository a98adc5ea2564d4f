/*
 * Defines the two editor checks, which embed the plug-in's editor in a host window. The first
 * opens, edits, resizes and closes the editor repeatedly on one thread; the second does the same
 * while another thread renders audio, with edits, automation and the plug-in's output changes
 * crossing between threads through two lock-free rings. The helpers keep one order: open the
 * parent window, open the editor, pump the run loop, resize, close and check nothing stays
 * registered. A missing editor skips; an unreachable window system only warns.
 */
#include "EditorChecks.h"

#include "ChangeRing.h"
#include "EditorWindowAbsence.h"
#include "ValidationContext.h"

#include "HostError.h"
#include "HostWindow.h"
#include "ResultName.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace vst3validate
{

using namespace vst3host;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

using V = ValidationContext;

std::string rectText(const ViewRect& r)
{
    return std::to_string(r.getWidth()) + "x" + std::to_string(r.getHeight());
}

// One turn pumps the host window's events, then runs the view frame's loop once and fires its
// timers; more turns give the editor time to draw and react.
void runLoop(PluginView& view, HostWindow& parent, int turns)
{
    for (int i = 0; i < turns; ++i)
    {
        parent.processEvents(true);
        view.frame().runOnce();
        view.frame().fireTimers();
    }
}

/** Every size the plug-in asked for, then sizes a user would drag to when it can resize. */
std::vector<ViewRect> sizesToTry(PluginView& view, const std::optional<ViewRect>& size)
{
    std::vector<ViewRect> sizes;
    for (const auto& request : view.frame().resizeRequests())
        sizes.push_back(request.rect);
    // With 400x300 and a resizable editor the tries are 200x150, 600x450, 800x600 and 400x300,
    // each first passed through checkSizeConstraint; the last brings the editor back to its own
    // size. A fixed editor only gets its own size again.
    if (size && view.canResize() == kResultTrue)
        for (double factor : {0.5, 1.5, 2.0, 1.0})
        {
            ViewRect r(0, 0, static_cast<int32>(size->getWidth() * factor),
                       static_cast<int32>(size->getHeight() * factor));
            view.checkSizeConstraint(r);
            sizes.push_back(r);
        }
    else if (size)
        sizes.push_back(*size);
    return sizes;
}

/** The host's window to embed editors in (X11: on $DISPLAY; Windows: on this thread's message
    queue); null when the window system cannot be reached. A server still busy tearing down the
    windows of a previous check may turn a connection away for a moment: a few tries first. */
std::unique_ptr<HostWindow> openParent()
{
    // A HostError counts as a refusal and is retried: ten attempts with 50 ms pauses, about half a
    // second in all, before giving up with null.
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        try
        {
            return std::make_unique<HostWindow>("", 640, 480, "vst3tool validate");
        }
        catch (const HostError&)
        {
        }
    }
    return nullptr;
}

/** Whether the instance offers an editor for this platform's windows; records the skip when not. */
bool offersEditor(PluginInstance& instance, CheckOutcome& out)
{
    // The probe view only answers the platform question and is released when the function returns;
    // openEditor creates the view actually used.
    auto probe = instance.createEditor();
    if (!probe)
    {
        out.skip("the plug-in offers no editor");
        return false;
    }
    if (probe->isPlatformTypeSupported(HostWindow::platformType()) != kResultOk)
    {
        out.skip(std::string("the editor cannot be embedded in ") + HostWindow::platformName());
        return false;
    }
    return true;
}

/** Opens the editor in `parent` as a host does; null (with the failure recorded) when it fails. */
std::unique_ptr<PluginView> openEditor(PluginInstance& instance, HostWindow& parent, const std::string& when,
                                       CheckOutcome& out, std::optional<ViewRect>& size)
{
    auto view = instance.createEditor();
    // createView is asked again each round, so a plug-in that gives a view once but not later
    // fails here.
    if (!out.expect(view != nullptr, when + "createView gave no view this time"))
        return nullptr;
    // getSize must answer before the view is attached, but the size used is the one read after
    // attaching.
    out.expect(view->size().has_value(), when + "getSize before attached refused");
    const tresult attached = view->attach(parent.handle(), HostWindow::platformType());
    if (!out.expect(attached == kResultOk,
                    when + "attached(" + HostWindow::platformType() + ") answered " + resultName(attached)))
        return nullptr;
    // The size goes back to the caller for sizesToTry; a missing or empty size records a failure
    // and leaves the parent at its old size, yet the view is still returned.
    size = view->size();
    if (out.expect(size && size->getWidth() > 0 && size->getHeight() > 0,
                   when + "getSize after attached gave " + (size ? rectText(*size) : "nothing")))
        parent.resize(size->getWidth(), size->getHeight());
    return view;
}

/** Closes the editor as a host does and checks that it left nothing in the host's run loop. */
void closeEditor(std::unique_ptr<PluginView> view, const std::string& when, CheckOutcome& out)
{
    const tresult removed = view->close();
    out.expect(removed == kResultOk, when + "removed answered " + resultName(removed));
    // The view is owned here until the function ends, so its frame can still be queried after
    // removed: any timer or event handler left registered fails the check.
    out.expect(view->frame().timers().empty() && view->frame().eventHandlers().empty(),
               when + "after removed, " + std::to_string(view->frame().timers().size()) + " timers and " +
                   std::to_string(view->frame().eventHandlers().size()) +
                   " event handlers are still registered with the host's run loop");
}

} // namespace

void EditorChecks::run(ValidationContext& context)
{
    // Strictness 4 gives 20 rounds; 10 and above give the cap of 50.
    const int rounds = std::min(50, 5 * context.strictness());
    context.check("editor.lifecycle",
                  std::string("the editor opens in ") + HostWindow::platformName() +
                      ", resizes, follows parameter changes and closes, " + std::to_string(rounds) + " times",
                  [&](CheckOutcome& out)
                  {
                      auto instance = context.activeInstance();
                      if (!offersEditor(*instance, out))
                          return;
                      auto parent = openParent();
                      if (!parent)
                      {
                          out.warn(EditorWindowAbsence::reason() + ": the editor was not checked");
                          return;
                      }
                      const auto params = V::writableParameters(*instance);
                      std::uniform_real_distribution<double> any(0.0, 1.0);
                      int resizes = 0;
                      // The rounds stop at the first recorded failure, so one broken opening is
                      // not repeated dozens of times.
                      for (int round = 0; round < rounds && !out.failed(); ++round)
                      {
                          const std::string when = "round " + std::to_string(round) + ": ";
                          std::optional<ViewRect> size;
                          auto view = openEditor(*instance, *parent, when, out, size);
                          if (!view)
                              return;
                          runLoop(*view, *parent, 3);

                          // Parameter changes while open, as automation or another editor makes them.
                          for (const auto& p : params)
                              instance->setControllerValue(p.id, any(context.random()));
                          // Three more turns let the editor react to the values just set on every
                          // writable parameter.
                          runLoop(*view, *parent, 3);

                          // Each size is sent to the view with onSize and the parent window
                          // follows, as when a user drags the host window.
                          for (ViewRect r : sizesToTry(*view, size))
                          {
                              const tresult result = view->onSize(r);
                              out.expect(result == kResultOk,
                                         when + "onSize(" + rectText(r) + ") answered " + resultName(result));
                              parent->resize(r.getWidth(), r.getHeight());
                              ++resizes;
                          }
                          runLoop(*view, *parent, 2);
                          closeEditor(std::move(view), when, out);
                      }
                      out.note(std::to_string(rounds) + " rounds, " + std::to_string(resizes) + " resizes");
                  });

    // Strictness 3 gives 6 openings; 10 and above give the cap of 20.
    const int openings = std::min(20, 2 * context.strictness());
    context.check(
        "editor.while-processing",
        "the editor opens, follows parameter changes from the host and from automation, resizes, closes "
        "and reopens while process runs on another thread, " +
            std::to_string(openings) + " times",
        [&](CheckOutcome& out)
        {
            auto instance = context.activeInstance();
            if (!offersEditor(*instance, out))
                return;
            auto parent = openParent();
            if (!parent)
            {
                out.warn(EditorWindowAbsence::reason() + ": the editor was not checked");
                return;
            }
            std::vector<ParameterDescription> params;
            for (auto& p : V::writableParameters(*instance, true))
                if (!p.hasFlag(ParameterInfo::kIsProgramChange))
                    params.push_back(p);
            const int inChannels = V::channels(*instance, kInput);
            const int outChannels = V::channels(*instance, kOutput);

            ChangeRing toAudio; // edits made on the host side, on their way to process
            ChangeRing
                toUi; // automation played and the plug-in's output changes, on their way to the controller
            // uiDone tells the audio thread to stop; the other atomics carry its counts and its
            // first bad block back to this thread, which alone writes to out.
            std::atomic<bool> uiDone{false};
            std::atomic<std::int64_t> blocks{0};
            std::atomic<int> failedBlocks{0};
            std::atomic<std::int64_t> nonFiniteBlock{-1};
            // The audio thread gets its own generator, seeded from the run's seed mixed with a
            // fixed constant, so it never shares the context's generator with this thread and the
            // same seed repeats its values.
            const std::uint64_t audioSeed = context.seed() ^ 0x9e3779b97f4a7c15ull;

            // The audio thread: blocks back to back; host-side edits arrive through the ring, a few
            // parameters are automated in every block and the controller hears of each change.
            std::thread audio(
                [&]
                {
                    std::mt19937_64 random(audioSeed);
                    std::uniform_real_distribution<double> any(0.0, 1.0);
                    AudioBuffers in(static_cast<std::size_t>(inChannels), V::kBlock);
                    AudioBuffers outBuffers(static_cast<std::size_t>(outChannels), V::kBlock);
                    // The input is filled once before the loop and left as it is for every block.
                    const Audio signal = V::signal(inChannels, V::kBlock);
                    for (std::size_t c = 0; c < in.channels(); ++c)
                        std::copy(signal[c].begin(), signal[c].end(), in.channel(c).begin());
                    std::int64_t block = 0;
                    // Runs until the UI side is done and at least 16 blocks are rendered, so even
                    // a UI loop that ends at once leaves 16 blocks behind.
                    while (!uiDone.load() || block < 16)
                    {
                        ChangeRing::Change change{};
                        // Host-side edits are applied at offset 0, the start of the block.
                        while (toAudio.pop(change))
                            instance->inputChanges().add(change.id, 0, change.value);
                        for (std::size_t i = 0; i < params.size(); ++i)
                        {
                            // A quarter of the parameters per block, rotating: block 0 automates
                            // parameters 0, 4, 8 and so on, block 1 parameters 3, 7, 11, block 2
                            // parameters 2, 6, 10.
                            if ((static_cast<std::int64_t>(i) + block) % 4 != 0)
                                continue;
                            double value = 0.0;
                            // Two points per automated parameter, at the block's start and middle;
                            // the second value is the one the controller is told.
                            for (int offset : {0, V::kBlock / 2})
                            {
                                value = any(random);
                                instance->inputChanges().add(params[i].id, offset, value);
                            }
                            toUi.push({params[i].id, value});
                        }
                        // Failures here are only counted; they are reported after the thread has
                        // joined.
                        if (instance->process(in.pointers(), outBuffers.pointers(), V::kBlock) != kResultOk)
                            failedBlocks.fetch_add(1);
                        for (std::size_t c = 0; c < outBuffers.channels(); ++c)
                            for (float y : outBuffers.channel(c))
                                if (!std::isfinite(y) && nonFiniteBlock.load() < 0)
                                    nonFiniteBlock.store(block);
                        ParameterChanges& output = instance->outputChanges();
                        for (int32 q = 0; q < output.getParameterCount(); ++q)
                        {
                            IParamValueQueue* queue = output.getParameterData(q);
                            int32 offset = 0;
                            ParamValue value = 0.0;
                            // For each parameter the plug-in changed itself, only the last point
                            // of its queue is passed on to the controller.
                            if (queue != nullptr && queue->getPointCount() > 0 &&
                                queue->getPoint(queue->getPointCount() - 1, offset, value) == kResultOk)
                                toUi.push({queue->getParameterId(), value});
                        }
                        blocks.store(++block);
                    }
                });

            // The UI thread: the editor opened, driven by the host's run loop with its timers, edited
            // from the host side, told of automation, resized, closed and opened again.
            std::uniform_real_distribution<double> any(0.0, 1.0);
            int edits = 0;
            int told = 0;
            int resizes = 0;
            // Stops at the first failure recorded on the UI side; the audio thread's findings are
            // checked only after the join.
            for (int round = 0; round < openings && !out.failed(); ++round)
            {
                const std::string when = "opening " + std::to_string(round) + ": ";
                std::optional<ViewRect> size;
                auto view = openEditor(*instance, *parent, when, out, size);
                // break, not return: returning would destroy the still-joinable audio thread
                // object, which calls std::terminate.
                if (!view)
                    break;
                for (int turn = 0; turn < 24; ++turn)
                {
                    runLoop(*view, *parent, 1);
                    // Four random edits per turn, each set on the controller and sent to the audio
                    // thread through toAudio.
                    for (int i = 0; i < 4 && !params.empty(); ++i)
                    {
                        const auto& p = params[static_cast<std::size_t>(context.random()() % params.size())];
                        const double value = any(context.random());
                        instance->setControllerValue(p.id, value);
                        toAudio.push({p.id, value});
                        ++edits;
                    }
                    ChangeRing::Change change{};
                    // Drains everything the audio thread has sent since the last turn into the
                    // controller.
                    while (toUi.pop(change))
                    {
                        instance->setControllerValue(change.id, change.value);
                        ++told;
                    }
                    // Resizes happen halfway through the 24 turns, while audio and edits keep
                    // running.
                    if (turn == 12)
                        for (ViewRect r : sizesToTry(*view, size))
                        {
                            const tresult result = view->onSize(r);
                            out.expect(result == kResultOk,
                                       when + "onSize(" + rectText(r) + ") answered " + resultName(result));
                            parent->resize(r.getWidth(), r.getHeight());
                            ++resizes;
                        }
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                closeEditor(std::move(view), when, out);
            }
            // uiDone must be set before the join, or the audio loop would never end.
            uiDone.store(true);
            audio.join();

            // Audio-thread results are read only after the join, so the atomics hold their final
            // values.
            out.expect(failedBlocks.load() == 0,
                       "process failed in " + std::to_string(failedBlocks.load()) + " blocks");
            out.expect(nonFiniteBlock.load() < 0,
                       "non-finite output in block " + std::to_string(nonFiniteBlock.load()));
            out.note(std::to_string(blocks.load()) + " blocks against " + std::to_string(openings) +
                     " openings, " + std::to_string(edits) + " host-side edits, " + std::to_string(told) +
                     " automation and output changes told to the controller, " + std::to_string(resizes) +
                     " resizes");
        });
}

} // namespace vst3validate
