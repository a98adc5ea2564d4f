#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "bus" check group (see Validator for the list). */
class BusChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
