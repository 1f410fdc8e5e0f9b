// Ad events and banners, and local and remote notifications, from scripts through the engine's
// internal calls to the shell's stand-ins; and the core class cache over these classes.

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/UI/OrvexADBanner.h"
#include "Managed/EngineAPI/Platform/Advertising.h"
#include "Managed/EngineAPI/Platform/Notifications.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Host/View.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/ArrayList.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Runtime/Mono/ShellEventForwarding.h"
#include "Runtime/ShellInterface/NotificationStore.h"
#include "Runtime/ShellInterface/PendingShellEvents.h"
#include "Runtime/SceneGraph/Player/ScriptExceptionForwarding.h"
#include "Classes/Orvex/LocalNotifications.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/ScriptWatchers.h"

namespace
{
using OrvexEngine::iOS::CalendarIdentifier;
using OrvexEngine::iOS::CalendarUnit;
using OrvexEngine::iOS::LocalNotification;
using OrvexEngine::iOS::RemoteNotification;
using ScriptBanner = OrvexEngine::iOS::ADBannerView;
using ScriptInterstitial = OrvexEngine::iOS::ADInterstitialAd;
using BindingFixtures::Seen;
using BindingFixtures::Watcher;

// Turns a null string into the word "null", so a missing text shows up as a failed comparison
// instead of a null dereference.
std::string Utf8(System::String* text) { return text == nullptr ? "null" : System::String::ToUtf8(text); }

class AdEventTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BindingFixtures::RegisterWatchers();
        Seen().clear();
        InstallShellEventForwarding();
        // Flushes events still queued from before. Done in SetUp, this happens before the test
        // subscribes, so its handlers do not hear stale events.
        DispatchPendingShellEvents();
    }
    void TearDown() override
    {
        RemoveShellEventForwarding();
        // The subscriptions live in static fields and would outlast the test. Left set, they would
        // write into Seen during later tests.
        ScriptBanner::s_OnBannerWasClicked = nullptr;
        ScriptBanner::s_OnBannerWasLoaded = nullptr;
        ScriptBanner::s_OnBannerFailedToLoad = nullptr;
        ScriptInterstitial::s_OnInterstitialWasLoaded = nullptr;
        ScriptInterstitial::s_OnInterstitialWasViewed = nullptr;
    }
};

TEST_F(AdEventTest, EventsOfOneFrameArriveOncePerKindInTheFixedOrder)
{
    ScriptBanner::add_onBannerWasLoaded(ScriptBanner::BannerWasLoadedDelegate::Create<&Watcher::BannerLoaded>(nullptr));
    ScriptBanner::add_onBannerFailedToLoad(ScriptBanner::BannerFailedToLoadDelegate::Create<&Watcher::BannerFailed>(nullptr));
    ScriptInterstitial::add_onInterstitialWasViewed(
        ScriptInterstitial::InterstitialWasViewedDelegate::Create<&Watcher::InterstitialViewed>(nullptr));
    // Queued in a different order from the one expected below: the interstitial comes first here
    // and last there, and the banner's loaded event is queued twice but delivered once.
    AppQueueInterstitialViewed();
    AppQueueBannerLoaded();
    AppQueueBannerFailed();
    AppQueueBannerLoaded();
    AppQueueBannerClicked();   // nobody listens: nothing happens
    DispatchPendingShellEvents();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"banner loaded", "banner failed", "interstitial viewed"}));
    // Nothing was queued in between, so a second dispatch must add nothing: the first one used up
    // the pending events.
    DispatchPendingShellEvents();
    EXPECT_EQ(Seen().size(), 3u);
}

TEST_F(AdEventTest, AFireWithoutSubscriberDoesNothingAndAFailingHandlerSparesTheRest)
{
    // Calls the fire methods directly with no delegate set. RaisedBy reports an empty class name
    // when nothing was raised.
    EXPECT_EQ(RaisedBy([] { ScriptBanner::FireBannerWasClicked(); }).className, "");
    EXPECT_EQ(RaisedBy([] { ScriptInterstitial::FireInterstitialWasLoaded(); }).className, "");
    // This handler raises an exception, while the interstitial's handler below only records that
    // it was called.
    ScriptBanner::add_onBannerWasClicked(ScriptBanner::BannerWasClickedDelegate::Create<&Watcher::Raise>(nullptr));
    ScriptInterstitial::add_onInterstitialWasLoaded(
        ScriptInterstitial::InterstitialWasLoadedDelegate::Create<&Watcher::InterstitialLoaded>(nullptr));
    AppQueueBannerClicked();
    AppQueueInterstitialLoaded();
    LogCapture log;
    SetForwardScriptExceptions(false);   // as a player that keeps running after a script error
    DispatchPendingShellEvents();
    // Restored before the expectations, because the setting is global and would otherwise carry
    // over into other tests.
    SetForwardScriptExceptions(true);
    // The failing click handler leaves no entry in Seen but does not keep the other event from
    // arriving. Its exception shows up in the log only.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"interstitial loaded"}));
    EXPECT_TRUE(log.ContainsSubstring("IndexOutOfRangeException"));
}

TEST(AdObjectTest, TheFinalizerReleasesItsNativeBanner)
{
    HostView parent{0, 0, 320, 480};
    auto* banner = reinterpret_cast<ScriptBanner*>(xelcor::NewObject(ScriptBanner::Class()));
    // NewObject leaves the banner field unset, so the test attaches a native banner itself. From
    // here the managed object is responsible for releasing it.
    banner->nativeBanner = new OrvexADBanner(&parent, 0);
    // The banner's view work goes through the main run loop, so the queue has to be run before the
    // parent's subviews are counted. The same holds after Finalize.
    HostRunLoop::Main().RunQueuedTasks();
    ASSERT_EQ(parent.Subviews().size(), 1u);
    banner->Finalize();
    HostRunLoop::Main().RunQueuedTasks();
    EXPECT_TRUE(parent.Subviews().empty());

    // Objects without a platform ad finalize harmlessly.
    reinterpret_cast<ScriptBanner*>(xelcor::NewObject(ScriptBanner::Class()))->Finalize();
    // Neither object has had a native ad attached, so this covers the empty case for both classes.
    reinterpret_cast<ScriptInterstitial*>(xelcor::NewObject(ScriptInterstitial::Class()))->Finalize();
}

// Ticks are 100 ns units counted from the start of year 1. This is 730485 days of 864000000000
// ticks each.
constexpr int64_t kReferenceTicks = 631139040000000000;   // 2001-01-01 UTC, from python3's datetime

// Collects the notifications a test makes and finalizes them at the end, since their native side
// is released by Finalize.
class NotificationBindingTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // A test may already have finalized one of these, so Finalize must accept a second call.
        // It can tell by the wrapper field, which the first call leaves null.
        for (LocalNotification* notification : m_Made)
            notification->Finalize();
    }
    LocalNotification* Make()
    {
        m_Made.push_back(xelcor::New<LocalNotification>());
        return m_Made.back();
    }
    // Reaches the native handle stored inside the managed object, so tests can set or read
    // platform values without going through the managed property. The reference is into the object
    // itself, so it must not outlive it.
    static LocalNotificationHandle& HandleOf(LocalNotification* notification)
    {
        return *NativeRecordSlot<LocalNotificationHandle>(reinterpret_cast<XelcorObject*>(notification));
    }
    std::vector<LocalNotification*> m_Made;
};

TEST_F(NotificationBindingTest, FireDatesConvertBetweenPlatformSecondsAndTicks)
{
    LocalNotification* notification = Make();
    // A fresh notification has a fire date of zero platform seconds, which is the reference date
    // itself.
    EXPECT_EQ(notification->get_fireDate().get_Ticks(), kReferenceTicks);
    EXPECT_EQ(notification->get_fireDate().get_Kind(), System::DateTimeKind::Unspecified);
    // 1.23456789 s is 12345678.9 ticks, and the fraction is dropped to give 12345678. Rounding
    // would give 12345679.
    LocalNotificationSetFireDate(HandleOf(notification), 1.23456789);
    EXPECT_EQ(notification->get_fireDate().get_Ticks() - kReferenceTicks, 12345678);   // truncated, not rounded
    // Negative seconds are dates before the reference: -2.5 s times 10000000 ticks is -25000000.
    LocalNotificationSetFireDate(HandleOf(notification), -2.5);
    EXPECT_EQ(notification->get_fireDate().get_Ticks() - kReferenceTicks, -25000000);

    // The date is marked as Utc, so the machine's time zone has no part in the expected seconds.
    notification->set_fireDate(System::DateTime{kReferenceTicks, System::DateTimeKind::Utc});
    EXPECT_EQ(LocalNotificationGetFireDate(HandleOf(notification)), 0.0);
    // 864000000000 ticks are one day, which must come back as 86400 seconds.
    notification->set_fireDate(System::DateTime{kReferenceTicks + 864000000000, System::DateTimeKind::Utc});
    EXPECT_EQ(LocalNotificationGetFireDate(HandleOf(notification)), 86400.0);

    // None of these can be a DateTime. The last is finite and negative: the reference lies
    // 63113904000 s after the start of year 1, so going back 70000000000 s ends before tick 0.
    for (double seconds : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           1e300, -7e10})
    {
        LocalNotificationSetFireDate(HandleOf(notification), seconds);
        // The value goes in through the native setter without complaint; the exception comes when
        // the script reads the property.
        EXPECT_EQ(RaisedBy([&] { notification->get_fireDate(); }).className, "ArgumentOutOfRangeException") << seconds;
    }
}

TEST_F(NotificationBindingTest, PropertiesRoundTripAndBadValuesChangeNothing)
{
    LocalNotification* notification = Make();
    notification->set_repeatCalendar(CalendarIdentifier::HebrewCalendar);
    // A number that is not a valid calendar is ignored without an exception, and the earlier
    // choice stays in force.
    notification->set_repeatCalendar(static_cast<CalendarIdentifier>(11));
    EXPECT_EQ(notification->get_repeatCalendar(), CalendarIdentifier::HebrewCalendar);
    notification->set_repeatInterval(CalendarUnit::Week);
    EXPECT_EQ(notification->get_repeatInterval(), CalendarUnit::Week);

    notification->set_alertBody(Text("wake"));
    EXPECT_EQ(Utf8(notification->get_alertBody()), "wake");
    // Null clears the text, and the getter then answers null, not an empty string.
    notification->set_alertBody(nullptr);
    EXPECT_EQ(notification->get_alertBody(), nullptr);
    notification->set_soundName(Text("bell"));
    EXPECT_EQ(Utf8(notification->get_soundName()), "bell");
    notification->set_hasAction(true);
    EXPECT_TRUE(notification->get_hasAction());
    notification->set_applicationIconBadgeNumber(7);
    EXPECT_EQ(notification->get_applicationIconBadgeNumber(), 7);
    // Static, so it needs no notification object, and it must not be null.
    EXPECT_NE(LocalNotification::get_defaultSoundName(), nullptr);
}

TEST_F(NotificationBindingTest, UserInfoRoundTripsAHashtableAndRefusesANonStringKey)
{
    LocalNotification* notification = Make();
    auto* info = xelcor::New<System::Collections::Hashtable>();
    info->Add(Text("level"), Text("three"));
    info->Add(Text("name"), Text("Kit"));
    // The contents are converted to platform form here, and the getter builds a new Hashtable from
    // that. Hence the check below that the two are different objects.
    notification->set_userInfo(reinterpret_cast<System::Collections::IDictionary*>(info));
    auto* back = reinterpret_cast<System::Collections::Hashtable*>(notification->get_userInfo());
    ASSERT_NE(back, nullptr);
    EXPECT_NE(reinterpret_cast<void*>(back), reinterpret_cast<void*>(info));
    EXPECT_EQ(back->get_Count(), 2);
    EXPECT_EQ(Utf8(reinterpret_cast<System::String*>(back->get_Item(Text("level")))), "three");
    EXPECT_EQ(Utf8(reinterpret_cast<System::String*>(back->get_Item(Text("name")))), "Kit");

    auto* bad = xelcor::New<System::Collections::Hashtable>();
    // The key is a boxed integer; the value is a valid string, so the key alone causes the
    // refusal.
    bad->Add(System::Boxed(int32_t{1}), Text("one"));
    const RaisedException raised = RaisedBy([&] {
        notification->set_userInfo(reinterpret_cast<System::Collections::IDictionary*>(bad));
    });
    EXPECT_EQ(raised.className, "OrvexException");
    EXPECT_EQ(raised.message, "Invalid key/value type.");
    // The refused table has one entry and the earlier one has two, so a count of 2 shows that the
    // failed call left the old data in place.
    EXPECT_EQ(reinterpret_cast<System::Collections::Hashtable*>(notification->get_userInfo())->get_Count(), 2);
}

TEST_F(NotificationBindingTest, WithoutAPlatformObjectEveryCallAnswersNone)
{
    // NewObject, unlike the New used in Make, leaves the object without a platform notification.
    // Setters then have no effect and getters answer null, zero or false.
    auto* local = reinterpret_cast<LocalNotification*>(xelcor::NewObject(LocalNotification::Class()));
    local->set_alertBody(Text("x"));
    local->set_applicationIconBadgeNumber(3);
    EXPECT_EQ(local->get_alertBody(), nullptr);
    EXPECT_EQ(local->get_applicationIconBadgeNumber(), 0);
    EXPECT_FALSE(local->get_hasAction());
    EXPECT_EQ(local->get_userInfo(), nullptr);
    EXPECT_EQ(local->get_timeZone(), nullptr);
    // A date cannot be null, so the missing notification reads as zero seconds, the same answer a
    // fresh one gives.
    EXPECT_EQ(local->get_fireDate().get_Ticks(), kReferenceTicks);
    local->Finalize();

    // Destroyed: the handle is gone and the same answers hold.
    LocalNotification* made = Make();
    made->set_alertBody(Text("x"));
    made->Finalize();
    // Finalize clears the field, which puts the object into the same state as one that never had a
    // notification.
    EXPECT_EQ(made->notificationWrapper, nullptr);
    EXPECT_EQ(made->get_alertBody(), nullptr);

    auto* remote = reinterpret_cast<RemoteNotification*>(xelcor::NewObject(RemoteNotification::Class()));
    EXPECT_EQ(remote->get_alertBody(), nullptr);
    EXPECT_FALSE(remote->get_hasAction());
    EXPECT_EQ(remote->get_applicationIconBadgeNumber(), 0);
    EXPECT_EQ(remote->get_soundName(), nullptr);
    EXPECT_EQ(remote->get_userInfo(), nullptr);
    remote->Finalize();
}

TEST(RemoteNotificationTest, AReceivedNotificationReadsBackUntilFinalized)
{
    // hasAction is 0, which also reads as false when there is no data at all. The two texts and
    // the badge number are what show that the values got through.
    RemoteNotificationData received;
    received.alertBody = "hello";
    received.hasAction = 0;
    received.badgeNumber = 4;
    received.soundName = "ping";
    auto* remote = reinterpret_cast<RemoteNotification*>(NewManagedRemoteNotification(received));
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(Utf8(remote->get_alertBody()), "hello");
    EXPECT_FALSE(remote->get_hasAction());
    EXPECT_EQ(remote->get_applicationIconBadgeNumber(), 4);
    EXPECT_EQ(Utf8(remote->get_soundName()), "ping");
    // After this call the text is no longer reachable, though it could be read just before.
    remote->Finalize();
    EXPECT_EQ(remote->notificationWrapper, nullptr);
    EXPECT_EQ(remote->get_alertBody(), nullptr);
}

TEST(PlatformClassCacheTest, FindsEveryPlatformClassAndMethodWithoutComplaint)
{
    // Opened before the cache is filled, because the complaints checked at the end are logged
    // during the fill.
    LogCapture log;
    FillCoreScriptingClasses();
    const CoreScriptingClasses& classes = GetCoreScriptingClasses();
    for (ScriptingClassPtr klass : {classes.display, classes.gameCenterPlatform, classes.gcAchievementData,
                                    classes.gcAchievementDescriptionData, classes.gcScoreData, classes.gcUserProfileData,
                                    classes.adBannerView, classes.adInterstitialAd, classes.localNotification,
                                    classes.remoteNotification})
        EXPECT_NE(klass, nullptr);
    // The handles are taken by pointer, so the cache's own entries are checked and not copies. An
    // empty handle means the method was not found.
    for (const ScriptingMethodHandle* method :
         {&classes.displayFireDisplaysUpdated, &classes.displayRecreateDisplayList,
          &classes.adBannerViewFireBannerFailedToLoad, &classes.adBannerViewFireBannerWasClicked,
          &classes.adBannerViewFireBannerWasLoaded, &classes.adInterstitialAdFireInterstitialWasLoaded,
          &classes.adInterstitialAdFireInterstitialWasViewed, &classes.gameCenterPlatformAchievementCallbackWrapper,
          &classes.gameCenterPlatformAuthenticateCallbackWrapper, &classes.gameCenterPlatformClearAchievementDescriptions,
          &classes.gameCenterPlatformClearFriends, &classes.gameCenterPlatformClearUsers,
          &classes.gameCenterPlatformLeaderboardCallbackWrapper, &classes.gameCenterPlatformPopulateLocalUser,
          &classes.gameCenterPlatformProgressCallbackWrapper, &classes.gameCenterPlatformSafeSetUserImage,
          &classes.gameCenterPlatformScoreCallbackWrapper, &classes.gameCenterPlatformScoreLoaderCallbackWrapper,
          &classes.gameCenterPlatformSetAchievementDescription, &classes.gameCenterPlatformSetAchievementDescriptionImage,
          &classes.gameCenterPlatformSetFriendImage, &classes.gameCenterPlatformSetFriends, &classes.gameCenterPlatformSetUser,
          &classes.gameCenterPlatformSetUserImage, &classes.gameCenterPlatformTriggerAchievementDescriptionCallback,
          &classes.gameCenterPlatformTriggerFriendsCallbackWrapper, &classes.gameCenterPlatformTriggerResetAchievementCallback,
          &classes.gameCenterPlatformTriggerUsersCallbackWrapper})
        EXPECT_FALSE(method->IsEmpty());
    // Only complaints about these platform classes count; the fill may log about others without
    // failing the test. Names are matched as substrings, so "Display" also catches any longer name
    // that contains it.
    for (const CapturedLog& entry : log.Entries())
        for (const char* name : {"Display", "GameCenterPlatform", "GcAchievementData", "GcAchievementDescriptionData",
                                 "GcScoreData", "GcUserProfileData", "ADBannerView", "ADInterstitialAd",
                                 "LocalNotification", "RemoteNotification"})
            EXPECT_FALSE(entry.message.find("Unable to find") != std::string::npos &&
                         entry.message.find(name) != std::string::npos)
                << entry.message;
}
}  // namespace
