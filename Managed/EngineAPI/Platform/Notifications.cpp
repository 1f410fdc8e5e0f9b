/*
 * Gives scripts the iOS local and remote notification classes, whose accessors pass the object to
 * an internal call and convert strings, enums and dates on the way. The fire date needs the most
 * work, since the engine counts seconds from a reference date and scripts use DateTime ticks; a
 * static constructor sets that reference, and the date conversions make sure it has run. Both
 * classes release their native part through one shared finalizer helper, which then runs the base
 * finalizer.
 */
#include "Managed/EngineAPI/Platform/Notifications.h"

#include <cmath>

#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Managed/EngineAPI/Platform/NotificationInternalCalls.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/ArrayList.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/TypeInitialization.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_LOCAL_NOTIFICATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
ORVEX_REMOTE_NOTIFICATION_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_ENUM(OrvexEngine::iOS::CalendarIdentifier, OrvexEngine::kEngineImageName, "OrvexEngine.iOS", "CalendarIdentifier")
{
    // These numbers cross to the engine as plain int32_t values through repeatCalendar, so a
    // changed number changes what the engine receives, not merely a name.
    c.EnumValue("GregorianCalendar", 0);
    c.EnumValue("BuddhistCalendar", 1);
    c.EnumValue("ChineseCalendar", 2);
    c.EnumValue("HebrewCalendar", 3);
    c.EnumValue("IslamicCalendar", 4);
    c.EnumValue("IslamicCivilCalendar", 5);
    c.EnumValue("JapaneseCalendar", 6);
    c.EnumValue("RepublicOfChinaCalendar", 7);
    c.EnumValue("PersianCalendar", 8);
    c.EnumValue("IndianCalendar", 9);
    c.EnumValue("ISO8601Calendar", 10);
}

XELCOR_DEFINE_ENUM(OrvexEngine::iOS::CalendarUnit, OrvexEngine::kEngineImageName, "OrvexEngine.iOS", "CalendarUnit")
{
    // Each unit is a single bit, from 2 for Era and doubling up to 2048 for Quarter, so the values
    // are not consecutive. No name stands for 0 or 1.
    c.EnumValue("Era", 2);
    c.EnumValue("Year", 4);
    c.EnumValue("Month", 8);
    c.EnumValue("Day", 16);
    c.EnumValue("Hour", 32);
    c.EnumValue("Minute", 64);
    c.EnumValue("Second", 128);
    c.EnumValue("Week", 256);
    c.EnumValue("Weekday", 512);
    c.EnumValue("WeekdayOrdinal", 1024);
    c.EnumValue("Quarter", 2048);
}

XELCOR_DEFINE_CLASS(OrvexEngine::iOS::LocalNotification, OrvexEngine::kEngineImageName, "OrvexEngine.iOS", "LocalNotification",
                    System::Object)
{
    using OrvexEngine::iOS::LocalNotification;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&LocalNotification::notificationWrapper>("notificationWrapper", kFieldPrivate);
    // Managed code and reflection know this field as m_NSReferenceDateTicks; only the C++ side
    // uses the other name.
    c.StaticField<&LocalNotification::s_ReferenceDateTicks>("m_NSReferenceDateTicks", kFieldPrivate);
    c.StaticConstructor(&LocalNotification::StaticConstructor);
    c.Constructor<&LocalNotification::_ctor>();
    c.Property<&LocalNotification::get_fireDate, &LocalNotification::set_fireDate>("fireDate");
    c.Property<&LocalNotification::get_timeZone, &LocalNotification::set_timeZone>("timeZone");
    c.Property<&LocalNotification::get_repeatInterval, &LocalNotification::set_repeatInterval>("repeatInterval");
    c.Property<&LocalNotification::get_repeatCalendar, &LocalNotification::set_repeatCalendar>("repeatCalendar");
    c.Property<&LocalNotification::get_alertBody, &LocalNotification::set_alertBody>("alertBody");
    c.Property<&LocalNotification::get_alertAction, &LocalNotification::set_alertAction>("alertAction");
    c.Property<&LocalNotification::get_hasAction, &LocalNotification::set_hasAction>("hasAction");
    c.Property<&LocalNotification::get_alertLaunchImage, &LocalNotification::set_alertLaunchImage>("alertLaunchImage");
    c.Property<&LocalNotification::get_applicationIconBadgeNumber, &LocalNotification::set_applicationIconBadgeNumber>("applicationIconBadgeNumber");
    c.Property<&LocalNotification::get_soundName, &LocalNotification::set_soundName>("soundName");
    c.Property<&LocalNotification::get_userInfo, &LocalNotification::set_userInfo>("userInfo");
    c.Property<&LocalNotification::get_defaultSoundName>("defaultSoundName");
    // Registered with family access, the form in which a managed finalizer overrides
    // Object.Finalize.
    c.Virtual<&LocalNotification::Finalize>("Finalize", kMethodFamily);
}

XELCOR_DEFINE_CLASS(OrvexEngine::iOS::RemoteNotification, OrvexEngine::kEngineImageName, "OrvexEngine.iOS",
                    "RemoteNotification", System::Object)
{
    using OrvexEngine::iOS::RemoteNotification;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&RemoteNotification::notificationWrapper>("notificationWrapper", kFieldPrivate);
    c.Constructor<&RemoteNotification::_ctor>();
    c.Property<&RemoteNotification::get_alertBody>("alertBody");
    c.Property<&RemoteNotification::get_hasAction>("hasAction");
    c.Property<&RemoteNotification::get_applicationIconBadgeNumber>("applicationIconBadgeNumber");
    c.Property<&RemoteNotification::get_soundName>("soundName");
    c.Property<&RemoteNotification::get_userInfo>("userInfo");
    c.Virtual<&RemoteNotification::Finalize>("Finalize", kMethodFamily);
}

namespace OrvexEngine::iOS
{
using namespace InternalCalls;
using System::Collections::IDictionary;

namespace
{
// Runs destroy and then System::Object::Finalize. The second call sits in a destructor so that it
// also happens when destroy leaves by a C++ exception, like the finally block around the body of a
// C# finalizer.
template <typename T>
void FinalizeThrough(T* self, void (*destroy)(XelcorObject*))
{
    struct BaseFinalizer
    {
        T* self;
        // The qualified name is required: self->Finalize() would pick T's own finalizer, which
        // calls this helper again without end.
        ~BaseFinalizer() { self->System::Object::Finalize(); }
    } base{self};
    destroy(self);
}
}  // namespace

// Stays 0 until the static constructor has run, so the date methods call EnsureInitialized before
// reading it; with 0, converted dates would count from the year 1.
int64_t LocalNotification::s_ReferenceDateTicks = 0;

void LocalNotification::StaticConstructor()
{
    System::DateTime reference{};
    reference._ctor(kReferenceDateTicks, System::DateTimeKind::Utc);
    s_ReferenceDateTicks = reference.get_Ticks();
}

// Does not set notificationWrapper itself: the new object goes to InitWrapper, whose counterpart
// is the Destroy call in Finalize.
void LocalNotification::_ctor() { LocalNotification_InitWrapper::Invoke(this); }

// Turns seconds relative to the reference date into a DateTime; negative seconds give earlier
// dates. One second is 10,000,000 ticks, so 1.5 becomes 15,000,000 ticks added to the reference.
System::DateTime LocalNotification::DateFromPlatformSeconds(double seconds)
{
    xelcor::EnsureInitialized<LocalNotification>();
    const double ticks = seconds * 10000000.0;
    // Checked before the conversion to an integer, which is undefined for NaN and for values
    // beyond 64 bits.
    const double lowest = -double(s_ReferenceDateTicks);
    // Both limits are offsets from the reference, not absolute ticks: with a reference of 100 and
    // a maximum of 1000, the offset could run from -100 to 900.
    const double highest = double(System::DateTime::kMaxTicks - s_ReferenceDateTicks);
    // NaN compares false with both limits, so without the isfinite test it would reach the cast.
    if (!std::isfinite(ticks) || ticks < lowest || ticks > highest)
        xelcor::RaiseCorlibException("System", "ArgumentOutOfRangeException",
                                     "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.\nParameter name: ticks");
    System::DateTime date{};
    // The cast drops the fraction towards zero, so 1.9 ticks add 1 and -1.9 ticks subtract 1. The
    // kind Unspecified marks the date as neither UTC nor local.
    date._ctor(s_ReferenceDateTicks + static_cast<int64_t>(ticks), System::DateTimeKind::Unspecified);
    return date;
}

System::DateTime LocalNotification::get_fireDate() { return DateFromPlatformSeconds(LocalNotification_GetFireDate::Invoke(this)); }

void LocalNotification::set_fireDate(System::DateTime value)
{
    xelcor::EnsureInitialized<LocalNotification>();
    // The reference is a UTC date, so the value is converted to UTC before the two tick counts are
    // subtracted.
    const int64_t ticks = value.ToUniversalTime().get_Ticks();
    // Subtracting as integers first keeps the large absolute counts out of the double: 25,000,000
    // ticks after the reference give 2.5 seconds, and a date before it gives a negative number.
    LocalNotification_SetFireDate::Invoke(this, double(ticks - s_ReferenceDateTicks) / 10000000.0);
}

System::String* LocalNotification::get_timeZone() { return ManagedString(LocalNotification_get_timeZone::Invoke(this)); }
void LocalNotification::set_timeZone(System::String* value) { LocalNotification_set_timeZone::Invoke(this, RawString(value)); }
// The enum casts here and in the setter change only the type, so a number without a named unit
// passes through in both directions.
CalendarUnit LocalNotification::get_repeatInterval() { return CalendarUnit(LocalNotification_get_repeatInterval::Invoke(this)); }
void LocalNotification::set_repeatInterval(CalendarUnit value) { LocalNotification_set_repeatInterval::Invoke(this, int32_t(value)); }

CalendarIdentifier LocalNotification::get_repeatCalendar()
{
    return CalendarIdentifier(LocalNotification_get_repeatCalendar::Invoke(this));
}

void LocalNotification::set_repeatCalendar(CalendarIdentifier value)
{
    LocalNotification_set_repeatCalendar::Invoke(this, int32_t(value));
}

System::String* LocalNotification::get_alertBody() { return ManagedString(LocalNotification_get_alertBody::Invoke(this)); }
void LocalNotification::set_alertBody(System::String* value) { LocalNotification_set_alertBody::Invoke(this, RawString(value)); }
System::String* LocalNotification::get_alertAction() { return ManagedString(LocalNotification_get_alertAction::Invoke(this)); }
void LocalNotification::set_alertAction(System::String* value) { LocalNotification_set_alertAction::Invoke(this, RawString(value)); }
bool LocalNotification::get_hasAction() { return LocalNotification_get_hasAction::Invoke(this); }
void LocalNotification::set_hasAction(bool value) { LocalNotification_set_hasAction::Invoke(this, value); }

System::String* LocalNotification::get_alertLaunchImage()
{
    return ManagedString(LocalNotification_get_alertLaunchImage::Invoke(this));
}

void LocalNotification::set_alertLaunchImage(System::String* value)
{
    LocalNotification_set_alertLaunchImage::Invoke(this, RawString(value));
}

int32_t LocalNotification::get_applicationIconBadgeNumber() { return LocalNotification_get_applicationIconBadgeNumber::Invoke(this); }

void LocalNotification::set_applicationIconBadgeNumber(int32_t value)
{
    LocalNotification_set_applicationIconBadgeNumber::Invoke(this, value);
}

System::String* LocalNotification::get_soundName() { return ManagedString(LocalNotification_get_soundName::Invoke(this)); }
void LocalNotification::set_soundName(System::String* value) { LocalNotification_set_soundName::Invoke(this, RawString(value)); }
System::String* LocalNotification::get_defaultSoundName() { return ManagedString(LocalNotification_get_defaultSoundName::Invoke()); }

IDictionary* LocalNotification::get_userInfo()
{
    // The cast makes no runtime check and does not adjust the pointer, so it relies on the engine
    // returning an object that implements IDictionary.
    return reinterpret_cast<IDictionary*>(LocalNotification_get_userInfo::Invoke(this));
}

void LocalNotification::set_userInfo(IDictionary* value)
{
    LocalNotification_set_userInfo::Invoke(this, reinterpret_cast<XelcorObject*>(value));
}

// The lambda captures nothing, which lets it convert to the plain function pointer that
// FinalizeThrough takes.
void LocalNotification::Finalize() { FinalizeThrough(this, [](XelcorObject* self) { LocalNotification_Destroy::Invoke(self); }); }

System::String* RemoteNotification::get_alertBody() { return ManagedString(RemoteNotification_get_alertBody::Invoke(this)); }
bool RemoteNotification::get_hasAction() { return RemoteNotification_get_hasAction::Invoke(this); }
int32_t RemoteNotification::get_applicationIconBadgeNumber() { return RemoteNotification_get_applicationIconBadgeNumber::Invoke(this); }
System::String* RemoteNotification::get_soundName() { return ManagedString(RemoteNotification_get_soundName::Invoke(this)); }

IDictionary* RemoteNotification::get_userInfo()
{
    return reinterpret_cast<IDictionary*>(RemoteNotification_get_userInfo::Invoke(this));
}

// Each class has its own Destroy call, so the helper is shared but the lambda passed to it is not.
void RemoteNotification::Finalize() { FinalizeThrough(this, [](XelcorObject* self) { RemoteNotification_Destroy::Invoke(self); }); }
}
