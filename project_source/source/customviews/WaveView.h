#pragma once

#include "customviews/LockFreeQueue.h"
#include "pluginkernel/ICustomView.h"
#include "vstgui/lib/controls/CControl.h"

#include <cstdint>
#include <memory>

namespace VSTGUI
{

// A scrolling level display fed by a core: one vertical bar per pixel column, newest at the left.
// pushValue (the producer, any one thread, never blocks) queues values; each refreshView (the
// user-interface thread) takes every value queued since the last one and adds one column: the
// largest value, made non-negative. Drawing paints the columns around the vertical centre.
class WaveView : public CControl, public ICustomView
{
public:
    static constexpr std::size_t kMaxQueueBlockSize = 4096;

    WaveView(const CRect& size, IControlListener* controlListener, int32_t controlTag);
    ~WaveView() override;

    // ---- ICustomView ----
    void refreshView() override;
    void pushValue(double sample) override;

    void draw(CDrawContext* context) override;

    bool getDrawCentreLine() const { return drawCentreLine; }
    void setDrawCentreLine(bool draw) { drawCentreLine = draw; }
    int32_t getWriteIndex() const { return writeIndex; }
    int32_t getHistoryLength() const { return historyLength; }
    // The level at a history slot (0 outside the history).
    double getHistoryValue(int32_t index) const;

protected:
    bool drawCentreLine = true;
    std::unique_ptr<double[]> history; // one level per pixel column; sized once
    int32_t writeIndex = 0;
    int32_t historyLength = 0;
    LockFreeQueue<double>* valueQueue = nullptr; // owned
};

} // namespace VSTGUI
