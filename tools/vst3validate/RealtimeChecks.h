#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "realtime" check group (see Validator for the list). */
class RealtimeChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
