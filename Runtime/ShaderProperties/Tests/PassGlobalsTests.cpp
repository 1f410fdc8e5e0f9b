#include <gtest/gtest.h>

#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/ShaderProperties/PassGlobals.h"

namespace
{
bool gPassGlobalsExistedBeforeStartup = true;
InitCleanupRegistrar gObservePassGlobals([](void*) { gPassGlobalsExistedBeforeStartup = GetPassGlobals() != nullptr; },
                                         [](void*) {}, -1000, nullptr);

TEST(PassGlobals, ExistAfterStartupOnly)
{
    EXPECT_FALSE(gPassGlobalsExistedBeforeStartup);
    ASSERT_NE(GetPassGlobals(), nullptr);
}

TEST(PassGlobals, StartEmptyWithTheStencilFlagSet)
{
    PassGlobals globals;
    EXPECT_EQ(globals.word, 0u);
    EXPECT_TRUE(globals.keywords.IsEmpty());
    EXPECT_EQ(globals.properties.GetPropertyCount(), 0);
    EXPECT_EQ(globals.properties.GetHash(), 0u);
    EXPECT_TRUE(globals.stencilFlag);
}

TEST(PassGlobals, CopiesCarryWordKeywordsAndValuesButNotTheStencilFlag)
{
    PassGlobals source;
    source.word = 7;
    source.keywords.Enable(20);
    source.properties.SetFloat(FastPropertyName("_GlobalCopyProbe"), 2.0f, false);
    source.properties.UpdateHash();
    source.stencilFlag = false;

    PassGlobals target;
    target = source;
    EXPECT_EQ(target.word, 7u);
    EXPECT_TRUE(target.keywords.IsEnabled(20));
    EXPECT_EQ(target.properties.GetFloatAt(target.properties.FindFloat(FastPropertyName("_GlobalCopyProbe"))), 2.0f);
    EXPECT_EQ(target.properties.GetHash(), source.properties.GetHash());
    EXPECT_TRUE(target.stencilFlag);

    const PassGlobals constructed(source);
    EXPECT_TRUE(constructed.stencilFlag);
    EXPECT_EQ(constructed.properties.GetPropertyCount(), 1);
}
}
