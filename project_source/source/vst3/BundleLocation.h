#pragma once

#include <string>

namespace Steinberg::Vst::Quillon::BundleLocation
{

// The folder that contains this library's bundle, for a bundle folder named `bundleName`
// ("NAME.vst3"): the module file lies in <folder>/NAME.vst3/Contents/<platform folder>/. Empty
// when the module cannot be located or does not lie inside such a bundle. The one place that asks
// the operating system where the library was loaded from.
std::string folderContaining(const std::string& bundleName);

// The same for a given module file path: the folder holding <bundleName>/Contents/<platform folder>/,
// or "" when the path does not lie inside such a bundle.
std::string folderFromModulePath(const std::string& modulePath, const std::string& bundleName);

} // namespace Steinberg::Vst::Quillon::BundleLocation
