/*
 * Gives native code a set of managed classes to call and lets a test read back what arrived.
 * Register comes first; native code then calls Platform and Leaderboard through the managed
 * runtime, and the test compares Calls, CallsOnMainThread and LastRecords. The log is shared by
 * the whole process, so a test clears it before the part it wants to check.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

// Stand-ins for the managed social-platform classes that scripts will provide: every method
// records its call as one line ("ClearFriends(0)") with the thread it ran on.
namespace GameCenterRecorder
{
struct UserProfile
{
    System::String* userName;
    System::String* userID;
    // 1 when the user's ID is among the friends' IDs, else 0. It is the third value in a line such
    // as "SetUser(two G:2 1 1)", before the index.
    int32_t isFriend;
    System::Object* image;
    XELCOR_MANAGED_CLASS();
};

struct AchievementDescription
{
    System::String* identifier;
    System::String* title;
    System::Object* image;
    System::String* achievedDescription;
    System::String* unachievedDescription;
    int32_t hidden;
    int32_t points;
    XELCOR_MANAGED_CLASS();
};

struct Achievement
{
    System::String* identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    // Last value of an achievement's text line, as in "done 100.000000 1 2000"; hidden is not
    // printed.
    int32_t lastReportedDate;
    XELCOR_MANAGED_CLASS();
};

struct Score
{
    System::String* category;
    // A 64-bit score crosses as two signed 32-bit words: 1 << 40 gives low 0 and high 256, and -1
    // gives -1 in both.
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;
    System::String* formattedValue;
    System::String* playerID;
    int32_t rank;
    XELCOR_MANAGED_CLASS();
};

struct Platform : System::Object
{
    XELCOR_MANAGED_CLASS();
    static void AuthenticateCallbackWrapper(int32_t result);
    static void FriendsCallbackWrapper(int32_t result);
    static void ClearFriends(int32_t count);
    static void ClearUsers(int32_t count);
    static void SetFriends(UserProfile data, int32_t index);
    static void SetUser(UserProfile data, int32_t index);
    static void SetFriendImage(System::Object* texture, int32_t index);
    static void SetUserImage(System::Object* texture, int32_t index);
    static void TriggerFriendsCallbackWrapper(int32_t result);
    // Takes no argument, so its line has empty brackets even when a number was queued with it.
    static void TriggerUsersCallbackWrapper();
    static void ClearAchievementDescriptions(int32_t count);
    static void SetAchievementDescription(AchievementDescription data, int32_t index);
    static void SetAchievementDescriptionImage(System::Object* texture, int32_t index);
    static void TriggerAchievementDescriptionCallback();
    // The call line holds just the array's length; the elements are read through LastRecords.
    static void AchievementCallbackWrapper(System::SZArray<Achievement>* achievements);
    static void ProgressCallbackWrapper(int32_t result);
    static void TriggerResetAchievementCallback(int32_t result);
    static void ScoreCallbackWrapper(int32_t result);
    static void ScoreLoaderCallbackWrapper(System::SZArray<Score>* scores);
    static void LeaderboardCallbackWrapper(int32_t result);
};

struct Leaderboard : System::Object
{
    void* m_InternalLeaderboard;
    XELCOR_MANAGED_CLASS();
    void SetScores(System::SZArray<Score>* scores);
    void SetLocalScore(Score score);
    void SetMaxRange(System::Object* maxRange);
    void SetTitle(System::String* title);
};

void Register();
// The calls so far, and whether each ran on the main thread; Clear forgets them.
std::vector<std::string> Calls();
std::vector<bool> CallsOnMainThread();
void Clear();
// Scores and achievements of the last array calls, as text lines.
std::vector<std::string> LastRecords();
}  // namespace GameCenterRecorder
