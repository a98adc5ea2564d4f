#pragma once

#include "ClassDescription.h"
#include "ClassId.h"
#include "ComPtr.h"
#include "FactoryDescription.h"

#include "pluginterfaces/base/IPluginFactory.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vst3host
{

/** A module's class factory: its description, its classes and instance creation.

    Holds the factory's references (IPluginFactory and, where offered, IPluginFactory2/3) and
    reads the factory and class descriptions once, at construction. */
class PluginFactory
{
public:
    /** Takes over the reference GetPluginFactory handed out. */
    explicit PluginFactory(ComPtr<Steinberg::IPluginFactory> factory);

    /** The factory description, or nothing when getFactoryInfo did not answer kResultOk. */
    const std::optional<FactoryDescription>& info() const { return m_info; }

    /** Every class the factory describes (by any of its three getters), in factory order. */
    const std::vector<ClassDescription>& classes() const { return m_classes; }

    /** The class whose name is `nameOrCid` or whose id text is `nameOrCid`. */
    std::optional<ClassDescription> findClass(std::string_view nameOrCid) const;

    /** The first "Audio Module Class" class. */
    std::optional<ClassDescription> firstAudioEffect() const;

    /** createInstance(cid, I::iid); null unless it answers kResultOk with a non-null object.
        `result` receives the factory's answer. */
    template <class I>
    ComPtr<I> createInstance(const ClassId& cid, Steinberg::tresult* result = nullptr) const
    {
        void* object = nullptr;
        const Steinberg::tresult answer =
            m_factory->createInstance(reinterpret_cast<Steinberg::FIDString>(cid.bytes()),
                                      reinterpret_cast<Steinberg::FIDString>(I::iid), &object);
        if (result != nullptr)
            *result = answer;
        if (answer != Steinberg::kResultOk || object == nullptr)
            return {};
        return ComPtr<I>::adopt(static_cast<I*>(object));
    }

    /** IPluginFactory3::setHostContext; kNotImplemented without IPluginFactory3. */
    Steinberg::tresult setHostContext(Steinberg::FUnknown* context) const;

    Steinberg::IPluginFactory* factory() const { return m_factory.get(); }
    Steinberg::IPluginFactory2* factory2() const { return m_factory2.get(); }
    Steinberg::IPluginFactory3* factory3() const { return m_factory3.get(); }

private:
    void readInfo();
    void readClasses();

    ComPtr<Steinberg::IPluginFactory> m_factory;
    ComPtr<Steinberg::IPluginFactory2> m_factory2;
    ComPtr<Steinberg::IPluginFactory3> m_factory3;
    std::optional<FactoryDescription> m_info;
    std::vector<ClassDescription> m_classes;
};

} // namespace vst3host
