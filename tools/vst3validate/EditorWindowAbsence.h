#pragma once

#include <string>

namespace vst3validate
{

/** Why the editor checks found no window system to open the host's window in (one line, per
    platform). */
class EditorWindowAbsence
{
public:
    static std::string reason();
};

} // namespace vst3validate
