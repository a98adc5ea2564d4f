/*
 * Opens a plug-in view in a host window and drives that window's event loop. The constructor runs
 * the opening steps in a fixed order and throws HostError at the first refusal. The frame's resize
 * handler and the window's onUserResize both capture this session, so close removes the frame's
 * handler before the window goes away. runFor is runUntil with a time-based predicate.
 */
#include "EditorSession.h"

#include "HostError.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

namespace
{

std::string resultText(tresult result)
{
    return "result " + std::to_string(result);
}

} // namespace

EditorSession::EditorSession(std::unique_ptr<PluginView> view, const std::string& display,
                             const std::string& title)
    : m_view(std::move(view))
{
    if (!m_view)
        throw HostError("the plug-in has no editor");
    // The opening time is measured from here, before the first call on the view, to the return of
    // attach.
    const auto start = Clock::now();
    if (m_view->isPlatformTypeSupported(HostWindow::platformType()) != kResultOk)
        throw HostError(std::string("the plug-in's editor cannot be embedded in ") +
                        HostWindow::platformName());

    const tresult frameResult = m_view->setFrame();
    if (frameResult != kResultOk)
        throw HostError("the editor refused the host's frame (" + resultText(frameResult) + ")");
    // Like Ardour, size the window from getSize before attached; an editor that knows its size
    // only once attached gets a placeholder and the size it reports afterwards.
    const ViewRect size = m_view->size().value_or(ViewRect(0, 0, 0, 0));
    // Only kResultTrue counts as resizable. Any other answer, including kResultOk, leaves the
    // window fixed.
    m_resizable = m_view->canResize() == kResultTrue;

    // A view that reports no size (or a failing getSize, taken as 0 x 0) still gets a 1 x 1 window
    // to attach to.
    m_window = std::make_unique<HostWindow>(display, std::max(size.getWidth(), 1),
                                            std::max(size.getHeight(), 1), title);
    m_window->setResizable(m_resizable);
    frame().setResizeHandler([this](const ViewRect& rect)
                             { m_window->resize(rect.getWidth(), rect.getHeight()); });
    m_window->onUserResize = [this](int width, int height) { followUserResize(width, height); };

    const tresult attached = m_view->attach(m_window->handle(), HostWindow::platformType());
    m_openingTime = Clock::now() - start;
    // A constructor that throws never runs the destructor, so the view is closed here by hand
    // before the members are destroyed.
    if (attached != kResultOk)
    {
        m_view->close();
        throw HostError("the editor did not open in the window (attached: " + resultText(attached) + ")");
    }
    const ViewRect now = m_view->size().value_or(ViewRect(0, 0, 0, 0));
    if (now.getWidth() <= 0 || now.getHeight() <= 0)
    {
        m_view->close();
        throw HostError("the editor has no size (getSize gave " + std::to_string(now.getWidth()) + " x " +
                        std::to_string(now.getHeight()) + " once attached)");
    }
    m_window->resize(now.getWidth(), now.getHeight());
}

EditorSession::~EditorSession()
{
    close();
}

// The view is closed before the window is destroyed, and the frame's handler is cleared so a later
// resizeView cannot reach a destroyed window. This runs from both close() and the destructor, so
// it can run twice.
void EditorSession::close()
{
    if (m_view)
        m_view->close();
    if (m_window)
        frame().setResizeHandler(nullptr);
    m_window.reset();
}

void EditorSession::followUserResize(int width, int height)
{
    if (!m_resizable || !m_view->attached())
        return;
    // Example: the user drags to 300 x 200 and the view's constraint raises that to 400 x 300. The
    // window snaps back to 400 x 300, and onSize gets the constrained size, not the dragged one.
    ViewRect rect(0, 0, width, height);
    m_view->checkSizeConstraint(rect);
    if (rect.getWidth() != width || rect.getHeight() != height)
        m_window->resize(rect.getWidth(), rect.getHeight());
    m_view->onSize(rect);
}

bool EditorSession::runFor(Clock::duration duration)
{
    const auto end = Clock::now() + duration;
    runUntil([&] { return Clock::now() >= end; }, duration);
    return !closed();
}

bool EditorSession::runUntil(const std::function<bool()>& done, Clock::duration timeout)
{
    const auto end = Clock::now() + timeout;
    for (;;)
    {
        // Events are processed before done() is checked, so the predicate sees what this pass
        // delivered.
        m_window->processEvents();
        if (done())
            return true;
        if (closed())
            return false;
        const auto now = Clock::now();
        if (now >= end)
            return false;
        // The wait is capped at 50 ms so done() and closed() are checked often. For example, a 120
        // ms timeout waits 50, 50, then 20 ms.
        m_window->waitForEvents(frame(), std::min<Clock::duration>(end - now, std::chrono::milliseconds(50)));
    }
}

} // namespace vst3host
