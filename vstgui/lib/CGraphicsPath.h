// A vector path: sub-paths of lines, arcs, rectangles and rounded rectangles.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/SharedPointer.h"

#include <vector>

namespace VSTGUI
{

class CGraphicsPath : public CBaseObject
{
public:
    struct Element
    {
        enum class Kind
        {
            kBeginSubpath,
            kLine,
            kArc,
            kEllipse,
            kRect,
            kRoundRect,
            kClose
        };
        Kind kind;
        CRect rect;            // arc / ellipse / rect / round rect bounds
        CPoint point;          // begin sub-path / line end
        double radius{0.};     // round rect corner radius
        double startAngle{0.}; // arc, degrees (0 = right, 90 = down)
        double endAngle{0.};
        bool clockwise{true};
    };

    enum PathDrawMode
    {
        kFilled = 0,
        kFilledEvenOdd,
        kStroked
    };

    void beginSubpath(const CPoint& start) { add({Element::Kind::kBeginSubpath, {}, start}); }
    void addLine(const CPoint& to) { add({Element::Kind::kLine, {}, to}); }
    // An elliptical arc inscribed in `rect` from `startAngle` to `endAngle` (degrees).
    void addArc(const CRect& rect, double startAngle, double endAngle, bool clockwise)
    {
        add({Element::Kind::kArc, rect, {}, 0., startAngle, endAngle, clockwise});
    }
    void addEllipse(const CRect& rect) { add({Element::Kind::kEllipse, rect, {}}); }
    void addRect(const CRect& rect) { add({Element::Kind::kRect, rect, {}}); }
    // Radius 0 adds a plain rectangle; otherwise starts at (right - r, top) and runs four
    // quarter arcs: top-right, bottom-right, bottom-left, top-left, then closes.
    void addRoundRect(const CRect& rect, double radius)
    {
        add({Element::Kind::kRoundRect, rect, {}, radius});
    }
    void closeSubpath() { add({Element::Kind::kClose, {}, {}}); }

    const std::vector<Element>& getElements() const { return elements; }
    bool isEmpty() const { return elements.empty(); }
    void clear() { elements.clear(); }

private:
    void add(const Element& element) { elements.push_back(element); }

    std::vector<Element> elements;
};

} // namespace VSTGUI
