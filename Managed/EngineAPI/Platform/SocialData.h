/*
 * Declares the data that passes between scripts and the social platform. Strings, arrays, textures
 * and scores are held by reference, so a getter returns the very object that was stored and a
 * change to its contents is seen by everyone who holds it. Dates, enums and the leaderboard range
 * are held by value and copied. Construction runs through the _ctor methods, which are separate
 * from C++ constructors, and a derived record has to call the one of its base itself.
 */
#pragma once

// The plain records of OrvexEngine.SocialPlatforms: user profiles and the local user,
// achievements and their descriptions, scores and leaderboards. They hold what the platform put
// into them through their setters and compute nothing.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/Action.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

namespace System
{
// A forward declaration is enough, as strings and textures are used here through pointers only.
struct String;
}

namespace OrvexEngine
{
struct Texture2D;
}

namespace OrvexEngine::SocialPlatforms
{
// Shared by the definitions of the records and of the interfaces, so both register under the same
// managed namespace.
inline constexpr char kSocialPlatformsNamespace[] = "OrvexEngine.SocialPlatforms";

// The fixed int32_t type and the explicit numbers have to agree with the values registered for
// managed code.
enum class TimeScope : int32_t
{
    Today = 0,
    Week = 1,
    AllTime = 2,
};

enum class UserScope : int32_t
{
    Global = 0,
    FriendsOnly = 1,
};

enum class UserState : int32_t
{
    Online = 0,
    OnlineAndAway = 1,
    OnlineAndBusy = 2,
    Offline = 3,
    Playing = 4,
};

// The one placeholder user ID: the local user still carries it until the platform fills it in.
constexpr const char* kPlaceholderUserID = "0";
// These placeholders are ordinary strings. Code that must tell an unfilled record from a real one
// has to compare against them, since there is no separate flag.
constexpr const char* kPlaceholderUserName = "Uninitialized";
constexpr const char* kPlaceholderAchievementID = "unknown";
constexpr const char* kPlaceholderLeaderboardText = "unknown";

// Has no System::Object base: it is a plain pair of numbers stored inside the leaderboard itself,
// with no object of its own.
struct LeaderboardRange
{
    int32_t from;
    int32_t count;

    XELCOR_MANAGED_CLASS();

    // Takes any numbers, including a zero or negative count; nothing is checked here.
    void _ctor(int32_t fromValue, int32_t countValue)
    {
        from = fromValue;
        count = countValue;
    }
};

// The name, ID and image can be replaced after construction. The friend flag and the state have no
// setter.
struct UserProfile : System::Object
{
    System::String* m_UserName;
    System::String* m_ID;
    bool m_IsFriend;
    UserState m_State;
    Texture2D* m_Image;

    XELCOR_MANAGED_CLASS();

    // Each parameterless profile owns a new 32 x 32 texture of its own.
    void _ctor();
    void _ctor(System::String* userName, System::String* id, bool isFriend, UserState state, Texture2D* image);
    System::String* get_userName() { return m_UserName; }
    System::String* get_id() { return m_ID; }
    bool get_isFriend() { return m_IsFriend; }
    UserState get_state() { return m_State; }
    Texture2D* get_image() { return m_Image; }
    System::String* ToString();
    void SetUserName(System::String* name) { m_UserName = name; }
    void SetUserID(System::String* id) { m_ID = id; }
    void SetImage(Texture2D* image) { m_Image = image; }
};

// Adds friends and sign-in data to a profile. Its ToString is the inherited one, so none of the
// added fields appear in the text.
struct LocalUser : UserProfile
{
    // SetFriends replaces the whole array, and get_friends returns that same array and not a copy.
    System::SZArray<UserProfile*>* m_Friends;
    bool m_Authenticated;
    bool m_Underage;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    // Only forwards the request to the active platform; the outcome is for the callback, as
    // nothing is returned.
    void Authenticate(System::Action<bool>* callback);
    System::SZArray<UserProfile*>* get_friends() { return m_Friends; }
    bool get_authenticated() { return m_Authenticated; }
    bool get_underage() { return m_Underage; }
    void SetFriends(System::SZArray<UserProfile*>* friends) { m_Friends = friends; }
    void SetAuthenticated(bool value) { m_Authenticated = value; }
    void SetUnderage(bool value) { m_Underage = value; }
};

struct Achievement : System::Object
{
    bool m_Completed;
    bool m_Hidden;
    System::DateTime m_LastReportedDate;
    System::String* m_ID;
    // Stored without clamping, so values below 0 or above 100 are kept as they are.
    double m_PercentCompleted;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* id, double percentCompleted, bool completed, bool hidden, System::DateTime lastReportedDate);
    void _ctor(System::String* id, double percentCompleted);
    void _ctor();
    System::String* get_id() { return m_ID; }
    void set_id(System::String* value) { m_ID = value; }
    double get_percentCompleted() { return m_PercentCompleted; }
    void set_percentCompleted(double value) { m_PercentCompleted = value; }
    bool get_completed() { return m_Completed; }
    bool get_hidden() { return m_Hidden; }
    System::DateTime get_lastReportedDate() { return m_LastReportedDate; }
    System::String* ToString();
};

// Holds one text for the achieved and one for the unachieved state. It does not know which
// applies, so the caller has to choose.
struct AchievementDescription : System::Object
{
    System::String* m_Title;
    Texture2D* m_Image;
    System::String* m_AchievedDescription;
    System::String* m_UnachievedDescription;
    bool m_Hidden;
    int32_t m_Points;
    System::String* m_ID;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* id, System::String* title, Texture2D* image, System::String* achievedDescription,
               System::String* unachievedDescription, bool hidden, int32_t points);
    System::String* get_id() { return m_ID; }
    void set_id(System::String* value) { m_ID = value; }
    System::String* get_title() { return m_Title; }
    Texture2D* get_image() { return m_Image; }
    System::String* get_achievedDescription() { return m_AchievedDescription; }
    System::String* get_unachievedDescription() { return m_UnachievedDescription; }
    bool get_hidden() { return m_Hidden; }
    int32_t get_points() { return m_Points; }
    void SetImage(Texture2D* image) { m_Image = image; }
    System::String* ToString();
};

struct Score : System::Object
{
    System::DateTime m_Date;
    // Supplied by whoever builds the score and never derived from m_Value.
    System::String* m_FormattedValue;
    System::String* m_UserID;
    // Is -1 when the score was made with the short constructor, which is given no rank.
    int32_t m_Rank;
    System::String* m_LeaderboardID;
    int64_t m_Value;

    XELCOR_MANAGED_CLASS();

    void _ctor(System::String* leaderboardID, int64_t value, System::String* userID, System::DateTime date,
               System::String* formattedValue, int32_t rank);
    // The current local time, an empty formatted value, the placeholder user and rank -1.
    void _ctor(System::String* leaderboardID, int64_t value);
    System::String* get_leaderboardID() { return m_LeaderboardID; }
    void set_leaderboardID(System::String* value) { m_LeaderboardID = value; }
    int64_t get_value() { return m_Value; }
    void set_value(int64_t value) { m_Value = value; }
    System::DateTime get_date() { return m_Date; }
    System::String* get_formattedValue() { return m_FormattedValue; }
    System::String* get_userID() { return m_UserID; }
    int32_t get_rank() { return m_Rank; }
    System::String* ToString();
};

// Combines a query and its results. The ID, both scopes, the range and the user filter say what is
// wanted, while the scores, local user's score, maximum range and title hold what came back.
// Changing a query setting neither clears nor reloads the results, so old scores stay until
// SetScores replaces them.
struct Leaderboard : System::Object
{
    bool m_Loading;
    Score* m_LocalUserScore;
    uint32_t m_MaxRange;
    System::SZArray<Score*>* m_Scores;
    System::String* m_Title;
    System::SZArray<System::String*>* m_UserIDs;
    System::String* m_ID;
    UserScope m_UserScope;
    LeaderboardRange m_Range;
    TimeScope m_TimeScope;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    System::String* get_id() { return m_ID; }
    UserScope get_userScope() { return m_UserScope; }
    LeaderboardRange get_range() { return m_Range; }
    TimeScope get_timeScope() { return m_TimeScope; }
    void set_id(System::String* value) { m_ID = value; }
    void set_userScope(UserScope value) { m_UserScope = value; }
    void set_range(LeaderboardRange value) { m_Range = value; }
    void set_timeScope(TimeScope value) { m_TimeScope = value; }
    Score* get_localUserScore() { return m_LocalUserScore; }
    uint32_t get_maxRange() { return m_MaxRange; }
    System::SZArray<Score*>* get_scores() { return m_Scores; }
    System::String* get_title() { return m_Title; }
    bool get_loading();
    void SetLocalUserScore(Score* score) { m_LocalUserScore = score; }
    void SetMaxRange(uint32_t maxRange) { m_MaxRange = maxRange; }
    void SetScores(System::SZArray<Score*>* scores) { m_Scores = scores; }
    void SetTitle(System::String* title) { m_Title = title; }
    // The array is kept by reference and not checked. A null is stored without complaint and first
    // causes an exception in ToString.
    void SetUserFilter(System::SZArray<System::String*>* userIDs) { m_UserIDs = userIDs; }
    System::SZArray<System::String*>* GetUserFilter() { return m_UserIDs; }
    // A null score list or user filter raises NullReferenceException.
    System::String* ToString();
};
}
// These lines stand outside the namespace, so they name the enums in full.
XELCOR_MANAGED_ENUM(OrvexEngine::SocialPlatforms::TimeScope);
XELCOR_MANAGED_ENUM(OrvexEngine::SocialPlatforms::UserScope);
XELCOR_MANAGED_ENUM(OrvexEngine::SocialPlatforms::UserState);
