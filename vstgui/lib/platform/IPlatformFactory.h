// Makes everything of the platform the toolkit draws with: images, fonts, drawing surfaces on
// images, timers and the file selector. Each platform provides one and registers it; the toolkit
// asks getPlatformFactory() and never names a platform.
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"
#include "vstgui/lib/platform/IPlatformFont.h"
#include "vstgui/lib/platform/IPlatformGraphicsContext.h"
#include "vstgui/lib/platform/IPlatformTimer.h"

#include <memory>
#include <vector>

namespace VSTGUI
{

class CNewFileSelector;

class IPlatformFactory
{
public:
    virtual ~IPlatformFactory() = default;

    // An image of width × height pixels (already checked against the limits; 0 × 0 for an image
    // that draws nothing) from PNG bytes kept until decoded, or from `loadPng` at each decoding.
    virtual PlatformBitmapPtr createBitmap(uint32 width, uint32 height, double scaleFactor,
                                           std::vector<unsigned char> pngData,
                                           IPlatformBitmap::PngLoader loadPng) const = 0;
    virtual PlatformBitmapPtr createBlankBitmap(uint32 width, uint32 height, double scaleFactor) const = 0;
    // Drawing into `bitmap` (one of this factory's); null for an empty image.
    virtual SharedPointer<IPlatformGraphicsContext>
    createBitmapContext(const PlatformBitmapPtr& bitmap) const = 0;
    virtual std::unique_ptr<IPlatformFont> createFont(const UTF8String& family, CCoord size,
                                                      int32 style) const = 0;
    virtual SharedPointer<IPlatformTimer> createTimer(IPlatformTimerCallback* callback) const = 0;
    // The caller owns one reference; null where the platform has no file dialog.
    virtual CNewFileSelector* createFileSelector(CFrame* parent, int32 style) const = 0;
    // What PlatformType::kDefaultNative stands for.
    virtual PlatformType getNativePlatformType() const = 0;
    // Prepares each picture for drawing at its scale (IPlatformBitmap::prepare) as one job, on the
    // calling thread; a platform may share working memory between them. The pictures must be this
    // factory's. By default each is prepared in turn.
    virtual void preparePictures(const std::vector<std::pair<PlatformBitmapPtr, double>>& pictures) const;
    // Called once, before the first platform window is made: registers the platform's frame
    // factories (see PlatformFrameFactory.h).
    virtual void registerFrameFactories() const {}
};

// The registered factory; the platform built into this library registers itself on first use.
const IPlatformFactory& getPlatformFactory();
// Replaces the factory (null puts the built-in one back). Only while nothing of the old
// platform is alive.
void setPlatformFactory(std::unique_ptr<IPlatformFactory> factory);
// The built-in platform's factory; each platform's folder defines it, the build picks one.
std::unique_ptr<IPlatformFactory> createBuiltInPlatformFactory();

} // namespace VSTGUI
