#include "customviews/CXYPadEx.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST(CXYPadEx, AxesAreUnboundUntilTheFactorySetsThem)
{
    auto pad = makeOwned<CXYPadEx>(CRect(0, 0, 100, 100));
    EXPECT_EQ(pad->tagX, -1);
    EXPECT_EQ(pad->tagY, -1);
}
