#include "customviews/CXYPadEx.h"

namespace VSTGUI
{

CXYPadEx::CXYPadEx(const CRect& size) : CXYPad(size) {}

} // namespace VSTGUI
