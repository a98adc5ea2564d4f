#pragma once

#include <cstdint>

// An extra attribute a core may attach to a parameter: an 8-byte value, read as an unsigned
// integer, a float or a bool according to the attribute code.
struct ParameterAttribute
{
    union Value
    {
        uint64_t bits;
        uint32_t asUnsigned;
        float asFloat;
        bool asBool;
    };

    Value value{0};
    uint32_t attributeCode = 0;

    static ParameterAttribute makeUnsigned(uint32_t code, uint32_t v)
    {
        ParameterAttribute a;
        a.value.asUnsigned = v;
        a.attributeCode = code;
        return a;
    }
    static ParameterAttribute makeFloat(uint32_t code, float v)
    {
        ParameterAttribute a;
        a.value.asFloat = v;
        a.attributeCode = code;
        return a;
    }
    static ParameterAttribute makeBool(uint32_t code, bool v)
    {
        ParameterAttribute a;
        a.value.asBool = v;
        a.attributeCode = code;
        return a;
    }
};
