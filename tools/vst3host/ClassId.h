#pragma once

#include "pluginterfaces/base/Types.h"

#include <optional>
#include <string>
#include <string_view>

namespace vst3host
{

/** A 16-byte class or interface id in the platform's byte order, with the 32-hex-digit text
    form hosts show (the four words l1 l2 l3 l4, the same text on every platform). */
class ClassId
{
public:
    ClassId() = default;
    explicit ClassId(const Steinberg::TUID bytes);

    /** Parses 32 hex digits (either case); nothing for any other text. */
    static std::optional<ClassId> fromString(std::string_view text);

    /** 32 upper-case hex digits. */
    std::string toString() const;

    const Steinberg::TUID& bytes() const { return m_bytes; }
    bool isZero() const;

    friend bool operator==(const ClassId& a, const ClassId& b);

private:
    Steinberg::uint32 word(int index) const;

    Steinberg::TUID m_bytes{};
};

} // namespace vst3host
