/*
 * Implements the base view behaviour: drawing the background bitmap, passing invalidation up the
 * parent chain, keeping the mouseable area in step with the view rectangle, converting points
 * through each container's child space, attaching to and leaving a parent tree, and storing byte
 * attributes. Views that want idle calls go into one shared list served by a single timer of about
 * 30 Hz, which exists only while the list is non-empty. Registration follows both the idle flag
 * and attachment: attached, removed, setWantsIdle and the destructor each add or remove as needed.
 */
#include "vstgui/lib/CView.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/CViewContainer.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI
{
namespace
{

// Views that asked for idle calls while attached, served by one shared timer.
class IdleViews
{
public:
    // Ignores duplicates and creates the shared timer on the first registration. 1000 / 30 is 33
    // ms in integer division, about 30 ticks a second, and the timer starts at once.
    static void add(CView* view)
    {
        auto& views = list();
        if (std::find(views.begin(), views.end(), view) != views.end())
            return;
        views.push_back(view);
        if (!timer())
            timer() = makeOwned<CVSTGUITimer>([](CVSTGUITimer*) { fire(); }, 1000 / 30, true);
    }
    static void remove(CView* view)
    {
        auto& views = list();
        views.erase(std::remove(views.begin(), views.end(), view), views.end());
        // Stops and drops the timer when the last view leaves, so no ticks run with nothing to
        // serve.
        if (views.empty() && timer())
        {
            timer()->stop();
            timer() = nullptr;
        }
    }

private:
    static void fire()
    {
        // Iterates over a copy and checks membership again before each call, because onIdle may
        // add or remove views, itself included, and that would invalidate iterators into the live
        // list.
        const std::vector<CView*> copy = list();
        for (CView* view : copy)
            if (std::find(list().begin(), list().end(), view) != list().end())
                view->onIdle();
    }
    static std::vector<CView*>& list()
    {
        // Function-local statics are created on first use and shared by every view.
        static std::vector<CView*> views;
        return views;
    }
    static SharedPointer<CVSTGUITimer>& timer()
    {
        static SharedPointer<CVSTGUITimer> idleTimer;
        return idleTimer;
    }
};

} // namespace

// The mouseable area starts equal to the view rectangle.
CView::CView(const CRect& size) : viewSize(size), mouseableArea(size) {}

CView::~CView()
{
    // A view that wants idle calls but was never attached is not in the list; removing it then
    // erases nothing.
    if (wantsIdleFlag)
        IdleViews::remove(this);
}

// ---- drawing ----

void CView::draw(CDrawContext* context)
{
    drawBackground(context);
    // Drawing clears the dirty mark.
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, [[maybe_unused]] const CRect& updateRect)
{
    draw(context);
}

void CView::drawBackground(CDrawContext* context)
{
    if (CBitmap* bitmap = getDrawBackground())
        bitmap->draw(context, viewSize);
}

CBitmap* CView::getDrawBackground() const
{
    // The disabled bitmap takes precedence only when one is set; otherwise a disabled view draws
    // its normal background.
    if (!mouseEnabled && disabledBackground)
        return disabledBackground;
    return background;
}

// ---- invalidation ----

void CView::setDirty(bool state)
{
    dirty = state;
}

void CView::invalid()
{
    setDirty(false);
    invalidRect(viewSize);
}

void CView::invalidRect(const CRect& rect)
{
    // The base passes the same rectangle to its parent. A hidden view, a view with alpha 0, or a
    // view with no parent requests nothing.
    if (parentView && isVisible())
        parentView->invalidRect(rect);
}

// ---- geometry ----

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    // An unchanged rectangle does nothing at all, not even viewSizeChanged.
    if (rect == viewSize)
        return;
    // Invalidating both before and after the change repaints the old area and the new one.
    if (invalidate)
        invalid();
    const CRect oldSize = viewSize;
    viewSize = rect;
    // A mouseable area equal to the old rectangle follows the new one exactly, size included. A
    // custom area is only shifted by the move of the top-left corner: when left goes from 10 to 25
    // it moves 15 to the right and keeps its own size.
    if (mouseableArea == oldSize)
        mouseableArea = rect;
    else
        mouseableArea.offset(rect.left - oldSize.left, rect.top - oldSize.top);
    viewSizeChanged(oldSize);
    if (invalidate)
        invalid();
}

bool CView::hitTest(const CPoint& where, [[maybe_unused]] const CButtonState& buttons)
{
    return mouseableArea.pointInside(where);
}

CRect CView::getVisibleViewSize() const
{
    CRect rect = viewSize;
    // Walks up toward the frame. At each container the rectangle is transformed, shifted by the
    // container's top-left into the next outer space and clipped to the container, so parts hidden
    // by any ancestor are cut away. The walk stops at the first ancestor that is not a container.
    for (CView* parent = parentView; parent && parent != frame; parent = parent->parentView)
    {
        const CViewContainer* container = parent->asViewContainer();
        if (!container)
            break;
        container->getTransform().transform(rect);
        rect.offset(container->getViewSize().left, container->getViewSize().top);
        rect.bound(container->getViewSize());
    }
    return rect;
}

CPoint& CView::localToFrame(CPoint& point) const
{
    for (CView* parent = parentView; parent && parent != frame; parent = parent->parentView)
        if (const CViewContainer* container = parent->asViewContainer())
            container->fromChildSpace(point);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    std::vector<const CViewContainer*> chain;
    // Containers are collected innermost first and then applied outermost first, the reverse of
    // localToFrame, so the outer spaces are removed before the inner ones.
    for (CView* parent = parentView; parent && parent != frame; parent = parent->parentView)
        if (const CViewContainer* container = parent->asViewContainer())
            chain.push_back(container);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->toChildSpace(point);
    return point;
}

CPoint CView::translateToGlobal(const CPoint& point) const
{
    CPoint p = point;
    localToFrame(p);
    // The frame's own transform is applied last, once the point is in frame space.
    if (frame)
        frame->getTransform().transform(p);
    return p;
}

// ---- input defaults ----

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseCancel()
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}
bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    return false;
}
int32 CView::onKeyDown(VstKeyCode&)
{
    return -1;
}
int32 CView::onKeyUp(VstKeyCode&)
{
    return -1;
}

// ---- flags ----

void CView::setVisible(bool state)
{
    if (visible == state)
        return;
    // Showing invalidates after the flag is set, and hiding invalidates before it is cleared,
    // because invalidRect does nothing for a view that is not visible.
    if (state)
    {
        visible = true;
        invalid();
    }
    else
    {
        invalid();
        visible = false;
    }
}

void CView::setAlphaValue(float alpha)
{
    // Clamps alpha, e.g. 1.5 becomes 1. Invalidation happens only on the sides where alpha is
    // above zero, since at zero isVisible is false and invalidRect would be ignored: going from 0
    // to 0.5 invalidates once, after the change.
    alpha = std::clamp(alpha, 0.f, 1.f);
    if (alpha == alphaValue)
        return;
    if (alphaValue > 0.f)
        invalid();
    alphaValue = alpha;
    if (alphaValue > 0.f)
        invalid();
}

void CView::setMouseEnabled(bool state)
{
    if (mouseEnabled == state)
        return;
    mouseEnabled = state;
    // Only the disabled background changes the look with mouse input, so without one nothing is
    // marked dirty.
    if (disabledBackground)
        setDirty(true);
}

void CView::setTransparency(bool state)
{
    if (transparent == state)
        return;
    transparent = state;
    setDirty(true);
}

void CView::setBackground(CBitmap* bitmap)
{
    if (background.get() == bitmap)
        return;
    background = bitmap;
    setDirty(true);
}

void CView::setDisabledBackground(CBitmap* bitmap)
{
    if (disabledBackground.get() == bitmap)
        return;
    disabledBackground = bitmap;
    // The disabled bitmap is shown only while mouse input is off, so only then does a change need
    // the dirty mark.
    if (!mouseEnabled)
        setDirty(true);
}

// ---- tree ----

bool CView::attached(CView* parent)
{
    // Refuses a null parent and a second attach while already parented. The frame is copied from
    // the parent, so the parent must already know its frame.
    if (parentView || !parent)
        return false;
    parentView = parent;
    frame = parent->getFrame();
    if (wantsIdleFlag)
        IdleViews::add(this);
    if (frame)
        frame->onViewAdded(this);
    return true;
}

bool CView::removed([[maybe_unused]] CView* parent)
{
    if (!parentView)
        return false;
    // The frame is told before the links are cleared, while the view still reports its parent and
    // frame.
    if (frame)
        frame->onViewRemoved(this);
    if (wantsIdleFlag)
        IdleViews::remove(this);
    parentView = nullptr;
    frame = nullptr;
    return true;
}

void CView::setWantsIdle(bool state)
{
    if (wantsIdleFlag == state)
        return;
    wantsIdleFlag = state;
    // A detached view only records the flag; attached() registers it later.
    if (!isAttached())
        return;
    if (state)
        IdleViews::add(this);
    else
        IdleViews::remove(this);
}

// ---- attributes ----

bool CView::setAttribute(CViewAttributeID id, uint32 size, const void* data)
{
    // Null data is accepted only with size 0, which stores an empty value. An existing id is
    // overwritten.
    if (size > 0 && !data)
        return false;
    const auto* bytes = static_cast<const char*>(data);
    attributes[id].assign(bytes, bytes + size);
    return true;
}

bool CView::getAttributeSize(CViewAttributeID id, uint32& size) const
{
    const auto it = attributes.find(id);
    if (it == attributes.end())
        return false;
    size = static_cast<uint32>(it->second.size());
    return true;
}

bool CView::getAttribute(CViewAttributeID id, uint32 inSize, void* data, uint32& outSize) const
{
    const auto it = attributes.find(id);
    // The caller's buffer must hold the whole value. A smaller inSize fails and leaves outSize
    // untouched.
    if (it == attributes.end() || inSize < it->second.size())
        return false;
    outSize = static_cast<uint32>(it->second.size());
    // An empty value skips memcpy, so data may be null in that case.
    if (outSize > 0)
        std::memcpy(data, it->second.data(), outSize);
    return true;
}

bool CView::removeAttribute(CViewAttributeID id)
{
    return attributes.erase(id) > 0;
}

void CView::setTooltipText(UTF8StringPtr text)
{
    // Null or empty text removes the attribute instead of storing a lone terminating zero.
    if (!text || !*text)
    {
        removeAttribute(kCViewTooltipAttribute);
        return;
    }
    // The terminating zero is stored too, so the text abc takes 4 bytes.
    setAttribute(kCViewTooltipAttribute, static_cast<uint32>(std::strlen(text) + 1), text);
}

UTF8String CView::getTooltipText() const
{
    const auto it = attributes.find(kCViewTooltipAttribute);
    // An absent attribute or an empty stored value both yield an empty string.
    if (it == attributes.end() || it->second.empty())
        return {};
    return UTF8String(it->second.data());
}

} // namespace VSTGUI
