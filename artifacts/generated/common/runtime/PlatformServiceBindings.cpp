// The native side of the scripts' platform services: the Game Center platform and its leaderboard
// queries, local and remote notifications, and the release of ad banners and interstitials. Each
// call forwards to the shell's platform services, which the shell registers at start-up; a
// managed object without its native handle answers as one without a platform object (0, false or
// null, and setters do nothing).
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <string>
#include <vector>

#include "Managed/EngineAPI/Platform/AdInternalCalls.h"
#include "Managed/EngineAPI/Platform/GameCenterInternalCalls.h"
#include "Managed/EngineAPI/Platform/GameCenterPlatform.h"
#include "Managed/EngineAPI/Platform/NotificationInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/NativeRecordSlot.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ShellInterface/GameCenterRecords.h"
#include "Runtime/ShellInterface/ShellPlatformServices.h"

namespace
{
// The shell's services, registered by the shell at start-up.
using namespace ShellServices;

namespace GC = OrvexEngine::SocialPlatforms::GameCenter;
// The engine writes these records into managed arrays and passes them by value: one layout.
static_assert(sizeof(GC::GcUserProfileData) == sizeof(GcUserProfileData));
// Scripts and engine exchange these as raw bytes, so a field added on one side without the other
// stops the build here instead of shifting data at run time.
static_assert(sizeof(GC::GcAchievementDescriptionData) == sizeof(GcAchievementDescriptionData));
static_assert(sizeof(GC::GcAchievementData) == sizeof(GcAchievementData));
static_assert(sizeof(GC::GcScoreData) == sizeof(GcScoreData));
// Equal sizes would not notice fields that swapped places, so one field's offset is compared as
// well, here and for the achievement record below.
static_assert(XELCOR_OFFSETOF(GC::GcScoreData, rank) == offsetof(GcScoreData, rank));
static_assert(XELCOR_OFFSETOF(GC::GcAchievementData, lastReportedDate) == offsetof(GcAchievementData, lastReportedDate));

// The result is a native copy that lasts as long as the caller's std::string. It has no way to say
// null; setters that must keep null apart from empty use PlatformText instead.
std::string Text(XelcorString* text) { return ScriptingStringToUTF8(text); }

// Passing the length keeps text after an embedded zero byte. An empty text is handed on with
// length 0 and is not turned into null, unlike in NewStringOrNull.
XelcorString* NewString(const std::string& text) { return ScriptingStringNewWithLength(text.data(), uint32_t(text.size())); }

// A platform text that is absent reads as null.
XelcorString* NewStringOrNull(const char* text) { return text != nullptr ? ScriptingStringNew(text) : nullptr; }

// A text the platform stores: null stays null so that it clears.
struct PlatformText
{
    // A null text is converted too, because Get looks at isNull first. The flag is needed since
    // utf8 alone could not tell a null string from an empty one.
    explicit PlatformText(XelcorString* text) : isNull(text == nullptr), utf8(ScriptingStringToUTF8(text)) {}
    // The pointer belongs to utf8, so it is good only while this object lives. An empty string
    // yields a pointer to a lone terminating zero, which is not the same as nullptr.
    const char* Get() const { return isNull ? nullptr : utf8.c_str(); }
    bool isNull;
    std::string utf8;
};

// Turns a managed string array into native strings, in array order. A null array and an array of
// length 0 both give an empty list, so the service cannot tell them apart.
std::vector<std::string> Texts(XelcorArray* array)
{
    std::vector<std::string> texts;
    if (array == nullptr)
        return texts;
    const uintptr_t count = GetManagedArrayLength(array);
    // The final size is known, so the loop below does not reallocate.
    texts.reserve(count);
    // No element is filtered out: duplicates and null entries go through Text like the rest, so
    // entry i of the result belongs to element i of the array.
    for (uintptr_t i = 0; i < count; ++i)
        texts.push_back(Text(reinterpret_cast<XelcorString*>(ScriptingArrayGetReference(array, int32_t(i)))));
    return texts;
}

// ---- Game Center ------------------------------------------------------------------------------

void GameCenterPlatform_Internal_Authenticate() { GameCenterAuthenticate(); }
bool GameCenterPlatform_Internal_Authenticated() { return GameCenterAuthenticated(); }
// The service's text passes through a std::string, so unlike the notification texts there is no
// null case here.
XelcorString* GameCenterPlatform_Internal_UserName() { return NewString(GameCenterUserName()); }
XelcorString* GameCenterPlatform_Internal_UserID() { return NewString(GameCenterUserID()); }
bool GameCenterPlatform_Internal_Underage() { return GameCenterUnderage(); }
// The image comes back as a managed object, so no wrapper is built here.
XelcorObject* GameCenterPlatform_Internal_UserImage() { return GameCenterUserImage(); }
// This call and the other loads have no return value, so a script cannot take the loaded data from
// the call itself.
void GameCenterPlatform_Internal_LoadFriends() { GameCenterLoadFriends(); }
void GameCenterPlatform_Internal_LoadAchievementDescriptions() { GameCenterLoadAchievementDescriptions(); }
void GameCenterPlatform_Internal_LoadAchievements() { GameCenterLoadAchievements(); }
void GameCenterPlatform_Internal_ReportProgress(XelcorString* id, double progress) { GameCenterReportProgress(Text(id), progress); }
void GameCenterPlatform_Internal_ReportScore(int64_t score, XelcorString* board) { GameCenterReportScore(score, Text(board)); }
void GameCenterPlatform_Internal_LoadScores(XelcorString* category) { GameCenterLoadScores(Text(category)); }
void GameCenterPlatform_Internal_ShowAchievementsUI() { GameCenterShowAchievementsUI(); }
void GameCenterPlatform_Internal_ShowLeaderboardUI() { GameCenterShowLeaderboardUI(); }
// Texts turns a null array into an empty list, so the service still gets a call, with no users in
// it.
void GameCenterPlatform_Internal_LoadUsers(XelcorArray* userIDs) { GameCenterLoadUsers(Texts(userIDs)); }
void GameCenterPlatform_Internal_ResetAllAchievements() { GameCenterResetAllAchievements(); }
void GameCenterPlatform_Internal_ShowDefaultAchievementBanner(bool show) { GameCenterShowDefaultAchievementBanner(show); }

// The scope crosses as a plain integer and is not checked against a range here.
void GameCenterPlatform_Internal_ShowSpecificLeaderboardUI(XelcorString* board, int32_t timeScope)
{
    GameCenterShowSpecificLeaderboardUI(Text(board), timeScope);
}

// The managed leaderboard itself is passed along, which lets the service tie the request to it.
// The range and both scopes go through unclamped, exactly as the script gave them.
void GcLeaderboard_Internal_LoadScores(XelcorObject* self, XelcorString* category, int32_t from, int32_t count,
                                       int32_t playerScope, int32_t timeScope)
{
    GcLeaderboardLoadScores(self, Text(category), from, count, playerScope, timeScope);
}

// Here the explicit user list takes the place of the range and the player scope of the call above.
// A null list arrives as an empty one.
void GcLeaderboard_Internal_LoadScoresWithUsers(XelcorObject* self, XelcorString* category, int32_t timeScope, XelcorArray* userIDs)
{
    GcLeaderboardLoadScoresWithUsers(self, Text(category), timeScope, Texts(userIDs));
}

// Like the load calls, this names the leaderboard by its managed object. No native slot is read,
// in contrast to the notification calls below.
bool GcLeaderboard_Loading(XelcorObject* self) { return GcLeaderboardLoading(self); }
void GcLeaderboard_Dispose(XelcorObject* self) { GcLeaderboardDispose(self); }

// ---- Local notifications ----------------------------------------------------------------------

LocalNotificationHandle* HandleOf(XelcorObject* self)
{
    // The slot lies in the managed object, so null must be ruled out before it is looked up. The
    // pointer is returned by value: code that has to change the slot, as create and destroy do,
    // goes to NativeRecordSlot itself.
    return self != nullptr ? NativeRecordSlot<LocalNotificationHandle>(self) : nullptr;
}

// Gives a managed notification its native record, which the getters and setters below depend on.
// LocalNotification_Destroy is the counterpart that frees it.
void LocalNotification_InitWrapper(XelcorObject* self)
{
    if (self == nullptr)
        return;
    // A reference, not a copy: the assignment further down has to land in the managed object.
    LocalNotificationHandle*& slot = NativeRecordSlot<LocalNotificationHandle>(self);
    // A repeated call keeps the existing record. Overwriting the slot would lose the sole pointer
    // held here to the first one.
    if (slot != nullptr)
        return;
    // If the allocation yields null, the slot stays null and the object behaves as one without a
    // handle: getters give their defaults and setters do nothing.
    slot = NewLabeled<LocalNotificationHandle>(kMemScriptingNativeRuntime);
    if (slot != nullptr)
        LocalNotificationCreate(*slot);
}

void LocalNotification_Destroy(XelcorObject* self)
{
    // A second call finds the slot already cleared and returns, so the record is not freed twice.
    LocalNotificationHandle* handle = HandleOf(self);
    if (handle == nullptr)
        return;
    // The platform side is released first, while the record is still readable; freeing the memory
    // comes after.
    LocalNotificationDestroy(*handle);
    // The label has to be the one LocalNotification_InitWrapper allocated with.
    DeleteLabeled(handle, kMemScriptingNativeRuntime);
    // Without this, a later getter would find a non-null pointer and read freed memory.
    NativeRecordSlot<LocalNotificationHandle>(self) = nullptr;
}

// Runs read on the handle, or returns none when there is no handle. R is deduced from none, which
// is why callers write int32_t(0) or a cast null pointer: a bare nullptr would make R the type of
// nullptr itself.
template <typename R, typename Read>
R ReadOr(XelcorObject* self, R none, Read read)
{
    LocalNotificationHandle* handle = HandleOf(self);
    return handle != nullptr ? read(*handle) : none;
}

// The write runs before this function returns, so the lambdas below can capture their arguments by
// reference.
template <typename Write>
void WriteIf(XelcorObject* self, Write write)
{
    if (LocalNotificationHandle* handle = HandleOf(self))
        write(*handle);
}

// A result of 0.0 can mean a missing handle as well as a stored 0.0; the script cannot tell which
// from this call.
double LocalNotification_GetFireDate(XelcorObject* self) { return ReadOr(self, 0.0, LocalNotificationGetFireDate); }

void LocalNotification_SetFireDate(XelcorObject* self, double seconds)
{
    WriteIf(self, [&](LocalNotificationHandle& h) { LocalNotificationSetFireDate(h, seconds); });
}

// Defines one getter and one setter for a text property. In the setter, value is a named local so
// that the pointer given to WRITE outlives that call; it dies when the setter returns. The text is
// converted even when there is no handle, and is then dropped by WriteIf.
#define ORVEX_NOTIFICATION_TEXT(name, READ, WRITE)                                                                     \
    XelcorString* LocalNotification_get_##name(XelcorObject* self)                                                  \
    {                                                                                                               \
        return ReadOr(self, static_cast<XelcorString*>(nullptr),                                                    \
                      [](const LocalNotificationHandle& h) { return NewStringOrNull(READ(h)); });                    \
    }                                                                                                               \
    void LocalNotification_set_##name(XelcorObject* self, XelcorString* text)                                       \
    {                                                                                                               \
        const PlatformText value(text);                                                                             \
        WriteIf(self, [&](LocalNotificationHandle& h) { WRITE(h, value.Get()); });                                    \
    }

// The first argument is pasted into both names: timeZone makes LocalNotification_get_timeZone and
// LocalNotification_set_timeZone. An expansion is two complete function definitions, so no
// semicolon follows.
ORVEX_NOTIFICATION_TEXT(timeZone, LocalNotificationGetTimeZone, LocalNotificationSetTimeZone)
ORVEX_NOTIFICATION_TEXT(alertBody, LocalNotificationGetAlertBody, LocalNotificationSetAlertBody)
ORVEX_NOTIFICATION_TEXT(alertAction, LocalNotificationGetAlertAction, LocalNotificationSetAlertAction)
ORVEX_NOTIFICATION_TEXT(alertLaunchImage, LocalNotificationGetAlertLaunchImage, LocalNotificationSetAlertLaunchImage)
ORVEX_NOTIFICATION_TEXT(soundName, LocalNotificationGetSoundName, LocalNotificationSetSoundName)

int32_t LocalNotification_get_repeatInterval(XelcorObject* self)
{
    // A lambda is used instead of the bare function so that the cast to the script's signed type
    // is spelled out.
    return ReadOr(self, int32_t(0), [](const LocalNotificationHandle& h) { return int32_t(LocalNotificationGetRepeatInterval(h)); });
}

void LocalNotification_set_repeatInterval(XelcorObject* self, int32_t interval)
{
    // The conversion wraps modulo 2^32: a script value of -1 goes out as 4294967295. Converted
    // back by the getter, that number is -1 again.
    WriteIf(self, [&](LocalNotificationHandle& h) { LocalNotificationSetRepeatInterval(h, uint32_t(interval)); });
}

int32_t LocalNotification_get_repeatCalendar(XelcorObject* self) { return ReadOr(self, int32_t(0), LocalNotificationGetRepeatCalendar); }

void LocalNotification_set_repeatCalendar(XelcorObject* self, int32_t calendar)
{
    // Unlike the interval, the calendar value needs no cast on its way to the platform.
    WriteIf(self, [&](LocalNotificationHandle& h) { LocalNotificationSetRepeatCalendar(h, calendar); });
}

bool LocalNotification_get_hasAction(XelcorObject* self) { return ReadOr(self, false, LocalNotificationGetHasAction); }

void LocalNotification_set_hasAction(XelcorObject* self, bool hasAction)
{
    WriteIf(self, [&](LocalNotificationHandle& h) { LocalNotificationSetHasAction(h, hasAction); });
}

int32_t LocalNotification_get_applicationIconBadgeNumber(XelcorObject* self)
{
    // No handle reads as badge 0, the same answer as a stored 0.
    return ReadOr(self, int32_t(0), LocalNotificationGetBadgeNumber);
}

void LocalNotification_set_applicationIconBadgeNumber(XelcorObject* self, int32_t number)
{
    WriteIf(self, [&](LocalNotificationHandle& h) { LocalNotificationSetBadgeNumber(h, number); });
}

// Takes no notification, because the name is not tied to one; it therefore works before a handle
// exists.
XelcorString* LocalNotification_get_defaultSoundName() { return NewStringOrNull(LocalNotificationGetDefaultSoundName()); }

XelcorObject* LocalNotification_get_userInfo(XelcorObject* self)
{
    // The dictionary is already a managed object and is returned without conversion.
    return ReadOr(self, static_cast<XelcorObject*>(nullptr), LocalNotificationGetUserInfo);
}

void LocalNotification_set_userInfo(XelcorObject* self, XelcorObject* dictionary)
{
    // A null dictionary is not filtered out here; it reaches the platform call as null.
    WriteIf(self, [&](LocalNotificationHandle& h) { LocalNotificationSetUserInfo(h, dictionary); });
}

// ---- Remote notifications ---------------------------------------------------------------------

RemoteNotificationData* RecordOf(XelcorObject* self)
{
    // The slot is filled by NewManagedRemoteNotification and emptied by
    // RemoteNotification_Destroy. In between, the getters below read the record; none of them
    // changes it.
    return self != nullptr ? NativeRecordSlot<RemoteNotificationData>(self) : nullptr;
}

XelcorString* RemoteNotification_get_alertBody(XelcorObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    // Null has two sources here: no record, or a record whose text is absent.
    return record != nullptr ? NewStringOrNull(RemoteNotificationGetAlertBody(*record)) : nullptr;
}

bool RemoteNotification_get_hasAction(XelcorObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    // The null test must come first, as && then skips the dereference. The comparison turns the
    // service's value into a plain bool, so a nonzero value counts as true.
    return record != nullptr && RemoteNotificationGetHasAction(*record) != 0;
}

int32_t RemoteNotification_get_applicationIconBadgeNumber(XelcorObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    return record != nullptr ? RemoteNotificationGetBadgeNumber(*record) : 0;
}

XelcorString* RemoteNotification_get_soundName(XelcorObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    return record != nullptr ? NewStringOrNull(RemoteNotificationGetSoundName(*record)) : nullptr;
}

XelcorObject* RemoteNotification_get_userInfo(XelcorObject* self)
{
    const RemoteNotificationData* record = RecordOf(self);
    return record != nullptr ? RemoteNotificationGetUserInfo(*record) : nullptr;
}

void RemoteNotification_Destroy(XelcorObject* self)
{
    // As with local notifications, an empty slot ends the call, which makes a repeated destroy
    // harmless.
    RemoteNotificationData* record = RecordOf(self);
    if (record == nullptr)
        return;
    // What the record holds is released before its memory goes. The slot is cleared last, so later
    // getters see no record.
    RemoteNotificationDestroy(*record);
    DeleteLabeled(record, kMemScriptingNativeRuntime);
    NativeRecordSlot<RemoteNotificationData>(self) = nullptr;
}

// ---- Ads --------------------------------------------------------------------------------------

void ADBannerView_Native_DestroyBanner(void* banner) { DestroyADBannerHandle(banner); }

// The argument is the raw native handle, not the managed object, so nothing on the managed side is
// cleared here.
void ADInterstitialAd_Native_DestroyInterstitial(void* ad)
{
    if (ad != nullptr)
        DestroyInterstitialAdHandle(ad);
}

// The list macro applies the entry macro to its calls. The functions above have internal linkage
// and are reached through these tables, so a new call needs both a function and a list entry.
const xelcor::InternalCallEntry kGameCenterPlatformCalls[] = {ORVEX_GAME_CENTER_PLATFORM_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kGcLeaderboardCalls[] = {ORVEX_GC_LEADERBOARD_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kLocalNotificationCalls[] = {ORVEX_LOCAL_NOTIFICATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kRemoteNotificationCalls[] = {ORVEX_REMOTE_NOTIFICATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kAdCalls[] = {ORVEX_AD_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

// Wraps a received notification for scripts. The managed object gets a record of its own, built
// from the argument, and owns it until RemoteNotification_Destroy runs. Null means that the class
// or the object could not be obtained.
XelcorObject* NewManagedRemoteNotification(const RemoteNotificationData& received)
{
    ScriptingClassPtr klass = GetCoreScriptingClasses().remoteNotification;
    if (klass == nullptr)
        return nullptr;
    XelcorObject* notification = ScriptingObjectNew(klass);
    if (notification == nullptr)
        return nullptr;
    // The label must match the one used in RemoteNotification_Destroy. Should the allocation yield
    // null, the object is still returned and its getters give their defaults.
    NativeRecordSlot<RemoteNotificationData>(notification) = NewLabeled<RemoteNotificationData>(kMemScriptingNativeRuntime, received);
    return notification;
}

void AddPlatformServiceBindings()
{
    // The tables have static storage, so their entries remain valid after this function returns.
    AddInternalCallTable(kGameCenterPlatformCalls);
    AddInternalCallTable(kGcLeaderboardCalls);
    AddInternalCallTable(kLocalNotificationCalls);
    AddInternalCallTable(kRemoteNotificationCalls);
    AddInternalCallTable(kAdCalls);
}
