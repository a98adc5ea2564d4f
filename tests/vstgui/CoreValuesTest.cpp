// Geometry and ownership conventions the rest of the toolkit relies on.
#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CGraphicsTransform.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/SharedPointer.h"

#include <gtest/gtest.h>

namespace VSTGUI
{
namespace
{

// pointInside includes the left and top edges and excludes the right and bottom ones, so 30 or 40
// on an axis lies outside.
TEST(CRectTest, HalfOpenInsideInclusiveOverlapAndOutwardIntegral)
{
    const CRect r(10, 20, 30, 40);
    struct Case
    {
        CPoint p;
        bool inside;
    };
    for (const Case& c : {Case{{10, 20}, true}, Case{{29.999, 39.999}, true}, Case{{30, 25}, false},
                          Case{{15, 40}, false}, Case{{9.999, 25}, false}})
        EXPECT_EQ(r.pointInside(c.p), c.inside) << c.p.x << "," << c.p.y;

    // Rectangles that only touch at a corner still count as overlapping.
    EXPECT_TRUE(r.rectOverlap(CRect(30, 40, 50, 50))); // touching corners overlap
    EXPECT_FALSE(r.rectOverlap(CRect(30.5, 20, 50, 40)));

    CRect fractional(1.5, -2.25, 3.01, 4.0);
    // makeIntegral rounds outward: 1.5 becomes 1, −2.25 becomes −3, 3.01 becomes 4, and 4.0 stays
    // 4.
    EXPECT_EQ(fractional.makeIntegral(), CRect(1, -3, 4, 4));

    CRect a(0, 0, 10, 10);
    // Bounding to a rectangle that does not overlap leaves an empty one.
    EXPECT_EQ(a.bound(CRect(20, 20, 30, 30)).isEmpty(), true);
}

TEST(CGraphicsTransformTest, ConcatOrderInverseAndBoundingBox)
{
    CGraphicsTransform t;
    t.translate(10, 5).scale(2, 3); // translate first, then scale
    // The point (1, 1) is translated to (11, 6) and then scaled to (22, 18).
    EXPECT_EQ(t.transform(CPoint(1, 1)), CPoint(22, 18));
    const CPoint back = t.inverse().transform(CPoint(22, 18));
    EXPECT_DOUBLE_EQ(back.x, 1.);
    EXPECT_DOUBLE_EQ(back.y, 1.);

    CGraphicsTransform rot;
    rot.rotate(90);
    // A 90° turn sends (x, y) to (−y, x), so the corner (10, 20) goes to (−20, 10) and the box
    // spans −20..0 × 0..10.
    const CRect box = rot.transform(CRect(0, 0, 10, 20));
    EXPECT_NEAR(box.left, -20, 1e-9);
    EXPECT_NEAR(box.right, 0, 1e-9);
    EXPECT_NEAR(box.top, 0, 1e-9);
    EXPECT_NEAR(box.bottom, 10, 1e-9);

    // Inverting a matrix with no scale or shear gives the identity.
    EXPECT_EQ(CGraphicsTransform(0, 0, 0, 0, 3, 4).inverse(), CGraphicsTransform());
}

class CountedObject : public CBaseObject
{
public:
    explicit CountedObject(int& counter) : destroyed(counter) {}
    // The destructor counts into the caller's int, so deletions can be seen after the objects are
    // gone.
    ~CountedObject() override { ++destroyed; }
    int& destroyed;
};

TEST(SharedPointerTest, OwnedAdoptsRememberedCopiesAndLastForgetDeletes)
{
    int destroyed = 0;
    {
        auto view = makeOwned<CountedObject>(destroyed);
        EXPECT_EQ(view->getNbReference(), 1);
        SharedPointer<CBaseObject> copy = view;
        EXPECT_EQ(view->getNbReference(), 2);
        auto* raw = new CountedObject(destroyed);
        SharedPointer<CBaseObject> adopted = owned(raw);
        EXPECT_EQ(raw->getNbReference(), 1);
        // Reassigning drops raw's only reference, which deletes it.
        adopted = view; // releases raw
        EXPECT_EQ(destroyed, 1);
    }
    // Leaving the scope releases both view and copy, and that second deletion brings the count to
    // 2.
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace VSTGUI
