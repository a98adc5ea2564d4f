/*
 * Implements the top-level view container that sits on a platform window. It opens and closes the
 * platform frame, routes mouse, wheel and key callbacks through observers, hooks, the focus chain,
 * the modal view and the children, and batches repaint rectangles. Each platform callback opens an
 * EventScope; while a scope is open, invalid rectangles are merged into collectedRects and
 * deferred work is queued. The outermost scope runs that queue, rechecks keyboard focus and
 * flushes the rectangles. Hovered views (mouseViews) and modal sessions hold references to their
 * views, which onViewRemoved drops when a view leaves the tree.
 */
#include "vstgui/lib/CFrame.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/platform/PlatformFrameFactory.h"

#include <algorithm>

namespace VSTGUI
{
namespace
{

// During an event, collected rectangles are sent early once this long has passed since the last
// flush.
constexpr auto kFlushInterval = std::chrono::milliseconds(16);

// Used by mergeInvalidRect to compare a union's area with the parts it joins.
double area(const CRect& r)
{
    return r.getWidth() * r.getHeight();
}

} // namespace

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editorInterface)
    : CViewContainer(size), editor(editorInterface)
{
    setFrame(this);
}

CFrame::~CFrame() = default;

void CFrame::beforeDelete()
{
    // Only an open frame needs teardown. closing is set first, so invalidations and keyboard
    // updates made during the removal are ignored.
    if (platformFrame)
    {
        closing = true;
        clearMouseViews(CPoint(), 0, false);
        CViewContainer::removeAll(true);
        platformFrame->onFrameClosed();
        platformFrame = nullptr;
    }
    setParentView(nullptr);
}

// ---- open / close ----

bool CFrame::open(void* parent, PlatformType type, IPlatformFrameConfig* config)
{
    // Fails without a parent handle, when the frame is already open, or once closing has been set.
    if (!parent || platformFrame || closing)
        return false;
    platformFrame = createPlatformFrame(this, viewSize, parent, type, config);
    if (!platformFrame)
        return false;
    // The open frame counts as attached; its children attach now.
    setParentView(this);
    // Iterates over a copy, so changes to the child list made during attached do not disturb the
    // loop.
    const ViewList copy = children;
    for (const auto& child : copy)
        child->attached(this);
    invalid();
    return true;
}

void CFrame::close()
{
    // A second call returns at once, so the final forget runs only once.
    if (closing)
        return;
    closing = true;
    clearMouseViews(CPoint(), 0, false);
    // Sessions hold references to their views; they are dropped before the children are removed.
    modalSessions.clear();
    CViewContainer::removeAll(true);
    if (platformFrame)
    {
        platformFrame->onFrameClosed();
        platformFrame = nullptr;
    }
    setParentView(nullptr);
    // Drops one reference to the frame; if it was the last one, the frame is destroyed here, so
    // nothing may use it after close.
    forget();
}

// ---- size and zoom ----

bool CFrame::setSize(CCoord width, CCoord height)
{
    // An unchanged size returns false without asking the editor.
    if (width == viewSize.getWidth() && height == viewSize.getHeight())
        return false;
    CRect newSize = viewSize;
    newSize.setWidth(width);
    newSize.setHeight(height);
    // The editor can veto the change; then neither the platform window nor the view size changes.
    if (editor && !editor->beforeSizeChange(newSize, viewSize))
        return false;
    if (platformFrame)
        platformFrame->setSize(newSize);
    setViewSize(newSize, true);
    return true;
}

void CFrame::setViewSize(const CRect& rect, bool invalidate)
{
    CViewContainer::setViewSize(rect, invalidate);
}

void CFrame::setTransform(const CGraphicsTransform& newTransform)
{
    if (newTransform == transform)
        return;
    transform = newTransform;
    invalid();
}

bool CFrame::setZoom(double zoomFactor)
{
    // A non-positive zoom is rejected.
    if (zoomFactor <= 0.)
        return false;
    // Divides out the current zoom to get the unzoomed size: width 300 at zoom 1.5 is 200, so zoom
    // 2 gives 400. A non-positive m11 counts as zoom 1.
    const double current = transform.m11 > 0. ? transform.m11 : 1.;
    const CCoord width = std::round(viewSize.getWidth() / current * zoomFactor);
    const CCoord height = std::round(viewSize.getHeight() / current * zoomFactor);
    const bool autosizing = getAutosizingEnabled();
    // Autosizing is turned off for the transform and size change and then restored to its previous
    // setting.
    setAutosizingEnabled(false);
    setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
    setSize(width, height);
    setAutosizingEnabled(autosizing);
    return true;
}

double CFrame::getScaleFactor() const
{
    return platformFrame ? platformFrame->getScaleFactor() : 1.;
}

// ---- observers ----

void CFrame::registerMouseObserver(IMouseObserver* observer)
{
    // Null and duplicate registrations are ignored, so each observer appears once in the list.
    if (observer && std::find(mouseObservers.begin(), mouseObservers.end(), observer) == mouseObservers.end())
        mouseObservers.push_back(observer);
}

void CFrame::unregisterMouseObserver(IMouseObserver* observer)
{
    // Removing an observer that was never registered does nothing.
    mouseObservers.erase(std::remove(mouseObservers.begin(), mouseObservers.end(), observer),
                         mouseObservers.end());
}

void CFrame::registerKeyboardHook(IKeyboardHook* hook)
{
    if (hook && std::find(keyboardHooks.begin(), keyboardHooks.end(), hook) == keyboardHooks.end())
        keyboardHooks.push_back(hook);
}

void CFrame::unregisterKeyboardHook(IKeyboardHook* hook)
{
    keyboardHooks.erase(std::remove(keyboardHooks.begin(), keyboardHooks.end(), hook), keyboardHooks.end());
}

void CFrame::onViewAdded(CView* view)
{
    if (viewAddedRemovedObserver)
        viewAddedRemovedObserver->onViewAdded(this, view);
}

void CFrame::onViewRemoved(CView* view)
{
    // A removed view cannot keep the focus.
    if (focusView == view)
        setFocusView(nullptr);
    if (const auto it = std::find(mouseViews.begin(), mouseViews.end(), view); it != mouseViews.end())
    {
        // Everything below the removed view in the hover chain goes with it.
        for (auto inner = mouseViews.end(); inner != it;)
            (*--inner)->forget();
        mouseViews.erase(it, mouseViews.end());
    }
    // Any modal session for the removed view ends without a removeView call, since the view is
    // already leaving.
    std::erase_if(modalSessions, [view](const ModalSession& session) { return session.view == view; });
    // Focus or modal state may have changed, so keyboard capture is rechecked.
    updateKeyboardFocus();
    if (viewAddedRemovedObserver)
        viewAddedRemovedObserver->onViewRemoved(this, view);
}

// ---- focus ----

bool CFrame::setFocusView(CView* view)
{
    // Setting the current focus again changes nothing and still returns true.
    if (view == focusView)
        return true;
    CView* old = focusView;
    focusView = view;
    if (old)
    {
        old->looseFocus();
        if (focusDrawing)
            invalidRect(CRect(old->getVisibleViewSize()).extend(focusWidth, focusWidth));
    }
    // If looseFocus changed focusView in the meantime, the requested view does not take the focus.
    if (focusView && focusView == view)
    {
        view->takeFocus();
        if (focusDrawing)
            invalidRect(CRect(view->getVisibleViewSize()).extend(focusWidth, focusWidth));
    }
    updateKeyboardFocus();
    return true;
}

void CFrame::updateKeyboardFocus()
{
    // The keyboard is wanted while a modal view exists or the focus view takes keyboard input. The
    // platform is told only when this changes, and never while closing or without a platform
    // frame.
    const bool wanted = getModalView() || (focusView && focusView->takesKeyboard());
    if (wanted == keyboardTaken || !platformFrame || closing)
        return;
    keyboardTaken = wanted;
    platformFrame->takeKeyboard(wanted);
}

bool CFrame::advanceNextFocusView(CView* oldFocus, bool reverse)
{
    std::vector<CView*> candidates;
    // Searches depth-first over visible views: containers are searched but are never candidates,
    // and leaves need wantsFocus and mouse enabled. Child order fixes the Tab order.
    std::function<void(const CViewContainer*)> collect = [&](const CViewContainer* container)
    {
        for (const auto& child : container->getChildren())
        {
            if (!child->isVisible())
                continue;
            if (const CViewContainer* inner = child->asViewContainer())
                collect(inner);
            else if (child->wantsFocus() && child->getMouseEnabled())
                candidates.push_back(child);
        }
    };
    // With a modal container, only its subtree is searched; a modal view that is not a container
    // falls back to the whole frame.
    collect(getModalView() && getModalView()->asViewContainer() ? getModalView()->asViewContainer() : this);
    if (candidates.empty())
        return false;
    auto it = std::find(candidates.begin(), candidates.end(), oldFocus);
    CView* next = nullptr;
    // For example, with candidates A, B, C and no current candidate, forward gives A and reverse
    // gives C. Forward from C wraps to A, and reverse from A wraps to C.
    if (it == candidates.end())
        next = reverse ? candidates.back() : candidates.front();
    else if (reverse)
        next = it == candidates.begin() ? candidates.back() : *(it - 1);
    else
        next = (it + 1) == candidates.end() ? candidates.front() : *(it + 1);
    return setFocusView(next);
}

void CFrame::setFocusDrawingEnabled(bool state)
{
    if (focusDrawing == state)
        return;
    focusDrawing = state;
    if (focusView)
        invalidRect(CRect(focusView->getVisibleViewSize()).extend(focusWidth, focusWidth));
}

void CFrame::enableTooltips(bool state, uint32 delayTimeInMs)
{
    tooltips = state;
    tooltipDelay = delayTimeInMs;
}

// ---- idle and edits ----

void CFrame::idle()
{
    EventScope scope(*this);
    // Inside the scope, invalidations from dirty views are collected and flushed together when the
    // scope ends.
    collectDirtyViews(this);
}

void CFrame::collectDirtyViews(CViewContainer* container)
{
    const ViewList copy = container->getChildren();
    for (const auto& child : copy)
    {
        if (!child->isVisible())
            continue;
        // A dirty container is invalidated whole and its children are not visited, while a clean
        // one is searched for dirty children. Invisible views are skipped together with their
        // subtrees.
        if (CViewContainer* inner = child->asViewContainer())
        {
            if (inner->isDirty())
                inner->invalid();
            else
                collectDirtyViews(inner);
        }
        else if (child->isDirty())
        {
            child->invalid();
        }
    }
}

int32 CFrame::getKnobMode() const
{
    // Without an editor, or when the editor returns -1, circular mode is used.
    const int32 mode = editor ? editor->getKnobMode() : -1;
    return mode == -1 ? kCircularMode : mode;
}

void CFrame::beginEdit(int32 tag)
{
    if (editor)
        editor->beginEdit(tag);
}

void CFrame::endEdit(int32 tag)
{
    if (editor)
        editor->endEdit(tag);
}

// ---- modal views ----

std::optional<CFrame::ModalViewSessionID> CFrame::beginModalViewSession(CView* view)
{
    if (!view)
        return std::nullopt;
    // keep holds a reference for the session, so the modal view stays alive until the session
    // ends.
    SharedPointer<CView> keep = view;
    if (!view->getParentView())
    {
        view->remember(); // addView takes over one reference; the caller keeps its own
        if (!addView(view))
            return std::nullopt;
    }
    else if (view->getParentView() != this)
    {
        // A view that already sits inside another container cannot become modal.
        return std::nullopt;
    }
    // The pressed view and the hovered views are cleared, with exit callbacks, before the modal
    // view takes over.
    clearMouseDownView();
    clearMouseViews(CPoint(), 0, true);
    // Each session gets the next ID in sequence.
    const ModalViewSessionID id = nextModalSessionID++;
    modalSessions.push_back({id, keep});
    updateKeyboardFocus();
    return id;
}

bool CFrame::endModalViewSession(ModalViewSessionID sessionID)
{
    const auto it = std::find_if(modalSessions.begin(), modalSessions.end(),
                                 [sessionID](const ModalSession& s) { return s.id == sessionID; });
    if (it == modalSessions.end())
        return false;
    SharedPointer<CView> view = it->view;
    // Erased before removeView, so onViewRemoved finds no session to remove; the local reference
    // keeps the view alive through the removal.
    modalSessions.erase(it);
    if (mouseDownView == view)
        clearMouseDownView();
    // Only a view that is still a direct child of the frame is removed.
    if (view->getParentView() == this)
        removeView(view, true);
    updateKeyboardFocus();
    return true;
}

CView* CFrame::getModalView() const
{
    return modalSessions.empty() ? nullptr : modalSessions.back().view.get();
}

// ---- events ----

CFrame::EventScope::EventScope(CFrame& owner) : frame(owner), guard(&owner)
{
    // Only the outermost scope stamps the flush time; nested events share it.
    if (frame.eventDepth++ == 0)
        frame.lastFlush = std::chrono::steady_clock::now();
}

CFrame::EventScope::~EventScope()
{
    // Nested scopes only decrement the depth; the outermost one does the work.
    if (frame.eventDepth > 1)
    {
        --frame.eventDepth;
        return;
    }
    // Work queued during the event runs while rectangles are still collected.
    while (!frame.afterEventQueue.empty())
    {
        // The queue is moved out before running, so functions can queue more work; the loop
        // repeats until a pass leaves the queue empty.
        auto queue = std::move(frame.afterEventQueue);
        frame.afterEventQueue.clear();
        for (auto& func : queue)
            func();
    }
    // A text edit may have started or ended without the focus view changing.
    frame.updateKeyboardFocus();
    // The depth returns to zero before the final flush.
    frame.eventDepth = 0;
    frame.flushInvalidRects();
}

void CFrame::doAfterEventProcessing(std::function<void()> func)
{
    if (!func)
        return;
    // Outside event processing, the function runs at once.
    if (inEventProcessing())
        afterEventQueue.push_back(std::move(func));
    else
        func();
}

void CFrame::flushInvalidRects()
{
    lastFlush = std::chrono::steady_clock::now();
    // The flush time is updated even when nothing is pending.
    if (collectedRects.empty())
        return;
    // Moved out first, so the list is already empty when the platform is called.
    const std::vector<CRect> rects = std::move(collectedRects);
    collectedRects.clear();
    // Without a platform frame, the collected rectangles are dropped.
    if (platformFrame)
        for (const CRect& r : rects)
            platformFrame->invalidRect(r);
}

bool CFrame::getCurrentMouseLocation(CPoint& where) const
{
    // Fails without a platform frame or when the platform cannot report a position; on success the
    // point is converted to frame space.
    if (!platformFrame || !platformFrame->getCurrentMousePosition(where))
        return false;
    where = toFrameSpace(where);
    return true;
}

CButtonState CFrame::getCurrentMouseButtons() const
{
    CButtonState buttons;
    if (platformFrame)
        platformFrame->getCurrentMouseButtons(buttons);
    return buttons;
}

CPoint CFrame::toFrameSpace(const CPoint& where) const
{
    // Converts a copy, because toChildSpace is given p rather than the caller's point.
    CPoint p = where;
    return toChildSpace(p);
}

// ---- invalidation ----

void CFrame::mergeInvalidRect(std::vector<CRect>& rects, const CRect& rect)
{
    // Two rectangles merge when their union's area is no larger than the sum of their areas. For
    // example, (0,0,10,10) and (10,0,20,10) unite to (0,0,20,10), an area of 200, which is at most
    // 100 + 100, so they merge. (0,0,10,10) and (20,20,30,30) unite to an area of 900, which
    // exceeds 200, so they stay apart. A merged rectangle is retried against the rest, since it
    // may now cover or join others.
    CRect r = rect;
    for (;;)
    {
        bool merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it)
        {
            if (it->rectInside(r))
                return; // already covered
            CRect joined = *it;
            joined.unite(r);
            if (area(joined) <= area(*it) + area(r))
            {
                r = joined;
                rects.erase(it);
                merged = true;
                break;
            }
        }
        if (!merged)
            break;
    }
    rects.push_back(r);
}

void CFrame::invalidWindowRect(const CRect& rect)
{
    if (!platformFrame || closing)
        return;
    CRect r = rect;
    // Clipped to the frame's own area starting at the origin, then made integral; a rectangle that
    // ends up empty is dropped.
    r.bound(CRect(0., 0., viewSize.getWidth(), viewSize.getHeight()));
    r.makeIntegral();
    if (r.isEmpty())
        return;
    if (inEventProcessing())
    {
        mergeInvalidRect(collectedRects, r);
        // Even while rectangles are being collected, a flush is forced once kFlushInterval has
        // passed.
        if (std::chrono::steady_clock::now() - lastFlush > kFlushInterval)
            flushInvalidRects();
    }
    else
    {
        platformFrame->invalidRect(r);
    }
}

void CFrame::invalidRect(const CRect& rect)
{
    if (!isVisible())
        return;
    // The frame transform, which holds the zoom, maps the rectangle to window coordinates before
    // clipping.
    invalidWindowRect(transform.transform(rect));
}

void CFrame::invalid()
{
    // The whole frame is invalidated, so its own dirty flag is cleared.
    setDirty(false);
    invalidWindowRect(CRect(0., 0., viewSize.getWidth(), viewSize.getHeight()));
}

// ---- drawing ----

bool CFrame::platformDrawRect(CDrawContext* context, const CRect& rect)
{
    // Saving and restoring keeps this clip and interpolation setting from carrying over to the
    // next platform draw.
    context->saveGlobalState();
    context->setClipRect(rect);
    context->setBitmapInterpolationQuality(interpolationQuality);
    drawRect(context, rect);
    context->restoreGlobalState();
    return true;
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CViewContainer::drawRect(context, updateRect);
    // The ring is drawn after the children, so it lies on top of them.
    if (focusDrawing && focusView)
        drawFocusRing(context);
}

void CFrame::drawFocusRing(CDrawContext* context)
{
    CRect ring = focusView->getVisibleViewSize();
    // The stroke is centred on the view edge pushed out by half the width, so a ring of width 2
    // covers the 2 units just outside the view.
    ring.extend(focusWidth / 2., focusWidth / 2.);
    context->saveGlobalState();
    // Pushes the frame transform so the ring scales with the zoom; it is popped when the function
    // returns.
    CDrawContext::Transform frameTransform(*context, transform);
    // Non-integral mode leaves the ring at fractional positions instead of snapping it to pixel
    // centres.
    context->setDrawMode(CDrawMode(kAntiAliasing, kNonIntegralMode));
    context->setLineWidth(focusWidth);
    context->setLineStyle(kLineSolid);
    context->setFrameColor(focusColor);
    context->drawRect(ring, kDrawStroked);
    context->restoreGlobalState();
}

// ---- container overrides ----

bool CFrame::removeView(CView* view, bool withForget)
{
    return CViewContainer::removeView(view, withForget);
}

bool CFrame::removeAll(bool withForget)
{
    // The hover chain is emptied without exit callbacks before the children are removed.
    clearMouseViews(CPoint(), 0, false);
    return CViewContainer::removeAll(withForget);
}

// ---- mouse ----

void CFrame::clearMouseViews(const CPoint& where, const CButtonState& buttons, bool callExited)
{
    // Pops the innermost view first, and each view releases the reference taken when it entered.
    // Exit callbacks are sent only when callExited is true, with the point in each view's own
    // coordinates.
    while (!mouseViews.empty())
    {
        CView* view = mouseViews.back();
        mouseViews.pop_back();
        if (callExited)
        {
            CPoint p = where;
            view->frameToLocal(p);
            view->onMouseExited(p, buttons);
            // Observers are called over a copy of the list, so one may unregister itself during
            // the callback.
            for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
                observer->onMouseExited(view, this);
        }
        view->forget();
    }
}

void CFrame::updateMouseViews(const CPoint& where, const CButtonState& buttons)
{
    // The chain of views under the pointer, outermost first.
    std::vector<CView*> chain;
    const CViewContainer* container = this;
    CPoint p = where; // in `container`'s child space
    // With a modal view, the chain must start at it; a pointer outside the modal view hovers
    // nothing.
    if (CView* modal = getModalView())
    {
        if (!modal->isVisible() || !modal->getMouseableArea().pointInside(p))
            container = nullptr;
        else
        {
            chain.push_back(modal);
            container = modal->asViewContainer();
            if (container)
                container->toChildSpace(p);
        }
    }
    while (container)
    {
        CView* hit = nullptr;
        // Children are tested last to first, so the topmost of overlapping views wins.
        for (auto it = container->getChildren().rbegin(); it != container->getChildren().rend(); ++it)
        {
            CView* child = *it;
            if (child->isVisible() && child->getMouseEnabled() && child->getMouseableArea().pointInside(p))
            {
                hit = child;
                break;
            }
        }
        if (!hit)
            break;
        chain.push_back(hit);
        container = hit->asViewContainer();
        if (container)
            container->toChildSpace(p);
    }
    // For example, with an old chain [A, B, C] and a new chain [A, D], the common prefix is 1: C
    // and then B get exit calls, D gets an enter call, and A gets neither.
    size_t common = 0;
    while (common < chain.size() && common < mouseViews.size() && chain[common] == mouseViews[common])
        ++common;
    // Enter and exit callbacks get only the modifier state, not the buttons.
    const CButtonState modifiers(buttons.getModifierState());
    while (mouseViews.size() > common)
    {
        CView* view = mouseViews.back();
        mouseViews.pop_back();
        CPoint local = where;
        view->frameToLocal(local);
        view->onMouseExited(local, modifiers);
        for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseExited(view, this);
        view->forget();
    }
    for (size_t i = common; i < chain.size(); ++i)
    {
        CView* view = chain[i];
        // Each hovered view is kept alive by this reference until it leaves the chain.
        view->remember();
        mouseViews.push_back(view);
        CPoint local = where;
        view->frameToLocal(local);
        view->onMouseEntered(local, modifiers);
        for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
            observer->onMouseEntered(view, this);
    }
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    const CPoint framePoint = toFrameSpace(where);
    // Observers see the press first, and a handled result stops it there.
    for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
    {
        const CMouseEventResult result = observer->onMouseDown(this, framePoint, buttons);
        if (result == kMouseEventHandled || result == kMouseDownEventHandledButDontNeedMovedOrUpEvents)
            return result;
    }
    // A press outside the focus view takes the focus away from it.
    if (focusView)
    {
        CPoint local = framePoint;
        focusView->frameToLocal(local);
        // Focus is dropped only when the press falls outside the focus view's rectangle, tested in
        // that view's own coordinates.
        if (!focusView->getViewSize().pointInside(local))
            setFocusView(nullptr);
    }
    if (CView* modal = getModalView())
    {
        // The local reference keeps the modal view alive for the whole call, even if its session
        // ends inside the handler.
        SharedPointer<CView> view = modal;
        CPoint p = framePoint;
        const CMouseEventResult result = view->onMouseDown(p, buttons);
        // Only kMouseEventHandled records the modal view as the mouse-down view.
        if (result == kMouseEventHandled)
            mouseDownView = view;
        return result;
    }
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    const CPoint framePoint = toFrameSpace(where);
    for (IMouseObserver* observer : std::vector<IMouseObserver*>(mouseObservers))
    {
        const CMouseEventResult result = observer->onMouseMoved(this, framePoint, buttons);
        if (result == kMouseEventHandled)
            return result;
    }
    // While a view holds the press, hover tracking pauses and moves go through the container's
    // handling.
    if (mouseDownView)
        return CViewContainer::onMouseMoved(where, buttons);
    updateMouseViews(framePoint, buttons);
    // Otherwise the innermost hovered view gets the move, with only the modifiers.
    if (!mouseViews.empty())
    {
        SharedPointer<CView> view = mouseViews.back();
        CPoint local = framePoint;
        view->frameToLocal(local);
        return view->onMouseMoved(local, CButtonState(buttons.getModifierState()));
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // Hover tracking paused while the button was down, so the chain is rebuilt after the release.
    const CMouseEventResult result = CViewContainer::onMouseUp(where, buttons);
    updateMouseViews(toFrameSpace(where), CButtonState(buttons.getModifierState()));
    return result;
}

CMouseEventResult CFrame::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    // While a press is active, the hover chain is kept.
    if (!mouseDownView)
        clearMouseViews(toFrameSpace(where), buttons, true);
    return kMouseEventHandled;
}

bool CFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
    // Wheel events are refused while a press is in progress.
    if (mouseDownView)
        return false;
    if (CView* modal = getModalView())
    {
        SharedPointer<CView> view = modal;
        const CPoint p = toFrameSpace(where);
        // The modal view gets the wheel only when the pointer is inside its mouseable area;
        // otherwise the result is false and no other view is tried.
        return view->getMouseableArea().pointInside(p) && view->onWheel(p, axis, distance, buttons);
    }
    return CViewContainer::onWheel(where, axis, distance, buttons);
}

// ---- keys ----

int32 CFrame::onKeyDown(VstKeyCode& keyCode)
{
    // Hooks are asked newest first, then the focus view and its ancestors up to the frame, then
    // the modal view, and last Tab navigation.
    for (auto it = keyboardHooks.rbegin(); it != keyboardHooks.rend(); ++it)
        if ((*it)->onKeyDown(keyCode, this) == 1)
            return 1;
    for (CView* view = focusView; view && view != this; view = view->getParentView())
        if (view->onKeyDown(keyCode) == 1)
            return 1;
    if (CView* modal = getModalView())
        if (modal->onKeyDown(keyCode) == 1)
            return 1;
    // Tab with no modifier moves forward and Shift+Tab moves backward; Tab with any other modifier
    // bit falls through to -1.
    if (keyCode.virt == VKEY_TAB && (keyCode.modifier & ~MODIFIER_SHIFT) == 0)
        return advanceNextFocusView(focusView, (keyCode.modifier & MODIFIER_SHIFT) != 0) ? 1 : -1;
    return -1;
}

int32 CFrame::onKeyUp(VstKeyCode& keyCode)
{
    for (auto it = keyboardHooks.rbegin(); it != keyboardHooks.rend(); ++it)
        if ((*it)->onKeyUp(keyCode, this) == 1)
            return 1;
    for (CView* view = focusView; view && view != this; view = view->getParentView())
        if (view->onKeyUp(keyCode) == 1)
            return 1;
    if (CView* modal = getModalView())
        if (modal->onKeyUp(keyCode) == 1)
            return 1;
    return -1;
}

// ---- platform callbacks ----

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Each platform entry opens a scope, so invalidations are batched and queued work runs after
    // the handler returns.
    EventScope scope(*this);
    return onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    EventScope scope(*this);
    return onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    EventScope scope(*this);
    return onMouseUp(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons)
{
    EventScope scope(*this);
    return onMouseExited(where, buttons);
}

bool CFrame::platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                  const CButtonState& buttons)
{
    EventScope scope(*this);
    return onWheel(where, axis, distance, buttons);
}

bool CFrame::platformOnKeyDown(VstKeyCode& keyCode)
{
    EventScope scope(*this);
    // Only a handler result of 1 counts as handled for the platform.
    return onKeyDown(keyCode) == 1;
}

bool CFrame::platformOnKeyUp(VstKeyCode& keyCode)
{
    EventScope scope(*this);
    return onKeyUp(keyCode) == 1;
}

void CFrame::platformOnActivate(bool state)
{
    // On deactivation, the focus ring's area is invalidated so that it is redrawn.
    if (!state && focusView && focusDrawing)
        invalidRect(CRect(focusView->getVisibleViewSize()).extend(focusWidth, focusWidth));
}

void CFrame::platformScaleFactorChanged([[maybe_unused]] double newScaleFactor)
{
    // The new value is not stored; the whole frame is invalidated so it redraws.
    invalid();
}

} // namespace VSTGUI
