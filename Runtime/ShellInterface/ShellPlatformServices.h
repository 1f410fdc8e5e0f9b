/*
 * Describes a set of shell services once, as a macro list, and derives from it both a table of
 * function pointers and a matching set of callable functions. The shell fills a table and
 * registers it; bindings call the functions in ShellServices, which look up the entry of the same
 * name and pass their arguments on. Because everything comes from the same list, adding a line
 * there extends the table, the declarations and the forwarding definitions together, with
 * identical signatures. Parameters and arguments carry their own parentheses, so commas inside
 * them do not split the macro's four fields.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ShellInterface/LocalNotificationHandle.h"
#include "Runtime/ShellInterface/NotificationStore.h"

// The shell's social, notification and advertising services, as the engine's internal calls for
// scripts reach them: the shell implements them over its platform frameworks and registers them
// at start-up, so the bindings never link the shell. Each entry is (result, name, parameters,
// arguments); a call made before the shell registers answers 0, false, an empty text or null and
// does nothing.
#define ORVEX_SHELL_PLATFORM_SERVICES(X) \
    X(void, GameCenterAuthenticate, (), ()) \
    X(bool, GameCenterAuthenticated, (), ()) \
    X(void, GameCenterLoadAchievementDescriptions, (), ()) \
    X(void, GameCenterLoadAchievements, (), ()) \
    X(void, GameCenterLoadFriends, (), ()) \
    X(void, GameCenterLoadScores, (const std::string& leaderboardIdentifier), (leaderboardIdentifier)) \
    X(void, GameCenterLoadUsers, (const std::vector<std::string>& userIDs), (userIDs)) \
    X(void, GameCenterReportProgress, (const std::string& identifier, double percent), (identifier, percent)) \
    X(void, GameCenterReportScore, (int64_t value, const std::string& leaderboardIdentifier), (value, leaderboardIdentifier)) \
    X(void, GameCenterResetAllAchievements, (), ()) \
    X(void, GameCenterShowAchievementsUI, (), ()) \
    X(void, GameCenterShowDefaultAchievementBanner, (bool show), (show)) \
    X(void, GameCenterShowLeaderboardUI, (), ()) \
    X(void, GameCenterShowSpecificLeaderboardUI, (const std::string& leaderboardIdentifier, int32_t timeScope), (leaderboardIdentifier, timeScope)) \
    X(bool, GameCenterUnderage, (), ()) \
    X(std::string, GameCenterUserID, (), ()) \
    X(ScriptingObjectPtr, GameCenterUserImage, (), ()) \
    X(std::string, GameCenterUserName, (), ()) \
    X(void, GcLeaderboardLoadScores,                                                                               \
      (ScriptingObjectPtr leaderboard, const std::string& identifier, int32_t from, int32_t count,                  \
       int32_t playerScope, int32_t timeScope),                                                                    \
      (leaderboard, identifier, from, count, playerScope, timeScope))                                              \
    X(void, GcLeaderboardLoadScoresWithUsers,                                                                      \
      (ScriptingObjectPtr leaderboard, const std::string& identifier, int32_t timeScope,                           \
       const std::vector<std::string>& userIDs),                                                                   \
      (leaderboard, identifier, timeScope, userIDs))                                                               \
    X(bool, GcLeaderboardLoading, (ScriptingObjectPtr leaderboard), (leaderboard)) \
    X(void, GcLeaderboardDispose, (ScriptingObjectPtr leaderboard), (leaderboard)) \
    X(void, LocalNotificationCreate, (LocalNotificationHandle& handle), (handle)) \
    X(void, LocalNotificationDestroy, (LocalNotificationHandle& handle), (handle)) \
    X(const char*, LocalNotificationGetAlertAction, (const LocalNotificationHandle& handle), (handle)) \
    X(const char*, LocalNotificationGetAlertBody, (const LocalNotificationHandle& handle), (handle)) \
    X(const char*, LocalNotificationGetAlertLaunchImage, (const LocalNotificationHandle& handle), (handle)) \
    X(int32_t, LocalNotificationGetBadgeNumber, (const LocalNotificationHandle& handle), (handle)) \
    X(const char*, LocalNotificationGetDefaultSoundName, (), ()) \
    X(double, LocalNotificationGetFireDate, (const LocalNotificationHandle& handle), (handle)) \
    X(bool, LocalNotificationGetHasAction, (const LocalNotificationHandle& handle), (handle)) \
    X(int32_t, LocalNotificationGetRepeatCalendar, (const LocalNotificationHandle& handle), (handle)) \
    X(uint32_t, LocalNotificationGetRepeatInterval, (const LocalNotificationHandle& handle), (handle)) \
    X(const char*, LocalNotificationGetSoundName, (const LocalNotificationHandle& handle), (handle)) \
    X(const char*, LocalNotificationGetTimeZone, (const LocalNotificationHandle& handle), (handle)) \
    X(ScriptingObjectPtr, LocalNotificationGetUserInfo, (const LocalNotificationHandle& handle), (handle)) \
    X(void, LocalNotificationSetAlertAction, (LocalNotificationHandle& handle, const char* text), (handle, text)) \
    X(void, LocalNotificationSetAlertBody, (LocalNotificationHandle& handle, const char* text), (handle, text)) \
    X(void, LocalNotificationSetAlertLaunchImage, (LocalNotificationHandle& handle, const char* text), (handle, text)) \
    X(void, LocalNotificationSetBadgeNumber, (LocalNotificationHandle& handle, int32_t number), (handle, number)) \
    X(void, LocalNotificationSetFireDate, (LocalNotificationHandle& handle, double seconds), (handle, seconds)) \
    X(void, LocalNotificationSetHasAction, (LocalNotificationHandle& handle, bool hasAction), (handle, hasAction)) \
    X(void, LocalNotificationSetRepeatCalendar, (LocalNotificationHandle& handle, int32_t index), (handle, index)) \
    X(void, LocalNotificationSetRepeatInterval, (LocalNotificationHandle& handle, uint32_t interval), (handle, interval)) \
    X(void, LocalNotificationSetSoundName, (LocalNotificationHandle& handle, const char* text), (handle, text)) \
    X(void, LocalNotificationSetTimeZone, (LocalNotificationHandle& handle, const char* name), (handle, name)) \
    X(void, LocalNotificationSetUserInfo, (LocalNotificationHandle& handle, ScriptingObjectPtr dictionary), (handle, dictionary)) \
    X(const char*, RemoteNotificationGetAlertBody, (const RemoteNotificationData& record), (record)) \
    X(int32_t, RemoteNotificationGetBadgeNumber, (const RemoteNotificationData& record), (record)) \
    X(int32_t, RemoteNotificationGetHasAction, (const RemoteNotificationData& record), (record)) \
    X(const char*, RemoteNotificationGetSoundName, (const RemoteNotificationData& record), (record)) \
    X(ScriptingObjectPtr, RemoteNotificationGetUserInfo, (const RemoteNotificationData& record), (record)) \
    X(void, DestroyADBannerHandle, (void* banner), (banner)) \
    X(void, DestroyInterstitialAdHandle, (void* interstitial), (interstitial))

// The table the shell fills in, with one pointer per list entry in list order. A partly filled
// table is allowed: the forwarding functions test each pointer and give the empty answer for a
// null one. Fill it by member name rather than by position, since many neighbours share a
// signature: GameCenterLoadAchievements and GameCenterLoadFriends both take nothing and return
// nothing, so a line inserted between them would shift positional values without a type error.
// Registration keeps only the address, so the table needs static lifetime or must be cleared
// before it goes away.
struct ShellPlatformServices
{
// The entry X(bool, GameCenterUnderage, (), ()) becomes a member GameCenterUnderage, a pointer to
// a function that takes nothing and returns bool. The null default is what lets an unset service
// be recognised. The arguments field is not needed for a declaration but must be accepted, because
// the list passes four fields to whichever macro it is given.
#define ORVEX_SHELL_SERVICE_ENTRY(result, name, parameters, arguments) result(*name) parameters = nullptr;
    // The result is an unparenthesised field, so a result type with a comma of its own, such as a
    // map, would be split in two and needs an alias before it can be listed.
    ORVEX_SHELL_PLATFORM_SERVICES(ORVEX_SHELL_SERVICE_ENTRY)
#undef ORVEX_SHELL_SERVICE_ENTRY
};

// Null clears the registration.
void SetShellPlatformServices(const ShellPlatformServices* services);
// Answers the registered table itself, or null when none is set. Code that calls through it
// directly has to test both the table and the entry, which the functions in ShellServices do on
// their own.
const ShellPlatformServices* GetShellPlatformServices();

// The calls, through whatever the shell registered.
namespace ShellServices
{
// Takes the same four fields as the table's macro, so the entry for GameCenterReportProgress
// declares a function of that name taking an identifier and a percentage. These are ordinary
// functions whose definitions come from the same list, which keeps the pointer lookup out of the
// callers.
#define ORVEX_SHELL_SERVICE_CALL(result, name, parameters, arguments) result name parameters;
// Text results differ when nothing is registered: entries returning std::string give an empty
// string, but those returning const char*, such as LocalNotificationGetAlertBody, give null, so
// callers must test the pointer before reading it. Calls that create, destroy or set take the
// notification handle by plain reference and may change it, while the getters take it as const.
ORVEX_SHELL_PLATFORM_SERVICES(ORVEX_SHELL_SERVICE_CALL)
#undef ORVEX_SHELL_SERVICE_CALL
}  // namespace ShellServices
