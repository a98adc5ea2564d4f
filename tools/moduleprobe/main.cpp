// moduleprobe BUNDLE: loads BUNDLE/Contents/x86_64-win/NAME.vst3 with LoadLibraryW, enters it with
// InitDll, lists the factory's classes and, for each audio-effect class, its buses and the number
// of its parameters, then releases everything and leaves the module with ExitDll. Exit code 0 only
// when every step succeeded.

#include "pluginterfaces/base/IPluginBase.h"
#include "pluginterfaces/base/IPluginFactory.h"
#include "pluginterfaces/vst/IComponent.h"
#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/vst/IEditController.h"

#include <windows.h>

#include <cstdio>
#include <string>

using namespace Steinberg;

namespace
{

using EntryFunction = bool (*)();
using FactoryFunction = IPluginFactory* (PLUGIN_API*)();

int fail(const std::string& message)
{
    std::fprintf(stderr, "moduleprobe: %s\n", message.c_str());
    return 1;
}

std::string narrow(const char16* text, int size)
{
    std::string out;
    for (int i = 0; i < size && text[i]; ++i)
        out.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
    return out;
}

int probeEffect(IPluginFactory* factory, const PClassInfo& info)
{
    Vst::IComponent* component = nullptr;
    if (factory->createInstance(info.cid, Vst::IComponent::iid, reinterpret_cast<void**>(&component)) != kResultOk ||
        !component)
        return fail("cannot create an instance of the class");
    if (component->initialize(nullptr) != kResultOk)
    {
        component->release();
        return fail("the instance does not initialize");
    }
    const char* typeNames[] = {"audio", "event"};
    const char* directionNames[] = {"input", "output"};
    for (int type = 0; type < 2; ++type)
        for (int direction = 0; direction < 2; ++direction)
            for (int32 index = 0; index < component->getBusCount(type, direction); ++index)
            {
                Vst::BusInfo bus{};
                if (component->getBusInfo(type, direction, index, bus) != kResultOk)
                    continue;
                std::printf("bus %s %s %d: \"%s\" channels %d\n", typeNames[type], directionNames[direction],
                            static_cast<int>(index), narrow(bus.name, 128).c_str(),
                            static_cast<int>(bus.channelCount));
            }
    Vst::IEditController* controller = nullptr;
    int result = 0;
    if (component->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&controller)) == kResultOk &&
        controller)
    {
        std::printf("parameters: %d\n", static_cast<int>(controller->getParameterCount()));
        IPlugView* view = controller->createView("editor");
        std::printf("editor view: %s\n", view ? "yes" : "none");
        if (view)
            view->release();
        controller->release();
    }
    else
        result = fail("the instance has no edit controller");
    component->terminate();
    component->release();
    return result;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return fail("usage: moduleprobe BUNDLE");
    std::wstring bundle = argv[1];
    while (!bundle.empty() && (bundle.back() == L'\\' || bundle.back() == L'/'))
        bundle.pop_back();
    const size_t nameStart = bundle.find_last_of(L"\\/");
    std::wstring name = nameStart == std::wstring::npos ? bundle : bundle.substr(nameStart + 1);
    const std::wstring module = bundle + L"\\Contents\\x86_64-win\\" + name;

    HMODULE library = LoadLibraryW(module.c_str());
    if (!library)
        return fail("cannot load the module (error " + std::to_string(GetLastError()) + ")");
    auto initDll = reinterpret_cast<EntryFunction>(reinterpret_cast<void*>(GetProcAddress(library, "InitDll")));
    auto exitDll = reinterpret_cast<EntryFunction>(reinterpret_cast<void*>(GetProcAddress(library, "ExitDll")));
    auto getFactory =
        reinterpret_cast<FactoryFunction>(reinterpret_cast<void*>(GetProcAddress(library, "GetPluginFactory")));
    if (!initDll || !exitDll || !getFactory)
        return fail("the module lacks InitDll, ExitDll or GetPluginFactory");
    if (!initDll())
        return fail("InitDll failed");

    int result = 0;
    IPluginFactory* factory = getFactory();
    if (!factory)
        result = fail("GetPluginFactory answered null");
    else
    {
        PFactoryInfo factoryInfo{};
        factory->getFactoryInfo(&factoryInfo);
        std::printf("vendor: %s\n", factoryInfo.vendor);
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info{};
            if (factory->getClassInfo(i, &info) != kResultOk)
                continue;
            std::printf("class: \"%s\" category \"%s\" id", info.name, info.category);
            for (unsigned char idByte : info.cid)
                std::printf(" %02X", idByte);
            std::printf("\n");
            if (std::string(info.category) == "Audio Module Class" && probeEffect(factory, info) != 0)
                result = 1;
        }
        factory->release();
    }
    if (!exitDll())
        result = fail("ExitDll failed");
    FreeLibrary(library);
    return result;
}
