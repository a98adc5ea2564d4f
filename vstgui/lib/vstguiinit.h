// Library start and end: init once per process before any use, exit when the last user is gone.
#pragma once

namespace VSTGUI
{

// `moduleHandle`: Windows the instance handle, Linux the library's dlopen handle (used to find
// the bundle's resources). Nested calls are counted.
void init(void* moduleHandle);
void exit();
// The handle given to init (null before).
void* getModuleHandle();

} // namespace VSTGUI
