#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/ShellInterface/ShellCallbacks.h"
#include "Runtime/SceneGraph/Player/PlayerLoop.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"

namespace
{
std::vector<std::string> gDelivered;

void RecordManagedCall(const char* namespaceName, const char* className, const char* methodName)
{
    gDelivered.push_back(std::string(namespaceName) + "." + className + "::" + methodName);
}

void RecordPauseMessage(bool paused)
{
    gDelivered.push_back(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
}

class PendingShellEventTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DispatchPendingShellEvents();  // nothing left over from another test
        saved = GetPendingShellEventReceivers();
        GetPendingShellEventReceivers() = {&RecordManagedCall, &RecordPauseMessage};
        gDelivered.clear();
    }
    void TearDown() override { GetPendingShellEventReceivers() = saved; }
    PendingShellEventReceivers saved{};
};
}  // namespace

TEST_F(PendingShellEventTest, EventsAreDeliveredOnceEachInTheirFixedOrder)
{
    // Noted in another order, some twice.
    AppQueueDidResume();
    AppQueueInterstitialViewed();
    AppQueueWillPause();
    AppQueueWillPause();
    AppQueueBannerFailed();
    AppUpdateDisplayListChanged();
    AppQueueBannerClicked();
    AppQueueBannerClicked();
    AppQueueInterstitialLoaded();
    AppQueueBannerLoaded();
    DispatchPendingShellEvents();
    EXPECT_EQ(gDelivered, (std::vector<std::string>{
                              "OrvexEngine.Display::FireDisplaysUpdated",
                              "OrvexEngine.iOS.ADBannerView::FireBannerWasClicked",
                              "OrvexEngine.iOS.ADBannerView::FireBannerWasLoaded",
                              "OrvexEngine.iOS.ADBannerView::FireBannerFailedToLoad",
                              "OrvexEngine.iOS.ADInterstitialAd::FireInterstitialWasLoaded",
                              "OrvexEngine.iOS.ADInterstitialAd::FireInterstitialWasViewed",
                              "OnApplicationPause(true)",
                              "OnApplicationPause(false)",
                          }));

    gDelivered.clear();
    DispatchPendingShellEvents();
    EXPECT_TRUE(gDelivered.empty());
}

TEST_F(PendingShellEventTest, TwoPauseRequestsInOneFrameSendOneMessage)
{
    AppQueueWillPause();
    AppQueueWillPause();
    DispatchPendingShellEvents();
    EXPECT_EQ(gDelivered, (std::vector<std::string>{"OnApplicationPause(true)"}));
}

TEST_F(PendingShellEventTest, WithoutTheScriptingBridgeManagedEventsAreDroppedNotKept)
{
    GetPendingShellEventReceivers().invokeManaged = nullptr;
    AppUpdateDisplayListChanged();
    AppQueueDidResume();
    DispatchPendingShellEvents();
    EXPECT_EQ(gDelivered, (std::vector<std::string>{"OnApplicationPause(false)"}));
    GetPendingShellEventReceivers().invokeManaged = &RecordManagedCall;
    DispatchPendingShellEvents();
    EXPECT_EQ(gDelivered.size(), 1u);
}

namespace
{
std::vector<std::string> gShellCalls;
class ShellStepTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gShellCalls.clear();
        ShellCallbacks& callbacks = GetShellCallbacks();
        callbacks.updateDeviceMotion = [] { gShellCalls.push_back("motion"); };
        callbacks.touchFrameUpdate = [] { gShellCalls.push_back("touches"); };
        callbacks.keyboardShow = [] { gShellCalls.push_back("keyboard"); };
    }
    void TearDown() override
    {
        GetShellCallbacks() = ShellCallbacks{};
        SetPlayerPauseStateOnly(kPlayerRunning);
    }
};
}  // namespace

TEST_F(ShellStepTest, TheInputStepRunsMotionThenTouchesOnlyWhileRunning)
{
    SetPlayerPauseStateOnly(kPlayerRunning);
    AppInputStep();
    EXPECT_EQ(gShellCalls, (std::vector<std::string>{"motion", "touches"}));
    SetPlayerPauseStateOnly(kPlayerPaused);
    EXPECT_TRUE(AppIsPaused());
    AppInputStep();
    EXPECT_EQ(gShellCalls.size(), 2u);
}

TEST_F(ShellStepTest, AQueuedKeyboardIsShownOnceEvenWhilePaused)
{
    SetPlayerPauseStateOnly(kPlayerPaused);
    AppKeyboardStep();
    EXPECT_TRUE(gShellCalls.empty());
    AppQueueKeyboardShow();
    AppQueueKeyboardShow();
    AppKeyboardStep();
    AppKeyboardStep();
    EXPECT_EQ(gShellCalls, (std::vector<std::string>{"keyboard"}));
}

TEST(ShellTargetFrameRate, TheDisplayLinksRateIsClampedToOneTo60)
{
    struct Case
    {
        int stored, expected;
    };
    const Case kCases[] = {{-1, 30}, {0, 30}, {1, 1}, {25, 25}, {45, 45}, {60, 60}, {61, 60}, {120, 60}};
    int saved = GetTargetFrameRate();
    SetTargetFrameRateChangedFunction(nullptr);
    for (const Case& c : kCases)
    {
        SetTargetFrameRate(c.stored);
        EXPECT_EQ(AppGetTargetFrameRate(), c.expected) << c.stored;
    }
    SetTargetFrameRate(saved);
}
