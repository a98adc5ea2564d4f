#include "Module.h"

#include "BundleLayout.h"
#include "HostError.h"
#include "PathText.h"

#include "pluginterfaces/base/IPluginFactory.h"

namespace vst3host
{

using namespace Steinberg;

std::shared_ptr<Module> Module::load(const std::filesystem::path& path)
{
    const BundleLocator pathsOnly(std::vector<std::filesystem::path>{});
    std::string text = PathText::toUtf8(path);
    if (!BundleLayout::looksLikePath(text))
        text = "./" + text;
    const auto bundle = pathsOnly.find(text);
    if (!bundle)
        throw HostError("no VST 3 bundle with a " + BundleLocator::machineFolderName() + " library at '" +
                        PathText::toUtf8(path) + "'");
    return std::make_shared<Module>(Private{}, *bundle);
}

std::shared_ptr<Module> Module::find(std::string_view nameOrPath, const BundleLocator& locator)
{
    const auto bundle = locator.find(nameOrPath);
    if (!bundle)
        throw HostError("VST 3 bundle '" + std::string(nameOrPath) + "' not found");
    return std::make_shared<Module>(Private{}, *bundle);
}

Module::Module(Private, const std::filesystem::path& bundle)
    : m_bundle(bundle), m_hostContext(ComPtr<HostApplication>::adopt(new HostApplication))
{
    m_library = std::make_unique<SharedLibrary>(BundleLocator::libraryPath(bundle));
    const std::string where = " in '" + PathText::toUtf8(m_library->path()) + "'";

    const ModuleEntryPoints entryPoints(*m_library, where);
    const auto getFactory = m_library->function<GetFactoryProc>("GetPluginFactory");
    if (getFactory == nullptr)
        throw HostError("no GetPluginFactory" + where);

    if (!entryPoints.enter())
        throw HostError(std::string(ModuleEntryPoints::entryName()) + " failed" + where);
    m_entryPoints = entryPoints;

    auto factory = ComPtr<IPluginFactory>::adopt(getFactory());
    if (!factory)
    {
        m_entryPoints->leave();
        throw HostError("GetPluginFactory returned no factory" + where);
    }
    m_factory = std::make_unique<PluginFactory>(std::move(factory));
    m_hostContextResult = m_factory->setHostContext(static_cast<Vst::IHostApplication*>(m_hostContext.get()));
}

Module::~Module()
{
    m_factory.reset(); // every factory reference goes before the module's exit function
    if (m_entryPoints)
        m_entryPoints->leave();
    m_library.reset();

    // References to the host context that the plug-in took and never gave back can no longer be
    // released by anyone once its code is unloaded. The context lives as long as its module (as in
    // hosts that keep one for the whole process), so drop them here rather than leak the object.
    HostApplication* context = m_hostContext.detach();
    while (context->release() > 0)
    {
    }
}

} // namespace vst3host
