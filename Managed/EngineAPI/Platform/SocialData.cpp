/*
 * Registers the social records with the managed runtime and gives their constructors, their text
 * forms and the two calls that need the platform. Each class definition lists the fields and
 * methods managed code can see, and links the record to the interface through which scripts may
 * use it. The constructors fill every field with either the caller's values or placeholders. The
 * ToString methods share one path: each value becomes a managed string through TextOf, and Joined
 * concatenates the pieces in order. Signing in and the loading state go to the object held by
 * ActivePlatform.
 */
#include "Managed/EngineAPI/Platform/SocialData.h"

#include <initializer_list>

#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Managed/EngineAPI/Platform/Social.h"
#include "Managed/EngineAPI/Platform/SocialInterfaces.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

// The names and numbers are written out by hand here and again in the C++ enum, so a change to one
// needs the same change in the other. The same holds for the two enums that follow.
XELCOR_DEFINE_ENUM(OrvexEngine::SocialPlatforms::TimeScope, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace, "TimeScope")
{
    c.EnumValue("Today", 0);
    c.EnumValue("Week", 1);
    c.EnumValue("AllTime", 2);
}

XELCOR_DEFINE_ENUM(OrvexEngine::SocialPlatforms::UserScope, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace, "UserScope")
{
    c.EnumValue("Global", 0);
    c.EnumValue("FriendsOnly", 1);
}

XELCOR_DEFINE_ENUM(OrvexEngine::SocialPlatforms::UserState, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace, "UserState")
{
    c.EnumValue("Online", 0);
    c.EnumValue("OnlineAndAway", 1);
    c.EnumValue("OnlineAndBusy", 2);
    c.EnumValue("Offline", 3);
    c.EnumValue("Playing", 4);
}

// A value type, so it is copied when it is read or assigned. Changing the range that get_range
// returned leaves the leaderboard as it was; the changed copy has to be handed back through
// set_range.
XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::LeaderboardRange, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "LeaderboardRange", System::ValueType)
{
    using OrvexEngine::SocialPlatforms::LeaderboardRange;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&LeaderboardRange::from>("from");
    c.Field<&LeaderboardRange::count>("count");
    c.Constructor<&LeaderboardRange::_ctor>();
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::UserProfile, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "UserProfile", System::Object)
{
    // The four getters of this interface are the ones registered as Virtual below. The image
    // getter and the setters are not part of it, so they are plain methods and can only be reached
    // through the class itself.
    c.Implements<OrvexEngine::SocialPlatforms::IUserProfile>();
    using OrvexEngine::SocialPlatforms::UserProfile;
    using Full = void (UserProfile::*)(System::String*, System::String*, bool, OrvexEngine::SocialPlatforms::UserState,
                                       OrvexEngine::Texture2D*);
    c.Flags(kTypeAttributePublic);
    c.Virtual<&UserProfile::ToString>("ToString");
    // Family access lets derived classes in managed code use the fields directly, which is their
    // only way to change the friend flag and the state after construction, since neither has a
    // setter.
    c.Field<&UserProfile::m_UserName>("m_UserName", kFieldFamily);
    c.Field<&UserProfile::m_ID>("m_ID", kFieldFamily);
    c.Field<&UserProfile::m_IsFriend>("m_IsFriend", kFieldFamily);
    c.Field<&UserProfile::m_State>("m_State", kFieldFamily);
    c.Field<&UserProfile::m_Image>("m_Image", kFieldFamily);
    // The class has two _ctor overloads, so a bare member pointer would be ambiguous; each cast
    // picks one by its parameter list.
    c.Constructor<static_cast<void (UserProfile::*)()>(&UserProfile::_ctor)>();
    c.Constructor<static_cast<Full>(&UserProfile::_ctor)>();
    c.Virtual<&UserProfile::get_userName>("get_userName");
    c.Virtual<&UserProfile::get_id>("get_id");
    c.Virtual<&UserProfile::get_isFriend>("get_isFriend");
    c.Virtual<&UserProfile::get_state>("get_state");
    c.Method<&UserProfile::get_image>("get_image");
    c.Method<&UserProfile::SetUserName>("SetUserName");
    c.Method<&UserProfile::SetUserID>("SetUserID");
    c.Method<&UserProfile::SetImage>("SetImage");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::LocalUser, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "LocalUser", OrvexEngine::SocialPlatforms::UserProfile)
{
    // ILocalUser itself implements IUserProfile. The name, ID, friend flag and state it asks for
    // come from the UserProfile base, so just Authenticate and get_authenticated are registered as
    // Virtual here.
    c.Implements<OrvexEngine::SocialPlatforms::ILocalUser>();
    using OrvexEngine::SocialPlatforms::LocalUser;
    c.Flags(kTypeAttributePublic);
    c.Field<&LocalUser::m_Friends>("m_Friends", kFieldPrivate);
    c.Field<&LocalUser::m_Authenticated>("m_Authenticated", kFieldPrivate);
    c.Field<&LocalUser::m_Underage>("m_Underage", kFieldPrivate);
    c.Constructor<&LocalUser::_ctor>();
    c.Virtual<&LocalUser::Authenticate>("Authenticate");
    c.Method<&LocalUser::get_friends>("get_friends");
    c.Virtual<&LocalUser::get_authenticated>("get_authenticated");
    c.Method<&LocalUser::get_underage>("get_underage");
    c.Method<&LocalUser::SetFriends>("SetFriends");
    c.Method<&LocalUser::SetAuthenticated>("SetAuthenticated");
    c.Method<&LocalUser::SetUnderage>("SetUnderage");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::Achievement, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "Achievement", System::Object)
{
    // The ID and the percentage can be read and written through this interface, while the two
    // flags and the date can only be read.
    c.Implements<OrvexEngine::SocialPlatforms::IAchievement>();
    using OrvexEngine::SocialPlatforms::Achievement;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Achievement::ToString>("ToString");
    c.Field<&Achievement::m_Completed>("m_Completed", kFieldPrivate);
    c.Field<&Achievement::m_Hidden>("m_Hidden", kFieldPrivate);
    c.Field<&Achievement::m_LastReportedDate>("m_LastReportedDate", kFieldPrivate);
    c.Field<&Achievement::m_ID>("m_ID", kFieldPrivate);
    c.Field<&Achievement::m_PercentCompleted>("m_PercentCompleted", kFieldPrivate);
    // Three overloads, told apart by the casts: all values given, ID and percentage only, and no
    // arguments at all.
    c.Constructor<static_cast<void (Achievement::*)(System::String*, double, bool, bool, System::DateTime)>(&Achievement::_ctor)>();
    c.Constructor<static_cast<void (Achievement::*)(System::String*, double)>(&Achievement::_ctor)>();
    c.Constructor<static_cast<void (Achievement::*)()>(&Achievement::_ctor)>();
    c.Virtual<&Achievement::get_id>("get_id");
    c.Virtual<&Achievement::set_id>("set_id");
    c.Virtual<&Achievement::get_percentCompleted>("get_percentCompleted");
    c.Virtual<&Achievement::set_percentCompleted>("set_percentCompleted");
    c.Virtual<&Achievement::get_completed>("get_completed");
    c.Virtual<&Achievement::get_hidden>("get_hidden");
    c.Virtual<&Achievement::get_lastReportedDate>("get_lastReportedDate");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::AchievementDescription, OrvexEngine::kEngineImageName,
                    OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace, "AchievementDescription", System::Object)
{
    c.Implements<OrvexEngine::SocialPlatforms::IAchievementDescription>();
    using OrvexEngine::SocialPlatforms::AchievementDescription;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&AchievementDescription::ToString>("ToString");
    c.Field<&AchievementDescription::m_Title>("m_Title", kFieldPrivate);
    c.Field<&AchievementDescription::m_Image>("m_Image", kFieldPrivate);
    c.Field<&AchievementDescription::m_AchievedDescription>("m_AchievedDescription", kFieldPrivate);
    c.Field<&AchievementDescription::m_UnachievedDescription>("m_UnachievedDescription", kFieldPrivate);
    c.Field<&AchievementDescription::m_Hidden>("m_Hidden", kFieldPrivate);
    c.Field<&AchievementDescription::m_Points>("m_Points", kFieldPrivate);
    c.Field<&AchievementDescription::m_ID>("m_ID", kFieldPrivate);
    c.Constructor<&AchievementDescription::_ctor>();
    c.Virtual<&AchievementDescription::get_id>("get_id");
    c.Virtual<&AchievementDescription::set_id>("set_id");
    c.Virtual<&AchievementDescription::get_title>("get_title");
    // The interface has no image member, so the image is a plain method here and is out of reach
    // for code that holds just the interface.
    c.Method<&AchievementDescription::get_image>("get_image");
    c.Virtual<&AchievementDescription::get_achievedDescription>("get_achievedDescription");
    c.Virtual<&AchievementDescription::get_unachievedDescription>("get_unachievedDescription");
    c.Virtual<&AchievementDescription::get_hidden>("get_hidden");
    c.Virtual<&AchievementDescription::get_points>("get_points");
    c.Method<&AchievementDescription::SetImage>("SetImage");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::Score, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "Score", System::Object)
{
    c.Implements<OrvexEngine::SocialPlatforms::IScore>();
    using OrvexEngine::SocialPlatforms::Score;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Score::ToString>("ToString");
    c.Field<&Score::m_Date>("m_Date", kFieldPrivate);
    c.Field<&Score::m_FormattedValue>("m_FormattedValue", kFieldPrivate);
    c.Field<&Score::m_UserID>("m_UserID", kFieldPrivate);
    c.Field<&Score::m_Rank>("m_Rank", kFieldPrivate);
    c.Field<&Score::m_LeaderboardID>("m_LeaderboardID", kFieldPrivate);
    c.Field<&Score::m_Value>("m_Value", kFieldPrivate);
    c.Constructor<static_cast<void (Score::*)(System::String*, int64_t, System::String*, System::DateTime, System::String*,
                                              int32_t)>(&Score::_ctor)>();
    c.Constructor<static_cast<void (Score::*)(System::String*, int64_t)>(&Score::_ctor)>();
    c.Virtual<&Score::get_leaderboardID>("get_leaderboardID");
    c.Virtual<&Score::set_leaderboardID>("set_leaderboardID");
    c.Virtual<&Score::get_value>("get_value");
    c.Virtual<&Score::set_value>("set_value");
    // IScore covers the board ID and the value. The date, formatted text, user and rank are extras
    // of this class, hence Method and not Virtual.
    c.Method<&Score::get_date>("get_date");
    c.Method<&Score::get_formattedValue>("get_formattedValue");
    c.Method<&Score::get_userID>("get_userID");
    c.Method<&Score::get_rank>("get_rank");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::Leaderboard, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "Leaderboard", System::Object)
{
    // The interface covers the four query settings: ID, user scope, range and time scope. Results
    // and the user filter are handled by the plain methods further down.
    c.Implements<OrvexEngine::SocialPlatforms::ILeaderboard>();
    using OrvexEngine::SocialPlatforms::Leaderboard;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&Leaderboard::ToString>("ToString");
    c.Field<&Leaderboard::m_Loading>("m_Loading", kFieldPrivate);
    c.Field<&Leaderboard::m_LocalUserScore>("m_LocalUserScore", kFieldPrivate);
    c.Field<&Leaderboard::m_MaxRange>("m_MaxRange", kFieldPrivate);
    c.Field<&Leaderboard::m_Scores>("m_Scores", kFieldPrivate);
    c.Field<&Leaderboard::m_Title>("m_Title", kFieldPrivate);
    c.Field<&Leaderboard::m_UserIDs>("m_UserIDs", kFieldPrivate);
    c.Field<&Leaderboard::m_ID>("m_ID", kFieldPrivate);
    c.Field<&Leaderboard::m_UserScope>("m_UserScope", kFieldPrivate);
    c.Field<&Leaderboard::m_Range>("m_Range", kFieldPrivate);
    c.Field<&Leaderboard::m_TimeScope>("m_TimeScope", kFieldPrivate);
    c.Constructor<&Leaderboard::_ctor>();
    c.Virtual<&Leaderboard::get_id>("get_id");
    c.Virtual<&Leaderboard::get_userScope>("get_userScope");
    c.Virtual<&Leaderboard::get_range>("get_range");
    c.Virtual<&Leaderboard::get_timeScope>("get_timeScope");
    c.Virtual<&Leaderboard::set_id>("set_id");
    c.Virtual<&Leaderboard::set_userScope>("set_userScope");
    c.Virtual<&Leaderboard::set_range>("set_range");
    c.Virtual<&Leaderboard::set_timeScope>("set_timeScope");
    c.Method<&Leaderboard::get_loading>("get_loading");
    c.Method<&Leaderboard::SetLocalUserScore>("SetLocalUserScore");
    c.Method<&Leaderboard::SetMaxRange>("SetMaxRange");
    c.Method<&Leaderboard::SetScores>("SetScores");
    c.Method<&Leaderboard::SetTitle>("SetTitle");
    c.Method<&Leaderboard::SetUserFilter>("SetUserFilter");
    c.Method<&Leaderboard::GetUserFilter>("GetUserFilter");
}

namespace OrvexEngine::SocialPlatforms
{
namespace
{
// Turns a C string into a managed string, the form that the fields and String::Concat take.
System::String* Text(const char* text) { return System::String::FromUtf8(text); }

// Each value in its own default text; null as the empty text.
template <typename V>
System::String* TextOf(V value)
{
    // The branch is chosen at compile time for each type. A reference already is an object and can
    // be asked for its text directly, after the null test. A plain value such as a bool, number or
    // enum has to be boxed first, as it has no object to make the virtual call on. By the usual
    // .NET rules a bool then reads True or False and an enum value reads as its name.
    if constexpr (xelcor::kIsManagedReference<V>)
        return value == nullptr ? Text("") : reinterpret_cast<System::Object*>(value)->ToStringVirtual();
    else
        return reinterpret_cast<System::Object*>(xelcor::Box(value))->ToStringVirtual();
}

System::String* Joined(std::initializer_list<System::String*> parts)
{
    // The managed array gets exactly one slot for each part. A user profile passes four values and
    // three separators, so the array has length 7 and the loop fills indices 0 to 6 in the order
    // of the list.
    auto* array = System::SZArray<System::String*>::New(static_cast<int32_t>(parts.size()));
    int32_t i = 0;
    for (System::String* part : parts)
        array->Set(i++, part);
    // One Concat over the whole array builds the text in a single step, without an intermediate
    // string for each added part.
    return System::String::Concat(array);
}

// Used by the user profile, achievement and achievement description texts. Score and Leaderboard
// label their values and put most of them in quotes.
constexpr const char* kSeparator = " - ";
}

void UserProfile::_ctor()
{
    // Hands over to the five-argument overload, so the fields are written in one place. The text
    // of such a profile is "0 - Uninitialized - False - Offline".
    _ctor(Text(kPlaceholderUserName), Text(kPlaceholderUserID), false, UserState::Offline, xelcor::New<Texture2D>(32, 32));
}

void UserProfile::_ctor(System::String* userName, System::String* id, bool isFriend, UserState state, Texture2D* image)
{
    // The values are stored unchecked. A null name or ID is accepted and shows up as empty text in
    // ToString, and the image is the caller's own texture object, not a copy.
    m_UserName = userName;
    m_ID = id;
    m_IsFriend = isFriend;
    m_State = state;
    m_Image = image;
}

void LocalUser::_ctor()
{
    // A _ctor is an ordinary method, so C++ does not run the base one by itself. Without this call
    // the name, ID, state and image would not get their placeholder values.
    UserProfile::_ctor();
    // An empty array and not null, so callers can read the length or loop over the friends before
    // any have been set.
    m_Friends = System::SZArray<UserProfile*>::New(0);
    m_Authenticated = false;
    m_Underage = false;
}

void LocalUser::Authenticate(System::Action<bool>* callback)
{
    // The user passes itself along with the callback, which tells the platform whose record to
    // work on. Nothing is changed here: the authenticated flag moves only when SetAuthenticated is
    // called. NullCheck turns a null platform into a NullReferenceException before the call is
    // made.
    xelcor::CallVirtual<&ISocialPlatform::Authenticate>(xelcor::NullCheck(ActivePlatform::get_Instance()), this, callback);
}

void Achievement::_ctor(System::String* id, double percentCompleted, bool completed, bool hidden, System::DateTime lastReportedDate)
{
    // The ID and the percentage go through their setters, which later callers can use as well. The
    // other three fields have no setter, so the values given here stay for the life of the object.
    set_id(id);
    set_percentCompleted(percentCompleted);
    // Stored as given and not worked out from the percentage: 100.0 together with false is kept
    // exactly so.
    m_Completed = completed;
    m_Hidden = hidden;
    m_LastReportedDate = lastReportedDate;
}

void Achievement::_ctor(System::String* id, double percentCompleted)
{
    set_id(id);
    set_percentCompleted(percentCompleted);
    m_Completed = false;
    m_Hidden = false;
    // Zero ticks is the first moment of the .NET calendar, midnight on 1 January of year 1, so an
    // achievement built this way carries no real report date.
    m_LastReportedDate = System::DateTime{0, System::DateTimeKind::Unspecified};
}

// Two arguments select the shorter overload, so both flags end up false and the date is at zero
// ticks.
void Achievement::_ctor() { _ctor(Text(kPlaceholderAchievementID), 0.0); }

void AchievementDescription::_ctor(System::String* id, System::String* title, Texture2D* image,
                                   System::String* achievedDescription, System::String* unachievedDescription, bool hidden,
                                   int32_t points)
{
    // After construction just the ID and the image can be replaced, through set_id and SetImage.
    // The title, both texts, the hidden flag and the points are fixed from here on.
    set_id(id);
    m_Title = title;
    m_Image = image;
    m_AchievedDescription = achievedDescription;
    m_UnachievedDescription = unachievedDescription;
    m_Hidden = hidden;
    m_Points = points;
}

void Score::_ctor(System::String* leaderboardID, int64_t value, System::String* userID, System::DateTime date,
                  System::String* formattedValue, int32_t rank)
{
    // The board ID and the value are the two parts that can be changed later through setters.
    set_leaderboardID(leaderboardID);
    set_value(value);
    m_UserID = userID;
    m_Date = date;
    // The formatted text is independent of the value. A later set_value does not refresh it, so
    // the two can differ.
    m_FormattedValue = formattedValue;
    m_Rank = rank;
}

void Score::_ctor(System::String* leaderboardID, int64_t value)
{
    // The date is taken at the moment of construction, not when the score is reported.
    _ctor(leaderboardID, value, Text(kPlaceholderUserID), System::DateTime::get_Now(), Text(""), -1);
}

void Leaderboard::_ctor()
{
    set_id(Text(kPlaceholderLeaderboardText));
    // Starts at 1 and asks for 10 entries, which covers positions 1 to 10.
    set_range(LeaderboardRange{1, 10});
    set_userScope(UserScope::Global);
    set_timeScope(TimeScope::AllTime);
    m_Loading = false;
    // The cast gives the value the int64_t type of the two-argument Score constructor. That
    // constructor also sets the rank to -1 and dates the score with the time this leaderboard was
    // made.
    m_LocalUserScore = xelcor::New<Score>(Text(kPlaceholderLeaderboardText), int64_t(0));
    m_MaxRange = 0;
    // This array and the user filter below must not be null, because ToString reads the length of
    // both. Empty ones make it print 0 for each.
    m_Scores = System::SZArray<Score*>::New(0);
    m_Title = Text(kPlaceholderLeaderboardText);
    m_UserIDs = System::SZArray<System::String*>::New(0);
}

bool Leaderboard::get_loading() { return ActivePlatform::get_Instance()->IsLeaderboardLoading(this); }

System::String* UserProfile::ToString()
{
    // Built once and used between all the values; strings are immutable, so sharing the object
    // does no harm.
    System::String* separator = Text(kSeparator);
    return Joined({TextOf(get_id()), separator, TextOf(get_userName()), separator, TextOf(get_isFriend()), separator,
                   TextOf(get_state())});
}

System::String* Achievement::ToString()
{
    // Five values with four separators. For a default achievement the text starts with "unknown -
    // 0 - False - False - " and ends with the date in its default format.
    System::String* separator = Text(kSeparator);
    return Joined({TextOf(get_id()), separator, TextOf(get_percentCompleted()), separator, TextOf(get_completed()), separator,
                   TextOf(get_hidden()), separator, TextOf(get_lastReportedDate())});
}

System::String* AchievementDescription::ToString()
{
    System::String* separator = Text(kSeparator);
    // The points come before the hidden flag here, the reverse of the constructor's parameter
    // order.
    return Joined({TextOf(get_id()), separator, TextOf(get_title()), separator, TextOf(get_achievedDescription()), separator,
                   TextOf(get_unachievedDescription()), separator, TextOf(get_points()), separator, TextOf(get_hidden())});
}

System::String* Score::ToString()
{
    // Each label begins with the quote that closes the value before it, so the last quote needs a
    // piece of its own. A score of 250 on a board called "weekly", made with the short
    // constructor, starts "Rank: '-1' Value: '250' Category: 'weekly' PlayerID: '0' Date: '". The
    // formatted value is not part of the text.
    return Joined({Text("Rank: '"), TextOf(m_Rank), Text("' Value: '"), TextOf(get_value()), Text("' Category: '"),
                   TextOf(get_leaderboardID()), Text("' PlayerID: '"), TextOf(m_UserID), Text("' Date: '"), TextOf(m_Date), Text("'")});
}

System::String* Leaderboard::ToString()
{
    // One copy serves both numbers, so start and count come from the same range.
    const LeaderboardRange range = get_range();
    // The scores and the user filter appear as counts, not as their contents. A new leaderboard
    // gives "ID: 'unknown' Title: 'unknown' Loading: 'False' Range: [1,10] MaxRange: '0' Scores:
    // '0' UserScope: 'Global' TimeScope: 'AllTime' UserFilter: '0'".
    return Joined({Text("ID: '"), TextOf(get_id()), Text("' Title: '"), TextOf(m_Title), Text("' Loading: '"),
                   TextOf(m_Loading), Text("' Range: ["), TextOf(range.from), Text(","), TextOf(range.count),
                   Text("] MaxRange: '"), TextOf(m_MaxRange), Text("' Scores: '"), TextOf(xelcor::NullCheck(m_Scores)->Length()),
                   Text("' UserScope: '"), TextOf(get_userScope()), Text("' TimeScope: '"), TextOf(get_timeScope()),
                   Text("' UserFilter: '"), TextOf(xelcor::NullCheck(m_UserIDs)->Length()), Text("'")});
}
}
