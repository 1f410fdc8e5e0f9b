/*
 * Holds the call lists of the two notification classes as X-macros, with five parts per entry: C++
 * identifier, return type, parameter types, managed name and signature string. Notifications.cpp
 * expands both lists with XELCOR_INTERNAL_CALL_WRAPPER and calls the results through Invoke. The
 * object itself is the first C++ parameter of the instance calls but is left out of the signature
 * string, so a getter has "()" there. A new native property takes an entry here as well as an
 * accessor and a registration in Notifications.cpp.
 */
#pragma once

// The internal calls of OrvexEngine.iOS.LocalNotification and RemoteNotification: instance calls
// on the native handle, but the static get_defaultSoundName.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// Needs a string literal, or literals side by side as in "get_" #name, because the full name is
// formed by joining them at compile time.
#define ORVEX_LOCAL_NOTIFICATION_CALL(name) "OrvexEngine.iOS.LocalNotification::" name

// Produces the getter and setter entries of one string property from a bare token: alertBody
// yields LocalNotification_get_alertBody, with a managed name ending in get_alertBody, and the
// matching set_ pair. The token is both pasted and turned into a string, so it must be spelled
// exactly like the managed property. X is handed on as a parameter, which lets these entries
// expand with whatever macro the outer list was given.
#define ORVEX_LOCAL_NOTIFICATION_STRING_PROPERTY(X, name)                                                           \
    X(LocalNotification_get_##name, XelcorString*, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("get_" #name), "()") \
    X(LocalNotification_set_##name, void, (XelcorObject*, XelcorString*), ORVEX_LOCAL_NOTIFICATION_CALL("set_" #name), \
      "(System.String)")

// InitWrapper and Destroy are the two ends of the object's life, called from the constructor and
// Finalize. The fire date travels as a double, in seconds from the reference date that
// Notifications.cpp keeps. Enum properties are int32_t on the C++ side while the setter's
// signature names the managed enum, such as OrvexEngine.iOS.CalendarUnit, so the casts are left to
// the accessors. userInfo is likewise a plain XelcorObject* here and
// System.Collections.IDictionary in the setter's signature.
#define ORVEX_LOCAL_NOTIFICATION_INTERNAL_CALLS(X)                                                                  \
    X(LocalNotification_InitWrapper, void, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("InitWrapper"), "()")      \
    X(LocalNotification_Destroy, void, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("Destroy"), "()")              \
    X(LocalNotification_GetFireDate, double, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("GetFireDate"), "()")    \
    X(LocalNotification_SetFireDate, void, (XelcorObject*, double), ORVEX_LOCAL_NOTIFICATION_CALL("SetFireDate"),    \
      "(System.Double)")                                                                                            \
    ORVEX_LOCAL_NOTIFICATION_STRING_PROPERTY(X, timeZone)                                                           \
    X(LocalNotification_get_repeatInterval, int32_t, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("get_repeatInterval"), \
      "()")                                                                                                         \
    X(LocalNotification_set_repeatInterval, void, (XelcorObject*, int32_t),                                          \
      ORVEX_LOCAL_NOTIFICATION_CALL("set_repeatInterval"), "(OrvexEngine.iOS.CalendarUnit)")                        \
    X(LocalNotification_get_repeatCalendar, int32_t, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("get_repeatCalendar"), \
      "()")                                                                                                         \
    X(LocalNotification_set_repeatCalendar, void, (XelcorObject*, int32_t),                                          \
      ORVEX_LOCAL_NOTIFICATION_CALL("set_repeatCalendar"), "(OrvexEngine.iOS.CalendarIdentifier)")                  \
    ORVEX_LOCAL_NOTIFICATION_STRING_PROPERTY(X, alertBody)                                                          \
    ORVEX_LOCAL_NOTIFICATION_STRING_PROPERTY(X, alertAction)                                                        \
    X(LocalNotification_get_hasAction, bool, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("get_hasAction"), "()")  \
    X(LocalNotification_set_hasAction, void, (XelcorObject*, bool), ORVEX_LOCAL_NOTIFICATION_CALL("set_hasAction"),  \
      "(System.Boolean)")                                                                                           \
    ORVEX_LOCAL_NOTIFICATION_STRING_PROPERTY(X, alertLaunchImage)                                                   \
    X(LocalNotification_get_applicationIconBadgeNumber, int32_t, (XelcorObject*),                                    \
      ORVEX_LOCAL_NOTIFICATION_CALL("get_applicationIconBadgeNumber"), "()")                                        \
    X(LocalNotification_set_applicationIconBadgeNumber, void, (XelcorObject*, int32_t),                              \
      ORVEX_LOCAL_NOTIFICATION_CALL("set_applicationIconBadgeNumber"), "(System.Int32)")                            \
    ORVEX_LOCAL_NOTIFICATION_STRING_PROPERTY(X, soundName)                                                          \
    X(LocalNotification_get_defaultSoundName, XelcorString*, (), ORVEX_LOCAL_NOTIFICATION_CALL("get_defaultSoundName"), \
      "()")                                                                                                         \
    X(LocalNotification_get_userInfo, XelcorObject*, (XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("get_userInfo"), \
      "()")                                                                                                         \
    X(LocalNotification_set_userInfo, void, (XelcorObject*, XelcorObject*), ORVEX_LOCAL_NOTIFICATION_CALL("set_userInfo"), \
      "(System.Collections.IDictionary)")

#define ORVEX_REMOTE_NOTIFICATION_CALL(name) "OrvexEngine.iOS.RemoteNotification::" name

// Has getters but no setters, and no InitWrapper, only Destroy for the finalizer. The getter names
// repeat names of the local list, so the RemoteNotification_ prefix is what keeps the generated
// identifiers apart when both lists are expanded in one namespace.
#define ORVEX_REMOTE_NOTIFICATION_INTERNAL_CALLS(X)                                                                 \
    X(RemoteNotification_get_alertBody, XelcorString*, (XelcorObject*), ORVEX_REMOTE_NOTIFICATION_CALL("get_alertBody"), \
      "()")                                                                                                         \
    X(RemoteNotification_get_hasAction, bool, (XelcorObject*), ORVEX_REMOTE_NOTIFICATION_CALL("get_hasAction"), "()") \
    X(RemoteNotification_get_applicationIconBadgeNumber, int32_t, (XelcorObject*),                                   \
      ORVEX_REMOTE_NOTIFICATION_CALL("get_applicationIconBadgeNumber"), "()")                                       \
    X(RemoteNotification_get_soundName, XelcorString*, (XelcorObject*), ORVEX_REMOTE_NOTIFICATION_CALL("get_soundName"), \
      "()")                                                                                                         \
    X(RemoteNotification_get_userInfo, XelcorObject*, (XelcorObject*), ORVEX_REMOTE_NOTIFICATION_CALL("get_userInfo"), \
      "()")                                                                                                         \
    X(RemoteNotification_Destroy, void, (XelcorObject*), ORVEX_REMOTE_NOTIFICATION_CALL("Destroy"), "()")
