/*
 * Holds a view rectangle as four int32 edges; width and height are edge differences, so left 10
 * and right 110 give width 100.
 */
#pragma once

#include "pluginterfaces/base/Types.h"

namespace Steinberg
{

struct ViewRect
{
    ViewRect(int32 l = 0, int32 t = 0, int32 r = 0, int32 b = 0) : left(l), top(t), right(r), bottom(b) {}

    int32 left;
    int32 top;
    int32 right;
    int32 bottom;

    int32 getWidth() const { return right - left; }
    int32 getHeight() const { return bottom - top; }
};

static_assert(sizeof(ViewRect) == 16, "ViewRect size");

} // namespace Steinberg
