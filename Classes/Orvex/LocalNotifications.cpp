#include "Classes/Orvex/LocalNotifications.h"

#include "Classes/Orvex/NotificationConversions.h"
#include "Platform/Host/PlatformString.h"

namespace
{
const char* TextOf(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

void SetText(LocalNotificationHandle& handle, std::optional<std::string> HostLocalNotification::*field, const char* text)
{
    if (handle.notification == nullptr)
        return;
    if (text == nullptr)
    {
        (*handle.notification).*field = std::nullopt;
        return;
    }
    // Text that makes no platform string clears the property as a null would.
    (*handle.notification).*field = HostStringWithUTF8(text);
}
}  // namespace

void LocalNotificationCreate(LocalNotificationHandle& handle)
{
    handle.notification = HostNewObjectOfClass("UILocalNotification");
}

void LocalNotificationDestroy(LocalNotificationHandle& handle)
{
    handle.notification.reset();
}

double LocalNotificationGetFireDate(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? handle.notification->fireDate.value_or(0.0) : 0.0;
}

void LocalNotificationSetFireDate(LocalNotificationHandle& handle, double seconds)
{
    if (handle.notification != nullptr)
        handle.notification->fireDate = seconds;
}

const char* LocalNotificationGetTimeZone(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? TextOf(handle.notification->timeZone) : nullptr;
}

void LocalNotificationSetTimeZone(LocalNotificationHandle& handle, const char* name)
{
    if (handle.notification == nullptr)
        return;
    if (name == nullptr)
        handle.notification->timeZone.reset();
    else if (HostTimeZoneExists(name))
        handle.notification->timeZone = std::string(name);
}

uint32_t LocalNotificationGetRepeatInterval(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? handle.notification->repeatInterval : 0;
}

void LocalNotificationSetRepeatInterval(LocalNotificationHandle& handle, uint32_t interval)
{
    if (handle.notification != nullptr)
        handle.notification->repeatInterval = interval;
}

int32_t LocalNotificationGetRepeatCalendar(const LocalNotificationHandle& handle)
{
    std::string identifier = HostCurrentCalendarIdentifier();
    if (handle.notification != nullptr && handle.notification->repeatCalendar)
        identifier = *handle.notification->repeatCalendar;
    const std::map<std::string, int32_t>& reverse = AppCalendarReverseMap();
    auto found = reverse.find(identifier);
    return found != reverse.end() ? found->second : 0;
}

void LocalNotificationSetRepeatCalendar(LocalNotificationHandle& handle, int32_t index)
{
    if (handle.notification == nullptr || index < 0 || index >= kCalendarNumberCount)
        return;
    const std::map<int32_t, std::string>& map = AppCalendarMap();
    auto found = map.find(index);
    if (found != map.end() && HostCalendarIdentifierExists(found->second))
        handle.notification->repeatCalendar = found->second;
}

const char* LocalNotificationGetAlertBody(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? TextOf(handle.notification->alertBody) : nullptr;
}

void LocalNotificationSetAlertBody(LocalNotificationHandle& handle, const char* text)
{
    SetText(handle, &HostLocalNotification::alertBody, text);
}

const char* LocalNotificationGetAlertAction(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? TextOf(handle.notification->alertAction) : nullptr;
}

void LocalNotificationSetAlertAction(LocalNotificationHandle& handle, const char* text)
{
    SetText(handle, &HostLocalNotification::alertAction, text);
}

bool LocalNotificationGetHasAction(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr && handle.notification->hasAction;
}

void LocalNotificationSetHasAction(LocalNotificationHandle& handle, bool hasAction)
{
    if (handle.notification != nullptr)
        handle.notification->hasAction = hasAction;
}

const char* LocalNotificationGetAlertLaunchImage(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? TextOf(handle.notification->alertLaunchImage) : nullptr;
}

void LocalNotificationSetAlertLaunchImage(LocalNotificationHandle& handle, const char* text)
{
    SetText(handle, &HostLocalNotification::alertLaunchImage, text);
}

int32_t LocalNotificationGetBadgeNumber(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? handle.notification->applicationIconBadgeNumber : 0;
}

void LocalNotificationSetBadgeNumber(LocalNotificationHandle& handle, int32_t number)
{
    if (handle.notification != nullptr)
        handle.notification->applicationIconBadgeNumber = number;
}

const char* LocalNotificationGetSoundName(const LocalNotificationHandle& handle)
{
    return handle.notification != nullptr ? TextOf(handle.notification->soundName) : nullptr;
}

void LocalNotificationSetSoundName(LocalNotificationHandle& handle, const char* text)
{
    SetText(handle, &HostLocalNotification::soundName, text);
}

const char* LocalNotificationGetDefaultSoundName()
{
    return HostLocalNotificationDefaultSoundName();
}

ScriptingObjectPtr LocalNotificationGetUserInfo(const LocalNotificationHandle& handle)
{
    if (handle.notification == nullptr)
        return nullptr;
    return NSDictionaryToManagedHashtable(handle.notification->userInfo);
}

void LocalNotificationSetUserInfo(LocalNotificationHandle& handle, ScriptingObjectPtr dictionary)
{
    if (handle.notification == nullptr)
        return;
    // Converted whole before it replaces anything: a raise leaves the old user info.
    handle.notification->userInfo = ManagedDictionaryToNSDictionary(dictionary);
}

const char* RemoteNotificationGetAlertBody(const RemoteNotificationData& record) { return record.alertBody.c_str(); }
int32_t RemoteNotificationGetHasAction(const RemoteNotificationData& record) { return record.hasAction; }
int32_t RemoteNotificationGetBadgeNumber(const RemoteNotificationData& record) { return record.badgeNumber; }
const char* RemoteNotificationGetSoundName(const RemoteNotificationData& record) { return record.soundName.c_str(); }

ScriptingObjectPtr RemoteNotificationGetUserInfo(const RemoteNotificationData& record)
{
    return NSDictionaryToManagedHashtable(record.userInfo);
}
