#pragma once

#include <functional>

// Stand-in for the default notification centre: observers registered under a notification
// name with no object filter, told in registration order. Main thread only.
using HostNotificationHandler = std::function<void(void* object)>;

void HostAddObserver(const void* observer, const char* name, HostNotificationHandler handler);
// Removes the observer from that notification, or from every notification when name is null.
void HostRemoveObserver(const void* observer, const char* name);
void HostPostNotification(const char* name, void* object);
// Whether the observer is registered for that notification.
bool HostIsObserving(const void* observer, const char* name);
