// The social facade and the local user reach whichever platform is active through the platform
// interface, and the records answer their interfaces.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Managed/EngineAPI/Platform/Social.h"
#include "Managed/EngineAPI/Platform/SocialInterfaces.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "artifacts/generated/common/runtime/Tests/BindingTestSupport.h"

namespace SocialFixture
{
using namespace OrvexEngine::SocialPlatforms;

// The log shared by the recording platform, which appends to it, and the tests, which compare it.
// As a static inside the function it is made on first use, so no initialization order between
// globals matters. SetUp clears it.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// A platform of a test: it records what reaches it through the interface.
struct RecordingPlatform : System::Object
{
    XELCOR_MANAGED_CLASS();
    // The user that the platform hands out. A test sets it before asking for the local user, and
    // TearDown sets it back to null so that no later test meets it.
    static inline LocalUser* s_User = nullptr;

    // Asking for the user is itself recorded, so a test also sees how often the facade asks.
    LocalUser* get_localUser()
    {
        Calls().push_back("localUser");
        return s_User;
    }
    void LoadUsers(System::SZArray<System::String*>*, SocialUsersCallback*) { Calls().push_back("LoadUsers"); }
    void ReportProgress(System::String*, double, SocialBoolCallback*) { Calls().push_back("ReportProgress"); }
    // This and the other methods with empty or null results are there to complete the interface.
    // They leave nothing in Calls(), so a test cannot tell from the log that they were reached.
    Achievement* CreateAchievement() { return nullptr; }
    void LoadAchievementDescriptions(SocialDescriptionsCallback*) {}
    void LoadAchievements(SocialAchievementsCallback*) {}
    Leaderboard* CreateLeaderboard() { return nullptr; }
    void ReportScore(int64_t score, System::String* board, SocialBoolCallback*)
    {
        // Both arguments go into the text, which shows that they came through the interface call
        // unchanged and in the right places.
        Calls().push_back("ReportScore " + std::to_string(score) + " " + System::String::ToUtf8(board));
    }
    void LoadScores(System::String*, SocialScoresCallback*) { Calls().push_back("LoadScores by ID"); }
    void ShowAchievementsUI() { Calls().push_back("ShowAchievementsUI"); }
    void ShowLeaderboardUI() { Calls().push_back("ShowLeaderboardUI"); }
    void Authenticate(LocalUser* user, SocialBoolCallback*)
    {
        // The user is compared by pointer: what counts is that the very object handed out by
        // get_localUser arrives, not an equal one.
        Calls().push_back(std::string("Authenticate ") + (user == s_User ? "the local user" : "another user"));
    }
    void LoadFriends(LocalUser*, SocialBoolCallback*) {}
    // The overload of LoadScores that takes a board. It has a C++ name of its own so that its
    // address can be given to the class definition without a cast; there it is bound under the
    // shared name.
    void LoadBoardScores(Leaderboard*, SocialBoolCallback*) { Calls().push_back("LoadScores of a board"); }
    bool IsLeaderboardLoading(Leaderboard*) { return false; }
};
}  // namespace SocialFixture

// Describes the struct to the script runtime. The names in quotes are the ones its methods go by
// there, so they may differ from the C++ names. A method added to the interface needs a method in
// the struct and a line here.
XELCOR_DEFINE_CLASS(SocialFixture::RecordingPlatform, "SocialFixture.dll", "SocialFixture", "RecordingPlatform", System::Object)
{
    using SocialFixture::RecordingPlatform;
    using namespace OrvexEngine::SocialPlatforms;
    c.Implements<ISocialPlatform>();
    c.Virtual<&RecordingPlatform::get_localUser>("get_localUser");
    c.Virtual<&RecordingPlatform::LoadUsers>("LoadUsers");
    c.Virtual<&RecordingPlatform::ReportProgress>("ReportProgress");
    c.Virtual<&RecordingPlatform::CreateAchievement>("CreateAchievement");
    c.Virtual<&RecordingPlatform::LoadAchievementDescriptions>("LoadAchievementDescriptions");
    c.Virtual<&RecordingPlatform::LoadAchievements>("LoadAchievements");
    c.Virtual<&RecordingPlatform::CreateLeaderboard>("CreateLeaderboard");
    c.Virtual<&RecordingPlatform::ReportScore>("ReportScore");
    c.Virtual<&RecordingPlatform::LoadScores>("LoadScores");
    c.Virtual<&RecordingPlatform::ShowAchievementsUI>("ShowAchievementsUI");
    c.Virtual<&RecordingPlatform::ShowLeaderboardUI>("ShowLeaderboardUI");
    c.Virtual<&RecordingPlatform::Authenticate>("Authenticate");
    c.Virtual<&RecordingPlatform::LoadFriends>("LoadFriends");
    // Bound as LoadScores a second time. Both entries take two arguments, so the type of the
    // first, a string or a leaderboard, is all that tells them apart. The first test below calls
    // both to see that they are not mixed up.
    c.Virtual<&RecordingPlatform::LoadBoardScores>("LoadScores");
    c.Virtual<&RecordingPlatform::IsLeaderboardLoading>("IsLeaderboardLoading");
}

namespace
{
using namespace OrvexEngine::SocialPlatforms;
using SocialFixture::Calls;
using SocialFixture::RecordingPlatform;

// Puts each test in front of an unset active platform and restores the previous one afterwards,
// because the platform and the local user are static and shared with the other tests of the
// program.
class SocialInterfaceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but the initializer of a static local runs once in the
        // process, so the assembly is registered a single time.
        static const bool registered = [] {
            xelcor::RegisterAssembly("SocialFixture.dll", {&RecordingPlatform::Class});
            return true;
        }();
        (void)registered;
        Object::FindObjectsOfType(Texture2D::kClassID, m_TexturesBefore, false);
        // The platform may already have been made by an earlier test, so it is kept and put back
        // by TearDown. With the field null, the next request for the active platform has to make
        // the default one.
        m_SavedPlatform = ActivePlatform::s_Instance;
        ActivePlatform::s_Instance = nullptr;
        GameCenter::GameCenterPlatform::s_LocalUser = nullptr;
        Calls().clear();
    }
    void TearDown() override
    {
        // The static references are reset before the textures are destroyed, so that no later test
        // can get at a user whose image is gone.
        ActivePlatform::s_Instance = m_SavedPlatform;
        RecordingPlatform::s_User = nullptr;
        GameCenter::GameCenterPlatform::s_LocalUser = nullptr;
        std::vector<Object*> textures;
        Object::FindObjectsOfType(Texture2D::kClassID, textures, false);
        for (Object* texture : textures)
            if (std::find(m_TexturesBefore.begin(), m_TexturesBefore.end(), texture) == m_TexturesBefore.end())
                DestroyObjectImmediate(texture, true);
    }

    ISocialPlatform* m_SavedPlatform = nullptr;
    std::vector<Object*> m_TexturesBefore;
};

TEST_F(SocialInterfaceTest, TheFacadeAndTheLocalUserCallTheActivePlatformThroughItsInterface)
{
    RecordingPlatform::s_User = xelcor::New<LocalUser>();
    // In C++ the struct does not derive from the interface; the class definition declares that it
    // implements it. The cast therefore only changes the pointer's type, and finding the right
    // method is left to the virtual call.
    ActivePlatform::s_Instance = reinterpret_cast<ISocialPlatform*>(xelcor::New<RecordingPlatform>());
    EXPECT_EQ(OrvexEngine::Social::get_localUser(), RecordingPlatform::s_User);
    OrvexEngine::Social::ReportScore(42, System::String::FromUtf8("board"), nullptr);
    OrvexEngine::Social::ShowLeaderboardUI();
    // The user passes the request on to the active platform with itself as the argument, which is
    // what the last text of the expected list shows.
    RecordingPlatform::s_User->Authenticate(nullptr);
    // The user is asked for once, by get_localUser. Reporting a score or showing the leaderboard
    // must not add another request.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"localUser", "ReportScore 42 board", "ShowLeaderboardUI",
                                                 "Authenticate the local user"}));
    EXPECT_EQ(OrvexEngine::Social::get_Active(), ActivePlatform::s_Instance);

    // The two overloads of one name and arity reach their own implementations.
    Calls().clear();
    ISocialPlatform* platform = ActivePlatform::s_Instance;
    // The cast to a method pointer type picks the overload, since the bare name would be
    // ambiguous. The arguments can be null because the recording methods look at neither of them.
    xelcor::CallVirtual<static_cast<LoadScoresOfBoard>(&ISocialPlatform::LoadScores)>(platform, nullptr, nullptr);
    xelcor::CallVirtual<static_cast<LoadScoresByID>(&ISocialPlatform::LoadScores)>(platform, nullptr, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LoadScores of a board", "LoadScores by ID"}));
}

TEST_F(SocialInterfaceTest, TheDefaultPlatformIsOneGameCenterPlatformWithOneLocalUser)
{
    // SetUp left no active platform, so this call has to make the default one. The later calls
    // must return the same pointers, or scripts would lose the state kept in the platform and its
    // user.
    ISocialPlatform* platform = OrvexEngine::Social::get_Active();
    ASSERT_NE(platform, nullptr);
    // The pointer has the interface's type, so the class of the object is asked of the runtime.
    EXPECT_NE(xelcor::IsInstance<GameCenter::GameCenterPlatform>(reinterpret_cast<XelcorObject*>(platform)), nullptr);
    LocalUser* first = OrvexEngine::Social::get_localUser();
    EXPECT_EQ(OrvexEngine::Social::get_localUser(), first);
    EXPECT_EQ(OrvexEngine::Social::get_Active(), platform) << "made once";
}

TEST_F(SocialInterfaceTest, TheRecordsAnswerTheirInterfaces)
{
    auto* profile = xelcor::New<UserProfile>();
    // From here on the value is set through the class and read through the interface, so a getter
    // bound to the wrong interface method shows up as a wrong value.
    profile->SetUserID(System::String::FromUtf8("G:1"));
    EXPECT_EQ(System::String::ToUtf8(xelcor::CallVirtual<&IUserProfile::get_id>(reinterpret_cast<IUserProfile*>(profile))), "G:1");
    auto* user = xelcor::New<LocalUser>();
    user->SetAuthenticated(true);
    EXPECT_TRUE(xelcor::CallVirtual<&ILocalUser::get_authenticated>(reinterpret_cast<ILocalUser*>(user)));
    // The literal is given as int64_t because a score value has 64 bits and the constructor's
    // arguments are passed on with the types they have here.
    auto* score = xelcor::New<Score>(System::String::FromUtf8("board"), int64_t(7));
    EXPECT_EQ(xelcor::CallVirtual<&IScore::get_value>(reinterpret_cast<IScore*>(score)), 7);
    auto* board = xelcor::New<Leaderboard>();
    // The range is a structure returned by value, so this also covers a virtual call whose result
    // is more than one plain number. The new board gives its default, ten entries from the first.
    const LeaderboardRange range = xelcor::CallVirtual<&ILeaderboard::get_range>(reinterpret_cast<ILeaderboard*>(board));
    EXPECT_EQ(range.from, 1);
    EXPECT_EQ(range.count, 10);
    auto* achievement = xelcor::New<Achievement>(System::String::FromUtf8("a"), 50.0);
    EXPECT_DOUBLE_EQ(xelcor::CallVirtual<&IAchievement::get_percentCompleted>(reinterpret_cast<IAchievement*>(achievement)), 50.0);
}
}  // namespace
