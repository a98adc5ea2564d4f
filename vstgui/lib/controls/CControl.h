#pragma once

#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/CView.h"
#include "vstgui/lib/controls/IControlListener.h"

#include <cstdint>
#include <vector>

namespace VSTGUI
{

// Style bits shared by the control classes (parameter displays, sliders, menus).
enum CControlStyle : int32_t
{
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kLeft = 1 << 2,
    kRight = 1 << 3,
    kTop = 1 << 4,
    kBottom = 1 << 5,
    k3DIn = 1 << 6,
    k3DOut = 1 << 7,
    kPopupStyle = 1 << 8,
    kCheckStyle = 1 << 9,
    kMultipleCheckStyle = 1 << 10,
    kNoTextStyle = 1 << 11,
    kShadowText = 1 << 12,
    kNoDrawStyle = 1 << 13,
    kDoubleClickStyle = 1 << 14,
    kNoFrame = 1 << 15,
    kRoundRectStyle = 1 << 16,
};

// A view with a value: range, default, tag, one listener (plus extra listeners),
// an edit-gesture counter and the mouse-wheel edit session.
class CControl : public CView
{
public:
    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* backgroundBitmap = nullptr);
    ~CControl() noexcept override;

    // Value model. setValue clamps to the range and neither notifies nor redraws.
    virtual void setValue(float val);
    virtual float getValue() const { return value; }
    virtual void setValueNormalized(float val);
    virtual float getValueNormalized() const;

    virtual void setMin(float val);
    virtual float getMin() const { return vmin; }
    virtual void setMax(float val);
    virtual float getMax() const { return vmax; }
    float getRange() const { return getMax() - getMin(); }

    virtual void setOldValue(float val) { oldValue = val; }
    virtual float getOldValue() const { return oldValue; }
    virtual void setDefaultValue(float val) { defaultValue = val; }
    virtual float getDefaultValue() const { return defaultValue; }
    virtual void setWheelInc(float val) { wheelInc = val; }
    virtual float getWheelInc() const { return wheelInc; }

    // Clamps the value into the range without notifying anybody.
    virtual void bounceValue();

    // Tag and listeners. Setting the tag tells the listener before and after.
    virtual void setTag(int32_t val);
    virtual int32_t getTag() const { return tag; }
    virtual void setListener(IControlListener* l) { listener = l; }
    IControlListener* getListener() const { return listener; }
    void registerControlListener(IControlListener* l);
    void unregisterControlListener(IControlListener* l);

    // Tells the listener and then every extra listener that the user changed the value.
    virtual void valueChanged();

    // Edit gestures; nested calls are counted and only the outermost pair is reported.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }

    // The default-value click: exactly the left button with exactly the default-value
    // modifier. Sets the default (notifying) when it differs; true when accepted.
    virtual bool checkDefaultValue(CButtonState button);

    bool isDirty() const override;
    void setDirty(bool val = true) override;
    void invalid() override;

    // Wheel edit session: the first wheel event begins an edit, which ends 500 ms after
    // the last one, or at once when the mouse is pressed.
    void onMouseWheelEditing();
    void endMouseWheelEditing();

    // Asks the listener first about a press with modifiers or the right button.
    bool onModifierClick(const CButtonState& buttons) override;
    bool removed(CView* parent) override;

    static int32_t kZoomModifier;
    static int32_t kDefaultValueModifier;

protected:
    float value{0.f};
    float vmin{0.f};
    float vmax{1.f};
    float defaultValue{0.5f};
    float oldValue{1.f};
    float wheelInc{0.1f};
    int32_t tag{0};
    int32_t editing{0};
    IControlListener* listener{nullptr};
    std::vector<IControlListener*> subListeners;
    SharedPointer<CVSTGUITimer> wheelEditTimer;
};

} // namespace VSTGUI
