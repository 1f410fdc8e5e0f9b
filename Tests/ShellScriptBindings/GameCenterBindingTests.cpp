// The Game Center platform from scripts: requests through the engine's internal calls to the
// scripted service, answers through the shell's queue, one per frame.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/GameCenter.h"
#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Managed/EngineAPI/Platform/Social.h"
#include "Platform/GameKit/GameKit.h"
#include "Platform/Host/RunLoop.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Support/LogCapture.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"
#include "artifacts/generated/common/runtime/Tests/ScriptWatchers.h"

namespace
{
using namespace OrvexEngine::SocialPlatforms;
using namespace OrvexEngine::SocialPlatforms::GameCenter;
using BindingFixtures::Seen;
using BindingFixtures::Watcher;
using Profiles = System::SZArray<UserProfile*>;
using ProfileRecord = OrvexEngine::SocialPlatforms::GameCenter::GcUserProfileData;
using ScoreRecord = OrvexEngine::SocialPlatforms::GameCenter::GcScoreData;
using AchievementRecord = OrvexEngine::SocialPlatforms::GameCenter::GcAchievementData;

// A missing string reads as the word null, so an expectation on it fails with readable text and no
// null pointer reaches the conversion. A string that really says null looks the same.
std::string Utf8(System::String* text) { return text == nullptr ? "null" : System::String::ToUtf8(text); }

// First and Second leave different texts in Seen(), "answered true" and "second answered true", so
// a test with two requests in flight can tell which of them was answered.
BoolCallback* First() { return BoolCallback::Create<&Watcher::Answered>(nullptr); }
BoolCallback* Second() { return BoolCallback::Create<&Watcher::AnsweredSecond>(nullptr); }

class GameCenterBindingTest : public testing::Test
{
protected:
    // The service goes first, then the engine's state, then what scripts hold. Seen() is cleared
    // after the resets, so nothing they may report counts towards the test. The textures are
    // listed last, so whatever exists by then is not taken for the test's own.
    void SetUp() override
    {
        BindingFixtures::RegisterWatchers();
        GKRemoveService();
        ResetGameCenter();
        ForgetManagedState();
        Seen().clear();
        Object::FindObjectsOfType(Texture2D::kClassID, m_TexturesBefore, false);
    }
    void TearDown() override
    {
        // Handlers still running are finished before anything is reset. One that ended after the
        // resets could leave its answer in the state the next test starts from.
        Settle();
        ResetGameCenter();
        GKRemoveService();
        ForgetManagedState();
        // Profiles and placeholders made textures; the engine objects go with the test.
        std::vector<Object*> textures;
        // The list is complete before the loop starts, so destroying a texture does not disturb
        // the walk. One that was there before the test is found in m_TexturesBefore and left
        // alone.
        Object::FindObjectsOfType(Texture2D::kClassID, textures, false);
        for (Object* texture : textures)
            if (std::find(m_TexturesBefore.begin(), m_TexturesBefore.end(), texture) == m_TexturesBefore.end())
                DestroyObjectImmediate(texture, true);
    }
    // Filled by SetUp. TearDown only compares these pointers and does not follow them, so an entry
    // may outlive its texture.
    std::vector<Object*> m_TexturesBefore;
    // A fresh process as scripts see it: no pending callbacks, caches or local user.
    static void ForgetManagedState()
    {
        using P = GameCenterPlatform;
        // These are static fields, so a callback left waiting in one test would still be there in
        // the next. The loop goes over the addresses of the fields, because going over their
        // values would set copies to null. A new list of pending callbacks in the platform has to
        // be added here as well.
        for (System::Collections::ArrayList** list :
             {&P::s_AuthenticateCallbacks, &P::s_FriendsCallbacks, &P::s_AchievementDescriptionsCallbacks,
              &P::s_AchievementsCallbacks, &P::s_ProgressCallbacks, &P::s_ScoreCallbacks, &P::s_ScoresCallbacks,
              &P::s_LeaderboardCallbacks, &P::s_UsersCallbacks, &P::s_ResetAchievementsCallbacks,
              &P::s_LoadingLeaderboards, &P::s_PendingLeaderboards})
            *list = nullptr;
        // The caches are dropped, not emptied, because clearing a cache to its present length
        // keeps the array and its entries. Without a local user, the next request for one starts
        // again from the placeholder.
        P::s_AchievementDescriptionCache = nullptr;
        P::s_FriendsCache = nullptr;
        P::s_UsersCache = nullptr;
        P::s_LocalUser = nullptr;
    }
    static void Settle()
    {
        // The order matters: the handlers are waited for first, because what they hand to the main
        // loop can only be run once it is there. Scripts hear nothing from this. Their answers
        // stay in the Game Center queue until DrainGameCenterCallbackQueue is called.
        GKWaitForHandlers();
        HostRunLoop::Main().RunQueuedTasks();
    }
    // The cast is unchecked. It holds as long as the active platform is the default Game Center
    // one, so a test that installs another platform must not use this.
    static GameCenterPlatform* Platform() { return reinterpret_cast<GameCenterPlatform*>(ActivePlatform::get_Instance()); }
    static int32_t LoadingCount()
    {
        // ForgetManagedState leaves the list null, so null counts as no query loading.
        auto* loading = GameCenterPlatform::s_LoadingLeaderboards;
        return loading == nullptr ? 0 : loading->get_Count();
    }
    // Brings a test to the signed-in state along the path scripts take: install the service,
    // authenticate, settle, drain. Afterwards both the queue and Seen() are empty, so the caller
    // can count its own answers from zero.
    void SignIn()
    {
        GKServiceRecords records;
        records.localAlias = "Kit";
        records.localPlayerID = "G:7";
        // One score of the local player on the one board. The leaderboard test reads this value,
        // 40, and the title "Best" back from its loaded board, so a change here has to be made
        // there too.
        GKScore score;
        score.leaderboardIdentifier = "board";
        score.value = 40;
        score.playerID = "G:7";
        score.rank = 1;
        records.scores = {score};
        records.leaderboardTitles = {{"board", "Best"}};
        GKInstallService(records);
        Platform()->get_localUser()->Authenticate(First());
        Settle();
        // One drain delivers one answer, so the size is asked again each time round. An answer
        // left behind would be counted by tests that expect an exact queue size.
        while (GetGameCenterCallbackQueueSize() > 0)
            DrainGameCenterCallbackQueue();
        // A failed ASSERT in a helper returns from the helper only. The test that called SignIn
        // goes on and may report further failures that start here.
        ASSERT_EQ(Seen(), (std::vector<std::string>{"answered true"}));
        Seen().clear();
    }
};

TEST_F(GameCenterBindingTest, WithoutTheServiceAuthenticateAnswersFalseBeforeItReturns)
{
    // SetUp removed the service, so the refusal comes from within Authenticate itself. That is why
    // the test looks at Seen() without settling or draining first.
    LocalUser* user = OrvexEngine::Social::get_localUser();
    EXPECT_EQ(user, OrvexEngine::Social::get_localUser());
    user->Authenticate(BoolCallback::Create<&Watcher::AnsweredSeeingUser>(nullptr));
    EXPECT_EQ(Seen(), (std::vector<std::string>{"answered false as "}));
    EXPECT_FALSE(user->get_authenticated());
    // An answer that was also queued would reach the script a second time on a later frame.
    EXPECT_EQ(GetGameCenterCallbackQueueSize(), 0u);
}

TEST_F(GameCenterBindingTest, SignedInTheLocalUserIsFilledBeforeTheOneCallback)
{
    GKServiceRecords records;
    records.localAlias = "Kit";
    records.localPlayerID = "G:7";
    records.underage = true;
    GKInstallService(records);
    LocalUser* user = Platform()->get_localUser();
    // The user exists before signing in and carries the placeholder ID. The same pointer shows
    // "G:7" further down, so signing in fills this object in place and a script may keep its
    // reference.
    EXPECT_EQ(Utf8(user->get_id()), kPlaceholderUserID);
    user->Authenticate(BoolCallback::Create<&Watcher::AnsweredSeeingUser>(nullptr));
    Settle();
    EXPECT_TRUE(Seen().empty());   // the answer waits in the queue for the frame
    ASSERT_EQ(GetGameCenterCallbackQueueSize(), 1u);
    DrainGameCenterCallbackQueue();
    // The watcher reads the local user while it is being called. Finding Kit signed in within its
    // text therefore shows that the fields were filled before the callback ran, not merely by the
    // end of the frame.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"answered true as Kit signed in"}));
    EXPECT_EQ(Utf8(user->get_id()), "G:7");
    EXPECT_TRUE(user->get_underage());
    // The records name no picture, yet the user has an image.
    EXPECT_NE(user->get_image(), nullptr);

    // The wrapper is called directly with a successful result. The first answer used up the
    // pending callback, so Seen() stays at one entry.
    GameCenterPlatform::AuthenticateCallbackWrapper(1);   // a late duplicate reaches nobody
    EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(GameCenterBindingTest, EachAnswerReachesTheRequestItBelongsTo)
{
    SignIn();
    // Both requests wait at the same time, and their answers come back in the order they were
    // made. With one callback for both, a swapped pair would give the same texts and go unnoticed.
    Platform()->ReportScore(5, Text("board"), First());
    Platform()->ReportScore(6, Text("board"), Second());
    Settle();
    ASSERT_EQ(GetGameCenterCallbackQueueSize(), 2u);
    DrainGameCenterCallbackQueue();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"answered true"}));
    DrainGameCenterCallbackQueue();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"answered true", "second answered true"}));
}

TEST_F(GameCenterBindingTest, ProfileCachesKeepTheirArrayAndRefuseIndicesOutside)
{
    GameCenterPlatform::ClearFriends(3);
    Profiles* friends = GameCenterPlatform::s_FriendsCache;
    // The fields are the name, the ID, the friend flag and the image. The flag 1 is what
    // get_isFriend reports below, and the null image is accepted.
    ProfileRecord data{Text("Ann"), Text("G:1"), 1, nullptr};
    GameCenterPlatform::SetFriends(data, 1);
    // Clearing to the length the cache already has, 3, keeps the same array and also what is in
    // it: Ann is still in slot 1 afterwards.
    GameCenterPlatform::ClearFriends(3);
    ASSERT_EQ(GameCenterPlatform::s_FriendsCache, friends);
    ASSERT_NE(friends->Get(1), nullptr);
    EXPECT_EQ(Utf8(friends->Get(1)->get_userName()), "Ann");
    EXPECT_TRUE(friends->Get(1)->get_isFriend());
    EXPECT_EQ(friends->Get(1)->get_state(), UserState::Offline);

    LogCapture log;
    // The slots run from 0 to 2, so index 5 is refused with one message. Slots 0 and 2 are looked
    // at to see that Bo was not put in another place.
    GameCenterPlatform::SetFriends(ProfileRecord{Text("Bo"), Text("G:2"), 2, nullptr}, 5);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(friends->Get(0), nullptr);
    EXPECT_EQ(friends->Get(2), nullptr);

    // An image for a profile outside the cache is dropped with one message and makes nothing.
    std::vector<Object*> before;
    Object::FindObjectsOfType(Texture2D::kClassID, before, false);
    log.Clear();
    // Index 3 is the first one past the three slots, which catches a bound that is off by one.
    GameCenterPlatform::SetFriendImage(nullptr, 3);
    std::vector<Object*> after;
    Object::FindObjectsOfType(Texture2D::kClassID, after, false);
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_EQ(after.size(), before.size());

    // A different length does replace the array. A script that still holds the old one sees no
    // later changes through it.
    GameCenterPlatform::ClearFriends(2);
    EXPECT_NE(GameCenterPlatform::s_FriendsCache, friends);
    EXPECT_EQ(GameCenterPlatform::s_FriendsCache->Length(), 2);
}

TEST_F(GameCenterBindingTest, RecordsConvertValuesAndDates)
{
    // The value comes in two 32-bit halves, the low one first. The low half -1 must be read as
    // unsigned: 0 * 4294967296 + 4294967295 = 4294967295. Extending its sign would give -1
    // instead. The date of 0 seconds stands for the start of 1970.
    ScoreRecord record{Text("board"), -1, 0, 0, Text("4,294,967,295"), Text("G:1"), 3};
    Score* score = record.ToScore();
    EXPECT_EQ(score->get_value(), 4294967295LL);
    // 1970-01-01 00:00:00 in ticks since 0001-01-01, from python3's datetime.
    EXPECT_EQ(score->get_date().get_Ticks(), 621355968000000000LL);
    EXPECT_EQ(score->get_date().get_Kind(), System::DateTimeKind::Unspecified);
    EXPECT_EQ(score->get_rank(), 3);
    // Here the high half is 1 and the low half 0, so the value is 1 * 4294967296. The date is
    // 86400 seconds, one day, and at 10000000 ticks a second that adds 864000000000 ticks.
    ScoreRecord high{Text("board"), 0, 1, 86400, Text(""), Text("G:1"), 1};
    EXPECT_EQ(high.ToScore()->get_value(), 4294967296LL);
    EXPECT_EQ(high.ToScore()->get_date().get_Ticks(), 621355968000000000LL + 864000000000LL);

    // The completed flag is 1 although the progress is 50 percent. The flag decides what
    // get_completed says, not the percentage.
    AchievementRecord achievement{Text("a"), 50.0, 1, 0, 0};
    Achievement* converted = achievement.ToAchievement();
    EXPECT_TRUE(converted->get_completed());
    EXPECT_FALSE(converted->get_hidden());
    EXPECT_EQ(converted->get_lastReportedDate().get_Ticks(), 621355968000000000LL);
}

TEST_F(GameCenterBindingTest, SignedOutLeaderboardLoadsAnswerFalseAndKeepNothing)
{
    Leaderboard* board = Platform()->CreateLeaderboard();
    LogCapture log;
    // Nobody is signed in, so the answer comes before LoadScores returns and there is nothing to
    // settle or drain. The refused query must not stay in the loading list, or the board would
    // seem to be loading from then on.
    Platform()->LoadScores(board, First());
    EXPECT_EQ(Seen(), (std::vector<std::string>{"answered false"}));
    EXPECT_EQ(LoadingCount(), 0);
    EXPECT_FALSE(Platform()->IsLeaderboardLoading(board));
    // The number of messages is left open; it is enough that the refusal is logged.
    EXPECT_GE(log.Count(), 1u);
}

TEST_F(GameCenterBindingTest, ALeaderboardQueryLeavesTheListWhenAnsweredOrReplaced)
{
    SignIn();
    Leaderboard* board = Platform()->CreateLeaderboard();
    // The ID has to match the board in the records of SignIn, since the scores and the title are
    // looked up by it.
    board->set_id(Text("board"));
    Platform()->LoadScores(board, First());
    ASSERT_EQ(LoadingCount(), 1);
    auto* replaced = reinterpret_cast<GcLeaderboard*>(GameCenterPlatform::s_LoadingLeaderboards->get_Item(0));
    // A second load of the same board takes the place of the first. The list stays at one entry,
    // and the replaced query has let go of its native leaderboard.
    Platform()->LoadScores(board, Second());
    ASSERT_EQ(LoadingCount(), 1);
    EXPECT_EQ(replaced->m_InternalLeaderboard, nullptr);
    // The pointer is kept because the list is empty after the drains, and the query is looked at
    // once more then to see that it was disposed of.
    auto* current = reinterpret_cast<GcLeaderboard*>(GameCenterPlatform::s_LoadingLeaderboards->get_Item(0));
    EXPECT_NE(current, replaced);

    Settle();
    // Replacing a query does not cancel its answer. Both callbacks are still owed, and they arrive
    // in the order of the requests.
    ASSERT_EQ(GetGameCenterCallbackQueueSize(), 2u);
    DrainGameCenterCallbackQueue();
    DrainGameCenterCallbackQueue();
    EXPECT_EQ(Seen(), (std::vector<std::string>{"answered true", "second answered true"}));
    EXPECT_EQ(LoadingCount(), 0);
    EXPECT_EQ(current->m_InternalLeaderboard, nullptr);
    EXPECT_FALSE(Platform()->IsLeaderboardLoading(board));
    ASSERT_EQ(board->get_scores()->Length(), 1);
    EXPECT_EQ(board->get_scores()->Get(0)->get_value(), 40);
    EXPECT_EQ(Utf8(board->get_title()), "Best");
}

TEST_F(GameCenterBindingTest, AQueryWithoutItsNativeLeaderboardAnswersAsNone)
{
    auto* query = xelcor::New<GcLeaderboard>(static_cast<Leaderboard*>(nullptr));
    EXPECT_FALSE(query->Loading());
    // Dispose may be called again: the second call finds no native leaderboard and has nothing
    // left to give up.
    query->Dispose();
    query->Dispose();
    query->SetTitle(Text("ignored"));   // no leaderboard to fill
    EXPECT_EQ(query->m_InternalLeaderboard, nullptr);
}

TEST_F(GameCenterBindingTest, AParameterlessLeaderboardHasTheDocumentedDefaults)
{
    Leaderboard* board = xelcor::New<Leaderboard>();
    EXPECT_EQ(board->get_range().from, 1);
    EXPECT_EQ(board->get_range().count, 10);
    EXPECT_EQ(board->get_userScope(), UserScope::Global);
    EXPECT_EQ(board->get_timeScope(), TimeScope::AllTime);
    EXPECT_EQ(board->get_maxRange(), 0u);
    EXPECT_EQ(board->get_scores()->Length(), 0);
    EXPECT_EQ(board->GetUserFilter()->Length(), 0);
    EXPECT_EQ(board->get_localUserScore()->get_value(), 0);
    // A rank of -1 marks a local score that has no place on the board, while its value is plain 0.
    EXPECT_EQ(board->get_localUserScore()->get_rank(), -1);
    Achievement* achievement = xelcor::New<Achievement>(Text("a"), 10.0);
    EXPECT_FALSE(achievement->get_completed());
    // Zero ticks is the first moment of the year 1, the value of a date that was never set. It
    // differs from the start of 1970, which a record with a date of 0 seconds gives.
    EXPECT_EQ(achievement->get_lastReportedDate().get_Ticks(), 0);
}
TEST_F(GameCenterBindingTest, TextFormsListTheirPartsAndANullListRaises)
{
    ScoreRecord record{Text("board"), 7, 0, 0, Text("7"), Text("G:1"), 2};
    const std::string score = Utf8(record.ToScore()->ToStringVirtual());
    // The text is compared up to the date only, so the way a date is written does not matter here.
    // If the date part were missing, find would give npos and substr the whole text, which still
    // has to match.
    EXPECT_EQ(score.substr(0, score.find(" Date:")), "Rank: '2' Value: '7' Category: 'board' PlayerID: 'G:1'");
    UserProfile* profile = xelcor::New<UserProfile>(Text("Ann"), Text("G:1"), true, UserState::Offline, nullptr);
    EXPECT_EQ(Utf8(profile->ToStringVirtual()), "G:1 - Ann - True - Offline");

    Leaderboard* board = xelcor::New<Leaderboard>();
    EXPECT_EQ(Utf8(board->ToStringVirtual()), "ID: 'unknown' Title: 'unknown' Loading: 'False' Range: [1,10] MaxRange: '0' "
                                               "Scores: '0' UserScope: 'Global' TimeScope: 'AllTime' UserFilter: '0'");
    // The text form reads the length of the score list. An empty list prints as '0', but a null
    // one raises, as it would for a script.
    board->SetScores(nullptr);
    EXPECT_EQ(RaisedBy([&] { board->ToStringVirtual(); }).className, "NullReferenceException");
}
}  // namespace
