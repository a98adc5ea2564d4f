#pragma once

#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/CRect.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace VSTGUI
{

class CBitmap;
class IControlListener;
class IUIDescription;
class UIAttributes;

// The attributes of one description element as the view factory reads them, and the readings of
// the numbers in them and in custom-view names. Every reading is lenient (it takes what it can from
// the start of the text) and bounded: out-of-range or garbage text gives a number inside the
// description limits, never an overflow.
class CustomViewAttributes
{
public:
    CustomViewAttributes(const UIAttributes& elementAttributes, const IUIDescription* elementDescription);

    // The text of an attribute, or null when the element does not have it.
    const std::string* text(std::string_view name) const;
    // True when the element has every one of the attributes.
    bool has(std::initializer_list<std::string_view> names) const;

    // The rectangle from "origin" to "origin" + "size"; a negative size counts as 0.
    CRect rect() const;
    // A point attribute (see point() below); (0, 0) when absent.
    CPoint pointAttribute(std::string_view name) const;
    // A count attribute (see count() below); 0 when absent.
    int32_t countAttribute(std::string_view name) const;
    // A length attribute (see length() below); 0 when absent.
    double lengthAttribute(std::string_view name) const;

    // The tag and listener that "control-tag" gives, as the control's class will give them: the
    // description's tag for the name (a name that is not a control tag but starts with a number
    // takes that number) and the current controller's listener for it. Without the attribute (or
    // without a description) the tag is -1 and the listener `fallback`.
    int32_t tag(IControlListener*& listener, IControlListener* fallback) const;

    // The description's bitmap that a bitmap attribute names (its "name", whose "path" is the image
    // resource, "<name>.png" by custom). Null when there is none or it has no picture. Only the name
    // as given counts: the element's class applies the same attribute to the view afterwards, and
    // any other name would leave the view without a picture there. Not referenced for the caller:
    // the view that uses it takes its own.
    CBitmap* bitmap(std::string_view name) const;

    // ---- readings of text ----

    // The decimal integer at the start of `text`: white space, then an optional sign, then digits;
    // reading stops at the first non-digit. Empty when no digit follows. Saturates at +/-1e15.
    static std::optional<int64_t> leadingInteger(std::string_view text);

    // The decimal floating-point number at the start of `text` (white space, sign, digits, point,
    // exponent); 0 when there is none or it is not finite.
    static double leadingNumber(std::string_view text);

    // "x, y": x from the start of the text, y from just after the first comma; (0, 0) without a
    // comma. Each coordinate is bounded to the description's coordinate limit; fractions are cut off.
    static CPoint point(std::string_view text);

    // A count ("sub-pixmaps", "num-led") read as an integer and bounded to 0 ... the description's
    // count limit.
    static int32_t count(std::string_view text);

    // A length ("height-of-one-image") read as a number and bounded to 0 ... the coordinate limit.
    static double length(std::string_view text);

    // A tag taken from a name ("TrackPad_X12_Y13"): the integer at the start of `text` when it has
    // one that is a valid tag (0 ... int32 maximum), otherwise -1 (no tag).
    static int32_t tagNumber(std::string_view text);

private:
    const UIAttributes& attributes;
    const IUIDescription* description;
};

} // namespace VSTGUI
