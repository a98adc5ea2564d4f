/*
 * Keeps a map from platform type to frame factory, filled on first use with the offscreen factory
 * and those the native platform registers; creation resolves the default type and calls the
 * matching factory.
 */
#include "vstgui/lib/platform/PlatformFrameFactory.h"

#include "vstgui/lib/platform/IPlatformFactory.h"
#include "vstgui/lib/platform/offscreen/OffscreenPlatformFrame.h"

#include <map>

namespace VSTGUI
{
namespace
{

std::map<PlatformType, PlatformFrameFactoryFunc>& factories()
{
    static std::map<PlatformType, PlatformFrameFactoryFunc> map;
    return map;
}

// Frames are made on the user-interface thread only; a plain flag is enough (and lets the
// platforms' registration call registerPlatformFrameFactory).
void registerBuiltInPlatforms()
{
    // Set before the calls below, so a nested registerPlatformFrameFactory returns from here at
    // once instead of recursing.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    factories().emplace(PlatformType::kOffscreen, &OffscreenPlatformFrame::create);
    getPlatformFactory().registerFrameFactories();
}

} // namespace

void registerPlatformFrameFactory(PlatformType type, PlatformFrameFactoryFunc factory)
{
    // Built-ins go in first, so an explicit registration lands after them and replaces a built-in
    // of the same type.
    registerBuiltInPlatforms();
    if (factory)
        factories()[type] = factory;
    else
        factories().erase(type);
}

SharedPointer<IPlatformFrame> createPlatformFrame(IPlatformFrameCallback* callback, const CRect& size,
                                                  void* parent, PlatformType type,
                                                  IPlatformFrameConfig* config)
{
    registerBuiltInPlatforms();
    if (type == PlatformType::kDefaultNative)
        type = getPlatformFactory().getNativePlatformType();
    // A type with no entry gives null rather than a frame.
    const auto it = factories().find(type);
    if (it == factories().end() || !it->second)
        return nullptr;
    // The factory receives the type as resolved above.
    return it->second(callback, size, parent, type, config);
}

} // namespace VSTGUI
