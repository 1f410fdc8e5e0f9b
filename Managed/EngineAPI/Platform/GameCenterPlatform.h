#pragma once

// OrvexEngine.SocialPlatforms.GameCenter: the social platform over the device's Game Center.
// Requests start through internal calls; the engine answers later by calling the static methods
// below by name. Every request keeps its own callback in arrival order, so a second request of one
// kind made before the first answer does not take the first answer away from its caller.

#include <cstdint>

#include "Managed/EngineAPI/Platform/SocialData.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/ArrayList.h"

namespace OrvexEngine::SocialPlatforms::GameCenter
{
struct GcUserProfileData
{
    System::String* userName;
    System::String* userID;
    int32_t isFriend;
    Texture2D* image;

    XELCOR_MANAGED_CLASS();
    UserProfile* ToUserProfile();
};

struct GcAchievementDescriptionData
{
    System::String* identifier;
    System::String* title;
    Texture2D* image;
    System::String* achievedDescription;
    System::String* unachievedDescription;
    int32_t hidden;
    int32_t points;

    XELCOR_MANAGED_CLASS();
    AchievementDescription* ToAchievementDescription();
};

struct GcAchievementData
{
    System::String* identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;

    XELCOR_MANAGED_CLASS();
    Achievement* ToAchievement();
};

struct GcScoreData
{
    System::String* category;
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;
    System::String* formattedValue;
    System::String* playerID;
    int32_t rank;

    XELCOR_MANAGED_CLASS();
    Score* ToScore();
};

// Whole seconds after 1970-01-01 00:00:00, of unspecified kind.
System::DateTime DateFromUnixSeconds(double seconds);

struct GcLeaderboard : System::Object
{
    void* m_InternalLeaderboard;
    Leaderboard* m_GenericLeaderboard;

    XELCOR_MANAGED_CLASS();

    void _ctor(Leaderboard* board) { m_GenericLeaderboard = board; }
    bool Contains(Leaderboard* board) { return m_GenericLeaderboard == board; }
    void SetScores(System::SZArray<GcScoreData>* scores);
    void SetLocalScore(GcScoreData score);
    // The engine hands the count boxed.
    void SetMaxRange(System::Object* maxRange);
    void SetTitle(System::String* title);
    void Internal_LoadScores(System::String* category, int32_t from, int32_t count, int32_t userScope, int32_t timeScope);
    void Internal_LoadScoresWithUsers(System::String* category, int32_t timeScope, System::SZArray<System::String*>* userIDs);
    bool Loading();
    void Dispose();
    void Finalize();
};

using BoolCallback = System::Action<bool>;
using DescriptionsCallback = System::Action<System::SZArray<AchievementDescription*>*>;
using AchievementsCallback = System::Action<System::SZArray<Achievement*>*>;
using ScoresCallback = System::Action<System::SZArray<Score*>*>;
using UsersCallback = System::Action<System::SZArray<UserProfile*>*>;

struct GameCenterPlatform : System::Object
{
    XELCOR_MANAGED_CLASS();

    void _ctor() {}

    // Requests.
    void Authenticate(LocalUser* user, BoolCallback* callback);
    void LoadFriends(LocalUser* user, BoolCallback* callback);
    LocalUser* get_localUser();
    void LoadAchievementDescriptions(DescriptionsCallback* callback);
    void ReportProgress(System::String* id, double progress, BoolCallback* callback);
    void LoadAchievements(AchievementsCallback* callback);
    void ReportScore(int64_t score, System::String* board, BoolCallback* callback);
    void LoadScores(System::String* category, ScoresCallback* callback);
    void LoadScores(Leaderboard* board, BoolCallback* callback);
    void LoadUsers(System::SZArray<System::String*>* userIDs, UsersCallback* callback);
    bool IsLeaderboardLoading(Leaderboard* board);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();
    Leaderboard* CreateLeaderboard();
    Achievement* CreateAchievement();
    static void ResetAllAchievements(BoolCallback* callback);
    static void ShowDefaultAchievementCompletionBanner(bool value);
    static void ShowLeaderboardUI(System::String* leaderboardID, TimeScope timeScope);

    // Answers from the engine.
    static void AuthenticateCallbackWrapper(int32_t result);
    static void PopulateLocalUser();
    static void ClearFriends(int32_t size);
    static void ClearUsers(int32_t size);
    static void SetFriends(GcUserProfileData data, int32_t index);
    static void SetUser(GcUserProfileData data, int32_t index);
    static void SetFriendImage(Texture2D* texture, int32_t index);
    static void SetUserImage(Texture2D* texture, int32_t index);
    static void SafeSetUserImage(System::SZArray<UserProfile*>** array, Texture2D* texture, int32_t index);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    // The engine's answer to a friends request made while signed out.
    static void FriendsCallbackWrapper(int32_t result);
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t size);
    static void SetAchievementDescription(GcAchievementDescriptionData data, int32_t index);
    static void SetAchievementDescriptionImage(Texture2D* texture, int32_t index);
    static void TriggerAchievementDescriptionCallback();
    static void AchievementCallbackWrapper(System::SZArray<GcAchievementData>* result);
    static void ProgressCallbackWrapper(bool success);
    static void ScoreCallbackWrapper(bool success);
    static void ScoreLoaderCallbackWrapper(System::SZArray<GcScoreData>* result);
    static void LeaderboardCallbackWrapper(bool success);
    static void TriggerResetAchievementCallback(bool result);

    static bool CheckAuthenticated();
    static void ClearProfileArray(System::SZArray<UserProfile*>** array, int32_t size);
    static void StoreInto(GcUserProfileData data, System::SZArray<UserProfile*>** array, int32_t index);

    // Pending callbacks of each kind, oldest first.
    static System::Collections::ArrayList* s_AuthenticateCallbacks;
    static System::Collections::ArrayList* s_FriendsCallbacks;
    static System::Collections::ArrayList* s_AchievementDescriptionsCallbacks;
    static System::Collections::ArrayList* s_AchievementsCallbacks;
    static System::Collections::ArrayList* s_ProgressCallbacks;
    static System::Collections::ArrayList* s_ScoreCallbacks;
    static System::Collections::ArrayList* s_ScoresCallbacks;
    static System::Collections::ArrayList* s_LeaderboardCallbacks;
    static System::Collections::ArrayList* s_UsersCallbacks;
    static System::Collections::ArrayList* s_ResetAchievementsCallbacks;
    static System::SZArray<AchievementDescription*>* s_AchievementDescriptionCache;
    static System::SZArray<UserProfile*>* s_FriendsCache;
    static System::SZArray<UserProfile*>* s_UsersCache;
    static LocalUser* s_LocalUser;
    // Leaderboard queries not yet answered; each leaves once its answer arrives or a new load of
    // its leaderboard replaces it.
    static System::Collections::ArrayList* s_LoadingLeaderboards;
    // The same queries in request order, to match each answer with its query.
    static System::Collections::ArrayList* s_PendingLeaderboards;
};
}
