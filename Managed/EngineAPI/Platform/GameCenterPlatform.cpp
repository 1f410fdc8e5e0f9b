#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"

#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Platform/GameCenterInternalCalls.h"
#include "Managed/EngineAPI/Platform/Social.h"
#include "Managed/EngineAPI/Platform/SocialInterfaces.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_GAME_CENTER_PLATFORM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_GC_LEADERBOARD_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

namespace
{
constexpr const char kGameCenterNamespace[] = "OrvexEngine.SocialPlatforms.GameCenter";
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::GameCenter::GcUserProfileData, OrvexEngine::kEngineImageName, kGameCenterNamespace,
                    "GcUserProfileData", System::ValueType)
{
    using OrvexEngine::SocialPlatforms::GameCenter::GcUserProfileData;
    c.Field<&GcUserProfileData::userName>("userName");
    c.Field<&GcUserProfileData::userID>("userID");
    c.Field<&GcUserProfileData::isFriend>("isFriend");
    c.Field<&GcUserProfileData::image>("image");
    c.Method<&GcUserProfileData::ToUserProfile>("ToUserProfile");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData, OrvexEngine::kEngineImageName,
                    kGameCenterNamespace, "GcAchievementDescriptionData", System::ValueType)
{
    using OrvexEngine::SocialPlatforms::GameCenter::GcAchievementDescriptionData;
    c.Field<&GcAchievementDescriptionData::identifier>("m_Identifier");
    c.Field<&GcAchievementDescriptionData::title>("m_Title");
    c.Field<&GcAchievementDescriptionData::image>("m_Image");
    c.Field<&GcAchievementDescriptionData::achievedDescription>("m_AchievedDescription");
    c.Field<&GcAchievementDescriptionData::unachievedDescription>("m_UnachievedDescription");
    c.Field<&GcAchievementDescriptionData::hidden>("m_Hidden");
    c.Field<&GcAchievementDescriptionData::points>("m_Points");
    c.Method<&GcAchievementDescriptionData::ToAchievementDescription>("ToAchievementDescription");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::GameCenter::GcAchievementData, OrvexEngine::kEngineImageName, kGameCenterNamespace,
                    "GcAchievementData", System::ValueType)
{
    using OrvexEngine::SocialPlatforms::GameCenter::GcAchievementData;
    c.Field<&GcAchievementData::identifier>("m_Identifier");
    c.Field<&GcAchievementData::percentCompleted>("m_PercentCompleted");
    c.Field<&GcAchievementData::completed>("m_Completed");
    c.Field<&GcAchievementData::hidden>("m_Hidden");
    c.Field<&GcAchievementData::lastReportedDate>("m_LastReportedDate");
    c.Method<&GcAchievementData::ToAchievement>("ToAchievement");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::GameCenter::GcScoreData, OrvexEngine::kEngineImageName, kGameCenterNamespace,
                    "GcScoreData", System::ValueType)
{
    using OrvexEngine::SocialPlatforms::GameCenter::GcScoreData;
    c.Field<&GcScoreData::category>("m_Category");
    c.Field<&GcScoreData::valueLow>("m_ValueLow");
    c.Field<&GcScoreData::valueHigh>("m_ValueHigh");
    c.Field<&GcScoreData::date>("m_Date");
    c.Field<&GcScoreData::formattedValue>("m_FormattedValue");
    c.Field<&GcScoreData::playerID>("m_PlayerID");
    c.Field<&GcScoreData::rank>("m_Rank");
    c.Method<&GcScoreData::ToScore>("ToScore");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::GameCenter::GcLeaderboard, OrvexEngine::kEngineImageName, kGameCenterNamespace,
                    "GcLeaderboard", System::Object)
{
    using OrvexEngine::SocialPlatforms::GameCenter::GcLeaderboard;
    c.Flags(kTypeAttributeSealed);
    c.Field<&GcLeaderboard::m_InternalLeaderboard>("m_InternalLeaderboard", kFieldPrivate);
    c.Field<&GcLeaderboard::m_GenericLeaderboard>("m_GenericLeaderboard", kFieldPrivate);
    c.Constructor<&GcLeaderboard::_ctor>();
    c.Method<&GcLeaderboard::Contains>("Contains");
    c.Method<&GcLeaderboard::SetScores>("SetScores", kMethodPrivate);
    c.Method<&GcLeaderboard::SetLocalScore>("SetLocalScore", kMethodPrivate);
    c.Method<&GcLeaderboard::SetMaxRange>("SetMaxRange", kMethodPrivate);
    c.Method<&GcLeaderboard::SetTitle>("SetTitle", kMethodPrivate);
    c.Method<&GcLeaderboard::Internal_LoadScores>("Internal_LoadScores");
    c.Method<&GcLeaderboard::Internal_LoadScoresWithUsers>("Internal_LoadScoresWithUsers");
    c.Method<&GcLeaderboard::Loading>("Loading");
    c.Method<&GcLeaderboard::Dispose>("Dispose");
    c.Virtual<&GcLeaderboard::Finalize>("Finalize", kMethodFamily);
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::GameCenter::GameCenterPlatform, OrvexEngine::kEngineImageName, kGameCenterNamespace,
                    "GameCenterPlatform", System::Object)
{
    using namespace OrvexEngine::SocialPlatforms;
    using namespace OrvexEngine::SocialPlatforms::GameCenter;
    using P = GameCenterPlatform;
    c.Flags(kTypeAttributePublic);
    c.Implements<ISocialPlatform>();
    c.StaticField<&P::s_AuthenticateCallbacks>("s_AuthenticateCallbacks", kFieldPrivate);
    c.StaticField<&P::s_FriendsCallbacks>("s_FriendsCallbacks", kFieldPrivate);
    c.StaticField<&P::s_AchievementDescriptionsCallbacks>("s_AchievementDescriptionsCallbacks", kFieldPrivate);
    c.StaticField<&P::s_AchievementsCallbacks>("s_AchievementsCallbacks", kFieldPrivate);
    c.StaticField<&P::s_ProgressCallbacks>("s_ProgressCallbacks", kFieldPrivate);
    c.StaticField<&P::s_ScoreCallbacks>("s_ScoreCallbacks", kFieldPrivate);
    c.StaticField<&P::s_ScoresCallbacks>("s_ScoresCallbacks", kFieldPrivate);
    c.StaticField<&P::s_LeaderboardCallbacks>("s_LeaderboardCallbacks", kFieldPrivate);
    c.StaticField<&P::s_UsersCallbacks>("s_UsersCallbacks", kFieldPrivate);
    c.StaticField<&P::s_AchievementDescriptionCache>("s_adCache", kFieldPrivate);
    c.StaticField<&P::s_FriendsCache>("s_friends", kFieldPrivate);
    c.StaticField<&P::s_UsersCache>("s_users", kFieldPrivate);
    c.StaticField<&P::s_ResetAchievementsCallbacks>("s_ResetAchievements", kFieldPrivate);
    c.StaticField<&P::s_LocalUser>("m_LocalUser", kFieldPrivate);
    c.StaticField<&P::s_LoadingLeaderboards>("m_GcBoards", kFieldPrivate);
    c.StaticField<&P::s_PendingLeaderboards>("m_PendingBoards", kFieldPrivate);
    c.Constructor<&P::_ctor>();
    c.Virtual<&P::Authenticate>("Authenticate");
    c.Virtual<&P::LoadFriends>("LoadFriends");
    c.Virtual<&P::LoadAchievementDescriptions>("LoadAchievementDescriptions");
    c.Virtual<&P::ReportProgress>("ReportProgress");
    c.Virtual<&P::LoadAchievements>("LoadAchievements");
    c.Virtual<&P::ReportScore>("ReportScore");
    c.Virtual<static_cast<void (P::*)(System::String*, ScoresCallback*)>(&P::LoadScores)>("LoadScores");
    c.Virtual<static_cast<void (P::*)(Leaderboard*, BoolCallback*)>(&P::LoadScores)>("LoadScores");
    c.Virtual<&P::LoadUsers>("LoadUsers");
    c.Virtual<&P::IsLeaderboardLoading>("IsLeaderboardLoading");
    c.Virtual<&P::ShowAchievementsUI>("ShowAchievementsUI");
    c.Virtual<static_cast<void (P::*)()>(&P::ShowLeaderboardUI)>("ShowLeaderboardUI");
    c.Virtual<&P::CreateLeaderboard>("CreateLeaderboard");
    c.Virtual<&P::CreateAchievement>("CreateAchievement");
    c.Method<&P::ResetAllAchievements>("ResetAllAchievements");
    c.Method<&P::ShowDefaultAchievementCompletionBanner>("ShowDefaultAchievementCompletionBanner");
    c.Method<static_cast<void (*)(System::String*, TimeScope)>(&P::ShowLeaderboardUI)>("ShowLeaderboardUI");
    c.Method<&P::AuthenticateCallbackWrapper>("AuthenticateCallbackWrapper", kMethodPrivate);
    c.Method<&P::PopulateLocalUser>("PopulateLocalUser", kMethodPrivate);
    c.Method<&P::ClearFriends>("ClearFriends", kMethodPrivate);
    c.Method<&P::ClearUsers>("ClearUsers", kMethodPrivate);
    c.Method<&P::SetFriends>("SetFriends", kMethodPrivate);
    c.Method<&P::SetUser>("SetUser", kMethodPrivate);
    c.Method<&P::SetFriendImage>("SetFriendImage", kMethodPrivate);
    c.Method<&P::SetUserImage>("SetUserImage", kMethodPrivate);
    c.Method<&P::SafeSetUserImage>("SafeSetUserImage", kMethodPrivate);
    c.Method<&P::TriggerFriendsCallbackWrapper>("TriggerFriendsCallbackWrapper", kMethodPrivate);
    c.Method<&P::FriendsCallbackWrapper>("FriendsCallbackWrapper", kMethodPrivate);
    c.Method<&P::TriggerUsersCallbackWrapper>("TriggerUsersCallbackWrapper", kMethodPrivate);
    c.Method<&P::ClearAchievementDescriptions>("ClearAchievementDescriptions", kMethodPrivate);
    c.Method<&P::SetAchievementDescription>("SetAchievementDescription", kMethodPrivate);
    c.Method<&P::SetAchievementDescriptionImage>("SetAchievementDescriptionImage", kMethodPrivate);
    c.Method<&P::TriggerAchievementDescriptionCallback>("TriggerAchievementDescriptionCallback", kMethodPrivate);
    c.Method<&P::AchievementCallbackWrapper>("AchievementCallbackWrapper", kMethodPrivate);
    c.Method<&P::ProgressCallbackWrapper>("ProgressCallbackWrapper", kMethodPrivate);
    c.Method<&P::ScoreCallbackWrapper>("ScoreCallbackWrapper", kMethodPrivate);
    c.Method<&P::ScoreLoaderCallbackWrapper>("ScoreLoaderCallbackWrapper", kMethodPrivate);
    c.Method<&P::LeaderboardCallbackWrapper>("LeaderboardCallbackWrapper", kMethodPrivate);
    c.Method<&P::TriggerResetAchievementCallback>("TriggerResetAchievementCallback", kMethodPrivate);
    c.VirtualProperty<&P::get_localUser>("localUser");
}

namespace OrvexEngine::SocialPlatforms::GameCenter
{
using namespace OrvexEngine::InternalCalls;
using System::Collections::ArrayList;

namespace
{
constexpr int64_t kUnixEpochTicks = 621355968000000000;   // 1970-01-01 00:00:00

ArrayList* Pending(ArrayList*& slot)
{
    if (slot == nullptr)
        slot = xelcor::New<ArrayList>();
    return slot;
}

template <typename Callback>
void Enqueue(ArrayList*& slot, Callback* callback)
{
    Pending(slot)->Add(reinterpret_cast<System::Object*>(callback));
}

// The oldest pending callback of its kind, taken out; null when none waits.
template <typename Callback>
Callback* Dequeue(ArrayList*& slot)
{
    ArrayList* pending = Pending(slot);
    if (pending->get_Count() == 0)
        return nullptr;
    System::Object* first = pending->get_Item(0);
    pending->RemoveAt(0);
    return reinterpret_cast<Callback*>(first);
}

void Note(const char* message) { OrvexEngine::Debug::Log(System::String::FromUtf8(message)); }
}  // namespace

System::DateTime DateFromUnixSeconds(double seconds)
{
    System::DateTime date{};
    date._ctor(kUnixEpochTicks + static_cast<int64_t>(seconds * 10000000.0), System::DateTimeKind::Unspecified);
    return date;
}

UserProfile* GcUserProfileData::ToUserProfile()
{
    return xelcor::New<UserProfile>(userName, userID, isFriend == 1, UserState::Offline, image);
}

AchievementDescription* GcAchievementDescriptionData::ToAchievementDescription()
{
    return xelcor::New<AchievementDescription>(identifier, title, image, achievedDescription, unachievedDescription, hidden != 0,
                                               points);
}

Achievement* GcAchievementData::ToAchievement()
{
    return xelcor::New<Achievement>(identifier, percentCompleted, completed != 0, hidden != 0,
                                    DateFromUnixSeconds(double(lastReportedDate)));
}

Score* GcScoreData::ToScore()
{
    const int64_t value = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(valueHigh)) << 32) |
                                               static_cast<uint32_t>(valueLow));
    return xelcor::New<Score>(category, value, playerID, DateFromUnixSeconds(double(date)), formattedValue, rank);
}

// ---- GcLeaderboard ---------------------------------------------------------------------------

void GcLeaderboard::SetScores(System::SZArray<GcScoreData>* scores)
{
    if (m_GenericLeaderboard == nullptr)
        return;
    const int32_t count = xelcor::NullCheck(scores)->Length();
    auto* converted = System::SZArray<Score*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        converted->Set(i, scores->At(i).ToScore());
    m_GenericLeaderboard->SetScores(converted);
}

void GcLeaderboard::SetLocalScore(GcScoreData score)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetLocalUserScore(score.ToScore());
}

void GcLeaderboard::SetMaxRange(System::Object* maxRange)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetMaxRange(xelcor::Unbox<uint32_t>(maxRange));
}

void GcLeaderboard::SetTitle(System::String* title)
{
    if (m_GenericLeaderboard != nullptr)
        m_GenericLeaderboard->SetTitle(title);
}

void GcLeaderboard::Internal_LoadScores(System::String* category, int32_t from, int32_t count, int32_t userScope, int32_t timeScope)
{
    GcLeaderboard_Internal_LoadScores::Invoke(this, RawString(category), from, count, userScope, timeScope);
}

void GcLeaderboard::Internal_LoadScoresWithUsers(System::String* category, int32_t timeScope,
                                                 System::SZArray<System::String*>* userIDs)
{
    GcLeaderboard_Internal_LoadScoresWithUsers::Invoke(this, RawString(category), timeScope,
                                                       reinterpret_cast<XelcorArray*>(userIDs));
}

bool GcLeaderboard::Loading() { return GcLeaderboard_Loading::Invoke(this); }
void GcLeaderboard::Dispose() { GcLeaderboard_Dispose::Invoke(this); }

void GcLeaderboard::Finalize()
{
    struct BaseFinalizer
    {
        GcLeaderboard* self;
        ~BaseFinalizer() { self->System::Object::Finalize(); }
    } base{this};
    Dispose();
}

// ---- Requests --------------------------------------------------------------------------------

ArrayList* GameCenterPlatform::s_AuthenticateCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_FriendsCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_AchievementDescriptionsCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_AchievementsCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_ProgressCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_ScoreCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_ScoresCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_LeaderboardCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_UsersCallbacks = nullptr;
ArrayList* GameCenterPlatform::s_ResetAchievementsCallbacks = nullptr;
System::SZArray<AchievementDescription*>* GameCenterPlatform::s_AchievementDescriptionCache = nullptr;
System::SZArray<UserProfile*>* GameCenterPlatform::s_FriendsCache = nullptr;
System::SZArray<UserProfile*>* GameCenterPlatform::s_UsersCache = nullptr;
LocalUser* GameCenterPlatform::s_LocalUser = nullptr;
ArrayList* GameCenterPlatform::s_LoadingLeaderboards = nullptr;
ArrayList* GameCenterPlatform::s_PendingLeaderboards = nullptr;

bool GameCenterPlatform::CheckAuthenticated()
{
    ISocialPlatform* platform = xelcor::NullCheck(ActivePlatform::get_Instance());
    if (!xelcor::NullCheck(xelcor::CallVirtual<&ISocialPlatform::get_localUser>(platform))->get_authenticated())
    {
        Note("Not authenticated to the Game Center service; sign the local user in first.");
        return false;
    }
    return true;
}

void GameCenterPlatform::Authenticate(LocalUser*, BoolCallback* callback)
{
    Enqueue(s_AuthenticateCallbacks, callback);
    GameCenterPlatform_Internal_Authenticate::Invoke();
}

void GameCenterPlatform::LoadFriends(LocalUser*, BoolCallback* callback)
{
    Enqueue(s_FriendsCallbacks, callback);
    GameCenterPlatform_Internal_LoadFriends::Invoke();
}

LocalUser* GameCenterPlatform::get_localUser()
{
    if (s_LocalUser == nullptr)
        s_LocalUser = xelcor::New<LocalUser>();
    if (GameCenterPlatform_Internal_Authenticated::Invoke() &&
        System::String::Equals(s_LocalUser->get_id(), System::String::FromUtf8(kPlaceholderUserID)))
        PopulateLocalUser();
    return s_LocalUser;
}

void GameCenterPlatform::LoadAchievementDescriptions(DescriptionsCallback* callback)
{
    if (!CheckAuthenticated())
        return xelcor::NullCheck(callback)->Invoke(System::SZArray<AchievementDescription*>::New(0));
    Enqueue(s_AchievementDescriptionsCallbacks, callback);
    GameCenterPlatform_Internal_LoadAchievementDescriptions::Invoke();
}

void GameCenterPlatform::ReportProgress(System::String* id, double progress, BoolCallback* callback)
{
    if (!CheckAuthenticated())
        return xelcor::NullCheck(callback)->Invoke(false);
    Enqueue(s_ProgressCallbacks, callback);
    GameCenterPlatform_Internal_ReportProgress::Invoke(RawString(id), progress);
}

void GameCenterPlatform::LoadAchievements(AchievementsCallback* callback)
{
    if (!CheckAuthenticated())
        return xelcor::NullCheck(callback)->Invoke(System::SZArray<Achievement*>::New(0));
    Enqueue(s_AchievementsCallbacks, callback);
    GameCenterPlatform_Internal_LoadAchievements::Invoke();
}

void GameCenterPlatform::ReportScore(int64_t score, System::String* board, BoolCallback* callback)
{
    if (!CheckAuthenticated())
        return xelcor::NullCheck(callback)->Invoke(false);
    Enqueue(s_ScoreCallbacks, callback);
    GameCenterPlatform_Internal_ReportScore::Invoke(score, RawString(board));
}

void GameCenterPlatform::LoadScores(System::String* category, ScoresCallback* callback)
{
    if (!CheckAuthenticated())
        return xelcor::NullCheck(callback)->Invoke(System::SZArray<Score*>::New(0));
    Enqueue(s_ScoresCallbacks, callback);
    GameCenterPlatform_Internal_LoadScores::Invoke(RawString(category));
}

void GameCenterPlatform::LoadScores(Leaderboard* board, BoolCallback* callback)
{
    if (!CheckAuthenticated())
        return xelcor::NullCheck(callback)->Invoke(false);
    // Checked before anything is kept: a request that never starts must leave no callback or
    // query behind for a later answer to be matched with.
    System::SZArray<System::String*>* filter = xelcor::NullCheck(board)->GetUserFilter();
    xelcor::NullCheck(filter);
    ArrayList* loading = Pending(s_LoadingLeaderboards);
    for (int32_t i = 0; i < loading->get_Count(); ++i)
    {
        auto* earlier = reinterpret_cast<GcLeaderboard*>(loading->get_Item(i));
        if (earlier->Contains(board))
        {
            loading->RemoveAt(i);
            earlier->Dispose();
            break;
        }
    }
    Enqueue(s_LeaderboardCallbacks, callback);
    auto* query = xelcor::New<GcLeaderboard>(board);
    loading->Add(reinterpret_cast<System::Object*>(query));
    Pending(s_PendingLeaderboards)->Add(reinterpret_cast<System::Object*>(query));
    if (filter->Length() == 0)
    {
        const LeaderboardRange range = board->get_range();
        query->Internal_LoadScores(board->get_id(), range.from, range.count, static_cast<int32_t>(board->get_userScope()),
                                   static_cast<int32_t>(board->get_timeScope()));
    }
    else
    {
        query->Internal_LoadScoresWithUsers(board->get_id(), static_cast<int32_t>(board->get_timeScope()), filter);
    }
}

void GameCenterPlatform::LoadUsers(System::SZArray<System::String*>* userIDs, UsersCallback* callback)
{
    if (!CheckAuthenticated())
        return xelcor::NullCheck(callback)->Invoke(System::SZArray<UserProfile*>::New(0));
    Enqueue(s_UsersCallbacks, callback);
    GameCenterPlatform_Internal_LoadUsers::Invoke(reinterpret_cast<XelcorArray*>(userIDs));
}

bool GameCenterPlatform::IsLeaderboardLoading(Leaderboard* board)
{
    if (!CheckAuthenticated())
        return false;
    ArrayList* loading = Pending(s_LoadingLeaderboards);
    for (int32_t i = 0; i < loading->get_Count(); ++i)
    {
        auto* query = reinterpret_cast<GcLeaderboard*>(loading->get_Item(i));
        if (query->Contains(board))
            return query->Loading();
    }
    return false;
}

void GameCenterPlatform::ShowAchievementsUI() { GameCenterPlatform_Internal_ShowAchievementsUI::Invoke(); }
void GameCenterPlatform::ShowLeaderboardUI() { GameCenterPlatform_Internal_ShowLeaderboardUI::Invoke(); }
Leaderboard* GameCenterPlatform::CreateLeaderboard() { return xelcor::New<Leaderboard>(); }
Achievement* GameCenterPlatform::CreateAchievement() { return xelcor::New<Achievement>(); }

void GameCenterPlatform::ResetAllAchievements(BoolCallback* callback)
{
    Enqueue(s_ResetAchievementsCallbacks, callback);
    GameCenterPlatform_Internal_ResetAllAchievements::Invoke();
}

void GameCenterPlatform::ShowDefaultAchievementCompletionBanner(bool value)
{
    GameCenterPlatform_Internal_ShowDefaultAchievementBanner::Invoke(value);
}

void GameCenterPlatform::ShowLeaderboardUI(System::String* leaderboardID, TimeScope timeScope)
{
    GameCenterPlatform_Internal_ShowSpecificLeaderboardUI::Invoke(RawString(leaderboardID), static_cast<int32_t>(timeScope));
}

// ---- Answers ---------------------------------------------------------------------------------

void GameCenterPlatform::AuthenticateCallbackWrapper(int32_t result)
{
    BoolCallback* callback = Dequeue<BoolCallback>(s_AuthenticateCallbacks);
    PopulateLocalUser();
    if (callback != nullptr)
        callback->Invoke(result == 1);
}

void GameCenterPlatform::PopulateLocalUser()
{
    LocalUser* user = xelcor::NullCheck(s_LocalUser);
    user->SetAuthenticated(GameCenterPlatform_Internal_Authenticated::Invoke());
    user->SetUserName(ManagedString(GameCenterPlatform_Internal_UserName::Invoke()));
    user->SetUserID(ManagedString(GameCenterPlatform_Internal_UserID::Invoke()));
    user->SetUnderage(GameCenterPlatform_Internal_Underage::Invoke());
    user->SetImage(ManagedAs<Texture2D>(GameCenterPlatform_Internal_UserImage::Invoke()));
}

void GameCenterPlatform::ClearProfileArray(System::SZArray<UserProfile*>** array, int32_t size)
{
    if (*array != nullptr && (*array)->Length() == size)
        return;
    *array = System::SZArray<UserProfile*>::New(size);
}

void GameCenterPlatform::StoreInto(GcUserProfileData data, System::SZArray<UserProfile*>** array, int32_t index)
{
    System::SZArray<UserProfile*>* profiles = xelcor::NullCheck(*array);
    if (index < 0 || index >= profiles->Length())
        return Note("Index out of range for the user profile cache; the profile is dropped.");
    profiles->Set(index, data.ToUserProfile());
}

void GameCenterPlatform::SafeSetUserImage(System::SZArray<UserProfile*>** array, Texture2D* texture, int32_t index)
{
    System::SZArray<UserProfile*>* profiles = xelcor::NullCheck(*array);
    // Nothing is made for an index outside the cache: the image has no profile to go to.
    if (index < 0 || index >= profiles->Length())
        return Note("Index out of range for the user profile cache; the image is dropped.");
    xelcor::NullCheck(profiles->Get(index))->SetImage(texture);
}

void GameCenterPlatform::ClearFriends(int32_t size) { ClearProfileArray(&s_FriendsCache, size); }
void GameCenterPlatform::ClearUsers(int32_t size) { ClearProfileArray(&s_UsersCache, size); }
void GameCenterPlatform::SetFriends(GcUserProfileData data, int32_t index) { StoreInto(data, &s_FriendsCache, index); }
void GameCenterPlatform::SetUser(GcUserProfileData data, int32_t index) { StoreInto(data, &s_UsersCache, index); }
void GameCenterPlatform::SetFriendImage(Texture2D* texture, int32_t index) { SafeSetUserImage(&s_FriendsCache, texture, index); }
void GameCenterPlatform::SetUserImage(Texture2D* texture, int32_t index) { SafeSetUserImage(&s_UsersCache, texture, index); }

void GameCenterPlatform::TriggerFriendsCallbackWrapper(int32_t result)
{
    BoolCallback* callback = Dequeue<BoolCallback>(s_FriendsCallbacks);
    if (s_FriendsCache != nullptr)
        xelcor::NullCheck(s_LocalUser)->SetFriends(s_FriendsCache);
    if (callback != nullptr)
        callback->Invoke(result == 1);
}

void GameCenterPlatform::FriendsCallbackWrapper(int32_t result)
{
    BoolCallback* callback = Dequeue<BoolCallback>(s_FriendsCallbacks);
    if (callback != nullptr)
        callback->Invoke(result == 1);
}

void GameCenterPlatform::TriggerUsersCallbackWrapper()
{
    UsersCallback* callback = Dequeue<UsersCallback>(s_UsersCallbacks);
    if (callback != nullptr)
        callback->Invoke(s_UsersCache);
}

void GameCenterPlatform::ClearAchievementDescriptions(int32_t size)
{
    if (s_AchievementDescriptionCache != nullptr && s_AchievementDescriptionCache->Length() == size)
        return;
    s_AchievementDescriptionCache = System::SZArray<AchievementDescription*>::New(size);
}

void GameCenterPlatform::SetAchievementDescription(GcAchievementDescriptionData data, int32_t index)
{
    xelcor::NullCheck(s_AchievementDescriptionCache)->Set(index, data.ToAchievementDescription());
}

void GameCenterPlatform::SetAchievementDescriptionImage(Texture2D* texture, int32_t index)
{
    System::SZArray<AchievementDescription*>* cache = xelcor::NullCheck(s_AchievementDescriptionCache);
    if (index < 0 || index >= cache->Length())
        return Note("Index out of range for the achievement description cache; the image is dropped.");
    xelcor::NullCheck(cache->Get(index))->SetImage(texture);
}

void GameCenterPlatform::TriggerAchievementDescriptionCallback()
{
    DescriptionsCallback* callback = Dequeue<DescriptionsCallback>(s_AchievementDescriptionsCallbacks);
    if (callback == nullptr || s_AchievementDescriptionCache == nullptr)
        return;
    if (s_AchievementDescriptionCache->Length() == 0)
        Note("No achievement descriptions returned");
    callback->Invoke(s_AchievementDescriptionCache);
}

void GameCenterPlatform::AchievementCallbackWrapper(System::SZArray<GcAchievementData>* result)
{
    AchievementsCallback* callback = Dequeue<AchievementsCallback>(s_AchievementsCallbacks);
    if (callback == nullptr)
        return;
    const int32_t count = xelcor::NullCheck(result)->Length();
    if (count == 0)
        Note("No achievements returned");
    auto* achievements = System::SZArray<Achievement*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        achievements->Set(i, result->At(i).ToAchievement());
    callback->Invoke(achievements);
}

namespace
{
void DeliverBool(ArrayList*& slot, bool value)
{
    if (BoolCallback* callback = Dequeue<BoolCallback>(slot))
        callback->Invoke(value);
}
}

void GameCenterPlatform::ProgressCallbackWrapper(bool success) { DeliverBool(s_ProgressCallbacks, success); }
void GameCenterPlatform::ScoreCallbackWrapper(bool success) { DeliverBool(s_ScoreCallbacks, success); }
void GameCenterPlatform::TriggerResetAchievementCallback(bool result) { DeliverBool(s_ResetAchievementsCallbacks, result); }

void GameCenterPlatform::ScoreLoaderCallbackWrapper(System::SZArray<GcScoreData>* result)
{
    ScoresCallback* callback = Dequeue<ScoresCallback>(s_ScoresCallbacks);
    if (callback == nullptr)
        return;
    const int32_t count = xelcor::NullCheck(result)->Length();
    auto* scores = System::SZArray<Score*>::New(count);
    for (int32_t i = 0; i < count; ++i)
        scores->Set(i, result->At(i).ToScore());
    callback->Invoke(scores);
}

void GameCenterPlatform::LeaderboardCallbackWrapper(bool success)
{
    // The answered query is done: its native leaderboard goes now, not at the end of the process.
    if (auto* query = Dequeue<GcLeaderboard>(s_PendingLeaderboards))
    {
        ArrayList* loading = Pending(s_LoadingLeaderboards);
        for (int32_t i = 0; i < loading->get_Count(); ++i)
        {
            if (loading->get_Item(i) == reinterpret_cast<System::Object*>(query))
            {
                loading->RemoveAt(i);
                break;
            }
        }
        query->Dispose();
    }
    DeliverBool(s_LeaderboardCallbacks, success);
}
}
