#include "vstgui/lib/platform/direct2d/ComInitializer.h"

#include <objbase.h>

namespace VSTGUI
{

ComInitializer::Decision ComInitializer::decide(long hresult)
{
    const HRESULT hr = static_cast<HRESULT>(hresult);
    // S_OK and S_FALSE both count one initialisation that must be balanced.
    if (SUCCEEDED(hr))
        return {true, true};
    // The thread already has COM in the other model; it works, but is not ours to undo.
    if (hr == RPC_E_CHANGED_MODE)
        return {true, false};
    return {false, false};
}

ComInitializer::ComInitializer()
{
    const Decision d = decide(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
    usable = d.usable;
    owns = d.balance;
}

ComInitializer::~ComInitializer()
{
    if (owns)
        CoUninitialize();
}

bool ComInitializer::ensureForThisThread()
{
    // A thread where COM is already up (the host's user-interface thread, or one a frame holds a
    // ComInitializer on) is left alone; only a thread without COM gets an initialisation of ours,
    // balanced when the thread ends.
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    if (SUCCEEDED(CoGetApartmentType(&type, &qualifier)))
        return true;
    thread_local ComInitializer com;
    return com.isUsable();
}

} // namespace VSTGUI
