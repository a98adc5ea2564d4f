#include "EditorChecks.h"

#include "ValidationContext.h"
#include "X11ParentWindow.h"

#include "ResultName.h"

#include <algorithm>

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

void runLoop(PluginView& view, X11ParentWindow& parent, int turns)
{
    for (int i = 0; i < turns; ++i)
    {
        parent.pump();
        view.frame().runOnce();
        view.frame().fireTimers();
    }
}

} // namespace

void EditorChecks::run(ValidationContext& context)
{
    const int rounds = std::min(50, 5 * context.strictness());
    context.check("editor.lifecycle",
                  "the editor opens in an X11 window, resizes, follows parameter changes and closes, " +
                      std::to_string(rounds) + " times",
                  [&](CheckOutcome& out) {
        auto instance = context.activeInstance();
        {
            auto probe = instance->createEditor();
            if (!probe)
            {
                out.skip("the plug-in offers no editor");
                return;
            }
            if (probe->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultOk)
            {
                out.skip("the editor does not support X11 embedding");
                return;
            }
        }
        auto parent = X11ParentWindow::open(640, 480);
        if (!parent)
        {
            out.warn("no X server (DISPLAY unset or unreachable): the editor was not checked");
            return;
        }
        const auto params = V::writableParameters(*instance);
        std::uniform_real_distribution<double> any(0.0, 1.0);
        int resizes = 0;
        for (int round = 0; round < rounds && !out.failed(); ++round)
        {
            const std::string when = "round " + std::to_string(round) + ": ";
            auto view = instance->createEditor();
            if (!out.expect(view != nullptr, when + "createView gave no view this time"))
                return;
            const auto before = view->size();
            out.expect(before.has_value(), when + "getSize before attached refused");
            const tresult attached = view->attach(parent->window());
            if (!out.expect(attached == kResultOk,
                            when + "attached(X11EmbedWindowID) answered " + resultName(attached)))
                return;
            const auto size = view->size();
            if (out.expect(size && size->getWidth() > 0 && size->getHeight() > 0,
                           when + "getSize after attached gave " + (size ? rectText(*size) : "nothing")))
                parent->resize(size->getWidth(), size->getHeight());
            runLoop(*view, *parent, 3);

            // Parameter changes while open, as automation or another editor makes them.
            for (const auto& p : params)
                instance->setControllerValue(p.id, any(context.random()));
            runLoop(*view, *parent, 3);

            // Every size the plug-in asked for, then sizes a user would drag to when it can resize.
            std::vector<ViewRect> sizes;
            for (const auto& request : view->frame().resizeRequests())
                sizes.push_back(request.rect);
            if (size && view->canResize() == kResultTrue)
                for (double factor : {0.5, 1.5, 2.0, 1.0})
                {
                    ViewRect r(0, 0, static_cast<int32>(size->getWidth() * factor), static_cast<int32>(size->getHeight() * factor));
                    view->checkSizeConstraint(r);
                    sizes.push_back(r);
                }
            else if (size)
                sizes.push_back(*size);
            for (ViewRect r : sizes)
            {
                const tresult result = view->onSize(r);
                out.expect(result == kResultOk,
                           when + "onSize(" + rectText(r) + ") answered " + resultName(result));
                parent->resize(r.getWidth(), r.getHeight());
                ++resizes;
            }
            runLoop(*view, *parent, 2);

            const tresult removed = view->close();
            out.expect(removed == kResultOk, when + "removed answered " + resultName(removed));
            out.expect(view->frame().timers().empty() && view->frame().eventHandlers().empty(),
                       when + "after removed, " + std::to_string(view->frame().timers().size()) + " timers and " +
                           std::to_string(view->frame().eventHandlers().size()) +
                           " event handlers are still registered with the host's run loop");
            view.reset();
        }
        out.note(std::to_string(rounds) + " rounds, " + std::to_string(resizes) + " resizes");
    });
}

} // namespace vst3validate
