#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "lifecycle" check group (see Validator for the list). */
class LifecycleChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
