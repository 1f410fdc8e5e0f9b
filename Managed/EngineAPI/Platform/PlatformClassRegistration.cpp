/*
 * Hands the runtime one list of the scripting types that these headers declare, filed under the
 * engine's image name. Each entry is the address of a type's Class function rather than the result
 * of calling it, so building the list does not itself call them. The list works together with the
 * class definitions: Playable.cpp, for example, defines Playable, FrameData and PlayState under
 * the same kEngineImageName that is passed here. Adding a type of this kind therefore takes two
 * steps, a definition under that name and an entry in this list.
 */
#include "Managed/EngineAPI/DeviceClasses.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/Platform/Advertising.h"
#include "Managed/EngineAPI/Platform/AnimatorControllerPlayable.h"
#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Managed/EngineAPI/Platform/Notifications.h"
#include "Managed/EngineAPI/Platform/Playable.h"
#include "Managed/EngineAPI/Platform/Social.h"
#include "Managed/EngineAPI/Platform/SocialInterfaces.h"
#include "Platform/Xelcor/Runtime.h"

namespace OrvexEngine
{
// Makes a single registration call and keeps no state of its own. The two using directives let the
// social and GameCenter types stand unqualified, while the iOS and Experimental::Director types
// keep their nested namespace in the list. A type from a further nested namespace needs its
// qualifier written out, and a name declared in both opened namespaces would be ambiguous here.
void RegisterEnginePlatformClasses()
{
    using namespace SocialPlatforms;
    using namespace SocialPlatforms::GameCenter;
    // A struct such as Playable carries its own static Class member and is named directly. An enum
    // cannot have members, so PlayState, CalendarIdentifier and CalendarUnit are reached through
    // xelcor::TypeTraits instead, and a new enum has to take the same form. Nested types get
    // entries of their own next to the enclosing type: iOS::ADBannerView is followed by its three
    // delegates, since naming the outer type does not put the inner ones in the list.
    xelcor::RegisterAssembly(kEngineImageName, {
                                                   &IUserProfile::Class,
                                                   &ILocalUser::Class,
                                                   &IAchievement::Class,
                                                   &IAchievementDescription::Class,
                                                   &IScore::Class,
                                                   &ILeaderboard::Class,
                                                   &ISocialPlatform::Class,
                                                   &Social::Class,
                                                   &ActivePlatform::Class,
                                                   &xelcor::TypeTraits<TimeScope>::Class,
                                                   &xelcor::TypeTraits<UserScope>::Class,
                                                   &xelcor::TypeTraits<UserState>::Class,
                                                   &LeaderboardRange::Class,
                                                   &UserProfile::Class,
                                                   &LocalUser::Class,
                                                   &Achievement::Class,
                                                   &AchievementDescription::Class,
                                                   &Score::Class,
                                                   &Leaderboard::Class,
                                                   &GcUserProfileData::Class,
                                                   &GcAchievementDescriptionData::Class,
                                                   &GcAchievementData::Class,
                                                   &GcScoreData::Class,
                                                   &GcLeaderboard::Class,
                                                   &GameCenterPlatform::Class,
                                                   &iOS::ADBannerView::Class,
                                                   &iOS::ADBannerView::BannerWasClickedDelegate::Class,
                                                   &iOS::ADBannerView::BannerWasLoadedDelegate::Class,
                                                   &iOS::ADBannerView::BannerFailedToLoadDelegate::Class,
                                                   &iOS::ADInterstitialAd::Class,
                                                   &iOS::ADInterstitialAd::InterstitialWasLoadedDelegate::Class,
                                                   &iOS::ADInterstitialAd::InterstitialWasViewedDelegate::Class,
                                                   &iOS::LocalNotification::Class,
                                                   &iOS::RemoteNotification::Class,
                                                   &xelcor::TypeTraits<iOS::CalendarIdentifier>::Class,
                                                   &xelcor::TypeTraits<iOS::CalendarUnit>::Class,
                                                   &NetworkPlayer::Class,
                                                   &NetworkViewID::Class,
                                                   &NetworkMessageInfo::Class,
                                                   &BitStream::Class,
                                                   &NetworkView::Class,
                                                   &xelcor::TypeTraits<Experimental::Director::PlayState>::Class,
                                                   &Experimental::Director::FrameData::Class,
                                                   &Experimental::Director::Playable::Class,
                                                   &Experimental::Director::AnimatorControllerPlayable::Class,
                                               });
}
}
