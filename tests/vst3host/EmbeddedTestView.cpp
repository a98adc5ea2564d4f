/*
 * Implements a test plug-in editor that draws into an X window through xcb. setFrame stores the
 * host frame and asks it for a run loop. attached needs that run loop: it opens a private X
 * connection, creates and maps a child of the host's window, and registers the connection's
 * descriptor and a timer on the loop. removed unregisters both and closes the connection. Host
 * calls are recorded in the public log, sizes and presses vectors for tests to inspect.
 */
#include "EmbeddedTestView.h"

#include "pluginterfaces/gui/IPlugFrame.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vst3host
{

using namespace Steinberg;

// removed() runs only while a connection is open, so a view the host never detached still leaves
// the run loop and closes its X connection.
EmbeddedTestView::~EmbeddedTestView()
{
    if (m_connection != nullptr)
        removed();
}

tresult PLUGIN_API EmbeddedTestView::isPlatformTypeSupported(FIDString type)
{
    // Each asked type is logged before the check, so refused types show up too.
    log.push_back(std::string("supported:") + type);
    return std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultOk : kInvalidArgument;
}

tresult PLUGIN_API EmbeddedTestView::setFrame(IPlugFrame* frame)
{
    log.push_back(frame != nullptr ? "setFrame" : "setFrame:null");
    // The frame is kept without addRef.
    m_frame = frame;
    // queryInterface handed over a reference to the earlier run loop, so it is released before
    // replacing it; setFrame(nullptr) leaves no run loop.
    if (m_runLoop != nullptr)
        m_runLoop->release();
    m_runLoop = nullptr;
    if (frame != nullptr)
    {
        void* loop = nullptr;
        // A frame without IRunLoop leaves m_runLoop null, and attached then refuses.
        if (frame->queryInterface(Linux::IRunLoop::iid, &loop) == kResultOk)
            m_runLoop = static_cast<Linux::IRunLoop*>(loop);
    }
    return kResultOk;
}

// A round trip: the server has done everything asked so far before the host, on a connection of
// its own, looks at the window.
void EmbeddedTestView::syncWithServer()
{
    // Waiting for a reply forces every earlier request to be flushed and processed; the reply is
    // heap memory owned by the caller.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

tresult PLUGIN_API EmbeddedTestView::attached(void* parent, FIDString type)
{
    log.push_back(std::string("attached:") + type);
    // Without a run loop nothing would dispatch the connection's events, so no X connection is
    // opened.
    if (m_runLoop == nullptr)
        return kResultFalse;
    m_connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // xcb takes values in mask-bit order: background pixel, then the event mask; button presses
    // reach onFDIsSet.
    const std::uint32_t values[] = {kColour, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_EXPOSURE};
    // The parent's window ID arrives cast to void*; the size comes from m_size (200 x 100 unless
    // onSize ran first).
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window,
                      static_cast<xcb_window_t>(reinterpret_cast<std::uintptr_t>(parent)), 0, 0,
                      static_cast<std::uint16_t>(m_size.getWidth()),
                      static_cast<std::uint16_t>(m_size.getHeight()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    xcb_map_window(m_connection, m_window);
    syncWithServer();
    // The loop calls onFDIsSet whenever the connection's descriptor becomes readable.
    m_runLoop->registerEventHandler(this, xcb_get_file_descriptor(m_connection));
    m_runLoop->registerTimer(this, 30);
    return kResultOk;
}

tresult PLUGIN_API EmbeddedTestView::removed()
{
    log.push_back("removed");
    // Unregistering first keeps the loop from calling onFDIsSet on a connection that is about to
    // close. This also runs when the view was never attached.
    if (m_runLoop != nullptr)
    {
        m_runLoop->unregisterEventHandler(this);
        m_runLoop->unregisterTimer(this);
    }
    if (m_connection != nullptr)
    {
        xcb_destroy_window(m_connection, m_window);
        syncWithServer();
        xcb_disconnect(m_connection);
        // A null connection marks the view detached for getSize, onSize and the destructor.
        m_connection = nullptr;
    }
    return kResultOk;
}

tresult PLUGIN_API EmbeddedTestView::getSize(ViewRect* size)
{
    log.push_back("getSize");
    // neverSized wins; for example, with sizedOnlyWhenAttached set and no connection, the host
    // reads 0 x 0.
    const bool unknown = neverSized || (sizedOnlyWhenAttached && m_connection == nullptr);
    *size = unknown ? ViewRect(0, 0, 0, 0) : m_size;
    return kResultOk;
}

tresult PLUGIN_API EmbeddedTestView::onSize(ViewRect* newSize)
{
    sizes.push_back(*newSize);
    // Records whether this onSize came from inside the frame's resizeView during requestResize.
    onSizeInsideResizeView = insideResizeView;
    m_size = *newSize;
    // Before attach, the new size just becomes the size of the window attached will create.
    if (m_connection != nullptr)
    {
        const std::uint32_t size[] = {static_cast<std::uint32_t>(m_size.getWidth()),
                                      static_cast<std::uint32_t>(m_size.getHeight())};
        xcb_configure_window(m_connection, m_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             size);
        syncWithServer();
    }
    return kResultTrue;
}

tresult PLUGIN_API EmbeddedTestView::canResize()
{
    log.push_back("canResize");
    return resizable ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API EmbeddedTestView::checkSizeConstraint(ViewRect* rect)
{
    // Only the width is constrained: left 10, right 60 and a minimum of 100 give right 110.
    rect->right = rect->left + std::max(rect->getWidth(), minimumWidth);
    return kResultTrue;
}

void PLUGIN_API EmbeddedTestView::onFDIsSet(Linux::FileDescriptor)
{
    // One readable signal can cover many queued events, so all of them are drained.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
    {
        // The top bit marks events sent with SendEvent; masking it accepts those too.
        if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS)
        {
            const auto* press = reinterpret_cast<const xcb_button_press_event_t*>(event);
            presses.push_back({press->detail, press->event_x, press->event_y});
        }
        // Events from xcb_poll_for_event are heap memory owned by the caller.
        std::free(event);
    }
}

void PLUGIN_API EmbeddedTestView::onTimer()
{
    ++timerCalls;
}

tresult EmbeddedTestView::requestResize(int width, int height)
{
    ViewRect rect(0, 0, width, height);
    // m_frame must be set. The flag is true only during resizeView, so onSize can tell whether the
    // host resized synchronously.
    insideResizeView = true;
    const tresult result = m_frame->resizeView(this, &rect);
    insideResizeView = false;
    return result;
}

} // namespace vst3host
