#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "extremes" check group: every parameter played with audio at the ends of its range, one step in from
 * them and at every list entry (see Validator for the list). */
class ExtremeChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
