/*
 * Keeps an ordered list of child views and routes drawing, invalidation, hit testing, resizing and
 * mouse events through it. Later entries in the list sit on top: drawing walks the list forward,
 * while hit tests and mouse or wheel routing walk it backward. Points and rectangles pass between
 * the parent's space and the children's space by subtracting the container's origin and applying
 * the inverse of its own transform. A mouse-down that a child handles stores that child in
 * mouseDownView, so that the following move, up and cancel events go straight to it until it is
 * cleared.
 */
#include "vstgui/lib/CViewContainer.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"

#include <algorithm>

namespace VSTGUI
{

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer()
{
    for (auto& child : children)
        if (child->getParentView() == this)
            child->setParentView(nullptr);
    children.clear();
}

// ---- children ----

bool CViewContainer::addView(CView* view, CView* before)
{
    if (!view)
        return false;
    // owned() adopts the reference the caller passed in without adding one. On the early return
    // below, this pointer's destructor therefore releases the view, so a rejected view is not
    // leaked.
    SharedPointer<CView> child = owned(view); // the caller's reference
    // A view that already has a parent, or the container itself, is refused; the latter would make
    // the container its own child.
    if (view->getParentView() || view == this)
        return false;
    auto position = children.end();
    // When `before` is not a child, find returns end() and the view is appended, the same as
    // passing no `before`.
    if (before)
        position = std::find(children.begin(), children.end(), before);
    children.insert(position, child);
    // A view is attached only while this container is attached; otherwise attached() later walks
    // the children and attaches them all at once.
    if (isAttached())
    {
        view->attached(this);
        view->invalid();
    }
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    const auto it = std::find(children.begin(), children.end(), view);
    if (it == children.end())
        return false;
    // Holds a reference so the view stays alive through removed() and erase, even when the list
    // held its only reference.
    SharedPointer<CView> child = *it;
    // Dropping the pending mouse target first keeps mouseDownView from pointing at a view that is
    // no longer a child.
    if (mouseDownView == view)
        clearMouseDownView();
    if (child->isAttached())
    {
        child->invalid();
        child->removed(this);
    }
    // The iterator is looked up again because removed() can run code that changes the children
    // list and invalidates `it`.
    children.erase(std::find(children.begin(), children.end(), view));
    if (!withForget)
        child->remember(); // the caller takes over the container's reference
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    clearMouseDownView();
    // removeView always erases front() because it is a child, so each pass shrinks the list and
    // the loop ends.
    while (!children.empty())
        removeView(children.front(), withForget);
    return true;
}

bool CViewContainer::changeViewZOrder(CView* view, uint32 newIndex)
{
    const auto it = std::find(children.begin(), children.end(), view);
    // newIndex must be below the current count. For a list of 3, the indices 0 to 2 are valid, and
    // 2 moves the view to the top.
    if (it == children.end() || newIndex >= children.size())
        return false;
    // Keeps the view alive between erase and insert, when the list holds no reference to it.
    SharedPointer<CView> child = *it;
    children.erase(it);
    children.insert(children.begin() + newIndex, child);
    child->invalid();
    return true;
}

bool CViewContainer::isChild(CView* view, bool deep) const
{
    for (const auto& child : children)
    {
        if (child == view)
            return true;
        // A deep search recurses into child containers depth-first, in list order.
        if (deep)
            if (const CViewContainer* container = child->asViewContainer();
                container && container->isChild(view, true))
                return true;
    }
    return false;
}

CView* CViewContainer::getView(uint32 index) const
{
    return index < children.size() ? children[index].get() : nullptr;
}

// Returns the topmost matching child. `where` is in this container's parent space and is converted
// once, so the mouseable areas are compared in child space. With kDeep, a hit inside a child
// container returns its innermost match; when nothing inside matches, the child container itself
// is returned.
CView* CViewContainer::getViewAt(const CPoint& where, int32 options) const
{
    CPoint p = where;
    toChildSpace(p);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!(options & kIncludeInvisible) && !child->isVisible())
            continue;
        if ((options & kMouseEnabled) && !child->getMouseEnabled())
            continue;
        if (!child->getMouseableArea().pointInside(p))
            continue;
        if (options & kDeep)
            if (const CViewContainer* container = child->asViewContainer())
                if (CView* inner = container->getViewAt(p, options))
                    return inner;
        return child;
    }
    return nullptr;
}

// Collects every matching child from the top down and, with kDeep, follows each one with its own
// matches. The result is true only when a direct child matched, and the vector is appended to,
// never cleared.
bool CViewContainer::getViewsAt(const CPoint& where, std::vector<CView*>& views, int32 options) const
{
    CPoint p = where;
    toChildSpace(p);
    bool found = false;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* child = *it;
        if (!(options & kIncludeInvisible) && !child->isVisible())
            continue;
        if ((options & kMouseEnabled) && !child->getMouseEnabled())
            continue;
        if (!child->getMouseableArea().pointInside(p))
            continue;
        views.push_back(child);
        found = true;
        if (options & kDeep)
            if (const CViewContainer* container = child->asViewContainer())
                container->getViewsAt(p, views, options);
    }
    return found;
}

// ---- background ----

void CViewContainer::setBackgroundColor(const CColor& color)
{
    if (color == backgroundColor)
        return;
    backgroundColor = color;
    setDirty(true);
}

void CViewContainer::setBackgroundColorDrawStyle(CDrawStyle style)
{
    if (style == backgroundColorDrawStyle)
        return;
    backgroundColorDrawStyle = style;
    setDirty(true);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect& updateRect)
{
    const CRect local(0., 0., getWidth(), getHeight());
    // A background bitmap replaces the colour fill completely. It is drawn over the whole local
    // bounds, shifted by backgroundOffset, whatever updateRect is.
    if (CBitmap* bitmap = getDrawBackground())
    {
        bitmap->draw(context, local, backgroundOffset);
        return;
    }
    if (getTransparency() && backgroundColor.alpha == 255)
        return;
    context->setDrawMode(kAliasing);
    context->setLineWidth(1.);
    context->setLineStyle(kLineSolid);
    context->setFillColor(backgroundColor);
    context->setFrameColor(backgroundColor);
    // A full fill is used for kDrawFilled, and for filled-and-stroked when the colour is opaque,
    // because then the stroke could not be seen. Any other style draws the whole local rectangle
    // with that style.
    if (backgroundColorDrawStyle == kDrawFilled ||
        (backgroundColorDrawStyle == kDrawFilledAndStroked && backgroundColor.alpha == 255))
    {
        CRect area = updateRect;
        // Growing the area by one unit on each side covers edge pixels at the borders of the
        // update region.
        area.extend(1., 1.);
        context->drawRect(area, kDrawFilled);
    }
    else
    {
        context->drawRect(local, backgroundColorDrawStyle);
    }
}

void CViewContainer::setTransform(const CGraphicsTransform& newTransform)
{
    if (newTransform == transform)
        return;
    transform = newTransform;
    invalid();
}

// ---- drawing ----

void CViewContainer::draw(CDrawContext* context)
{
    drawRect(context, viewSize);
}

// Intersects the update with the current clip and the view bounds, then draws the background in
// local coordinates before the container's transform is applied. Children are drawn afterwards
// under that transform, each clipped to its own bounds. For example, viewSize (100,50,300,250)
// with update (150,60,200,90) gives a local update of (50,10,100,40).
void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CRect currentClip;
    context->getClipRect(currentClip);
    CRect area = updateRect;
    area.bound(currentClip);
    area.bound(viewSize);
    if (area.isEmpty())
    {
        // Nothing is visible, but the view still counts as drawn, so it is not asked to draw again
        // for this update.
        setDirty(false);
        return;
    }

    context->saveGlobalState();
    {
        CDrawContext::Transform originTransform(*context,
                                                CGraphicsTransform().translate(viewSize.left, viewSize.top));
        CRect localUpdate = area;
        localUpdate.offset(-viewSize.left, -viewSize.top);
        context->setClipRect(localUpdate);
        drawBackgroundRect(context, localUpdate);

        CDrawContext::Transform ownTransform(*context, transform);
        // Children compare against the update region mapped back through the inverse transform,
        // because their bounds are expressed before the transform.
        const CRect childUpdate = transform.inverse().transform(localUpdate);
        const float alpha = context->getGlobalAlpha();
        // Iterating over a copy lets a child's drawRect add or remove views without invalidating
        // this loop.
        const ViewList copy = children;
        for (const auto& child : copy)
        {
            if (!child->isVisible() || !child->checkUpdate(childUpdate))
                continue;
            CRect childClip = child->getViewSize();
            childClip.bound(childUpdate);
            // Zero-sized children are still drawn; every other child whose bounds miss the update
            // is skipped.
            if (childClip.isEmpty() && !child->getViewSize().isEmpty())
                continue;
            context->saveGlobalState();
            context->setClipRect(childClip);
            // Alpha multiplies down the tree. A container drawn at 0.5 with a child at 0.5 draws
            // that child at 0.25.
            context->setGlobalAlpha(alpha * child->getAlphaValue());
            child->drawRect(context, childClip);
            context->restoreGlobalState();
        }
    }
    context->restoreGlobalState();
    setDirty(false);
}

// ---- invalidation ----

void CViewContainer::invalid()
{
    // The dirty flag is cleared because the whole view area is handed to the parent for redrawing.
    setDirty(false);
    if (CView* parent = getParentView(); parent && isVisible())
        parent->invalidRect(viewSize);
}

// Maps a child-space rectangle into the parent's space and passes it up, clipped to this view.
// With an identity transform and viewSize at (100,50), the child rect (0,0,10,10) becomes
// (100,50,110,60). Invisible or unparented containers pass nothing up.
void CViewContainer::invalidRect(const CRect& rect)
{
    CView* parent = getParentView();
    if (!parent || !isVisible())
        return;
    CRect r = transform.transform(rect);
    r.offset(viewSize.left, viewSize.top);
    r.bound(viewSize);
    if (!r.isEmpty())
        parent->invalidRect(r);
}

// ---- size ----

void CViewContainer::setViewSize(const CRect& rect, bool invalidate)
{
    CView::setViewSize(rect, invalidate);
}

// Hands this container's change in size to the children, following their autosize flags, or
// splitting it evenly when this container is set to row or column layout.
void CViewContainer::viewSizeChanged(const CRect& oldSize)
{
    if (!autosizingEnabled || children.empty())
        return;
    // The change as seen by the children (through the inverse of the transform).
    const CGraphicsTransform inverse = transform.inverse();
    const CCoord dxRaw = viewSize.getWidth() - oldSize.getWidth();
    const CCoord dyRaw = viewSize.getHeight() - oldSize.getHeight();
    // Only the linear part of the inverse transform is used, so the size change is rotated and
    // scaled into the children's space, and translation has no effect on it.
    const CCoord dw = inverse.m11 * dxRaw + inverse.m12 * dyRaw;
    const CCoord dh = inverse.m21 * dxRaw + inverse.m22 * dyRaw;
    if (dw == 0. && dh == 0.)
        return;
    const int32 ownFlags = getAutosizeFlags();
    const CCoord count = static_cast<CCoord>(children.size());
    CCoord index = 0.;
    const ViewList copy = children;
    for (const auto& child : copy)
    {
        const int32 flags = child->getAutosizeFlags();
        CRect r = child->getViewSize();
        // In row layout, child i of n gains the slice i/n to (i+1)/n of the change. With 3
        // children and dw 30, the edges move by 0/10, 10/20 and 20/30, so each child grows by 10
        // and the row keeps its order.
        if (ownFlags & kAutosizeRow)
        {
            // Children side by side share the width change.
            r.left += dw * index / count;
            r.right += dw * (index + 1.) / count;
        }
        else if (flags & kAutosizeRight)
        {
            // With kAutosizeRight alone, the child moves along with the right edge. Combined with
            // kAutosizeLeft, the child stretches instead, because its left edge stays in place.
            r.right += dw;
            if (!(flags & kAutosizeLeft))
                r.left += dw;
        }
        if (ownFlags & kAutosizeColumn)
        {
            r.top += dh * index / count;
            r.bottom += dh * (index + 1.) / count;
        }
        else if (flags & kAutosizeBottom)
        {
            r.bottom += dh;
            if (!(flags & kAutosizeTop))
                r.top += dh;
        }
        index += 1.;
        // setViewSize and parentSizeChanged are called only when the child's rectangle actually
        // changed.
        if (r != child->getViewSize())
        {
            child->setViewSize(r, true);
            child->parentSizeChanged();
        }
    }
}

// ---- tree ----

bool CViewContainer::attached(CView* parent)
{
    // Children are attached only after CView::attached succeeds, so a refused attach leaves the
    // whole subtree detached.
    if (!CView::attached(parent))
        return false;
    const ViewList copy = children;
    for (const auto& child : copy)
        child->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    if (!isAttached())
        return false;
    // The mouse target is cleared before any child is removed, so no event can be routed to a
    // detached view.
    clearMouseDownView();
    const ViewList copy = children;
    for (const auto& child : copy)
        child->removed(this);
    // The children are removed first and the container itself last, the reverse of the order used
    // by attached().
    return CView::removed(parent);
}

// ---- mouse ----

CPoint& CViewContainer::toChildSpace(CPoint& point) const
{
    // The origin is subtracted before the inverse transform is applied; fromChildSpace applies the
    // same two steps in the opposite order, so the two calls undo each other.
    point.offset(-viewSize.left, -viewSize.top);
    if (!transform.isInvariant())
        transform.inverse().transform(point);
    return point;
}

CPoint& CViewContainer::fromChildSpace(CPoint& point) const
{
    if (!transform.isInvariant())
        transform.transform(point);
    return point.offset(viewSize.left, viewSize.top);
}

// Recurses so that every container along the chain of mouse targets loses its stored target, not
// only this one.
void CViewContainer::clearMouseDownView()
{
    if (!mouseDownView)
        return;
    if (CViewContainer* container = mouseDownView->asViewContainer())
        container->clearMouseDownView();
    mouseDownView = nullptr;
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    CPoint p = where;
    toChildSpace(p);
    const ViewList copy = children;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
    {
        CView* child = *it;
        // The hit test uses the child-space point. A copy of the point is passed below because
        // onMouseDown may change it.
        if (!child->isVisible() || !child->getMouseEnabled() || !child->hitTest(p, buttons))
            continue;
        // With a modifier or the right button held, a child that handles onModifierClick ends the
        // click here, and no move or up events follow.
        if ((buttons & (kShift | kControl | kAlt | kApple | kRButton)) && child->onModifierClick(buttons))
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        CPoint childPoint = p;
        const CMouseEventResult result = child->onMouseDown(childPoint, buttons);
        if (result == kMouseEventHandled || result == kMouseDownEventHandledButDontNeedMovedOrUpEvents)
        {
            // Only a full kMouseEventHandled stores the target. A child answering that it needs no
            // further events receives none.
            if (result == kMouseEventHandled)
                mouseDownView = child;
            if (!child->asViewContainer() && child->wantsFocus())
                if (CFrame* owner = getFrame())
                    owner->setFocusView(child);
            return result;
        }
        // An opaque child ends the search even when it did not handle the click, so views beneath
        // it never see the click; kMouseEventNotImplemented is reported as not handled.
        // Transparent children let the search continue downward.
        if (!child->getTransparency())
            return result == kMouseEventNotImplemented ? kMouseEventNotHandled : result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView)
        return kMouseEventNotHandled;
    // The local reference keeps the target alive if its handler removes it from this container.
    SharedPointer<CView> view = mouseDownView;
    CPoint p = where;
    toChildSpace(p);
    const CMouseEventResult result = view->onMouseMoved(p, buttons);
    // The target is dropped when it stops handling moves, but only if the handler did not already
    // replace or clear it.
    if (result != kMouseEventHandled && mouseDownView == view)
        clearMouseDownView();
    return result;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    if (!mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> view = mouseDownView;
    CPoint p = where;
    toChildSpace(p);
    // The child's result is ignored. The container reports the up event as handled because the
    // press sequence began here.
    view->onMouseUp(p, buttons);
    if (mouseDownView == view)
        clearMouseDownView();
    return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseCancel()
{
    if (!mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> view = mouseDownView;
    // Cancel always clears the target after notifying it, whatever the child answers.
    const CMouseEventResult result = view->onMouseCancel();
    clearMouseDownView();
    return result;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
    CPoint p = where;
    toChildSpace(p);
    const ViewList copy = children;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
    {
        CView* child = *it;
        // Wheel routing follows the same top-down order as onMouseDown. A visible child that does
        // not handle the wheel stops the search unless it is transparent.
        if (!child->isVisible() || !child->hitTest(p, buttons))
            continue;
        if (child->onWheel(p, axis, distance, buttons))
            return true;
        if (!child->getTransparency())
            return false;
    }
    return false;
}

bool CViewContainer::hitTest(const CPoint& where, const CButtonState& buttons)
{
    return CView::hitTest(where, buttons);
}

} // namespace VSTGUI
