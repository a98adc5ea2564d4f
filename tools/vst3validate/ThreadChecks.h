#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "thread" check group (see Validator for the list). */
class ThreadChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
