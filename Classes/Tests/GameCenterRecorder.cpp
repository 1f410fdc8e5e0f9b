#include "Classes/Tests/GameCenterRecorder.h"

#include <thread>

#include "Classes/Orvex/GameCenter.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/Mono/ScriptingWrappers.h"

using namespace GameCenterRecorder;

static_assert(sizeof(UserProfile) == sizeof(GcUserProfileData));
static_assert(sizeof(AchievementDescription) == sizeof(GcAchievementDescriptionData));
static_assert(sizeof(Achievement) == sizeof(GcAchievementData));
static_assert(sizeof(Score) == sizeof(GcScoreData));

namespace
{
const char kNamespace[] = "OrvexEngine.SocialPlatforms.GameCenter";

struct Log
{
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<bool> onMain;
    std::vector<std::string> records;
    std::thread::id mainThread = std::this_thread::get_id();
};

Log& TheLog()
{
    static Log log;
    return log;
}

void Note(const std::string& line)
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.calls.push_back(line);
    log.onMain.push_back(std::this_thread::get_id() == log.mainThread);
}

std::string Text(System::String* string)
{
    return string != nullptr ? ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(string)) : "null";
}

std::string WithInt(const char* name, int32_t value)
{
    return std::string(name) + "(" + std::to_string(value) + ")";
}

std::string ScoreText(const Score& s)
{
    return Text(s.category) + " " + std::to_string(s.valueLow) + " " + std::to_string(s.valueHigh) + " " +
           std::to_string(s.date) + " " + Text(s.formattedValue) + " " + Text(s.playerID) + " " + std::to_string(s.rank);
}

void KeepScores(System::SZArray<Score>* scores)
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.records.clear();
    for (uintptr_t i = 0; scores != nullptr && i < GetManagedArrayLength(reinterpret_cast<ScriptingArrayPtr>(scores)); ++i)
        log.records.push_back(ScoreText(scores->Get(int32_t(i))));
}
}  // namespace

XELCOR_DEFINE_CLASS(GameCenterRecorder::UserProfile, "OrvexEngine.dll", kNamespace, "GcUserProfileData", System::ValueType)
{
    c.Field<&UserProfile::userName>("userName");
    c.Field<&UserProfile::userID>("userID");
    c.Field<&UserProfile::isFriend>("isFriend");
    c.Field<&UserProfile::image>("image");
}

XELCOR_DEFINE_CLASS(GameCenterRecorder::AchievementDescription, "OrvexEngine.dll", kNamespace, "GcAchievementDescriptionData",
                    System::ValueType)
{
    c.Field<&AchievementDescription::identifier>("identifier");
    c.Field<&AchievementDescription::title>("title");
    c.Field<&AchievementDescription::image>("image");
    c.Field<&AchievementDescription::achievedDescription>("achievedDescription");
    c.Field<&AchievementDescription::unachievedDescription>("unachievedDescription");
    c.Field<&AchievementDescription::hidden>("hidden");
    c.Field<&AchievementDescription::points>("points");
}

XELCOR_DEFINE_CLASS(GameCenterRecorder::Achievement, "OrvexEngine.dll", kNamespace, "GcAchievementData", System::ValueType)
{
    c.Field<&Achievement::identifier>("identifier");
    c.Field<&Achievement::percentCompleted>("percentCompleted");
    c.Field<&Achievement::completed>("completed");
    c.Field<&Achievement::hidden>("hidden");
    c.Field<&Achievement::lastReportedDate>("lastReportedDate");
}

XELCOR_DEFINE_CLASS(GameCenterRecorder::Score, "OrvexEngine.dll", kNamespace, "GcScoreData", System::ValueType)
{
    c.Field<&Score::category>("category");
    c.Field<&Score::valueLow>("valueLow");
    c.Field<&Score::valueHigh>("valueHigh");
    c.Field<&Score::date>("date");
    c.Field<&Score::formattedValue>("formattedValue");
    c.Field<&Score::playerID>("playerID");
    c.Field<&Score::rank>("rank");
}

XELCOR_DEFINE_CLASS(GameCenterRecorder::Platform, "OrvexEngine.dll", kNamespace, "GameCenterPlatform", System::Object)
{
    c.Method<&Platform::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper");
    c.Method<&Platform::FriendsCallbackWrapper>("FriendsCallbackWrapper");
    c.Method<&Platform::ClearFriends>("ClearFriends");
    c.Method<&Platform::ClearUsers>("ClearUsers");
    c.Method<&Platform::SetFriends>("SetFriends");
    c.Method<&Platform::SetUser>("SetUser");
    c.Method<&Platform::SetFriendImage>("SetFriendImage");
    c.Method<&Platform::SetUserImage>("SetUserImage");
    c.Method<&Platform::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper");
    c.Method<&Platform::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper");
    c.Method<&Platform::ClearAchievementDescriptions>("ClearAchievementDescriptions");
    c.Method<&Platform::SetAchievementDescription>("SetAchievementDescription");
    c.Method<&Platform::SetAchievementDescriptionImage>("SetAchievementDescriptionImage");
    c.Method<&Platform::TriggerAchievementDescriptionCallback>("TriggerAchievementDescriptionCallback");
    c.Method<&Platform::AchievementCallbackWrapper>("AchievementCallbackWrapper");
    c.Method<&Platform::ProgressCallbackWrapper>("ProgressCallbackWrapper");
    c.Method<&Platform::TriggerResetAchievementCallback>("TriggerResetAchievementCallback");
    c.Method<&Platform::ScoreCallbackWrapper>("ScoreCallbackWrapper");
    c.Method<&Platform::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper");
    c.Method<&Platform::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper");
}

XELCOR_DEFINE_CLASS(GameCenterRecorder::Leaderboard, "OrvexEngine.dll", kNamespace, "GcLeaderboard", System::Object)
{
    c.Field<&Leaderboard::m_InternalLeaderboard>("m_InternalLeaderboard", kFieldPrivate);
    c.Method<&Leaderboard::SetScores>("SetScores");
    c.Method<&Leaderboard::SetLocalScore>("SetLocalScore");
    c.Method<&Leaderboard::SetMaxRange>("SetMaxRange");
    c.Method<&Leaderboard::SetTitle>("SetTitle");
}

namespace GameCenterRecorder
{
void Platform::AuthenticateCallbackWrapper(int32_t result) { Note(WithInt("AuthenticateCallbackWrapper", result)); }
void Platform::FriendsCallbackWrapper(int32_t result) { Note(WithInt("FriendsCallbackWrapper", result)); }
void Platform::ClearFriends(int32_t count) { Note(WithInt("ClearFriends", count)); }
void Platform::ClearUsers(int32_t count) { Note(WithInt("ClearUsers", count)); }
void Platform::SetFriends(UserProfile data, int32_t index)
{
    Note("SetFriends(" + Text(data.userName) + " " + Text(data.userID) + " " + std::to_string(data.isFriend) + " " +
         std::to_string(index) + ")");
}
void Platform::SetUser(UserProfile data, int32_t index)
{
    Note("SetUser(" + Text(data.userName) + " " + Text(data.userID) + " " + std::to_string(data.isFriend) + " " +
         std::to_string(index) + ")");
}
void Platform::SetFriendImage(System::Object*, int32_t index) { Note(WithInt("SetFriendImage", index)); }
void Platform::SetUserImage(System::Object*, int32_t index) { Note(WithInt("SetUserImage", index)); }
void Platform::TriggerFriendsCallbackWrapper(int32_t result) { Note(WithInt("TriggerFriendsCallbackWrapper", result)); }
void Platform::TriggerUsersCallbackWrapper() { Note("TriggerUsersCallbackWrapper()"); }
void Platform::ClearAchievementDescriptions(int32_t count) { Note(WithInt("ClearAchievementDescriptions", count)); }
void Platform::SetAchievementDescription(AchievementDescription data, int32_t index)
{
    Note("SetAchievementDescription(" + Text(data.identifier) + " " + Text(data.title) + " " +
         std::to_string(data.points) + " " + std::to_string(index) + ")");
}
void Platform::SetAchievementDescriptionImage(System::Object*, int32_t index)
{
    Note(WithInt("SetAchievementDescriptionImage", index));
}
void Platform::TriggerAchievementDescriptionCallback() { Note("TriggerAchievementDescriptionCallback()"); }
void Platform::AchievementCallbackWrapper(System::SZArray<Achievement>* achievements)
{
    const uintptr_t count = GetManagedArrayLength(reinterpret_cast<ScriptingArrayPtr>(achievements));
    {
        Log& log = TheLog();
        std::lock_guard<std::mutex> lock(log.mutex);
        log.records.clear();
        for (uintptr_t i = 0; i < count; ++i)
        {
            const Achievement a = achievements->Get(int32_t(i));
            log.records.push_back(Text(a.identifier) + " " + std::to_string(a.percentCompleted) + " " +
                                  std::to_string(a.completed) + " " + std::to_string(a.lastReportedDate));
        }
    }
    Note(WithInt("AchievementCallbackWrapper", int32_t(count)));
}
void Platform::ProgressCallbackWrapper(int32_t result) { Note(WithInt("ProgressCallbackWrapper", result)); }
void Platform::TriggerResetAchievementCallback(int32_t result) { Note(WithInt("TriggerResetAchievementCallback", result)); }
void Platform::ScoreCallbackWrapper(int32_t result) { Note(WithInt("ScoreCallbackWrapper", result)); }
void Platform::ScoreLoaderCallbackWrapper(System::SZArray<Score>* scores)
{
    KeepScores(scores);
    Note(WithInt("ScoreLoaderCallbackWrapper", int32_t(GetManagedArrayLength(reinterpret_cast<ScriptingArrayPtr>(scores)))));
}
void Platform::LeaderboardCallbackWrapper(int32_t result) { Note(WithInt("LeaderboardCallbackWrapper", result)); }

void Leaderboard::SetScores(System::SZArray<Score>* scores)
{
    KeepScores(scores);
    Note(WithInt("SetScores", int32_t(GetManagedArrayLength(reinterpret_cast<ScriptingArrayPtr>(scores)))));
}
void Leaderboard::SetLocalScore(Score score) { Note("SetLocalScore(" + ScoreText(score) + ")"); }
void Leaderboard::SetMaxRange(System::Object* maxRange)
{
    const uint32_t value = maxRange != nullptr ? *static_cast<uint32_t*>(ScriptingObjectUnbox(reinterpret_cast<ScriptingObjectPtr>(maxRange))) : 0;
    Note("SetMaxRange(" + std::to_string(value) + ")");
}
void Leaderboard::SetTitle(System::String* title) { Note("SetTitle(" + Text(title) + ")"); }

void Register()
{
    xelcor_api_init("Classes Tests");
    TheLog();
    xelcor::RegisterAssembly("OrvexEngine.dll", {&UserProfile::Class, &AchievementDescription::Class, &Achievement::Class,
                                                 &Score::Class, &Platform::Class, &Leaderboard::Class});
}

std::vector<std::string> Calls()
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    return TheLog().calls;
}

std::vector<bool> CallsOnMainThread()
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    return TheLog().onMain;
}

void Clear()
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    TheLog().calls.clear();
    TheLog().onMain.clear();
    TheLog().records.clear();
}

std::vector<std::string> LastRecords()
{
    std::lock_guard<std::mutex> lock(TheLog().mutex);
    return TheLog().records;
}
}  // namespace GameCenterRecorder
