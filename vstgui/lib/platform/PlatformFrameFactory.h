// Creates the platform window for CFrame::open, by platform type.
#pragma once

#include "vstgui/lib/platform/IPlatformFrame.h"

namespace VSTGUI
{

using PlatformFrameFactoryFunc = SharedPointer<IPlatformFrame> (*)(IPlatformFrameCallback* callback,
                                                                   const CRect& size, void* parent,
                                                                   PlatformType type,
                                                                   IPlatformFrameConfig* config);

// Installs (or with null removes) the factory for one platform type.
void registerPlatformFrameFactory(PlatformType type, PlatformFrameFactoryFunc factory);

// kDefaultNative picks the platform's own kind (Linux: kX11EmbedWindowID). Null when there is
// no factory for the type or the factory fails.
SharedPointer<IPlatformFrame> createPlatformFrame(IPlatformFrameCallback* callback, const CRect& size,
                                                  void* parent, PlatformType type,
                                                  IPlatformFrameConfig* config);

} // namespace VSTGUI
