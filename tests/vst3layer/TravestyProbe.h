#pragma once

// Facts about the VST 3 ABI as rendered independently by Debian's travesty C headers:
// interface ids, structure sizes and field offsets, and vtable slot positions. Keys name
// the facts in this layer's terms ("ProcessData.inputs", "slot IComponent.setState").
// The probe also calls through travesty's C function tables, so a layer object can be
// driven the way a C host would drive it.

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    struct TravestyFact
    {
        const char* key;
        long long value;
    };

    struct TravestyIid
    {
        const char* name;
        const uint8_t* bytes;
    };

    extern const struct TravestyFact travestyFacts[];
    extern const int travestyFactCount;
    extern const struct TravestyIid travestyIids[];
    extern const int travestyIidCount;

    // Calls through travesty's tables. `obj` is an interface pointer of the named interface.
    int32_t travestyQueryInterface(void* obj, const uint8_t* iid, void** out);
    uint32_t travestyRelease(void* obj);

    int32_t travestyFactoryInfo(void* factory, char* vendor64, int32_t* flags);
    int32_t travestyFactoryCountClasses(void* factory);
    int32_t travestyFactoryClassInfo(void* factory, int32_t index, char* category32, char* name64);
    int32_t travestyFactoryClassInfo2(void* factory, int32_t index, char* subCategories128);
    int32_t travestyFactoryClassInfoUnicode(void* factory, int32_t index, int16_t* name64);
    int32_t travestyFactoryCreateInstance(void* factory, const uint8_t* cid, const uint8_t* iid, void** out);

    int32_t travestyComponentInitialize(void* component, void* context);
    int32_t travestyComponentTerminate(void* component);
    int32_t travestyComponentBusCount(void* component, int32_t mediaType, int32_t direction);
    int32_t travestyComponentBusChannels(void* component, int32_t mediaType, int32_t direction, int32_t index,
                                         int32_t* channels);
    int32_t travestyComponentSetState(void* component, void* stream);
    int32_t travestyComponentGetState(void* component, void* stream);

    int32_t travestyProcessorGetBusArrangement(void* processor, int32_t direction, int32_t index,
                                               uint64_t* arr);
    int32_t travestyProcessorSetupProcessing(void* processor, int32_t sampleSize, int32_t maxBlock,
                                             double rate);
    uint32_t travestyProcessorTailSamples(void* processor);
    int32_t travestyProcessorProcessEmpty(void* processor);

    int32_t travestyControllerSetState(void* controller, void* stream);
    int32_t travestyControllerGetState(void* controller, void* stream);
    int32_t travestyControllerParameterCount(void* controller);
    int32_t travestyControllerParameterId(void* controller, int32_t index, uint32_t* id);
    double travestyControllerNormalizedToPlain(void* controller, uint32_t id, double normalized);
    int32_t travestyControllerSetNormalized(void* controller, uint32_t id, double normalized);
    double travestyControllerGetNormalized(void* controller, uint32_t id);
    void* travestyControllerCreateView(void* controller, const char* name);

    int32_t travestyUnitProgramListCount(void* unitInfo);
    int32_t travestyUnitProgramName(void* unitInfo, int32_t listId, int32_t index, int16_t* name128);

    int32_t travestyViewGetSize(void* view, int32_t* width, int32_t* height);
    int32_t travestyViewPlatformTypeSupported(void* view, const char* type);

#ifdef __cplusplus
}
#endif
