#include "EditorDisplay.h"

namespace vst3tool
{

// Windows has one desktop; the editor's window opens on the calling thread's message queue.
EditorDisplay::EditorDisplay(bool) {}

EditorDisplay::~EditorDisplay() = default;

} // namespace vst3tool
