#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "factory" check group (see Validator for the list). */
class FactoryChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
