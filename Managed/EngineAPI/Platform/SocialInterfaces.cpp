/*
 * Registers the social interfaces with the managed runtime and gives their C++ members bodies that
 * only raise an exception. The interfaces describe what scripts can ask of a record or a platform,
 * while the work is done by the classes that implement them. A call made with CallVirtual on an
 * interface member is meant to end in the method of the object's own class. The stubs exist
 * because the definitions take the address of each member, which C++ allows in a linked program
 * only if the member has a body.
 */
#include "Managed/EngineAPI/Platform/SocialInterfaces.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"


// The parent is void because an interface has no base class, not even System::Object.
XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::IUserProfile, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "IUserProfile", void)
{
    using OrvexEngine::SocialPlatforms::IUserProfile;
    c.Interface().Flags(kTypeAttributePublic);
    // The name and signature are the ones UserProfile registers as Virtual. Renaming a member here
    // means renaming it in the implementing class too.
    c.Abstract<&IUserProfile::get_userName>("get_userName");
    c.Abstract<&IUserProfile::get_id>("get_id");
    c.Abstract<&IUserProfile::get_isFriend>("get_isFriend");
    c.Abstract<&IUserProfile::get_state>("get_state");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::ILocalUser, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "ILocalUser", void)
{
    using namespace OrvexEngine::SocialPlatforms;
    c.Interface().Flags(kTypeAttributePublic);
    // Brings in the four profile getters, so they are not listed again and a class that implements
    // ILocalUser must supply them as well. LocalUser gets them from its UserProfile base.
    c.Implements<IUserProfile>();
    c.Abstract<&ILocalUser::Authenticate>("Authenticate");
    c.Abstract<&ILocalUser::get_authenticated>("get_authenticated");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::IAchievement, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "IAchievement", void)
{
    using OrvexEngine::SocialPlatforms::IAchievement;
    c.Interface().Flags(kTypeAttributePublic);
    // The members with a setter are the ID and the percentage. Scripts that hold the interface can
    // read the completed flag, hidden flag and date but not change them.
    c.Abstract<&IAchievement::get_id>("get_id");
    c.Abstract<&IAchievement::set_id>("set_id");
    c.Abstract<&IAchievement::get_percentCompleted>("get_percentCompleted");
    c.Abstract<&IAchievement::set_percentCompleted>("set_percentCompleted");
    c.Abstract<&IAchievement::get_completed>("get_completed");
    c.Abstract<&IAchievement::get_hidden>("get_hidden");
    c.Abstract<&IAchievement::get_lastReportedDate>("get_lastReportedDate");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::IAchievementDescription, OrvexEngine::kEngineImageName,
                    OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace, "IAchievementDescription", void)
{
    using OrvexEngine::SocialPlatforms::IAchievementDescription;
    c.Interface().Flags(kTypeAttributePublic);
    // The ID is the one writable member; the texts, hidden flag and points are read-only through
    // this interface.
    c.Abstract<&IAchievementDescription::get_id>("get_id");
    c.Abstract<&IAchievementDescription::set_id>("set_id");
    c.Abstract<&IAchievementDescription::get_title>("get_title");
    c.Abstract<&IAchievementDescription::get_achievedDescription>("get_achievedDescription");
    c.Abstract<&IAchievementDescription::get_unachievedDescription>("get_unachievedDescription");
    c.Abstract<&IAchievementDescription::get_hidden>("get_hidden");
    c.Abstract<&IAchievementDescription::get_points>("get_points");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::IScore, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "IScore", void)
{
    using OrvexEngine::SocialPlatforms::IScore;
    c.Interface().Flags(kTypeAttributePublic);
    // Limited to the board ID and the value. Code that needs the rank, user, date or formatted
    // text has to work with the Score class.
    c.Abstract<&IScore::get_leaderboardID>("get_leaderboardID");
    c.Abstract<&IScore::set_leaderboardID>("set_leaderboardID");
    c.Abstract<&IScore::get_value>("get_value");
    c.Abstract<&IScore::set_value>("set_value");
}

XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::ILeaderboard, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "ILeaderboard", void)
{
    using OrvexEngine::SocialPlatforms::ILeaderboard;
    c.Interface().Flags(kTypeAttributePublic);
    // Holds the settings of a query and no results: the scores, title and loading state belong to
    // the Leaderboard class.
    c.Abstract<&ILeaderboard::get_id>("get_id");
    c.Abstract<&ILeaderboard::get_userScope>("get_userScope");
    c.Abstract<&ILeaderboard::get_range>("get_range");
    c.Abstract<&ILeaderboard::get_timeScope>("get_timeScope");
    c.Abstract<&ILeaderboard::set_id>("set_id");
    c.Abstract<&ILeaderboard::set_userScope>("set_userScope");
    c.Abstract<&ILeaderboard::set_range>("set_range");
    c.Abstract<&ILeaderboard::set_timeScope>("set_timeScope");
}

// The contract for the object that ActivePlatform hands out. Social uses it for the local user,
// score reports and the leaderboard screen, and LocalUser for signing in. The loading members
// return nothing and take a callback, so results reach the caller that way and not as a return
// value.
XELCOR_DEFINE_CLASS(OrvexEngine::SocialPlatforms::ISocialPlatform, OrvexEngine::kEngineImageName, OrvexEngine::SocialPlatforms::kSocialPlatformsNamespace,
                    "ISocialPlatform", void)
{
    using namespace OrvexEngine::SocialPlatforms;
    c.Interface().Flags(kTypeAttributePublic);
    c.Abstract<&ISocialPlatform::get_localUser>("get_localUser");
    c.Abstract<&ISocialPlatform::LoadUsers>("LoadUsers");
    c.Abstract<&ISocialPlatform::ReportProgress>("ReportProgress");
    c.Abstract<&ISocialPlatform::CreateAchievement>("CreateAchievement");
    c.Abstract<&ISocialPlatform::LoadAchievementDescriptions>("LoadAchievementDescriptions");
    c.Abstract<&ISocialPlatform::LoadAchievements>("LoadAchievements");
    c.Abstract<&ISocialPlatform::CreateLeaderboard>("CreateLeaderboard");
    c.Abstract<&ISocialPlatform::ReportScore>("ReportScore");
    // LoadScores has two overloads under one managed name. The cast picks the one that takes a
    // leaderboard ID as a string and a scores callback; without it the member pointer would be
    // ambiguous.
    c.Abstract<static_cast<LoadScoresByID>(&ISocialPlatform::LoadScores)>("LoadScores");
    c.Abstract<&ISocialPlatform::ShowAchievementsUI>("ShowAchievementsUI");
    c.Abstract<&ISocialPlatform::ShowLeaderboardUI>("ShowLeaderboardUI");
    // Takes the user as an argument, unlike ILocalUser::Authenticate, which LocalUser implements
    // by passing itself to this one.
    c.Abstract<&ISocialPlatform::Authenticate>("Authenticate");
    c.Abstract<&ISocialPlatform::LoadFriends>("LoadFriends");
    // The other LoadScores overload, which takes a Leaderboard object and the same kind of
    // callback as ReportScore. The parameter lists are what keeps the two entries apart.
    c.Abstract<static_cast<LoadScoresOfBoard>(&ISocialPlatform::LoadScores)>("LoadScores");
    c.Abstract<&ISocialPlatform::IsLeaderboardLoading>("IsLeaderboardLoading");
}

namespace
{
// The noreturn mark lets the stubs below that have a return type end without a return statement.
// This function must therefore never come back to its caller; if it did, the behaviour would be
// undefined.
[[noreturn]] void RaiseNotImplementedSocialMember()
{
    // The exception type is given by namespace and name as plain strings, so the compiler cannot
    // catch a misspelling.
    xelcor::RaiseCorlibException("System", "NotImplementedException", "The method or operation is not implemented.");
}
}  // namespace

namespace OrvexEngine::SocialPlatforms
{
// Interface members have no body of their own: reaching one means a class did not implement it.
System::String* IUserProfile::get_userName() { RaiseNotImplementedSocialMember(); }
// A UserProfile answers with its own get_id. A direct C++ call on an IUserProfile pointer would
// run this body instead, since these members are reached by type and not through the object's
// class.
System::String* IUserProfile::get_id() { RaiseNotImplementedSocialMember(); }
bool IUserProfile::get_isFriend() { RaiseNotImplementedSocialMember(); }
UserState IUserProfile::get_state() { RaiseNotImplementedSocialMember(); }
// The parameters of the stubs are unnamed because no stub uses them. The types still matter: they
// form the signature that the definition above registers.
void ILocalUser::Authenticate(System::Action<bool>*) { RaiseNotImplementedSocialMember(); }
bool ILocalUser::get_authenticated() { RaiseNotImplementedSocialMember(); }
System::String* IAchievement::get_id() { RaiseNotImplementedSocialMember(); }
// A setter raises as well and does not quietly ignore the value, so a class without its own
// version is noticed at the first write.
void IAchievement::set_id(System::String*) { RaiseNotImplementedSocialMember(); }
double IAchievement::get_percentCompleted() { RaiseNotImplementedSocialMember(); }
void IAchievement::set_percentCompleted(double) { RaiseNotImplementedSocialMember(); }
bool IAchievement::get_completed() { RaiseNotImplementedSocialMember(); }
bool IAchievement::get_hidden() { RaiseNotImplementedSocialMember(); }
// The date is returned by value, but as the call raises first, no DateTime is ever produced here.
System::DateTime IAchievement::get_lastReportedDate() { RaiseNotImplementedSocialMember(); }
System::String* IAchievementDescription::get_id() { RaiseNotImplementedSocialMember(); }
void IAchievementDescription::set_id(System::String*) { RaiseNotImplementedSocialMember(); }
System::String* IAchievementDescription::get_title() { RaiseNotImplementedSocialMember(); }
System::String* IAchievementDescription::get_achievedDescription() { RaiseNotImplementedSocialMember(); }
System::String* IAchievementDescription::get_unachievedDescription() { RaiseNotImplementedSocialMember(); }
bool IAchievementDescription::get_hidden() { RaiseNotImplementedSocialMember(); }
int32_t IAchievementDescription::get_points() { RaiseNotImplementedSocialMember(); }
System::String* IScore::get_leaderboardID() { RaiseNotImplementedSocialMember(); }
void IScore::set_leaderboardID(System::String*) { RaiseNotImplementedSocialMember(); }
int64_t IScore::get_value() { RaiseNotImplementedSocialMember(); }
void IScore::set_value(int64_t) { RaiseNotImplementedSocialMember(); }
System::String* ILeaderboard::get_id() { RaiseNotImplementedSocialMember(); }
UserScope ILeaderboard::get_userScope() { RaiseNotImplementedSocialMember(); }
// The range would be returned as a copy, as in Leaderboard::get_range.
LeaderboardRange ILeaderboard::get_range() { RaiseNotImplementedSocialMember(); }
TimeScope ILeaderboard::get_timeScope() { RaiseNotImplementedSocialMember(); }
void ILeaderboard::set_id(System::String*) { RaiseNotImplementedSocialMember(); }
void ILeaderboard::set_userScope(UserScope) { RaiseNotImplementedSocialMember(); }
void ILeaderboard::set_range(LeaderboardRange) { RaiseNotImplementedSocialMember(); }
void ILeaderboard::set_timeScope(TimeScope) { RaiseNotImplementedSocialMember(); }
// Social::get_localUser uses CallVirtual on this member to get from the interface to the
// platform's own method.
LocalUser* ISocialPlatform::get_localUser() { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::LoadUsers(System::SZArray<System::String*>*, SocialUsersCallback*) { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::ReportProgress(System::String*, double, SocialBoolCallback*) { RaiseNotImplementedSocialMember(); }
Achievement* ISocialPlatform::CreateAchievement() { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::LoadAchievementDescriptions(SocialDescriptionsCallback*) { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::LoadAchievements(SocialAchievementsCallback*) { RaiseNotImplementedSocialMember(); }
Leaderboard* ISocialPlatform::CreateLeaderboard() { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::ReportScore(int64_t, System::String*, SocialBoolCallback*) { RaiseNotImplementedSocialMember(); }
// The overload for a leaderboard ID; the one for a Leaderboard object follows further down. Each
// needs its own body, because both addresses are taken in the definition.
void ISocialPlatform::LoadScores(System::String*, SocialScoresCallback*) { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::ShowAchievementsUI() { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::ShowLeaderboardUI() { RaiseNotImplementedSocialMember(); }
// LocalUser::Authenticate names this member in its virtual call, with the user itself as the first
// argument.
void ISocialPlatform::Authenticate(LocalUser*, SocialBoolCallback*) { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::LoadFriends(LocalUser*, SocialBoolCallback*) { RaiseNotImplementedSocialMember(); }
void ISocialPlatform::LoadScores(Leaderboard*, SocialBoolCallback*) { RaiseNotImplementedSocialMember(); }
// Raises and does not answer false, so a platform without its own version cannot be mistaken for
// one that has finished loading.
bool ISocialPlatform::IsLeaderboardLoading(Leaderboard*) { RaiseNotImplementedSocialMember(); }
}  // namespace OrvexEngine::SocialPlatforms
