/*
 * Supplies the Windows text shown when no editor window can be made.
 */
#include "EditorWindowAbsence.h"

namespace vst3validate
{

std::string EditorWindowAbsence::reason()
{
    return "no window could be made on this desktop";
}

} // namespace vst3validate
