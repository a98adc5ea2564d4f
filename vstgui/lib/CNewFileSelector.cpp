#include "vstgui/lib/CNewFileSelector.h"

#if defined(__linux__)
#include "vstgui/lib/platform/linux/X11FileSelector.h"
#endif

namespace VSTGUI {

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style) {
#if defined(__linux__)
  return new X11FileSelector(parent, style);
#else
  (void)parent;
  (void)style;
  return nullptr;
#endif
}

bool CNewFileSelector::runModal() {
  result.clear();
  return runModalInternal() && !result.empty();
}

bool CNewFileSelector::run(CallbackFunc callback) {
  result.clear();
  return runInternal(std::move(callback));
}

} // namespace VSTGUI
