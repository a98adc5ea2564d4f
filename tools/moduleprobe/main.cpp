// moduleprobe BUNDLE [--state-out FILE] [--state-in FILE]: loads the bundle's module as a host of
// this platform does (Windows: BUNDLE/Contents/x86_64-win/NAME.vst3 with LoadLibraryW and InitDll;
// Linux: BUNDLE/Contents/x86_64-linux/NAME.so with dlopen and ModuleEntry), lists the factory's
// classes and, for each audio-effect class, its buses and the number of its parameters, then
// releases everything and leaves the module. With --state-in the instance first restores that
// state; otherwise its first eight parameters are set to 0.1, 0.2, ... 0.8 (normalized). With
// --state-out it saves its state to FILE. Exit code 0 only when every step succeeded.

#include "pluginterfaces/base/IPluginBase.h"
#include "pluginterfaces/base/IPluginFactory.h"
#include "pluginterfaces/vst/IAudioProcessor.h"
#include "pluginterfaces/vst/IComponent.h"
#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/vst/IEditController.h"

#include "ProbeStream.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Steinberg;

namespace
{

using FactoryFunction = IPluginFactory* (PLUGIN_API*)();

// Returns 1 so that callers can return its result directly as a failure code.
int fail(const std::string& message)
{
    std::fprintf(stderr, "moduleprobe: %s\n", message.c_str());
    return 1;
}

// Stops at the first NUL or after size units and replaces every non-ASCII unit with '?'.
std::string narrow(const char16* text, int size)
{
    std::string out;
    for (int i = 0; i < size && text[i]; ++i)
        out.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
    return out;
}

// run fills these from the command line before probing; an empty string means the option was not
// given.
std::string stateIn;
std::string stateOut;
std::string renderOut;

bool readFile(const std::string& path, std::vector<char>& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

bool writeFile(const std::string& path, const std::vector<char>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream's state after the write also reports a failed open.
    return static_cast<bool>(file);
}

// This is one second at 48 kHz. Since 48000 / 256 = 187.5, the last block holds 128 frames.
constexpr int renderFrames = 48000;
constexpr int renderBlock = 256;

// The test signal, exact in float arithmetic on every platform: a triangle wave per channel (periods
// of 109 and 163 frames) plus low-level noise from a 32-bit linear congruential generator.
void testSignal(int frame, float& left, float& right)
{
    // Because the state is static, the noise sequence continues from call to call, so each frame's
    // noise depends on how many calls came before. The render loop calls this exactly once per
    // frame, in order.
    static std::uint32_t noise = 12345u;
    noise = noise * 1664525u + 1013904223u;
    // The shifted value lies in −2^23..2^23−1, and scaling by 0.05 / 2^23 puts the noise in
    // [−0.05, 0.05).
    const float noiseValue = static_cast<float>(static_cast<std::int32_t>(noise) >> 8) * (0.05f / 8388608.0f);
    auto triangle = [frame](int period) {
        const int phase = frame % period;
        // The rise climbs from 0 to half the period and back. For period 109, phase 0 maps to −1
        // and phase 54 maps to 54 × 4/109 − 1 ≈ 0.98.
        const int rise = phase < period / 2 ? phase : period - phase;
        return static_cast<float>(rise) * (4.0f / static_cast<float>(period)) - 1.0f;
    };
    left = 0.5f * triangle(109) + noiseValue;
    // Subtracting the noise on the right makes the two channels differ beyond their periods.
    right = 0.5f * triangle(163) - noiseValue;
}

std::string narrowTitle(const Vst::String128 title)
{
    std::string out;
    // Keeps only the low 7 bits of each unit, unlike narrow, which substitutes '?'.
    for (int i = 0; i < 128 && title[i]; ++i)
        out.push_back(static_cast<char>(title[i] & 0x7F));
    return out;
}

// Switches the amplifier on, renders the test signal at 48 kHz in blocks of 256 frames and writes the
// output as raw interleaved 32-bit floats in the machine's byte order (little-endian on x86_64).
int render(Vst::IComponent* component, Vst::IEditController* controller)
{
    bool powered = false;
    // Every parameter is checked against the title; if several match, the last one decides
    // powered.
    for (int32 i = 0; i < controller->getParameterCount(); ++i)
    {
        Vst::ParameterInfo info{};
        if (controller->getParameterInfo(i, info) == kResultOk && narrowTitle(info.title) == "PowerOnOff")
            powered = controller->setParamNormalized(info.id, 1.0) == kResultOk;
    }
    if (!powered)
        return fail("no PowerOnOff parameter to switch the amplifier on");
    Vst::IAudioProcessor* processor = nullptr;
    if (component->queryInterface(Vst::IAudioProcessor::iid, reinterpret_cast<void**>(&processor)) != kResultOk ||
        !processor)
        return fail("the instance has no audio processor");
    // Realtime mode, 32-bit samples, blocks of at most 256 frames, at 48 kHz.
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, renderBlock, 48000.0};
    int result = 0;
    // On failure the render loop is skipped, but the teardown below still runs.
    if (processor->setupProcessing(setup) != kResultOk || component->setActive(true) != kResultOk)
        result = fail("the instance does not set up processing");
    processor->setProcessing(true);
    std::vector<float> inL(renderBlock), inR(renderBlock), outL(renderBlock), outR(renderBlock);
    std::vector<float> rendered;
    rendered.reserve(2 * renderFrames);
    // Rendering stops after the first block whose process call fails, and result then makes the
    // function return before anything is written.
    for (int start = 0; result == 0 && start < renderFrames; start += renderBlock)
    {
        const int frames = std::min(renderBlock, renderFrames - start);
        for (int i = 0; i < frames; ++i)
            testSignal(start + i, inL[static_cast<size_t>(i)], inR[static_cast<size_t>(i)]);
        float* inputs[2] = {inL.data(), inR.data()};
        float* outputs[2] = {outL.data(), outR.data()};
        // There is one stereo input bus and one stereo output bus, with no parameter changes or
        // events; the other ProcessData fields keep whatever its constructor sets.
        Vst::AudioBusBuffers inBus;
        inBus.numChannels = 2;
        inBus.channelBuffers32 = inputs;
        Vst::AudioBusBuffers outBus;
        outBus.numChannels = 2;
        outBus.channelBuffers32 = outputs;
        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.numSamples = frames;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        if (processor->process(data) != kResultOk)
            result = fail("process failed");
        for (int i = 0; i < frames; ++i)
        {
            rendered.push_back(outL[static_cast<size_t>(i)]);
            rendered.push_back(outR[static_cast<size_t>(i)]);
        }
    }
    processor->setProcessing(false);
    component->setActive(false);
    // Releases the reference that queryInterface added.
    processor->release();
    if (result != 0)
        return result;
    // The output is interleaved left, right, left, right, in the machine's byte order.
    std::vector<char> bytes(rendered.size() * sizeof(float));
    std::memcpy(bytes.data(), rendered.data(), bytes.size());
    if (!writeFile(renderOut, bytes))
        return fail("cannot write " + renderOut);
    std::printf("rendered: %d frames\n", renderFrames);
    return 0;
}

// Compares two renderings sample by sample: prints how many differ and the largest difference, in
// absolute terms and in steps of the 32-bit float grid (units in the last place). 0 when identical.
int compare(const std::string& first, const std::string& second)
{
    std::vector<char> a, b;
    if (!readFile(first, a) || !readFile(second, b))
        return fail("cannot read the renderings");
    // Both files must be equally long and hold whole floats.
    if (a.size() != b.size() || a.size() % sizeof(float) != 0)
        return fail("the renderings differ in length");
    const size_t count = a.size() / sizeof(float);
    size_t differing = 0;
    double largest = 0.0;
    std::int64_t largestSteps = 0;
    for (size_t i = 0; i < count; ++i)
    {
        float x, y;
        std::int32_t xi, yi;
        std::memcpy(&x, a.data() + i * sizeof(float), sizeof x);
        std::memcpy(&y, b.data() + i * sizeof(float), sizeof y);
        // Comparing bit patterns counts −0.0 and +0.0 as different, and counts a NaN as equal to
        // the same NaN.
        std::memcpy(&xi, &x, sizeof xi);
        std::memcpy(&yi, &y, sizeof yi);
        if (xi == yi)
            continue;
        ++differing;
        largest = std::max(largest, std::fabs(static_cast<double>(x) - static_cast<double>(y)));
        // Maps float bit patterns onto one ordered integer line: patterns with the sign bit set
        // become INT32_MIN − v, so −0.0 maps to 0 like +0.0. Neighbouring floats then differ by 1;
        // for example, 0x3F800000 (1.0f) and 0x3F800001 are 1 step apart. The 64-bit arithmetic
        // keeps the subtraction from overflowing.
        auto ordered = [](std::int32_t v) { return v < 0 ? static_cast<std::int64_t>(INT32_MIN) - v : v; };
        largestSteps = std::max<std::int64_t>(largestSteps, std::llabs(ordered(xi) - ordered(yi)));
    }
    std::printf("samples %zu, differing %zu, largest difference %.9g (%lld float steps)\n", count, differing, largest,
                static_cast<long long>(largestSteps));
    return differing == 0 ? 0 : 1;
}

// Restores --state-in or applies the fixed settings, then saves --state-out.
int exerciseState(Vst::IComponent* component, Vst::IEditController* controller)
{
    if (!stateIn.empty())
    {
        std::vector<char> bytes;
        if (!readFile(stateIn, bytes))
            return fail("cannot read " + stateIn);
        ProbeStream input(bytes);
        // Only the component receives the restored state.
        if (component->setState(&input) != kResultOk)
            return fail("the instance refuses the state in " + stateIn);
        std::printf("state restored: %zu bytes\n", bytes.size());
    }
    else
        for (int32 i = 0; i < 8 && i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info{};
            if (controller->getParameterInfo(i, info) == kResultOk)
                controller->setParamNormalized(info.id, 0.1 * (i + 1));
        }
    if (!stateOut.empty())
    {
        // The empty stream grows as the component writes to it.
        ProbeStream output;
        if (component->getState(&output) != kResultOk)
            return fail("the instance does not save its state");
        if (!writeFile(stateOut, output.data()))
            return fail("cannot write " + stateOut);
        std::printf("state saved: %zu bytes\n", output.data().size());
    }
    return 0;
}

int probeEffect(IPluginFactory* factory, const PClassInfo& info)
{
    Vst::IComponent* component = nullptr;
    if (factory->createInstance(info.cid, Vst::IComponent::iid, reinterpret_cast<void**>(&component)) != kResultOk ||
        !component)
        return fail("cannot create an instance of the class");
    // The instance is initialized without a host context.
    if (component->initialize(nullptr) != kResultOk)
    {
        component->release();
        return fail("the instance does not initialize");
    }
    const char* typeNames[] = {"audio", "event"};
    const char* directionNames[] = {"input", "output"};
    // The indices follow the SDK's numbering (media type 0 audio, 1 event; direction 0 input, 1
    // output), which matches the name tables above.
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
    // The controller is queried from the component itself, so only an instance whose component
    // also implements IEditController gets past this step.
    if (component->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&controller)) == kResultOk &&
        controller)
    {
        std::printf("parameters: %d\n", static_cast<int>(controller->getParameterCount()));
        result = exerciseState(component, controller);
        // Rendering runs only when the state step succeeded.
        if (result == 0 && !renderOut.empty())
            result = render(component, controller);
        // The view is created only to report whether one exists and is released without being
        // attached.
        IPlugView* view = controller->createView("editor");
        std::printf("editor view: %s\n", view ? "yes" : "none");
        if (view)
            view->release();
        controller->release();
    }
    else
        result = fail("the instance has no edit controller");
    // terminate comes before the final release on every path after a successful initialize.
    component->terminate();
    component->release();
    return result;
}

#if defined(_WIN32)
using EntryFunction = bool (*)();
#else
using EntryFunction = bool (*)(void*);
using ExitFunction = bool (*)();
#endif

int probe(const std::string& bundlePath)
{
    std::string bundle = bundlePath;
    // Trailing separators are stripped so that the last segment is the bundle's name. For example,
    // "out/Foo.vst3/" gives fileName "Foo.vst3".
    while (!bundle.empty() && (bundle.back() == '\\' || bundle.back() == '/'))
        bundle.pop_back();
    const size_t nameStart = bundle.find_last_of("\\/");
    const std::string fileName = nameStart == std::string::npos ? bundle : bundle.substr(nameStart + 1);
#if defined(_WIN32)
    const std::string module = bundle + "\\Contents\\x86_64-win\\" + fileName;
    // Each byte is widened on its own, which only carries ASCII paths correctly.
    const std::wstring wideModule(module.begin(), module.end());
    HMODULE library = LoadLibraryW(wideModule.c_str());
    if (!library)
        return fail("cannot load the module (error " + std::to_string(GetLastError()) + ")");
    auto symbol = [library](const char* name) { return reinterpret_cast<void*>(GetProcAddress(library, name)); };
    auto initDll = reinterpret_cast<EntryFunction>(symbol("InitDll"));
    auto exitDll = reinterpret_cast<EntryFunction>(symbol("ExitDll"));
    // enter hides the different entry signatures of the two platforms.
    auto enter = [initDll] { return initDll(); };
#else
    // "Foo.vst3" gives the stem "Foo" and the module "Foo.so"; a name without a dot is kept whole.
    const std::string stem = fileName.substr(0, fileName.rfind('.'));
    const std::string module = bundle + "/Contents/x86_64-linux/" + stem + ".so";
    void* library = dlopen(module.c_str(), RTLD_LOCAL | RTLD_LAZY);
    if (!library)
        return fail("cannot load the module: " + std::string(dlerror()));
    auto symbol = [library](const char* name) { return dlsym(library, name); };
    auto initDll = reinterpret_cast<EntryFunction>(symbol("ModuleEntry"));
    auto exitDll = reinterpret_cast<ExitFunction>(symbol("ModuleExit"));
    auto enter = [initDll, library] { return initDll(library); };
#endif
    auto getFactory = reinterpret_cast<FactoryFunction>(symbol("GetPluginFactory"));
    // All three symbols must be present before the entry function is called.
    if (!initDll || !exitDll || !getFactory)
        return fail("the module lacks its entry points or GetPluginFactory");
    if (!enter())
        return fail("the module's entry function failed");

    int result = 0;
    IPluginFactory* factory = getFactory();
    if (!factory)
        result = fail("GetPluginFactory answered null");
    else
    {
        PFactoryInfo factoryInfo{};
        // The return value is ignored; the zero-initialized struct prints an empty vendor if the
        // call fails.
        factory->getFactoryInfo(&factoryInfo);
        std::printf("vendor: %s\n", factoryInfo.vendor);
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info{};
            if (factory->getClassInfo(i, &info) != kResultOk)
                continue;
            std::printf("class: \"%s\" category \"%s\" id", info.name, info.category);
            // The class id is printed as its 16 bytes in hexadecimal.
            for (unsigned char idByte : info.cid)
                std::printf(" %02X", idByte);
            std::printf("\n");
            // Only audio-effect classes are probed. A failure sets the exit code, but the
            // remaining classes are still listed.
            if (std::string(info.category) == "Audio Module Class" && probeEffect(factory, info) != 0)
                result = 1;
        }
        factory->release();
    }
    // The exit function runs even when the factory was null.
    if (!exitDll())
        result = fail("the module's exit function failed");
#if defined(_WIN32)
    FreeLibrary(library);
#else
    dlclose(library);
#endif
    return result;
}

int run(const std::vector<std::string>& args)
{
    // Compare mode is checked before the bundle form and takes exactly two files.
    if (args.size() == 3 && args[0] == "--compare")
        return compare(args[1], args[2]);
    if (args.empty())
        return fail("usage: moduleprobe BUNDLE [--state-out FILE] [--state-in FILE] [--render FILE] | "
                    "--compare RENDERING RENDERING");
    // After the bundle, options come in pairs. For example, {B, --render, out.raw} is read at i =
    // 1.
    for (size_t i = 1; i < args.size(); i += 2)
    {
        // An option in the last position has no file to go with it.
        if (i + 1 >= args.size())
            return fail("option " + args[i] + " needs a file");
        if (args[i] == "--state-out")
            stateOut = args[i + 1];
        else if (args[i] == "--state-in")
            stateIn = args[i + 1];
        else if (args[i] == "--render")
            renderOut = args[i + 1];
        else
            return fail("unknown option " + args[i]);
    }
    return probe(args[0]);
}

} // namespace

#if defined(_WIN32)
// Paths arrive as UTF-16; the probe's paths are ASCII (drive Z: under Wine).
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg;
        // Keeps the low byte of each UTF-16 unit, which is enough for the ASCII paths noted above.
        for (const wchar_t* c = argv[i]; *c; ++c)
            arg.push_back(static_cast<char>(*c & 0xFF));
        args.push_back(arg);
    }
    return run(args);
}
#else
int main(int argc, char** argv)
{
    // Drops the program name so that args[0] is the bundle or --compare.
    return run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
