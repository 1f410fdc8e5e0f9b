/*
 * Drives the banner and interstitial wrappers with hand-delivered ad callbacks and checks where
 * the banner sits, whether the player pauses and which events go out. Events travel indirectly: a
 * wrapper queues them, DispatchPendingShellEvents hands them to the receiver the fixture installs,
 * and that receiver stores them as "Class.Method" strings for Events() to drain. Work the wrappers
 * postpone, such as removing a view or reloading an ad, happens only when a test runs the main run
 * loop's queued tasks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/UI/OrvexADBanner.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/View.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ShellInterface/AppFrame.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/SceneGraph/Player/PlayerPause.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"

namespace
{
// The receiver lambda captures nothing, so it can reach the list only because this variable has
// namespace scope.
std::vector<std::string> gEvents;

// A 320 x 480 parent, the engine's pause state live (build settings loaded) and the queued ad
// events collected by name.
class AdvertisingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Any object in the slot makes the pause setter live.
        m_Build = Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        SetManagerInContext(kBuildSettings, m_Build);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a pause
        // setter that does nothing.
        ASSERT_TRUE(AreGlobalManagersLoaded());
        SetPlayerPauseStateOnly(kPlayerRunning);
        gEvents.clear();
        m_OldReceivers = GetPendingShellEventReceivers();
        GetPendingShellEventReceivers().invokeManaged = [](const char*, const char* className, const char* method) {
            gEvents.push_back(std::string(className) + "." + method);
        };
        // Flushes events left by earlier tests into the recorder and then drops them, so the first
        // Events() call shows only what this test caused.
        DispatchPendingShellEvents();
        gEvents.clear();
    }
    void TearDown() override
    {
        // Queued tasks run first, while the receivers, the build settings and m_Parent still
        // exist; a postponed view removal touches that parent.
        HostRunLoop::Main().RunQueuedTasks();
        GetPendingShellEventReceivers() = m_OldReceivers;
        SetPlayerPauseStateOnly(kPlayerRunning);
        // The slot is emptied before the object is deleted, so the context never points at freed
        // memory.
        SetManagerInContext(kBuildSettings, nullptr);
        DeleteObject(m_Build);
    }
    // Dispatches what is queued, then returns and empties the list, so each call covers only the
    // time since the previous one.
    static std::vector<std::string> Events()
    {
        DispatchPendingShellEvents();
        std::vector<std::string> events = gEvents;
        gEvents.clear();
        return events;
    }
    static double CentreX(const ADBannerView& view) { return view.X() + view.Width() / 2; }
    static double CentreY(const ADBannerView& view) { return view.Y() + view.Height() / 2; }

    HostView m_Parent{0, 0, 320, 480};
    Object* m_Build = nullptr;
    PendingShellEventReceivers m_OldReceivers{};
};

TEST_F(AdvertisingTest, ShownBannersSitWhereTheirLayoutSays)
{
    struct Case
    {
        int adType;
        // For a medium rectangle each axis reads a two-bit field: 0 is top or left, 1 bottom or
        // right, 2 centre, 3 the user point. So 10 is binary 1010 and centres both axes, while -1
        // has all bits set and acts like 15.
        int layout;
        // Expected centre in the parent's coordinates. A 300 x 250 rectangle at bottom right gives
        // 320 - 150 = 170 and 480 - 125 = 355.
        double x;
        double y;
    };
    // Standard banners are 320 x 50, medium rectangles 300 x 250; the user point is (40, 60).
    const Case kCases[] = {
        {0, 0, 160, 25},     // top centre
        {0, 1, 160, 455},    // bottom centre
        {0, 2, 160, 25},     // bit 0 clear: top
        {0, 5, 160, 455},    // only bit 0 counts for the standard type
        {0, -1, 160, 60},    // user point for y only
        {1, 5, 170, 355},    // bottom right
        {1, 0, 150, 125},    // top left
        {1, 10, 160, 240},   // centre, centre
        {1, 15, 40, 60},     // user point in both fields
        {1, -1, 40, 60},
    };
    for (const Case& c : kCases)
    {
        OrvexADBanner banner(&m_Parent, c.layout, c.adType);
        // The user point is given for every row, which also shows that layouts not asking for it
        // ignore it.
        banner.PositionForUserLayout(40, 60);
        banner.ShowBanner(true);
        EXPECT_EQ(CentreX(*banner.View()), c.x) << c.adType << " " << c.layout;
        EXPECT_EQ(CentreY(*banner.View()), c.y) << c.adType << " " << c.layout;
        EXPECT_TRUE(banner.AdVisible());
    }
}

TEST_F(AdvertisingTest, ABannerStartsAndHidesBelowTheParentEdge)
{
    OrvexADBanner banner(&m_Parent, 0, 0);
    EXPECT_FALSE(banner.AdVisible());
    // Created with the parent's bounds, first parked by that size: below the edge either way.
    EXPECT_GE(banner.View()->Y(), 480);
    banner.ShowBanner(true);
    banner.ShowBanner(false);
    // The parked centre lies one full banner height below the edge: 530, so a 50 high banner has
    // its top at 505. Hiding works by position alone, which is why the view stays attached and is
    // not flagged hidden.
    EXPECT_EQ(CentreY(*banner.View()), 480 + 50);
    EXPECT_FALSE(banner.View()->IsHidden());
    EXPECT_EQ(banner.View()->Superview(), &m_Parent);
}

TEST_F(AdvertisingTest, LoadErrorPrintsParksAndReportsTheBanner)
{
    OrvexADBanner banner(&m_Parent, 1, 0);
    banner.ShowBanner(true);
    banner.View()->DeliverLoad();
    EXPECT_EQ(Events(), std::vector<std::string>{"ADBannerView.FireBannerWasLoaded"});

    testing::internal::CaptureStdout();
    banner.View()->DeliverFailure("No ad to show");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADBannerView error: No ad to show\n");
    EXPECT_FALSE(banner.AdVisible());
    // Layout 1 had the centre at 455; the failure moves it to the same parking place that
    // ShowBanner(false) uses.
    EXPECT_EQ(CentreY(*banner.View()), 480 + 50);
    EXPECT_EQ(Events(), std::vector<std::string>{"ADBannerView.FireBannerFailedToLoad"});
}

TEST_F(AdvertisingTest, BannerActionsPauseOnlyWhenTheyStayInTheApplication)
{
    OrvexADBanner banner(&m_Parent, 0, 0);
    // The argument says whether the action leaves the application. Only an action that stays
    // inside pauses the player, and DeliverActionFinished lifts that pause again.
    EXPECT_TRUE(banner.View()->DeliverAction(true));
    EXPECT_FALSE(AppIsPaused());
    EXPECT_TRUE(banner.View()->DeliverAction(false));
    EXPECT_TRUE(AppIsPaused());
    banner.View()->DeliverActionFinished();
    EXPECT_FALSE(AppIsPaused());
    // Two actions were delivered since the last drain, yet the list must hold exactly one click
    // event.
    EXPECT_EQ(Events(), std::vector<std::string>{"ADBannerView.FireBannerWasClicked"});
}

TEST_F(AdvertisingTest, DestroyedBannerLeavesItsParentOnTheNextRunLoopPass)
{
    auto* banner = new OrvexADBanner(&m_Parent, 0, 0);
    // Takes ownership of the banner, so the pointer must not be used afterwards. The view outlives
    // the wrapper and stays among the parent's subviews until the queued removal runs.
    ShellDestroyADBanner(banner);
    EXPECT_EQ(m_Parent.Subviews().size(), 1u);
    HostRunLoop::Main().RunQueuedTasks();
    EXPECT_TRUE(m_Parent.Subviews().empty());
}

TEST_F(AdvertisingTest, InterstitialReloadsAfterUseOnlyWithAutoReload)
{
    // Declared before the ads that keep a pointer to it, so it is destroyed after them.
    OrvexViewControllerBase controller;
    for (bool autoReload : {false, true})
    {
        OrvexInterstitialAd ad(&controller, autoReload);
        ADInterstitialAd* first = ad.Interstitial();
        ASSERT_NE(first, nullptr);
        // Copied now because the queued task may free the first ad. Serials are compared rather
        // than addresses, as a new ad could be allocated where the old one was.
        const int serial = first->Serial();
        first->DeliverLoad();
        ad.Show();
        EXPECT_EQ(first->PresentedFrom(), &controller);
        EXPECT_TRUE(first->DeliverAction(false));
        first->DeliverActionFinished();
        EXPECT_EQ(Events(), (std::vector<std::string>{"ADInterstitialAd.FireInterstitialWasLoaded",
                                                      "ADInterstitialAd.FireInterstitialWasViewed"}));
        // The reload waits for the callback to return.
        EXPECT_EQ(ad.Interstitial(), first);
        HostRunLoop::Main().RunQueuedTasks();
        if (autoReload)
        {
            ASSERT_NE(ad.Interstitial(), nullptr);
            EXPECT_GT(ad.Interstitial()->Serial(), serial);
        }
        else
        {
            // Without auto reload the queued task still drops the used ad and leaves the slot
            // empty; an explicit ReloadAD fills it at once.
            EXPECT_EQ(ad.Interstitial(), nullptr) << "used up and not replaced";
            ad.ReloadAD();
            EXPECT_NE(ad.Interstitial(), nullptr);
        }
    }
}

TEST_F(AdvertisingTest, FailedInterstitialLoadsANewAdAtOnce)
{
    OrvexViewControllerBase controller;
    // Auto reload is off, yet a failed load is replaced before DeliverFailure returns, with no run
    // loop pass in between.
    OrvexInterstitialAd ad(&controller, false);
    const int serial = ad.Interstitial()->Serial();
    testing::internal::CaptureStdout();
    ad.Interstitial()->DeliverFailure("Network down");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ADInterstitialAd error: Network down\n");
    ASSERT_NE(ad.Interstitial(), nullptr);
    EXPECT_GT(ad.Interstitial()->Serial(), serial);

    // A reload posted by a finished action does nothing once the wrapper is gone.
    auto* doomed = new OrvexInterstitialAd(&controller, true);
    doomed->Show();
    // With auto reload on, this posts a reload that is still queued when the wrapper is destroyed.
    // The final run has no expectation of its own: it passes by not touching the freed wrapper.
    // Destroying null is accepted too.
    doomed->Interstitial()->DeliverActionFinished();
    ShellDestroyInterstitialAd(doomed);
    ShellDestroyInterstitialAd(nullptr);
    HostRunLoop::Main().RunQueuedTasks();
}
}  // namespace
