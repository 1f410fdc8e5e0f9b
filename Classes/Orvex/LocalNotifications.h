#pragma once

#include <cstdint>
#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/ShellInterface/LocalNotificationHandle.h"
#include "Runtime/ShellInterface/NotificationStore.h"

// The native side of scripts' local and remote notifications. A local notification handle
// holds one platform notification, or none where the system lacks the class: then getters
// answer 0, 0.0 or null and setters do nothing. Texts come back as UTF-8 copies; a null text
// clears the property. Main thread only.

void LocalNotificationCreate(LocalNotificationHandle& handle);
void LocalNotificationDestroy(LocalNotificationHandle& handle);

double LocalNotificationGetFireDate(const LocalNotificationHandle& handle);
void LocalNotificationSetFireDate(LocalNotificationHandle& handle, double seconds);
// Null when none; setting an unknown name leaves the time zone as it was.
const char* LocalNotificationGetTimeZone(const LocalNotificationHandle& handle);
void LocalNotificationSetTimeZone(LocalNotificationHandle& handle, const char* name);
uint32_t LocalNotificationGetRepeatInterval(const LocalNotificationHandle& handle);
void LocalNotificationSetRepeatInterval(LocalNotificationHandle& handle, uint32_t interval);
int32_t LocalNotificationGetRepeatCalendar(const LocalNotificationHandle& handle);
void LocalNotificationSetRepeatCalendar(LocalNotificationHandle& handle, int32_t index);
const char* LocalNotificationGetAlertBody(const LocalNotificationHandle& handle);
void LocalNotificationSetAlertBody(LocalNotificationHandle& handle, const char* text);
const char* LocalNotificationGetAlertAction(const LocalNotificationHandle& handle);
void LocalNotificationSetAlertAction(LocalNotificationHandle& handle, const char* text);
bool LocalNotificationGetHasAction(const LocalNotificationHandle& handle);
void LocalNotificationSetHasAction(LocalNotificationHandle& handle, bool hasAction);
const char* LocalNotificationGetAlertLaunchImage(const LocalNotificationHandle& handle);
void LocalNotificationSetAlertLaunchImage(LocalNotificationHandle& handle, const char* text);
int32_t LocalNotificationGetBadgeNumber(const LocalNotificationHandle& handle);
void LocalNotificationSetBadgeNumber(LocalNotificationHandle& handle, int32_t number);
const char* LocalNotificationGetSoundName(const LocalNotificationHandle& handle);
void LocalNotificationSetSoundName(LocalNotificationHandle& handle, const char* text);
const char* LocalNotificationGetDefaultSoundName();
// Conversions raise "Invalid key/value type." into the calling managed code.
ScriptingObjectPtr LocalNotificationGetUserInfo(const LocalNotificationHandle& handle);
void LocalNotificationSetUserInfo(LocalNotificationHandle& handle, ScriptingObjectPtr dictionary);

const char* RemoteNotificationGetAlertBody(const RemoteNotificationData& record);
int32_t RemoteNotificationGetHasAction(const RemoteNotificationData& record);
int32_t RemoteNotificationGetBadgeNumber(const RemoteNotificationData& record);
const char* RemoteNotificationGetSoundName(const RemoteNotificationData& record);
ScriptingObjectPtr RemoteNotificationGetUserInfo(const RemoteNotificationData& record);
