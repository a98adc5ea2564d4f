// The base of every view: a rectangle in its parent's coordinates, visibility, alpha, mouse
// and keyboard handlers, background bitmap, dirty state and invalidation, custom attributes.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CButtonState.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/VstKeyCode.h"

#include <map>
#include <memory>
#include <vector>

namespace VSTGUI
{

// Custom attribute holding the tool-tip text (UTF-8, with its terminating zero).
inline constexpr CViewAttributeID kCViewTooltipAttribute = 0x63767474; // 'cvtt'

class CView : public CBaseObject
{
public:
    explicit CView(const CRect& size);
    ~CView() override;

    // ---- drawing ----
    virtual void draw(CDrawContext* context);
    // Draws the part of the view inside `updateRect` (parent coordinates); the default draws all.
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(viewSize); }
    // Draws the background bitmap (or the disabled one while mouse input is off) into the view.
    virtual void drawBackground(CDrawContext* context);

    // ---- dirty state and invalidation ----
    virtual void setDirty(bool state = true);
    virtual bool isDirty() const { return dirty; }
    // Marks the view clean and asks for a redraw of its whole rectangle.
    virtual void invalid();
    // Asks for a redraw of `rect` (parent coordinates of this view).
    virtual void invalidRect(const CRect& rect);

    // ---- geometry ----
    const CRect& getViewSize() const { return viewSize; }
    virtual void setViewSize(const CRect& rect, bool invalid = true);
    CCoord getWidth() const { return viewSize.getWidth(); }
    CCoord getHeight() const { return viewSize.getHeight(); }
    // The area that takes the mouse (parent coordinates), by default the view rectangle; it
    // moves with the view.
    const CRect& getMouseableArea() const { return mouseableArea; }
    void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = -1);
    // The view rectangle in frame coordinates (before the frame's own transform).
    CRect getVisibleViewSize() const;
    virtual void parentSizeChanged() {}
    virtual bool sizeToFit() { return false; }

    // Point conversions between this view's parent space and the frame's untransformed space.
    CPoint& localToFrame(CPoint& point) const;
    CPoint& frameToLocal(CPoint& point) const;
    // The same through the frame's own transform too (window pixels).
    CPoint translateToGlobal(const CPoint& point) const;

    int32 getAutosizeFlags() const { return autosizeFlags; }
    void setAutosizeFlags(int32 flags) { autosizeFlags = flags; }

    // ---- mouse ----
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseCancel();
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    // Answers true when the view took the wheel event.
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    // A press with Shift, Alt, Control, the macOS Control key or the right button reaches this
    // before onMouseDown; answering true swallows the press (controls ask their listener here).
    virtual bool onModifierClick([[maybe_unused]] const CButtonState& buttons) { return false; }

    // ---- keyboard (answers 1 when handled, -1 otherwise) ----
    virtual int32 onKeyDown(VstKeyCode& keyCode);
    virtual int32 onKeyUp(VstKeyCode& keyCode);
    virtual bool wantsFocus() const { return wantsFocusFlag; }
    void setWantsFocus(bool state) { wantsFocusFlag = state; }
    virtual void takeFocus() {}
    virtual void looseFocus() {}
    // True while the view needs the keys typed (text being edited): only then, or while a modal
    // view is open, does the frame take the keyboard from the host.
    virtual bool takesKeyboard() const { return false; }

    // ---- flags ----
    virtual void setVisible(bool state);
    bool isVisible() const { return visible && alphaValue > 0.f; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }
    virtual void setMouseEnabled(bool state);
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setTransparency(bool state);
    bool getTransparency() const { return transparent; }

    // ---- background ----
    virtual void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background; }
    virtual void setDisabledBackground(CBitmap* bitmap);
    CBitmap* getDisabledBackground() const { return disabledBackground; }
    // The bitmap to draw now: the disabled one while mouse input is off (if set), else the normal one.
    CBitmap* getDrawBackground() const;

    // ---- tree ----
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return parentView != nullptr; }
    CView* getParentView() const { return parentView; }
    CFrame* getFrame() const { return frame; }
    virtual CViewContainer* asViewContainer() { return nullptr; }
    virtual const CViewContainer* asViewContainer() const { return nullptr; }

    // ---- idle: views that want it get onIdle about 30 times a second while attached ----
    void setWantsIdle(bool state);
    bool wantsIdle() const { return wantsIdleFlag; }
    virtual void onIdle() {}

    // ---- custom attributes ----
    bool setAttribute(CViewAttributeID id, uint32 size, const void* data);
    bool getAttributeSize(CViewAttributeID id, uint32& size) const;
    bool getAttribute(CViewAttributeID id, uint32 inSize, void* data, uint32& outSize) const;
    bool removeAttribute(CViewAttributeID id);
    void setTooltipText(UTF8StringPtr text);
    UTF8String getTooltipText() const;

    // Keeps `object` alive for as long as the view lives (a sub-controller, for example).
    void addOwnedObject(std::shared_ptr<void> object) { ownedObjects.push_back(std::move(object)); }

protected:
    // Called after the view rectangle changed.
    virtual void viewSizeChanged([[maybe_unused]] const CRect& oldSize) {}

    CRect viewSize;
    CRect mouseableArea;

private:
    void setParentView(CView* parent) { parentView = parent; }
    void setFrame(CFrame* newFrame) { frame = newFrame; }
    friend class CViewContainer;
    friend class CFrame;

    CView* parentView{nullptr};
    CFrame* frame{nullptr};
    SharedPointer<CBitmap> background;
    SharedPointer<CBitmap> disabledBackground;
    std::map<CViewAttributeID, std::vector<char>> attributes;
    std::vector<std::shared_ptr<void>> ownedObjects;
    int32 autosizeFlags{kAutosizeNone};
    float alphaValue{1.f};
    bool visible{true};
    bool mouseEnabled{true};
    bool transparent{false};
    bool dirty{false};
    bool wantsFocusFlag{false};
    bool wantsIdleFlag{false};
};

} // namespace VSTGUI
