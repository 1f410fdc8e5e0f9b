#pragma once

#include "Platform/Host/LocalNotification.h"

// A script's local notification: one platform notification, or none where the system lacks the
// class. The engine's bindings own the record; the shell's notification services fill it.
struct LocalNotificationHandle
{
    HostLocalNotificationRef notification;
};
