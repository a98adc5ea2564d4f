#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "processing" check group (see Validator for the list). */
class ProcessingChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
