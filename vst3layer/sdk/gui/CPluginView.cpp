/*
 * Default IPlugView behaviour for an editor. It stores the parent window between attached and
 * removed, along with the host frame and the view rectangle. It reports the rectangle through
 * getSize and takes whatever the host passes to onSize. Input, focus, resizing and size-constraint
 * calls are all declined, so a subclass overrides the ones it supports and uses the attach hooks
 * to build and tear down its window.
 */
#include "sdk/gui/CPluginView.h"

namespace Steinberg
{

// A null rect leaves the view at 0,0,0,0.
CPluginView::CPluginView(const ViewRect* r) : rect(0, 0, 0, 0)
{
    if (r)
        rect = *r;
}

CPluginView::~CPluginView() = default;

tresult PLUGIN_API CPluginView::queryInterface(const TUID _iid, void** obj)
{
    QUERY_INTERFACE(_iid, obj, IPlugView::iid, IPlugView)
    return FObject::queryInterface(_iid, obj);
}

tresult PLUGIN_API CPluginView::isPlatformTypeSupported(FIDString /*type*/)
{
    return kNotImplemented;
}

tresult PLUGIN_API CPluginView::attached(void* parent, FIDString /*type*/)
{
    // The window is stored before the hook runs, so isAttached() is already true inside
    // attachedToParent.
    systemWindow = parent;
    attachedToParent();
    return kResultOk;
}

tresult PLUGIN_API CPluginView::removed()
{
    // Cleared before the hook, so getSystemWindow() already returns null inside removedFromParent.
    systemWindow = nullptr;
    removedFromParent();
    return kResultOk;
}

tresult PLUGIN_API CPluginView::onWheel(float /*distance*/)
{
    return kResultFalse;
}

tresult PLUGIN_API CPluginView::onKeyDown(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/)
{
    return kResultFalse;
}

tresult PLUGIN_API CPluginView::onKeyUp(char16 /*key*/, int16 /*keyCode*/, int16 /*modifiers*/)
{
    return kResultFalse;
}

tresult PLUGIN_API CPluginView::getSize(ViewRect* size)
{
    if (!size)
        return kInvalidArgument;
    *size = rect;
    return kResultTrue;
}

tresult PLUGIN_API CPluginView::onSize(ViewRect* newSize)
{
    // Any size is accepted without a constraint check; a null pointer keeps the old rectangle but
    // still reports success.
    if (newSize)
        rect = *newSize;
    return kResultTrue;
}

tresult PLUGIN_API CPluginView::onFocus(TBool /*state*/)
{
    return kResultFalse;
}

tresult PLUGIN_API CPluginView::setFrame(IPlugFrame* frame)
{
    // Stored without taking a reference; null clears it.
    plugFrame = frame;
    return kResultTrue;
}

tresult PLUGIN_API CPluginView::canResize()
{
    return kResultFalse;
}

tresult PLUGIN_API CPluginView::checkSizeConstraint(ViewRect* /*rect*/)
{
    return kResultFalse;
}

} // namespace Steinberg
