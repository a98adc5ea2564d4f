// A view holding child views: background, own transform for its children, drawing in
// insertion order, hit testing from the top child down, mouse routing and autosizing.
#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CGraphicsTransform.h"
#include "vstgui/lib/CView.h"

#include <functional>
#include <vector>

namespace VSTGUI
{

class CViewContainer : public CView
{
public:
    using ViewList = std::vector<SharedPointer<CView>>;

    explicit CViewContainer(const CRect& size);
    ~CViewContainer() override;

    // ---- children ----
    // Takes over the caller's reference to `view` (as VSTGUI does); answers false (and releases
    // the view) when it is null or already has a parent.
    virtual bool addView(CView* view, CView* before = nullptr);
    // Removes and, with `withForget`, releases the view.
    virtual bool removeView(CView* view, bool withForget = true);
    virtual bool removeAll(bool withForget = true);
    bool changeViewZOrder(CView* view, uint32 newIndex);
    bool isChild(CView* view, bool deep = false) const;
    uint32 getNbViews() const { return static_cast<uint32>(children.size()); }
    CView* getView(uint32 index) const;
    const ViewList& getChildren() const { return children; }
    template <typename Func> void forEachChild(Func&& func) const
    {
        const ViewList copy = children;
        for (const auto& child : copy)
            func(child.get());
    }
    // Appends every view of type T below this container (deep: also inside sub-containers).
    template <typename T> void getChildViewsOfType(std::vector<T*>& result, bool deep = false) const
    {
        for (const auto& child : children)
        {
            if (auto* typed = dynamic_cast<T*>(child.get()))
                result.push_back(typed);
            if (deep)
                if (auto* container = child->asViewContainer())
                    container->getChildViewsOfType<T>(result, deep);
        }
    }

    enum GetViewOptions : int32
    {
        kNone = 0,
        kDeep = 1 << 0,
        kMouseEnabled = 1 << 1,
        kIncludeInvisible = 1 << 2
    };
    // The topmost child at `where` (this container's parent space).
    CView* getViewAt(const CPoint& where, int32 options = kNone) const;
    bool getViewsAt(const CPoint& where, std::vector<CView*>& views, int32 options = kDeep) const;

    // ---- background ----
    virtual void setBackgroundColor(const CColor& color);
    CColor getBackgroundColor() const { return backgroundColor; }
    void setBackgroundColorDrawStyle(CDrawStyle style);
    CDrawStyle getBackgroundColorDrawStyle() const { return backgroundColorDrawStyle; }
    void setBackgroundOffset(const CPoint& offset) { backgroundOffset = offset; }
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }
    // Draws the background for `updateRect` (container-local coordinates).
    virtual void drawBackgroundRect(CDrawContext* context, const CRect& updateRect);

    // ---- transform applied to the children ----
    virtual void setTransform(const CGraphicsTransform& transform);
    const CGraphicsTransform& getTransform() const { return transform; }

    // ---- autosizing ----
    void setAutosizingEnabled(bool state) { autosizingEnabled = state; }
    bool getAutosizingEnabled() const { return autosizingEnabled; }

    // ---- overrides ----
    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    void invalid() override;
    void invalidRect(const CRect& rect) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    bool hitTest(const CPoint& where, const CButtonState& buttons = -1) override;
    CViewContainer* asViewContainer() override { return this; }
    const CViewContainer* asViewContainer() const override { return this; }

    // Point conversion into the children's space: minus the origin, then the inverse transform.
    CPoint& toChildSpace(CPoint& point) const;
    // And back out into this container's parent space.
    CPoint& fromChildSpace(CPoint& point) const;

    CView* getMouseDownView() const { return mouseDownView; }
    void clearMouseDownView();

protected:
    void viewSizeChanged(const CRect& oldSize) override;

    ViewList children;
    CGraphicsTransform transform;
    CColor backgroundColor{kBlackCColor};
    CDrawStyle backgroundColorDrawStyle{kDrawFilledAndStroked};
    CPoint backgroundOffset;
    SharedPointer<CView> mouseDownView;
    bool autosizingEnabled{true};
};

} // namespace VSTGUI
