#include "sdk/main/ModuleEntry.h"

#include <gtest/gtest.h>

namespace
{

int gInitCalls = 0;
int gDeinitCalls = 0;

} // namespace

// The plug-in's module hooks, replacing the layer's defaults.
bool InitModule()
{
    ++gInitCalls;
    return true;
}

bool DeinitModule()
{
    ++gDeinitCalls;
    return true;
}

namespace
{

TEST(ModuleEntry, EntryAndExitAreCountedAndRunTheHooksOnce)
{
    int handle = 0;
    EXPECT_TRUE(ModuleEntry(&handle));
    EXPECT_TRUE(ModuleEntry(nullptr));
    EXPECT_EQ(gInitCalls, 1);
    EXPECT_EQ(Steinberg::getModuleHandle(), &handle);

    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(gDeinitCalls, 0);
    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(gDeinitCalls, 1);
    EXPECT_EQ(Steinberg::getModuleHandle(), nullptr);

    // One exit too many is refused and does not run the hook again.
    EXPECT_FALSE(ModuleExit());
    EXPECT_EQ(gDeinitCalls, 1);

    // A fresh load runs the init hook again.
    EXPECT_TRUE(ModuleEntry(&handle));
    EXPECT_EQ(gInitCalls, 2);
    EXPECT_TRUE(ModuleExit());
    EXPECT_EQ(gDeinitCalls, 2);
}

} // namespace
