#pragma once

// The platform-neutral views of the social service: what a platform offers (ISocialPlatform) and
// what its records answer. Scripts and the facade reach the active platform and the records only
// through these, by interface calls. Their C++ bodies only run when a class fails to implement them.

#include <cstdint>

#include "Managed/EngineAPI/Platform/SocialData.h"
#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

namespace OrvexEngine::SocialPlatforms
{
struct IUserProfile : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_userName();
    System::String* get_id();
    bool get_isFriend();
    UserState get_state();
};

struct ILocalUser : IUserProfile
{
    XELCOR_MANAGED_CLASS();
    void Authenticate(System::Action<bool>* callback);
    bool get_authenticated();
};

struct IAchievement : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_id();
    void set_id(System::String* value);
    double get_percentCompleted();
    void set_percentCompleted(double value);
    bool get_completed();
    bool get_hidden();
    System::DateTime get_lastReportedDate();
};

struct IAchievementDescription : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_id();
    void set_id(System::String* value);
    System::String* get_title();
    System::String* get_achievedDescription();
    System::String* get_unachievedDescription();
    bool get_hidden();
    int32_t get_points();
};

struct IScore : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_leaderboardID();
    void set_leaderboardID(System::String* value);
    int64_t get_value();
    void set_value(int64_t value);
};

struct ILeaderboard : System::Object
{
    XELCOR_MANAGED_CLASS();
    System::String* get_id();
    UserScope get_userScope();
    LeaderboardRange get_range();
    TimeScope get_timeScope();
    void set_id(System::String* value);
    void set_userScope(UserScope value);
    void set_range(LeaderboardRange value);
    void set_timeScope(TimeScope value);
};

using SocialBoolCallback = System::Action<bool>;
using SocialDescriptionsCallback = System::Action<System::SZArray<AchievementDescription*>*>;
using SocialAchievementsCallback = System::Action<System::SZArray<Achievement*>*>;
using SocialScoresCallback = System::Action<System::SZArray<Score*>*>;
using SocialUsersCallback = System::Action<System::SZArray<UserProfile*>*>;

// Everything a social platform offers; the Game Center platform is the one this system has.
struct ISocialPlatform : System::Object
{
    XELCOR_MANAGED_CLASS();
    LocalUser* get_localUser();
    void LoadUsers(System::SZArray<System::String*>* userIDs, SocialUsersCallback* callback);
    void ReportProgress(System::String* id, double progress, SocialBoolCallback* callback);
    Achievement* CreateAchievement();
    void LoadAchievementDescriptions(SocialDescriptionsCallback* callback);
    void LoadAchievements(SocialAchievementsCallback* callback);
    Leaderboard* CreateLeaderboard();
    void ReportScore(int64_t score, System::String* board, SocialBoolCallback* callback);
    void LoadScores(System::String* category, SocialScoresCallback* callback);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    void Authenticate(LocalUser* user, SocialBoolCallback* callback);
    void LoadFriends(LocalUser* user, SocialBoolCallback* callback);
    void LoadScores(Leaderboard* board, SocialBoolCallback* callback);
    bool IsLeaderboardLoading(Leaderboard* board);
};

// The two overloads of LoadScores, named apart for descriptions and interface calls.
using LoadScoresByID = void (ISocialPlatform::*)(System::String*, SocialScoresCallback*);
using LoadScoresOfBoard = void (ISocialPlatform::*)(Leaderboard*, SocialBoolCallback*);
}
