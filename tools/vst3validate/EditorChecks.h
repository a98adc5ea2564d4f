#pragma once

namespace vst3validate
{

class ValidationContext;

/** The "editor" check group (see Validator for the list). */
class EditorChecks
{
public:
    static void run(ValidationContext& context);
};

} // namespace vst3validate
