#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <string_view>

namespace VSTGUI
{

class IUIDescription;
class UIAttributes;

/** Knows one view class of the description format: how to make a fresh view of it and which
    attributes it reads. Applying attributes runs a class's own creator, then its base class's, down
    to "CView". */
class IViewCreator
{
public:
    virtual ~IViewCreator() noexcept = default;

    /** The class name used in descriptions ("CAnimKnob"). */
    virtual std::string_view getViewName() const = 0;
    /** The creator applied after this one (empty for "CView"). */
    virtual std::string_view getBaseViewName() const = 0;
    /** A fresh view with one reference, in the state a view of the class has before any attribute;
        null for classes that cannot be made on their own. */
    virtual CView* create(const UIAttributes& attributes, const IUIDescription* description) const = 0;
    /** Applies this class's own attributes; false when the view is not of this class (which stops
        the chain). */
    virtual bool apply(CView* view, const UIAttributes& attributes,
                       const IUIDescription* description) const = 0;
};

} // namespace VSTGUI
