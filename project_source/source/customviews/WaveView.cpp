/*
 * Runs the scrolling level display. The constructor sizes a ring of levels with one slot per whole
 * pixel of width and creates the queue that pushValue fills. refreshView, on the user-interface
 * thread, empties the queue, writes the absolute value of the largest sample into the slot at
 * writeIndex and moves writeIndex on, wrapping at the end. draw then walks the ring backwards from
 * the newest slot, so each older column sits one pixel further right.
 */
#include "customviews/WaveView.h"

#include "vstgui/lib/CDrawContext.h"

#include <cmath>

namespace VSTGUI
{

namespace
{
// Widths are truncated to whole pixels, so 120.7 gives 120. Zero, negative and NaN widths give 0,
// because the negated comparison is also true for NaN. Widths of 1e9 or more are capped so the
// cast cannot overflow.
int32_t wholePixels(CCoord width)
{
    if (!(width > 0.))
        return 0;
    return width >= 1e9 ? 1000000000 : static_cast<int32_t>(width);
}
} // namespace

WaveView::WaveView(const CRect& size, IControlListener* controlListener, int32_t controlTag)
    : CControl(size, controlListener, controlTag, nullptr), historyLength(wholePixels(size.right - size.left))
{
    if (historyLength > 0)
        history = std::make_unique<double[]>(static_cast<std::size_t>(historyLength)); // all 0
    // Owned by the view and deleted in the destructor.
    valueQueue = new LockFreeQueue<double>(15, kMaxQueueBlockSize);
}

WaveView::~WaveView()
{
    delete valueQueue;
}

void WaveView::pushValue(double sample)
{
    valueQueue->enqueue(sample);
}

void WaveView::refreshView()
{
    double sample = 0.;
    // With nothing queued, the history is left as it was, but the view is still redrawn.
    if (!valueQueue->tryDequeue(sample))
    {
        invalid();
        return;
    }

    // The largest sample as a signed number; samples that are not numbers take no part.
    bool haveLargest = !std::isnan(sample);
    double largest = haveLargest ? sample : 0.;
    while (valueQueue->tryDequeue(sample))
    {
        if (std::isnan(sample))
            continue;
        // The comparison is signed, so a batch of -5 and -2 keeps -2 and stores 2. A batch of only
        // NaNs keeps 0.
        if (!haveLargest || sample > largest)
            largest = sample;
        haveLargest = true;
    }

    if (historyLength > 0)
    {
        history[static_cast<std::size_t>(writeIndex)] = static_cast<float>(std::fabs(largest));
        // The index wraps to 0 after the last slot. With a length of 3 it runs 0, 1, 2, 0.
        if (++writeIndex > historyLength - 1)
            writeIndex = 0;
    }
    invalid();
}

double WaveView::getHistoryValue(int32_t index) const
{
    if (index < 0 || index >= historyLength)
        return 0.;
    return history[static_cast<std::size_t>(index)];
}

void WaveView::draw(CDrawContext* context)
{
    const CRect& r = getViewSize();
    const CCoord height = r.bottom - r.top;

    context->setDrawMode(kAliasing);
    context->setLineStyle(CLineStyle(kLineSolid));
    context->setLineWidth(1);
    context->setFillColor(CColor(200, 200, 200, 255));
    context->setFrameColor(CColor(0, 0, 0, 255));
    context->drawRect(r, kDrawFilledAndStroked);

    context->setFrameColor(CColor(32, 0, 255, 200));
    context->setLineWidth(1);

    // With fewer than two slots, only the background and frame are painted.
    if (!history || historyLength < 2)
    {
        setDirty(false);
        return;
    }

    // Each column is one pixel wide: its x is the centre of pixel column left + i, drawn without
    // the toolkit's pixel snapping (which would move it half a pixel to the left edge of that
    // column and so onto the column before).
    context->setDrawMode(CDrawMode(kAliasing, kNonIntegralMode));
    const CCoord centre = r.bottom - height * 0.5;
    CDrawContext::LineList lines;
    lines.reserve(static_cast<std::size_t>(historyLength) * (drawCentreLine ? 4 : 2));
    // Starts at the newest slot, the one just before writeIndex.
    int32_t index = writeIndex - 1;
    if (index < 0)
        index = historyLength - 1;
    // Starting at i = 1 leaves the first pixel column empty and draws historyLength - 1 slots. The
    // oldest slot, the next to be overwritten, is not shown.
    for (int32_t i = 1; i < historyLength; ++i)
    {
        // With a height of 100, a level of 0.5 gives a 50-pixel bar, 25 above and 25 below the
        // centre. A level of 0.99 (99 > 98) fills the full height. An exact 0 still gets a
        // 0.1-pixel stub.
        CCoord level = height * history[static_cast<std::size_t>(index)];
        if (level > height - 2)
            level = height;
        if (level == 0.)
            level = 0.1;
        const CCoord x = r.left + i + 0.5;
        if (drawCentreLine)
        {
            lines.emplace_back(CPoint(x, centre), CPoint(x, centre - 1));
            lines.emplace_back(CPoint(x, centre), CPoint(x, centre + 1));
        }
        lines.emplace_back(CPoint(x, centre), CPoint(x, centre - level * 0.5));
        lines.emplace_back(CPoint(x, centre), CPoint(x, centre + level * 0.5));
        if (--index < 0)
            index = historyLength - 1;
    }
    context->drawLines(lines);
    setDirty(false);
}

} // namespace VSTGUI
