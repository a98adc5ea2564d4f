/*
 * Computes where an icon and a one-line title go inside a rectangle, then draws them. layout is
 * pure geometry: it snaps the icon's origin to whole pixels and shrinks the text rectangle to keep
 * a margin from the icon. draw reads the icon size and font size and passes them to layout.
 */
#include "vstgui/lib/controls/IconTextLayout.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"

#include <cmath>

namespace VSTGUI
{

namespace
{
// Bitmaps land on whole pixels so they stay crisp.
CCoord whole(CCoord v)
{
    return std::floor(v + 0.5);
}
} // namespace

IconTextLayout::Result IconTextLayout::layout(const CRect& rect, const CPoint& iconSize,
                                              IconPosition position, CHoriTxtAlign align, CCoord margin,
                                              CCoord fontSize)
{
    Result result;
    result.textRect = rect;
    // Without an icon only the aligned side gets the margin; align plays no other part in layout.
    if (iconSize.x <= 0 || iconSize.y <= 0)
    {
        if (align == kLeftText)
            result.textRect.left += margin;
        else if (align == kRightText)
            result.textRect.right -= margin;
        return result;
    }

    const CCoord w = iconSize.x;
    const CCoord h = iconSize.y;
    switch (position)
    {
    case kIconLeft:
    {
        // Example: rect top 0, height 30, a 16 × 16 icon and margin 4 put the icon at 4...20 by
        // 7...23, and the text starts at 24.
        const CCoord x = whole(rect.left + margin);
        const CCoord y = whole(rect.top + (rect.getHeight() - h) / 2.);
        result.iconRect = CRect(x, y, x + w, y + h);
        result.textRect.left = result.iconRect.right + margin;
        break;
    }
    case kIconRight:
    {
        const CCoord x = whole(rect.right - margin - w);
        const CCoord y = whole(rect.top + (rect.getHeight() - h) / 2.);
        result.iconRect = CRect(x, y, x + w, y + h);
        result.textRect.right = result.iconRect.left - margin;
        break;
    }
    case kIconCenterAbove:
    case kIconCenterBelow:
    {
        // Icon, margin and text band are stacked and the stack is centred. Height 60, icon 16,
        // margin 4 and font 12 give total 32 and top 14. Above puts the icon at 14...30 and the
        // text at 34...46; below puts the text at 14...26 and the icon at 30...46.
        const CCoord total = h + margin + fontSize;
        const CCoord top = rect.top + (rect.getHeight() - total) / 2.;
        const CCoord x = whole(rect.left + (rect.getWidth() - w) / 2.);
        if (position == kIconCenterAbove)
        {
            const CCoord y = whole(top);
            result.iconRect = CRect(x, y, x + w, y + h);
            result.textRect.top = result.iconRect.bottom + margin;
            result.textRect.bottom = result.textRect.top + fontSize;
        }
        else
        {
            result.textRect.top = top;
            result.textRect.bottom = top + fontSize;
            const CCoord y = whole(result.textRect.bottom + margin);
            result.iconRect = CRect(x, y, x + w, y + h);
        }
        break;
    }
    }
    return result;
}

void IconTextLayout::draw(CDrawContext* context, const CRect& rect, CBitmap* icon, std::string_view title,
                          IconPosition position, CHoriTxtAlign align, CCoord margin)
{
    const CPoint iconSize = icon ? icon->getSize() : CPoint(0, 0);
    // Without a font the text band defaults to 12 units.
    const CCoord fontSize = context->getFont() ? context->getFont()->getSize() : 12.;
    const Result placed = layout(rect, iconSize, position, align, margin, fontSize);
    if (icon && !placed.iconRect.isEmpty())
        icon->draw(context, placed.iconRect);
    if (!title.empty() && !placed.textRect.isEmpty())
        context->drawString(title, placed.textRect, align, true);
}

} // namespace VSTGUI
