// The root view: opens a platform window in a parent, routes the platform's input to the
// views, collects redraw rectangles, and carries the observers, focus, modal views and the
// zoom transform.
#pragma once

#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/IKeyboardHook.h"
#include "vstgui/lib/IMouseObserver.h"
#include "vstgui/lib/IViewAddedRemovedObserver.h"
#include "vstgui/lib/VSTGUIEditorInterface.h"
#include "vstgui/lib/platform/IPlatformFrame.h"
#include "vstgui/lib/platform/IPlatformFrameCallback.h"
#include "vstgui/lib/platform/IPlatformFrameConfig.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace VSTGUI
{

class CFrame : public CViewContainer, public IPlatformFrameCallback
{
public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);

    // Opens the platform window of the frame's current size inside `parent`. Fails when the
    // parent is null, the frame is already open, or the platform refuses (each platform names the
    // config it needs: on Linux the host's run loop). Attaches all views and asks for a full redraw.
    bool open(void* parent, PlatformType type = PlatformType::kDefaultNative,
              IPlatformFrameConfig* config = nullptr);
    // Removes all views (each reported to the removed observer), destroys the platform window
    // and releases the caller's reference to the frame.
    void close();
    bool isOpen() const { return platformFrame != nullptr; }
    IPlatformFrame* getPlatformFrame() const { return platformFrame; }
    VSTGUIEditorInterface* getEditor() const { return editor; }

    // ---- size and zoom ----
    // Resizes the frame (window units; fractions allowed). No-op answering false when unchanged
    // or when the editor refuses.
    bool setSize(CCoord width, CCoord height);
    // The frame's transform scales what its children draw, how pointer positions reach them
    // (divided by the scale) and which window rectangles are redrawn (multiplied, outward).
    void setTransform(const CGraphicsTransform& transform) override;
    // Built-in zoom: size / current scale × factor, rounded; autosizing is off meanwhile.
    bool setZoom(double zoomFactor);
    double getZoom() const { return transform.m11; }
    // Device pixels per window unit of the platform window.
    double getScaleFactor() const;
    void setBitmapInterpolationQuality(BitmapInterpolationQuality quality) { interpolationQuality = quality; }
    BitmapInterpolationQuality getBitmapInterpolationQuality() const { return interpolationQuality; }

    // ---- observers and hooks ----
    void registerMouseObserver(IMouseObserver* observer);
    void unregisterMouseObserver(IMouseObserver* observer);
    void registerKeyboardHook(IKeyboardHook* hook);
    void unregisterKeyboardHook(IKeyboardHook* hook);
    void setViewAddedRemovedObserver(IViewAddedRemovedObserver* observer)
    {
        viewAddedRemovedObserver = observer;
    }
    IViewAddedRemovedObserver* getViewAddedRemovedObserver() const { return viewAddedRemovedObserver; }
    // Called by containers as views are attached to / removed from this frame.
    void onViewAdded(CView* view);
    void onViewRemoved(CView* view);

    // ---- focus ----
    bool setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    bool advanceNextFocusView(CView* oldFocus, bool reverse = false);
    void setFocusDrawingEnabled(bool state);
    bool focusDrawingEnabled() const { return focusDrawing; }
    void setFocusColor(const CColor& color) { focusColor = color; }
    void setFocusWidth(CCoord width) { focusWidth = width; }

    // Tool tips are stored but not shown on platforms without them.
    void enableTooltips(bool state, uint32 delayTimeInMs = 1000);
    bool tooltipsEnabled() const { return tooltips; }
    uint32 getTooltipDelay() const { return tooltipDelay; }

    // ---- idle and edits ----
    // Turns every dirty, visible view into a redraw rectangle.
    void idle();
    int32 getKnobMode() const;
    // Forwarded to the editor interface (controls call these on their first / last edit).
    void beginEdit(int32 tag);
    void endEdit(int32 tag);

    // ---- modal views: while one is set it receives all input ----
    using ModalViewSessionID = uint32;
    std::optional<ModalViewSessionID> beginModalViewSession(CView* view);
    bool endModalViewSession(ModalViewSessionID sessionID);
    CView* getModalView() const;

    // ---- events ----
    // Runs `func` right after the current event (at once when no event is being handled).
    void doAfterEventProcessing(std::function<void()> func);
    bool inEventProcessing() const { return eventDepth > 0; }
    bool getCurrentMouseLocation(CPoint& where) const;
    CButtonState getCurrentMouseButtons() const;
    const std::vector<CView*>& getMouseViews() const { return mouseViews; }

    // ---- CView / CViewContainer ----
    void invalidRect(const CRect& rect) override;
    void invalid() override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    bool removeView(CView* view, bool withForget = true) override;
    bool removeAll(bool withForget = true) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32 onKeyDown(VstKeyCode& keyCode) override;
    int32 onKeyUp(VstKeyCode& keyCode) override;

    // ---- IPlatformFrameCallback ----
    bool platformDrawRect(CDrawContext* context, const CRect& rect) override;
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) override;
    bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons) override;
    bool platformOnKeyDown(VstKeyCode& keyCode) override;
    bool platformOnKeyUp(VstKeyCode& keyCode) override;
    void platformOnActivate(bool state) override;
    void platformScaleFactorChanged(double newScaleFactor) override;

    // Merges `rect` into `rects`: dropped when inside one, replacing those it contains, and
    // joined with one whose union is no larger than the two areas together.
    static void mergeInvalidRect(std::vector<CRect>& rects, const CRect& rect);

protected:
    ~CFrame() override;
    void beforeDelete() override;

private:
    // Counts nested event handling; the outermost end flushes the collected rectangles and
    // runs the after-event queue.
    class EventScope
    {
    public:
        explicit EventScope(CFrame& frame);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        CFrame& frame;
        SharedPointer<CFrame> guard; // keeps the frame alive until the event is finished
    };

    // Takes the keyboard from the host while a modal view is open or the focus view takes the
    // keys, and gives it back otherwise.
    void updateKeyboardFocus();

    void flushInvalidRects();
    // Collects or hands on a window rectangle (made integral, bounded by the frame).
    void invalidWindowRect(const CRect& rect);
    void runAfterEventQueue();
    void updateMouseViews(const CPoint& where, const CButtonState& buttons);
    void clearMouseViews(const CPoint& where, const CButtonState& buttons, bool callExited = true);
    void collectDirtyViews(CViewContainer* container);
    void drawFocusRing(CDrawContext* context);
    // Window coordinates → the frame's untransformed (children's) coordinates.
    CPoint toFrameSpace(const CPoint& where) const;

    VSTGUIEditorInterface* editor;
    SharedPointer<IPlatformFrame> platformFrame;
    std::vector<IMouseObserver*> mouseObservers;
    std::vector<IKeyboardHook*> keyboardHooks;
    IViewAddedRemovedObserver* viewAddedRemovedObserver{nullptr};
    CView* focusView{nullptr};
    std::vector<CView*> mouseViews; // hover chain, outermost first (each remembered)
    struct ModalSession
    {
        ModalViewSessionID id;
        SharedPointer<CView> view;
    };
    std::vector<ModalSession> modalSessions;
    ModalViewSessionID nextModalSessionID{1};
    std::vector<std::function<void()>> afterEventQueue;
    std::vector<CRect> collectedRects;
    std::chrono::steady_clock::time_point lastFlush{};
    int32 eventDepth{0};
    CColor focusColor{kRedCColor};
    CCoord focusWidth{2.};
    uint32 tooltipDelay{1000};
    BitmapInterpolationQuality interpolationQuality{BitmapInterpolationQuality::kDefault};
    bool focusDrawing{false};
    bool keyboardTaken{false};
    bool tooltips{false};
    bool closing{false};
};

} // namespace VSTGUI
