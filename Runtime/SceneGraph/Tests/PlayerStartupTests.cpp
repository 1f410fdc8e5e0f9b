#include <string>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Modules/GlobalCallbacks.h"
#include "Runtime/CoreServices/Startup/InitCleanup.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/SceneGraph/Player/PlayerStartup.h"
#include "Tests/Support/LogCapture.h"

namespace
{
int gGraphicsInitializedCallbacks = 0;
void CountGraphicsInitialized()
{
    ++gGraphicsInitializedCallbacks;
}
}  // namespace

TEST(PlayerStartupTest, SystemLanguageCodesByIndex)
{
    struct Case
    {
        int32_t index;
        const char* code;
    };
    for (Case c : {Case{0, "af"}, Case{6, "zh"}, Case{10, "en"}, Case{17, "he"}, Case{26, "no"}, Case{31, "hr"},
                   Case{39, "vi"}, Case{40, ""}, Case{-1, ""}, Case{1000, ""}})
        EXPECT_STREQ(GetSystemLanguageCode(c.index), c.code) << c.index;
    EXPECT_EQ(GetRuntimePlatform(), 8);
}

TEST(PlayerStartupTest, RuntimeStartUpAskedTwiceRunsTheInitialisersOnce)
{
    static int initialised = 0;
    ASSERT_TRUE(IsRuntimeInitialized());
    RegisterInitCleanupPair([](void*) { ++initialised; }, nullptr, 0, nullptr);
    RunRegisteredInitializers();
    EXPECT_EQ(initialised, 1);
    RuntimeInitialize();
    RunRegisteredInitializers();
    EXPECT_EQ(initialised, 1);
}

TEST(PlayerStartupTest, GraphicsInitialisationRunsOnceUntilCleanedUp)
{
    const bool hadJobScheduler = HasGlobalJobScheduler();
    GetGlobalCallbacks().initializedEngineGraphics.Register(&CountGraphicsInitialized);
    LogCapture logs;
    InitializeEngineGraphics();
    InitializeEngineGraphics();
    EXPECT_TRUE(IsEngineGraphicsInitialized());
    EXPECT_TRUE(HasGlobalJobScheduler());
    EXPECT_EQ(gGraphicsInitializedCallbacks, 1);
    const std::string versionLine = std::string("Initialize engine version: ") + GetEngineVersionText() + "\n";
    size_t first = logs.ConsoleText().find(versionLine);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(logs.ConsoleText().find(versionLine, first + 1), std::string::npos);

    CleanupEngineGraphics();
    EXPECT_FALSE(IsEngineGraphicsInitialized());
    GetGlobalCallbacks().initializedEngineGraphics.Unregister(&CountGraphicsInitialized);
    // Worker threads must not outlive the test process's memory manager.
    if (!hadJobScheduler)
        DestroyGlobalJobScheduler();
}
