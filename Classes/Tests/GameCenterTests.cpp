/*
 * Follows Game Center requests from the native bridge to the managed calls they cause. A test
 * installs a service with its records, makes a request, lets handlers and main-thread tasks finish
 * with Settle, drains the callback queue and compares the recorded calls. Loaded data reaches the
 * managed side straight from the framework's handler, while closing callbacks such as
 * TriggerFriendsCallbackWrapper wait in the queue for a drain. The bridge, the service and the
 * recorder are shared by the process, so the fixture resets them for each test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/GameCenter.h"
#include "Classes/Tests/GameCenterRecorder.h"
#include "Platform/GameKit/GameKit.h"
#include "Platform/Host/RunLoop.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Player/PlayerFrameServices.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
using GameCenterRecorder::Calls;

// A 2 x 3 RGBA picture written with python3's zlib and struct from the published PNG layout.
const std::vector<uint8_t> kPhoto = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb9, 0xea, 0xde, 0x81, 0x00, 0x00, 0x00,
    0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x19, 0x30, 0x18, 0x00,
    0xa1, 0x79, 0x0b, 0xf5, 0x4d, 0xc4, 0x9a, 0x07, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42,
    0x60, 0x82};

// Matches whole lines. Overlapping requests finish in no fixed order, so their tests count lines
// instead of comparing the complete log.
size_t CountOf(const std::vector<std::string>& calls, const std::string& call)
{
    return size_t(std::count(calls.begin(), calls.end(), call));
}

class GameCenterTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { GameCenterRecorder::Register(); }
    void SetUp() override
    {
        // A test starts with no service, which the bridge takes as a missing framework. The lookup
        // happens once after a reset, so a test that needs the service must install it before its
        // first request.
        GKRemoveService();
        ResetGameCenter();
        GameCenterRecorder::Clear();
    }
    void TearDown() override
    {
        // A handler still running could post tasks or queue callbacks after the reset and so reach
        // into the next test. Waiting and running the posted work comes first for that reason.
        GKWaitForHandlers();
        HostRunLoop::Main().RunQueuedTasks();
        ResetGameCenter();
        GKRemoveService();
        // The pictures became textures the managed side owns; in the player the scene's end
        // destroys them, here the test does.
        std::vector<Object*> textures;
        // The textures are gathered before the first one is destroyed, so the search never walks
        // over a set that is changing.
        Object::FindObjectsOfType(Texture2D::kClassID, textures, false);
        for (Object* texture : textures)
            DestroyObjectImmediate(texture, true);
    }

    // Handlers done and the main thread's posted work run, as between two frames.
    static void Settle()
    {
        // A handler may post work to the main thread, so the wait has to come before the queued
        // tasks run; the other way round, that work would be left over.
        GKWaitForHandlers();
        HostRunLoop::Main().RunQueuedTasks();
    }
    // One drain delivers one callback, hence the loop. It does not wait for handlers, so Settle
    // has to run first or a late callback is missed.
    static void DrainAll()
    {
        while (GetGameCenterCallbackQueueSize() > 0)
            DrainGameCenterCallbackQueue();
    }
    // Leaves the bridge authenticated with the given records, then forgets the login's own calls
    // so that a test sees just what its requests cause.
    void AuthenticateWith(const GKServiceRecords& records)
    {
        GKInstallService(records);
        GameCenterAuthenticate();
        Settle();
        DrainAll();
        ASSERT_TRUE(GameCenterAuthenticated());
        GameCenterRecorder::Clear();
    }
    // Each player carries a picture, so loading one also starts an image load that the request has
    // to wait for.
    static GKPlayer Player(const char* id, const char* alias)
    {
        GKPlayer player;
        player.playerID = id;
        player.alias = alias;
        player.photoPNG = kPhoto;
        return player;
    }
};

TEST_F(GameCenterTest, WithoutTheFrameworkEveryRequestAnswersUnavailableAtOnce)
{
    GameCenterAuthenticate();
    EXPECT_EQ(Calls(), std::vector<std::string>{"AuthenticateCallbackWrapper(0)"});
    EXPECT_FALSE(GameCenterAuthenticated());
    EXPECT_EQ(GameCenterUserName(), "");
    EXPECT_EQ(GameCenterUserID(), "");
    EXPECT_FALSE(GameCenterUnderage());
    // Of these four requests only the friends one answers, with 0. The achievement, progress and
    // score requests leave neither a call nor a queue entry, which the two checks after Settle
    // confirm.
    GameCenterLoadFriends();
    GameCenterLoadAchievements();
    GameCenterReportProgress("a", 10);
    GameCenterReportScore(5, "board");
    Settle();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"AuthenticateCallbackWrapper(0)", "FriendsCallbackWrapper(0)"}));
    EXPECT_EQ(GetGameCenterCallbackQueueSize(), 0u);

    // The framework is looked for once: installing it later does not make it appear.
    GKInstallService({});
    GameCenterAuthenticate();
    EXPECT_EQ(CountOf(Calls(), "AuthenticateCallbackWrapper(0)"), 2u);
}

TEST_F(GameCenterTest, AuthenticationAnswersThroughTheQueueAndShowsTheLoginViewOnTheMainThread)
{
    GKServiceRecords records;
    records.showsLoginView = true;
    records.localPhotoPNG = kPhoto;
    GKInstallService(records);
    GameCenterAuthenticate();
    Settle();
    // The login view is still open, so the handler has no result yet: nothing was called and
    // nothing is queued.
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(GetGameCenterCallbackQueueSize(), 0u);

    GKLocalPlayer::FinishLogin();
    Settle();
    // Finishing the login queues the result but does not deliver it; the managed side hears of it
    // at the drain.
    ASSERT_EQ(GetGameCenterCallbackQueueSize(), 1u);
    DrainGameCenterCallbackQueue();
    EXPECT_EQ(Calls(), std::vector<std::string>{"AuthenticateCallbackWrapper(1)"});
    EXPECT_TRUE(GameCenterAuthenticated());
    EXPECT_EQ(GameCenterUserName(), "Local");

    // Already authenticated: the answer comes at once.
    GameCenterAuthenticate();
    EXPECT_EQ(Calls().back(), "AuthenticateCallbackWrapper(1)");
}

TEST_F(GameCenterTest, NoFriendsClearsAtOnceAndTriggersAtTheNextDrain)
{
    AuthenticateWith({});
    GameCenterLoadFriends();
    Settle();
    // The count passed is the number of friends. With none there are no SetFriends calls or
    // pictures to wait for, so just the closing trigger remains in the queue.
    EXPECT_EQ(Calls(), std::vector<std::string>{"ClearFriends(0)"});
    // The data came on the framework's thread, attached to the managed domain.
    EXPECT_EQ(GameCenterRecorder::CallsOnMainThread(), std::vector<bool>{false});
    // The trigger goes through the queue so that it runs on the thread that drains, here the main
    // one, unlike the data call before it.
    DrainGameCenterCallbackQueue();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"ClearFriends(0)", "TriggerFriendsCallbackWrapper(1)"}));
    EXPECT_EQ(GameCenterRecorder::CallsOnMainThread().back(), true);
}

TEST_F(GameCenterTest, QueuedNotificationsArriveOnePerFrameInOrder)
{
    QueueGameCenterCallback("ScoreCallbackWrapper", 1);
    // This callback takes no argument, so the -1000 queued with it must not show in the recorded
    // line.
    QueueGameCenterCallback("TriggerUsersCallbackWrapper", -1000);
    QueueGameCenterCallback("ProgressCallbackWrapper", 0);
    // The hook places the drain among the player's frame services. Calling that pointer by hand
    // plays the end of one frame.
    InstallGameCenterPlayerHook();
    void (*frameEnd)() = GetPlayerFrameServices().drainSocialCallbacks;
    ASSERT_NE(frameEnd, nullptr);
    const std::vector<std::string> expected = {"ScoreCallbackWrapper(1)", "TriggerUsersCallbackWrapper()",
                                               "ProgressCallbackWrapper(0)"};
    // After frame n exactly the first n callbacks have arrived: at n = 2 the score and users
    // callbacks are there and the progress one is still queued.
    for (size_t frame = 1; frame <= 3; ++frame)
    {
        frameEnd();
        EXPECT_EQ(Calls(), std::vector<std::string>(expected.begin(), expected.begin() + frame));
    }
    // A frame with an empty queue must add nothing.
    frameEnd();
    EXPECT_EQ(Calls().size(), 3u);
    // The frame services outlive the test, so the hook is taken out again.
    GetPlayerFrameServices().drainSocialCallbacks = nullptr;
}

TEST_F(GameCenterTest, OverlappingPlayerRequestsEachFinishAfterTheirOwnPictures)
{
    GKServiceRecords records;
    records.players = {Player("G:1", "one"), Player("G:2", "two"), Player("G:3", "three")};
    // G:2 is both a friend and a requested user, while G:3 is a user only, so the friend flag is
    // seen with both values.
    records.friendIDs = {"G:1", "G:2"};
    AuthenticateWith(records);
    // Friends (two pictures) and users (one picture) in flight together.
    GameCenterLoadFriends();
    GameCenterLoadUsers({"G:3", "G:2"});
    Settle();
    const std::vector<std::string> calls = Calls();
    EXPECT_EQ(CountOf(calls, "SetFriends(one G:1 1 0)"), 1u);
    // Indexes follow the request, not the records: G:3 was asked for first and gets 0, G:2 gets 1.
    EXPECT_EQ(CountOf(calls, "SetUser(three G:3 0 0)"), 1u);
    EXPECT_EQ(CountOf(calls, "SetUser(two G:2 1 1)"), 1u);   // a friend, found among the friends' IDs
    // Both requests cover two players, so each sets two images. The pictures may finish in any
    // order, which is why the indexes are summed.
    EXPECT_EQ(CountOf(calls, "SetFriendImage(0)") + CountOf(calls, "SetFriendImage(1)"), 2u);
    EXPECT_EQ(CountOf(calls, "SetUserImage(0)") + CountOf(calls, "SetUserImage(1)"), 2u);
    // Two entries for four pictures: a request queues its trigger once, not for each picture. A
    // shared picture count would let one request end on the other's images.
    ASSERT_EQ(GetGameCenterCallbackQueueSize(), 2u);
    DrainAll();
    const std::vector<std::string> after = Calls();
    EXPECT_EQ(CountOf(after, "TriggerFriendsCallbackWrapper(1)"), 1u);
    EXPECT_EQ(CountOf(after, "TriggerUsersCallbackWrapper()"), 1u);

    // No identifiers: the users request ends at once.
    GameCenterRecorder::Clear();
    GameCenterLoadUsers({});
    // No Settle is needed, because without identifiers there is no handler to wait for.
    DrainAll();
    EXPECT_EQ(Calls(), std::vector<std::string>{"TriggerUsersCallbackWrapper()"});
}

TEST_F(GameCenterTest, ProgressAgainstTheCacheReportsOnlyRealProgress)
{
    GKServiceRecords records;
    records.achievements = {{"sixty", 60, false, false, 1000}, {"done", 100, true, false, 2000}};
    AuthenticateWith(records);
    // Loading also fills the cache that the progress reports below are compared with.
    GameCenterLoadAchievements();
    Settle();
    // The array is handed over by the handler itself, so this holds before any drain.
    EXPECT_EQ(Calls(), std::vector<std::string>{"AchievementCallbackWrapper(2)"});
    EXPECT_EQ(GameCenterRecorder::LastRecords(),
              (std::vector<std::string>{"sixty 60.000000 0 1000", "done 100.000000 1 2000"}));

    struct Case
    {
        const char* identifier;
        double percent;
        const char* answer;
    };
    // The rows share one cache and run in order. 50 and 60 do not exceed the cached 60 and are
    // refused, then 70 is accepted. For "done", 100.5 is above 100, so the refusal comes from the
    // completed flag and not from the comparison.
    const Case kCases[] = {
        {"sixty", 50, "ProgressCallbackWrapper(0)"},   // below the cached value
        {"sixty", 60, "ProgressCallbackWrapper(0)"},   // equal
        {"done", 100.5, "ProgressCallbackWrapper(0)"}, // already complete
        {"sixty", 70, "ProgressCallbackWrapper(1)"},
        {"new", 10, "ProgressCallbackWrapper(1)"},     // unknown: created and cached
    };
    // Set before the reports, since each achievement sent carries this choice in
    // showsCompletionBanner.
    GameCenterShowDefaultAchievementBanner(true);
    for (const Case& c : kCases)
    {
        GameCenterRecorder::Clear();
        GameCenterReportProgress(c.identifier, c.percent);
        Settle();
        DrainAll();
        EXPECT_EQ(Calls(), std::vector<std::string>{c.answer}) << c.identifier << " " << c.percent;
    }
    const std::vector<GKAchievement> reported = GKReportedAchievements();
    // Five reports were made but two reached the service; the three refused ones were answered
    // with 0 without being sent.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].identifier, "sixty");
    EXPECT_EQ(reported[0].percentComplete, 70);
    EXPECT_TRUE(reported[0].showsCompletionBanner);
    EXPECT_EQ(reported[1].identifier, "new");
    EXPECT_TRUE(reported[1].showsCompletionBanner);
}

TEST_F(GameCenterTest, ProgressWithoutACacheLoadsTheAchievementsFirst)
{
    GKServiceRecords records;
    records.achievements = {{"sixty", 60, false, false, 0}};
    AuthenticateWith(records);
    // Nothing was loaded before, so the bridge has to fetch the achievements to learn that 50 is
    // below 60. Without that load "sixty" would look unknown and be sent as new.
    GameCenterReportProgress("sixty", 50);
    Settle();
    DrainAll();
    EXPECT_EQ(Calls(), std::vector<std::string>{"ProgressCallbackWrapper(0)"});
    EXPECT_TRUE(GKReportedAchievements().empty());
}

TEST_F(GameCenterTest, ScoresSplitIntoLowAndHighWords)
{
    GKServiceRecords records;
    // 1 << 40 is 256 times 2^32, so its low word is 0 and its high word 256.
    records.scores = {{"board", int64_t(1) << 40, 1000, "1T", "G:p1", 1}, {"board", -1, 2000, "-1", "G:p2", 2}};
    AuthenticateWith(records);
    GameCenterLoadScores("board");
    Settle();
    // The board has two scores, but this request delivers one, the first.
    EXPECT_EQ(Calls(), std::vector<std::string>{"ScoreLoaderCallbackWrapper(1)"});
    EXPECT_EQ(GameCenterRecorder::LastRecords(), std::vector<std::string>{"board 0 256 1000 1T G:p1 1"});

    GameCenterRecorder::Clear();
    // Reporting takes the value in one piece, so the service must receive all 64 bits and not a
    // value cut to 32.
    GameCenterReportScore(int64_t(1) << 40, "board");
    Settle();
    DrainAll();
    EXPECT_EQ(Calls(), std::vector<std::string>{"ScoreCallbackWrapper(1)"});
    ASSERT_EQ(GKReportedScores().size(), 1u);
    EXPECT_EQ(GKReportedScores()[0].value, int64_t(1) << 40);
}

TEST_F(GameCenterTest, LeaderboardRecordOutlivesDisposeWhileItsScoresLoad)
{
    GKServiceRecords records;
    // The local player owns the second score, so SetLocalScore must receive the -1 record and not
    // the first one.
    records.localPlayerID = "G:p2";
    records.scores = {{"board", 7, 10, "7", "G:p1", 1}, {"board", -1, 20, "-1", "G:p2", 2}};
    records.leaderboardTitles = {{"board", "Best"}};
    records.players = {Player("G:p1", "p1"), Player("G:p2", "p2")};
    AuthenticateWith(records);
    XelcorImage* image =
        xelcor_api_assembly_get_image(xelcor_api_domain_assembly_open(xelcor_api_domain_get(), kGameCenterAssembly));
    ScriptingObjectPtr leaderboard =
        xelcor_api_object_new(xelcor_api_class_from_name(image, kGameCenterNamespace, "GcLeaderboard"));
    ASSERT_NE(leaderboard, nullptr);
    EXPECT_FALSE(GcLeaderboardLoading(leaderboard));

    GcLeaderboardLoadScores(leaderboard, "board", 1, 10, 0, 2);
    GcLeaderboardDispose(leaderboard);   // while the handler may still be running
    // Dispose ends the loading state at once, yet the calls below still arrive: the record stays
    // alive until the handler has finished with it.
    EXPECT_FALSE(GcLeaderboardLoading(leaderboard));
    Settle();
    DrainAll();
    // The result callback comes last, so a script that reacts to it finds the scores, local score,
    // range and title already set.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SetScores(2)", "SetLocalScore(board -1 -1 20 -1 G:p2 2)",
                                                 "SetMaxRange(2)", "SetTitle(Best)", "LeaderboardCallbackWrapper(1)"}));
    // 7 fits in the low word and leaves the high word 0; -1 has all 64 bits set, so both words
    // read -1.
    EXPECT_EQ(GameCenterRecorder::LastRecords(),
              (std::vector<std::string>{"board 7 0 10 7 G:p1 1", "board -1 -1 20 -1 G:p2 2"}));

    GameCenterRecorder::Clear();
    // The same managed object can load again after Dispose. Asking for G:p1 alone leaves one of
    // the board's two scores.
    GcLeaderboardLoadScoresWithUsers(leaderboard, "board", 2, {"G:p1"});
    Settle();
    DrainAll();
    EXPECT_EQ(Calls().front(), "SetScores(1)");
    GcLeaderboardDispose(leaderboard);
}

TEST_F(GameCenterTest, TheShownViewIsReusedUntilItFinishes)
{
    AuthenticateWith({});
    // Starts at a value that no check expects, so the 0 below must have been written by the call.
    int32_t viewState = -1;
    EXPECT_FALSE(GameCenterViewShown(&viewState));
    GameCenterShowLeaderboardUI();
    // A view is already open, so this request reuses it and the state stays 0, the one for
    // leaderboards.
    GameCenterShowSpecificLeaderboardUI("board", 1);
    EXPECT_TRUE(GameCenterViewShown(&viewState));
    EXPECT_EQ(viewState, 0);
    GameCenterViewDidFinish();
    // A null state pointer is accepted here, where no view is shown.
    EXPECT_FALSE(GameCenterViewShown(nullptr));
    // The earlier view has finished, so this request gets one of its own, with state 1 for
    // achievements.
    GameCenterShowAchievementsUI();
    EXPECT_TRUE(GameCenterViewShown(&viewState));
    EXPECT_EQ(viewState, 1);
}
}  // namespace
