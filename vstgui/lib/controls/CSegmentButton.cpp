/*
 * Lays out a list of segments side by side across the view and maps the control's value to which
 * of them are selected. Every change to the segments, style or size recomputes each segment's rect
 * through updateSegmentSizes, and in the multiple mode updateMultipleRange resizes the value range
 * to the segment count. In the single modes the normalized value picks one segment; in the
 * multiple mode the integer bits of the value mark segments. Mouse and arrow-key input both go
 * through changeSelection, which brackets the change in an edit and notifies, while draw paints
 * one shared outline clipped to each segment in turn.
 */
#include "vstgui/lib/controls/CSegmentButton.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CSegmentButton::CSegmentButton(const CRect& size, IControlListener* l, int32_t t)
    : CControl(size, l, t), font(kNormalFont)
{
    // Focus is needed so the arrow keys reach onKeyDown.
    setWantsFocus(true);
}

bool CSegmentButton::addSegment(Segment segment, uint32_t index)
{
    // The value holds one bit per segment in this mode, and updateMultipleRange sizes the range
    // for at most this many bits.
    if (selectionMode == SelectionMode::kMultiple && segments.size() >= kMaxMultipleSegments)
        return false;
    // kPushBack or any index past the end appends; index 5 with three segments adds a fourth
    // segment.
    if (index >= segments.size())
        segments.push_back(std::move(segment));
    else
        segments.insert(segments.begin() + index, std::move(segment));
    // Rects are recomputed before invalidating so the new segment has a place when it is drawn.
    updateSegmentSizes();
    updateMultipleRange();
    invalid();
    return true;
}

void CSegmentButton::removeSegment(uint32_t index)
{
    // An out-of-range index removes nothing but still relayouts and repaints.
    if (index < segments.size())
        segments.erase(segments.begin() + index);
    updateSegmentSizes();
    updateMultipleRange();
    invalid();
}

void CSegmentButton::removeAllSegments()
{
    segments.clear();
    // With no segments left the multiple range becomes 0...1.
    updateMultipleRange();
    invalid();
}

void CSegmentButton::setStyle(Style s)
{
    style = s;
    updateSegmentSizes();
    invalid();
}

void CSegmentButton::setSelectionMode(SelectionMode mode)
{
    selectionMode = mode;
    // Switching to the multiple mode drops every segment past the 32nd.
    if (mode == SelectionMode::kMultiple && segments.size() > kMaxMultipleSegments)
        segments.resize(kMaxMultipleSegments);
    updateMultipleRange();
    invalid();
}

void CSegmentButton::updateMultipleRange()
{
    // The single modes keep whatever range the control already has.
    if (selectionMode != SelectionMode::kMultiple)
        return;
    // Every combination of bits must fit the range.
    const double all = std::ldexp(1., static_cast<int>(segments.size())) - 1.;
    // Three segments give all = 2^3 - 1 = 7, a range of 0...7 in which 5 (binary 101) selects
    // segments 0 and 2; with no segments all is 0 and the maximum is kept at 1.
    vmin = 0.f;
    vmax = static_cast<float>(std::max(all, 1.));
    bounceValue();
}

uint32_t CSegmentButton::getSelectedSegment() const
{
    const size_t n = segments.size();
    if (n == 0 || selectionMode == SelectionMode::kMultiple)
        return kNoSegment;
    const float normalized = getValueNormalized();
    // Written as a negated test so a NaN value also yields kNoSegment.
    if (!(normalized >= 0.f && normalized <= 1.f))
        return kNoSegment;
    // Rounded, so that i / (n - 1) read back in float always finds segment i again.
    const auto index = static_cast<uint32_t>(std::floor((n - 1) * static_cast<double>(normalized) + 0.5));
    // Four segments and normalized 0.6667 give floor(3 * 0.6667 + 0.5) = 2; normalized 1 gives 3.
    return index < n ? index : kNoSegment;
}

bool CSegmentButton::isSegmentSelected(uint32_t index) const
{
    if (index >= segments.size())
        return false;
    if (selectionMode == SelectionMode::kMultiple)
        return (static_cast<uint64_t>(std::clamp(getValue(), 0.f, 4294967295.f)) >> index) & 1u;
    return getSelectedSegment() == index;
}

void CSegmentButton::setSelectedSegment(uint32_t index)
{
    const size_t n = segments.size();
    if (index >= n || selectionMode == SelectionMode::kMultiple)
        return;
    // Computed directly: summing 1 / (n - 1) step by step can pass 1 on the last segment.
    const double normalized = n > 1 ? static_cast<double>(index) / static_cast<double>(n - 1) : 0.;
    // Four segments and index 2 give 2 / 3; a single segment always maps to 0.
    setValueNormalized(static_cast<float>(normalized));
    setDirty();
}

void CSegmentButton::selectSegment(uint32_t index, bool state)
{
    if (index >= segments.size() || selectionMode != SelectionMode::kMultiple)
        return;
    // Value 5 (segments 0 and 2): selecting 1 gives 7, deselecting 0 gives 4.
    auto bits = static_cast<uint64_t>(std::clamp(getValue(), 0.f, 4294967295.f));
    if (state)
        bits |= uint64_t{1} << index;
    else
        bits &= ~(uint64_t{1} << index);
    setValue(static_cast<float>(bits));
    setDirty();
}

void CSegmentButton::changeSelection(uint32_t index)
{
    beginEdit();
    // In the multiple mode the click toggles the segment's bit; in the single modes it replaces
    // the selection.
    if (selectionMode == SelectionMode::kMultiple)
        selectSegment(index, !isSegmentSelected(index));
    else
        setSelectedSegment(index);
    valueChanged();
    endEdit();
    invalid();
}

void CSegmentButton::setGradient(CGradient* g)
{
    gradient = g;
    invalid();
}

void CSegmentButton::setGradientHighlighted(CGradient* g)
{
    gradientHighlighted = g;
    invalid();
}

void CSegmentButton::setFrameColor(const CColor& color)
{
    frameColor = color;
    invalid();
}

void CSegmentButton::setFrameWidth(CCoord width)
{
    frameWidth = width;
    invalid();
}

void CSegmentButton::setRoundRadius(CCoord radius)
{
    roundRadius = radius;
    invalid();
}

void CSegmentButton::setFont(CFontRef f)
{
    // A null font is ignored and the current font kept.
    if (f)
        font = f;
    invalid();
}

void CSegmentButton::setTextAlignment(CHoriTxtAlign align)
{
    textAlignment = align;
    invalid();
}

void CSegmentButton::setTextMargin(CCoord margin)
{
    textMargin = margin;
    invalid();
}

void CSegmentButton::setTextColor(const CColor& color)
{
    textColor = color;
    invalid();
}

void CSegmentButton::setTextColorHighlighted(const CColor& color)
{
    textColorHighlighted = color;
    invalid();
}

void CSegmentButton::setTextTruncateMode(CTextLabel::TextTruncateMode mode)
{
    truncateMode = mode;
    invalid();
}

void CSegmentButton::viewSizeChanged(const CRect& oldSize)
{
    CControl::viewSizeChanged(oldSize);
    updateSegmentSizes();
}

void CSegmentButton::updateSegmentSizes()
{
    const size_t n = segments.size();
    // Nothing to lay out; this also keeps the division below away from zero.
    if (n == 0)
        return;
    const CRect& size = getViewSize();
    // Each segment gets an equal share: a width of 100 with three segments gives 33.33.
    const CCoord step = (isHorizontal() ? size.getWidth() : size.getHeight()) / static_cast<CCoord>(n);
    for (size_t i = 0; i < n; ++i)
    {
        // The inverse styles put segment 0 in the last slot, so segments run right to left or
        // bottom to top.
        const size_t slot = isInverse() ? n - 1 - i : i;
        CRect r = size;
        if (isHorizontal())
        {
            r.left = size.left + step * static_cast<CCoord>(slot);
            // The last slot ends exactly at the view edge so rounding leaves no gap; with the
            // numbers above slot 2 spans 66.67...100.
            r.right = slot + 1 == n ? size.right : r.left + step;
        }
        else
        {
            r.top = size.top + step * static_cast<CCoord>(slot);
            r.bottom = slot + 1 == n ? size.bottom : r.top + step;
        }
        segments[i].rect = r;
    }
}

void CSegmentButton::draw(CDrawContext* context)
{
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing);
    // A negative frame width draws a one-device-pixel line.
    const CCoord lineWidth = frameWidth < 0 ? context->getHairlineSize() : frameWidth;

    CRect outlineRect = getViewSize();
    // Half the line width is inset so the stroke stays inside the view.
    outlineRect.inset(lineWidth / 2., lineWidth / 2.);
    auto outline = owned(context->createGraphicsPath());
    outline->addRoundRect(outlineRect, roundRadius);

    const CPoint gradientStart = outlineRect.getTopLeft();
    // The gradient runs top to bottom for a horizontal row and left to right for a vertical
    // column.
    const CPoint gradientEnd = isHorizontal() ? outlineRect.getBottomLeft() : outlineRect.getTopRight();
    if (gradient)
        context->fillLinearGradient(outline, *gradient, gradientStart, gradientEnd);

    CRect clip;
    // The incoming clip is kept so each segment's clip can be intersected with it, and so it can
    // be put back after the loop.
    context->getClipRect(clip);
    context->setFont(font);
    for (uint32_t i = 0; i < segments.size(); ++i)
    {
        const Segment& segment = segments[i];
        const bool selected = isSegmentSelected(i);
        CRect segmentClip = segment.rect;
        segmentClip.bound(clip);
        // Segments outside the area being redrawn are skipped.
        if (segmentClip.isEmpty())
            continue;
        context->setClipRect(segmentClip);
        // The highlighted fill covers the whole outline so end segments keep their corners.
        if (selected && gradientHighlighted)
            context->fillLinearGradient(outline, *gradientHighlighted, gradientStart, gradientEnd);
        // The highlighted background is used only when the segment is selected and has one;
        // otherwise the normal background, if any.
        if (CBitmap* back = selected && segment.backgroundHighlighted ? segment.backgroundHighlighted.get()
                                                                      : segment.backgroundBitmap.get())
            back->draw(context, segment.rect);

        CBitmap* icon =
            selected && segment.iconHighlighted ? segment.iconHighlighted.get() : segment.icon.get();
        UTF8String name = segment.name;
        // Truncation leaves room for the margin on both sides of the segment.
        if (truncateMode != CTextLabel::kTruncateNone)
            name =
                CTextLabel::truncate(context, name, truncateMode, segment.rect.getWidth() - 2. * textMargin);
        context->setFontColor(selected ? textColorHighlighted : textColor);
        IconTextLayout::draw(context, segment.rect, icon, name, segment.iconPosition, textAlignment,
                             textMargin);
    }
    context->setClipRect(clip);

    // A zero width or a fully transparent frame colour draws no outline or separators.
    if (lineWidth != 0 && frameColor.alpha != 0)
    {
        // Separators on the leading edge of every segment not at the view's start.
        for (const Segment& segment : segments)
        {
            // Separators go into the same path as the outline, so one stroke draws both; the first
            // segment starts at the view edge and gets none.
            if (isHorizontal() && segment.rect.left > getViewSize().left)
            {
                outline->beginSubpath(CPoint(segment.rect.left, outlineRect.top));
                outline->addLine(CPoint(segment.rect.left, outlineRect.bottom));
            }
            else if (!isHorizontal() && segment.rect.top > getViewSize().top)
            {
                outline->beginSubpath(CPoint(outlineRect.left, segment.rect.top));
                outline->addLine(CPoint(outlineRect.right, segment.rect.top));
            }
        }
        context->setLineWidth(lineWidth);
        context->setLineStyle(kLineSolid);
        context->setFrameColor(frameColor);
        context->drawGraphicsPath(outline, CGraphicsPath::kStroked);
    }
    context->restoreGlobalState();
    setDirty(false);
}

CMouseEventResult CSegmentButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Other buttons are swallowed without changing the selection.
    if (buttons.getButtonState() != kLButton)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    for (uint32_t i = 0; i < segments.size(); ++i)
    {
        if (!segments[i].rect.pointInside(where))
            continue;
        switch (selectionMode)
        {
        case SelectionMode::kSingle:
            // Clicking the segment already selected does nothing.
            if (getSelectedSegment() != i)
                changeSelection(i);
            break;
        case SelectionMode::kSingleToggle:
            // Clicking the selected segment moves on to the next, wrapping; with three segments a
            // click on selected segment 2 selects segment 0.
            changeSelection(getSelectedSegment() == i ? static_cast<uint32_t>((i + 1) % segments.size()) : i);
            break;
        case SelectionMode::kMultiple:
            changeSelection(i);
            break;
        }
        // Only the first segment containing the point reacts.
        break;
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t CSegmentButton::onKeyDown(VstKeyCode& keyCode)
{
    // The multiple mode, any modifier or an empty button leaves the key to others.
    if (selectionMode == SelectionMode::kMultiple || keyCode.modifier != 0 || segments.empty())
        return -1;
    int step = 0;
    if (isHorizontal())
    {
        if (keyCode.virt == VKEY_LEFT)
            step = -1;
        else if (keyCode.virt == VKEY_RIGHT)
            step = 1;
    }
    else
    {
        if (keyCode.virt == VKEY_UP)
            step = -1;
        else if (keyCode.virt == VKEY_DOWN)
            step = 1;
    }
    if (step == 0)
        return -1;
    // In the inverse styles segment 0 sits at the far end, so the step flips to keep the key's
    // visual direction.
    if (isInverse())
        step = -step;
    const uint32_t current = getSelectedSegment();
    // With nothing selected any arrow selects segment 0; with three segments, current 2 and step 1
    // give 3, which is out of range, so the selection stays.
    const int64_t next = current == kNoSegment ? 0 : static_cast<int64_t>(current) + step;
    if (next >= 0 && next < static_cast<int64_t>(segments.size()) && static_cast<uint32_t>(next) != current)
        changeSelection(static_cast<uint32_t>(next));
    // Arrow keys count as handled even when the selection cannot move further.
    return 1;
}

} // namespace VSTGUI
