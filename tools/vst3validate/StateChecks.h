#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "state" check group (see Validator for the list). */
class StateChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
