// COM on the calling thread for as long as this object lives (WIC needs it; Direct2D and
// DirectWrite do not). A host may already have set up COM on its user-interface thread, in either
// model: "already initialised" (S_FALSE) and "initialised in the other model"
// (RPC_E_CHANGED_MODE) both leave COM usable. Only a successful call of our own is balanced.
#pragma once

namespace VSTGUI
{

class ComInitializer
{
public:
    ComInitializer();
    ~ComInitializer();
    ComInitializer(const ComInitializer&) = delete;
    ComInitializer& operator=(const ComInitializer&) = delete;

    // Whether COM can be used on this thread.
    bool isUsable() const { return usable; }
    // Whether the constructor's call must be (and will be) balanced.
    bool ownsInitialization() const { return owns; }

    // What to do with an answer of CoInitializeEx: {usable, balance it}.
    struct Decision
    {
        bool usable;
        bool balance;
    };
    static Decision decide(long hresult);

    // Makes sure COM is usable on the calling thread: nothing to do where it already is;
    // otherwise initialised until the thread ends. A window that draws pictures should hold a
    // ComInitializer on its thread while it is open, so that nothing of ours outlives it there.
    static bool ensureForThisThread();

private:
    bool usable{false};
    bool owns{false};
};

} // namespace VSTGUI
