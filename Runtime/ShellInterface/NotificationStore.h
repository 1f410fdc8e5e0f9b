#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Platform/Host/LocalNotification.h"
#include "Platform/Host/PlatformObject.h"

// Notifications the application delegate received, kept until the engine takes them, and the
// tables between the engine's calendar numbers and the system's calendar identifiers.

// One received remote notification, parsed from its payload.
struct RemoteNotificationData
{
    std::string alertBody;
    int32_t hasAction = 1;
    int32_t badgeNumber = 0;
    std::string soundName;
    HostObjectRef userInfo;   // every top-level key but "aps", or null
};

// Fills the record from the payload dictionary (defaults first).
void ParseRemoteNotification(RemoteNotificationData& record, const HostObjectRef& payload);
void RemoteNotificationDestroy(RemoteNotificationData& record);

// Main thread only: the delegate queues and the engine takes on the main thread.
void AppQueueLocalNotification(const HostLocalNotificationRef& notification);
void AppQueueRemoteNotification(const HostObjectRef& userInfo);
void AppSetRemoteNotificationToken(const std::vector<uint8_t>& token);
// The error's description, or "unknown error" for an empty one.
void AppSetRemoteNotificationError(const std::string& localizedDescription);
void StoreRemoteNotificationError(const std::string& localizedDescription);

std::vector<HostLocalNotificationRef>& ReceivedLocalNotifications();
std::vector<RemoteNotificationData>& ReceivedRemoteNotifications();
const std::vector<uint8_t>& RemoteNotificationDeviceToken();
const std::string& RemoteNotificationRegistrationError();
// Everything received dropped, as at exit.
void ClearNotificationStore();

// Engine calendar number to system identifier and back: 0 Gregorian to 6 Japanese always,
// 7 Republic of China to 10 ISO 8601 on systems from version 4.0.
const std::map<int32_t, std::string>& AppCalendarMap();
const std::map<std::string, int32_t>& AppCalendarReverseMap();
// The count of engine calendar numbers (11).
constexpr int32_t kCalendarNumberCount = 11;
