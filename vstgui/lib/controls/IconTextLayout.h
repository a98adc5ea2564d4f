#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/vstguifwd.h"

#include <string_view>

namespace VSTGUI
{

// Places an optional icon and a one-line title inside a rectangle, as buttons and segment
// buttons show them: the icon left or right of the text, or centred above or below it.
class IconTextLayout
{
public:
    enum IconPosition
    {
        kIconLeft = 0,
        kIconCenterAbove,
        kIconCenterBelow,
        kIconRight
    };

    struct Result
    {
        CRect iconRect; // empty without an icon
        CRect textRect;
    };

    // `iconSize` (0, 0) means no icon. `fontSize` is the height of the text band used by the
    // centred positions.
    static Result layout(const CRect& rect, const CPoint& iconSize, IconPosition position,
                         CHoriTxtAlign align, CCoord margin, CCoord fontSize);

    // Draws icon and title (in the context's current font and font colour).
    static void draw(CDrawContext* context, const CRect& rect, CBitmap* icon, std::string_view title,
                     IconPosition position, CHoriTxtAlign align, CCoord margin);
};

} // namespace VSTGUI
