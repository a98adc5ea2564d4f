#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "parameter" check group (see Validator for the list). */
class ParameterChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
