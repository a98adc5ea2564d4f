#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "automation" check group (see Validator for the list). */
class AutomationChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
