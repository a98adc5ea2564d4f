#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <cstdint>

namespace VSTGUI
{

class IController;
class IControlListener;
class UIAttributes;

/** What view creators and controller hooks may ask a GUI description while it builds views: its
    named resources, its control tags and the controller of the part of the tree being built. */
class IUIDescription
{
public:
    virtual ~IUIDescription() noexcept = default;

    /** The bitmap of that name (not referenced for the caller), or null. */
    virtual CBitmap* getBitmap(UTF8StringPtr name) const = 0;
    /** The font of that name (description fonts first, then the built-in "~ …" fonts), or null. */
    virtual CFontDesc* getFont(UTF8StringPtr name) const = 0;
    /** A colour name (description colours first, then the built-in "~ …" colours) or a literal
        "#rrggbb" / "#rrggbbaa"; empty text is transparent white. False when it is neither. */
    virtual bool getColor(UTF8StringPtr name, CColor& color) const = 0;
    /** The gradient of that name, or null. */
    virtual CGradient* getGradient(UTF8StringPtr name) const = 0;
    /** The tag of a control-tag name as the current controller sees it; -1 when it has none. */
    virtual int32_t getTagForName(UTF8StringPtr name) const = 0;
    /** The listener the current controller gives controls with this control-tag name. */
    virtual IControlListener* getControlListener(UTF8StringPtr name) const = 0;
    /** The controller of the part of the tree being built (null outside a build). */
    virtual IController* getController() const = 0;
    /** A block of free key/value settings ("custom" section), or null. */
    virtual const UIAttributes* getCustomAttributes(UTF8StringPtr name) const = 0;
    /** Builds a template with a controller; the view comes with one reference for the caller. */
    virtual CView* createView(UTF8StringPtr name, IController* controller) const = 0;
};

} // namespace VSTGUI
