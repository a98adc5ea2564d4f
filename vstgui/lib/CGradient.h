// A colour gradient: colour stops at positions 0..1.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CColor.h"
#include "vstgui/lib/SharedPointer.h"

#include <map>

namespace VSTGUI
{

// Stops sit in a multimap keyed by position, so iteration runs from the lowest to the highest
// position and several stops may share one position.
class CGradient : public CBaseObject
{
public:
    using ColorStopMap = std::multimap<double, CColor>;

    explicit CGradient(const ColorStopMap& stops) : colorStops(stops) {}
    // The two stops are sorted by position whatever the argument order: start1 0.8 and start2 0.2
    // put the 0.2 stop first.
    CGradient(double start1, double start2, const CColor& color1, const CColor& color2)
    {
        addColorStop(start1, color1);
        addColorStop(start2, color2);
    }

    static CGradient* create(const ColorStopMap& stops) { return new CGradient(stops); }
    static CGradient* create(double start1, double start2, const CColor& color1, const CColor& color2)
    {
        return new CGradient(start1, start2, color1, color2);
    }

    // A stop at a position already in use is kept alongside the existing ones and placed after
    // them.
    void addColorStop(double start, const CColor& color) { colorStops.emplace(start, color); }
    const ColorStopMap& getColorStops() const { return colorStops; }

private:
    ColorStopMap colorStops;
};

} // namespace VSTGUI
