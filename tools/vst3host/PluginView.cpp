/*
 * Wraps an IPlugView and tracks whether the frame has been set and whether the view is attached.
 * setFrame is therefore sent at most once until close, attach is refused while attached, and close
 * undoes both. The remaining calls pass straight through to the view and return its answer.
 */
#include "PluginView.h"

#include "pluginterfaces/gui/IPlugViewContentScaleSupport.h"

namespace vst3host
{

using namespace Steinberg;

PluginView::PluginView(ComPtr<IPlugView> view, ComPtr<Vst::IEditController> controller)
    : m_view(std::move(view)), m_controller(std::move(controller)),
      m_frame(ComPtr<PlugFrame>::adopt(new PlugFrame))
{
}

PluginView::~PluginView()
{
    // close must run while m_view still holds the view, because it may need to call removed() and
    // setFrame(null) on it.
    close();
    m_view.reset();
}

tresult PluginView::isPlatformTypeSupported(FIDString type)
{
    return m_view->isPlatformTypeSupported(type);
}

tresult PluginView::setFrame()
{
    if (m_frameSet)
        return kResultOk;
    // The flag is set before the call, so a refused setFrame is not retried and close still sends
    // setFrame(null).
    m_frameSet = true;
    return m_view->setFrame(static_cast<IPlugFrame*>(m_frame.get()));
}

tresult PluginView::attach(std::uintptr_t parentWindow, FIDString type)
{
    if (m_attached)
        return kResultFalse;
    const tresult frameResult = setFrame();
    if (frameResult != kResultOk)
        return frameResult;
    const tresult result = m_view->attached(reinterpret_cast<void*>(parentWindow), type);
    // Only a kResultOk answer counts as attached. After any other answer close skips removed(),
    // but the frame stays set.
    m_attached = result == kResultOk;
    return result;
}

tresult PluginView::close()
{
    tresult result = kResultOk;
    if (m_attached)
    {
        result = m_view->removed();
        m_attached = false;
    }
    if (m_frameSet)
    {
        m_view->setFrame(nullptr);
        m_frameSet = false;
    }
    return result;
}

std::optional<ViewRect> PluginView::size() const
{
    ViewRect rect;
    // The rect is discarded unless getSize answers kResultOk.
    if (m_view->getSize(&rect) != kResultOk)
        return std::nullopt;
    return rect;
}

tresult PluginView::onSize(ViewRect rect)
{
    return m_view->onSize(&rect);
}

tresult PluginView::canResize() const
{
    return m_view->canResize();
}

tresult PluginView::checkSizeConstraint(ViewRect& rect) const
{
    return m_view->checkSizeConstraint(&rect);
}

tresult PluginView::setContentScaleFactor(float factor)
{
    // The interface is queried on every call, and nothing is cached.
    const auto scaling = m_view.query<IPlugViewContentScaleSupport>();
    if (!scaling)
        return kNoInterface;
    return scaling->setContentScaleFactor(factor);
}

} // namespace vst3host
