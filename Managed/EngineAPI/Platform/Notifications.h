#pragma once

// OrvexEngine.iOS.LocalNotification and RemoteNotification: thin views of one platform
// notification each. Every property is an internal call but the fire date, converted here between
// the platform's seconds since 2001-01-01 UTC and the class library's ticks.

#include <cstdint>

#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"

namespace System
{
struct String;
namespace Collections
{
struct IDictionary;
}
}

namespace OrvexEngine::iOS
{
enum class CalendarIdentifier : int32_t
{
    GregorianCalendar = 0,
    BuddhistCalendar = 1,
    ChineseCalendar = 2,
    HebrewCalendar = 3,
    IslamicCalendar = 4,
    IslamicCivilCalendar = 5,
    JapaneseCalendar = 6,
    RepublicOfChinaCalendar = 7,
    PersianCalendar = 8,
    IndianCalendar = 9,
    ISO8601Calendar = 10,
};

// The platform's calendar-unit bits, passed through unchanged.
enum class CalendarUnit : int32_t
{
    Era = 2,
    Year = 4,
    Month = 8,
    Day = 16,
    Hour = 32,
    Minute = 64,
    Second = 128,
    Week = 256,
    Weekday = 512,
    WeekdayOrdinal = 1024,
    Quarter = 2048,
};

struct LocalNotification : System::Object
{
    void* notificationWrapper;

    XELCOR_MANAGED_CLASS();

    static constexpr int64_t kReferenceDateTicks = 631139040000000000;   // 2001-01-01 00:00:00 UTC
    static int64_t s_ReferenceDateTicks;
    static void StaticConstructor();

    void _ctor();

    // A platform value that falls outside the date-time range, NaN and infinities included,
    // raises ArgumentOutOfRangeException.
    System::DateTime get_fireDate();
    void set_fireDate(System::DateTime value);
    System::String* get_timeZone();
    void set_timeZone(System::String* value);
    CalendarUnit get_repeatInterval();
    void set_repeatInterval(CalendarUnit value);
    CalendarIdentifier get_repeatCalendar();
    void set_repeatCalendar(CalendarIdentifier value);
    System::String* get_alertBody();
    void set_alertBody(System::String* value);
    System::String* get_alertAction();
    void set_alertAction(System::String* value);
    bool get_hasAction();
    void set_hasAction(bool value);
    System::String* get_alertLaunchImage();
    void set_alertLaunchImage(System::String* value);
    int32_t get_applicationIconBadgeNumber();
    void set_applicationIconBadgeNumber(int32_t value);
    System::String* get_soundName();
    void set_soundName(System::String* value);
    static System::String* get_defaultSoundName();
    System::Collections::IDictionary* get_userInfo();
    void set_userInfo(System::Collections::IDictionary* value);
    void Finalize();

    // The date-time of a platform fire date, in seconds after the reference date.
    static System::DateTime DateFromPlatformSeconds(double seconds);
};

struct RemoteNotification : System::Object
{
    void* notificationWrapper;

    XELCOR_MANAGED_CLASS();

    void _ctor() {}
    System::String* get_alertBody();
    bool get_hasAction();
    int32_t get_applicationIconBadgeNumber();
    System::String* get_soundName();
    System::Collections::IDictionary* get_userInfo();
    void Finalize();
};
}
XELCOR_MANAGED_ENUM(OrvexEngine::iOS::CalendarIdentifier);
XELCOR_MANAGED_ENUM(OrvexEngine::iOS::CalendarUnit);
