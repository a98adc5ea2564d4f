#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/controls/CControl.h"

namespace VSTGUI
{

// A handle bitmap travelling over a background along one axis. The style bits say the
// axis (kHorizontal / kVertical) and where the minimum lies (kLeft / kRight / kTop /
// kBottom). Shift drags finely; Control-click restores the default.
class CSlider : public CControl
{
public:
    enum class Mode
    {
        kTouchMode,         // only a press on the handle drags, keeping the grip offset
        kRelativeTouchMode, // a press anywhere drags, keeping the offset to the handle
        kFreeClickMode,     // the handle's centre jumps to the pointer
        kRampMode,          // a press beside the handle moves it there step by step
        kUseGlobal
    };
    enum DrawStyle : int32_t
    {
        kDrawFrame = 1 << 0,
        kDrawBack = 1 << 1,
        kDrawValue = 1 << 2,
        kDrawValueFromCenter = 1 << 3,
        kDrawInverted = 1 << 4,
    };

    // Handle travel = the view length minus the handle and twice the handle offset.
    CSlider(const CRect& size, IControlListener* listener, int32_t tag, const CPoint& handleOffset,
            int32_t handleRange, CBitmap* handleBitmap, CBitmap* backgroundBitmap,
            const CPoint& offset = CPoint(0, 0), int32_t style = kLeft | kHorizontal);
    // Handle travel from pixel position `minPos` to `maxPos` along the axis (until the next
    // size change).
    CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
            CBitmap* handleBitmap, CBitmap* backgroundBitmap, const CPoint& offset = CPoint(0, 0),
            int32_t style = kLeft | kHorizontal);

    virtual void setStyle(int32_t style);
    int32_t getStyle() const { return style; }
    void setSliderMode(Mode mode) { mode_ = mode; }
    Mode getSliderMode() const { return mode_; }
    // The mode actually used (the global one for kUseGlobal).
    Mode getEffectiveSliderMode() const;
    static void setGlobalMode(Mode mode) { globalMode = mode; }
    static Mode getGlobalMode() { return globalMode; }

    virtual void setHandle(CBitmap* handle);
    CBitmap* getHandle() const { return handle; }
    // Source offset into the background bitmap.
    void setOffset(const CPoint& o);
    const CPoint& getOffset() const { return offset; }
    // Margin between the view edge and the handle travel.
    void setOffsetHandle(const CPoint& o);
    const CPoint& getOffsetHandle() const { return offsetHandle; }
    CCoord getHandleRange() const { return rangeHandle; }

    void setZoomFactor(float factor) { zoomFactor = factor; }
    float getZoomFactor() const { return zoomFactor; }
    void setDrawStyle(int32_t s);
    int32_t getDrawStyle() const { return drawStyle; }
    void setFrameWidth(CCoord width);
    CCoord getFrameWidth() const { return frameWidth; }
    void setFrameColor(const CColor& color);
    const CColor& getFrameColor() const { return frameColor; }
    void setBackColor(const CColor& color);
    const CColor& getBackColor() const { return backColor; }
    void setValueColor(const CColor& color);
    const CColor& getValueColor() const { return valueColor; }

    // The handle's rectangle for the current value (parent coordinates).
    CRect getHandleRect() const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    bool removed(CView* parent) override;

protected:
    void viewSizeChanged(const CRect& oldSize) override;
    void updateHandleRange();
    bool isHorizontal() const { return (style & kVertical) == 0; }
    // Whether the minimum lies on the right (horizontal) or at the bottom (vertical).
    bool isReversed() const { return isHorizontal() ? (style & kRight) != 0 : (style & kBottom) != 0; }
    CCoord axis(const CPoint& p) const { return isHorizontal() ? p.x : p.y; }
    CCoord handleLength() const { return isHorizontal() ? handleSize.x : handleSize.y; }
    CCoord viewStart() const { return isHorizontal() ? getViewSize().left : getViewSize().top; }
    CCoord handleStart() const { return isHorizontal() ? offsetHandle.x : offsetHandle.y; }
    // Pointer position along the axis ↔ normalized value (free-click mapping).
    float normalizedFromPosition(CCoord position) const;
    CCoord positionFromNormalized(float normalized) const;
    void applyNormalized(float normalized);
    void rampStep();
    void stopRamp();

    static Mode globalMode;

    SharedPointer<CBitmap> handle;
    CPoint handleSize{1, 1};
    CPoint offset;
    CPoint offsetHandle;
    CCoord rangeHandle{0};
    int32_t style{kLeft | kHorizontal};
    Mode mode_{Mode::kUseGlobal};
    float zoomFactor{10.f};
    int32_t drawStyle{0};
    CCoord frameWidth{1};
    CColor frameColor{kGreyCColor};
    CColor backColor{kBlackCColor};
    CColor valueColor{kWhiteCColor};

    // Drag state.
    float startValue{0.f};
    CCoord gripDelta{0};      // pointer minus the mapped handle position at the press
    CCoord fineAnchor{0};     // pointer position at the last Shift transition
    float fineAnchorValue{0}; // normalized value at the last Shift transition
    bool fine{false};
    CCoord rampTarget{0};
    SharedPointer<CVSTGUITimer> rampTimer;
};

} // namespace VSTGUI
