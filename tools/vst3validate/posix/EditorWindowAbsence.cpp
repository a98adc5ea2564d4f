/*
 * Supplies the text shown when no editor window can be made here.
 */
#include "EditorWindowAbsence.h"

namespace vst3validate
{

std::string EditorWindowAbsence::reason()
{
    return "no X server (DISPLAY unset or unreachable)";
}

} // namespace vst3validate
