// Links: ShellInterface PlatformIOS Host
// Any bytes as a received remote-notification payload (a property list, as the system hands
// it over): the record is filled or left at its defaults, the store's copy matches it, and
// nesting, cycles of keys or odd value kinds never crash the parse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Platform/Host/PlatformObject.h"
#include "Runtime/ShellInterface/NotificationStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const HostObjectRef payload = HostParsePropertyListObject(reinterpret_cast<const char*>(data), size);
    RemoteNotificationData record;
    ParseRemoteNotification(record, payload);
    if (payload == nullptr && (record.hasAction != 1 || record.badgeNumber != 0 || record.userInfo != nullptr))
        abort();
    AppQueueRemoteNotification(payload);
    const RemoteNotificationData& stored = ReceivedRemoteNotifications().back();
    if (stored.alertBody != record.alertBody || stored.badgeNumber != record.badgeNumber ||
        stored.hasAction != record.hasAction || stored.soundName != record.soundName)
        abort();
    ClearNotificationStore();
    return 0;
}
