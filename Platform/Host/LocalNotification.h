#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Host/PlatformObject.h"

// Stand-in for the local-notification record, time zones and calendars. Nothing is delivered
// here: scheduled notifications are plain records, and received ones are whatever a test hands
// the application delegate.

struct HostLocalNotification
{
    std::optional<double> fireDate;            // seconds since 2001-01-01 00:00:00 UTC
    std::optional<std::string> timeZone;       // an IANA name
    uint32_t repeatInterval = 0;               // calendar unit
    std::optional<std::string> repeatCalendar; // a calendar identifier
    std::optional<std::string> alertBody;
    std::optional<std::string> alertAction;
    bool hasAction = true;
    std::optional<std::string> alertLaunchImage;
    int32_t applicationIconBadgeNumber = 0;
    std::optional<std::string> soundName;
    HostObjectRef userInfo;                    // a dictionary, or null
};
using HostLocalNotificationRef = std::shared_ptr<HostLocalNotification>;

// The class looked up by name ("UILocalNotification"): a new notification, or null when the
// system lacks the class (tests may remove it).
HostLocalNotificationRef HostNewObjectOfClass(const char* className);
void HostSetLocalNotificationClassAvailable(bool available);
// The platform's default sound name constant, or null when the system has none.
const char* HostLocalNotificationDefaultSoundName();

// A time zone by its IANA name, known when the system's zone database (tzdata) has it.
bool HostTimeZoneExists(const std::string& name);

// Calendars by identifier ("gregorian", "buddhist", ...); the current calendar is Gregorian.
bool HostCalendarIdentifierExists(const std::string& identifier);
std::string HostCurrentCalendarIdentifier();
