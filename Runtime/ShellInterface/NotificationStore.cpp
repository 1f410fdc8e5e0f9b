/*
 * Keeps what arrives from the notification system in one process-wide store: local notifications,
 * parsed remote ones, the device token and the last registration error. The queueing functions
 * write to it, and the accessors hand out references into the same store; the two notification
 * lists are mutable, so a reader can empty them after taking the entries. Arriving notifications
 * are deep-copied first, so later changes to the sender's objects do not reach the queue. The
 * calendar tables are independent of the store: they are built once, on first use, and only read
 * afterwards.
 */
#include "Runtime/ShellInterface/NotificationStore.h"

#include "Platform/Host/EmulatedDevice.h"

namespace
{
struct Store
{
    std::vector<HostLocalNotificationRef> local;
    std::vector<RemoteNotificationData> remote;
    std::vector<uint8_t> token;
    std::string error;
};

// A function-local static is built on the first call, so callers do not depend on the order in
// which globals of other source files are initialised.
Store& TheStore()
{
    static Store store;
    return store;
}

// Numbers become their integer text, so 7 gives "7"; null and every kind other than string or
// number give an empty text instead of failing.
std::string TextOf(const HostObjectRef& value)
{
    if (value == nullptr)
        return std::string();
    if (value->Is(HostObject::Kind::kString))
        return value->text;
    if (value->Is(HostObject::Kind::kNumber))
        return std::to_string(value->IntegerValue());
    return std::string();
}

struct CalendarTables
{
    std::map<int32_t, std::string> numberToIdentifier;
    std::map<std::string, int32_t> identifierToNumber;
};

const CalendarTables& Tables()
{
    static const CalendarTables tables = [] {
        CalendarTables built;
        const char* const kIdentifiers[kCalendarNumberCount] = {
            "gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil", "japanese",
            "roc", "persian", "indian", "iso8601",
        };
        // The comparison must be numeric: as plain text "10.0" sorts before "4.0".
        const bool newer = HostCompareNumeric(HostGetSystemVersion(), "4.0") >= 0;
        for (int32_t number = 0; number < kCalendarNumberCount; ++number)
        {
            // Below 4.0 the loop stops at 7, so both maps hold only 0 to 6 and a lookup of 7 to 10
            // finds nothing.
            if (number >= 7 && !newer)
                break;
            built.numberToIdentifier[number] = kIdentifiers[number];
            built.identifierToNumber[kIdentifiers[number]] = number;
        }
        return built;
    }();
    return tables;
}
}  // namespace

// Copies no payload values itself; a caller that needs a record independent of the payload copies
// the payload first, as AppQueueRemoteNotification does.
void ParseRemoteNotification(RemoteNotificationData& record, const HostObjectRef& payload)
{
    // Resetting before the type check means a reused record carries nothing over, even when the
    // payload is rejected.
    record = RemoteNotificationData();
    if (payload == nullptr || !payload->Is(HostObject::Kind::kDictionary))
        return;
    for (const auto& [key, value] : payload->entries)
    {
        const bool isAps = key != nullptr && key->Is(HostObject::Kind::kString) && key->text == "aps";
        if (!isAps)
        {
            if (record.userInfo == nullptr)
                record.userInfo = HostObject::Dictionary();
            record.userInfo->Set(key, value);
            continue;
        }
        if (value == nullptr || !value->Is(HostObject::Kind::kDictionary))
            continue;
        if (const HostObjectRef alert = value->Find("alert"))
        {
            // The alert comes as a dictionary or as plain text: {"body": "Hi", "show-view": false}
            // gives the body "Hi" and hasAction 0, while the bare text "Hi" gives the same body
            // and leaves hasAction at 1.
            if (alert->Is(HostObject::Kind::kDictionary))
            {
                if (const HostObjectRef body = alert->Find("body"))
                    record.alertBody = TextOf(body);
                if (const HostObjectRef showView = alert->Find("show-view"))
                    record.hasAction = showView->BoolValue() ? 1 : 0;
            }
            else
            {
                record.alertBody = TextOf(alert);
            }
        }
        if (const HostObjectRef badge = value->Find("badge"))
            record.badgeNumber = int32_t(badge->IntegerValue());
        if (const HostObjectRef sound = value->Find("sound"))
            record.soundName = TextOf(sound);
    }
}

void RemoteNotificationDestroy(RemoteNotificationData& record)
{
    record = RemoteNotificationData();
}

void AppQueueLocalNotification(const HostLocalNotificationRef& notification)
{
    if (notification == nullptr)
        return;
    // Copying the struct alone would leave both notifications pointing at one userInfo, so that is
    // copied separately.
    auto copy = std::make_shared<HostLocalNotification>(*notification);
    copy->userInfo = HostObjectDeepCopy(notification->userInfo);
    TheStore().local.push_back(std::move(copy));
}

void AppQueueRemoteNotification(const HostObjectRef& userInfo)
{
    RemoteNotificationData record;
    ParseRemoteNotification(record, HostObjectDeepCopy(userInfo));
    // The record is queued whatever the parse found; a payload that is no dictionary still adds an
    // entry with default values.
    TheStore().remote.push_back(std::move(record));
}

void AppSetRemoteNotificationToken(const std::vector<uint8_t>& token)
{
    TheStore().token = token;
}

void AppSetRemoteNotificationError(const std::string& localizedDescription)
{
    StoreRemoteNotificationError(localizedDescription);
}

void StoreRemoteNotificationError(const std::string& localizedDescription)
{
    // An empty stored text is the state before any error, so a failure without a description needs
    // a text of its own to be noticed.
    TheStore().error = localizedDescription.empty() ? "unknown error" : localizedDescription;
}

std::vector<HostLocalNotificationRef>& ReceivedLocalNotifications() { return TheStore().local; }
std::vector<RemoteNotificationData>& ReceivedRemoteNotifications() { return TheStore().remote; }
const std::vector<uint8_t>& RemoteNotificationDeviceToken() { return TheStore().token; }
const std::string& RemoteNotificationRegistrationError() { return TheStore().error; }

void ClearNotificationStore()
{
    // The store object stays in place, so references from the accessors remain bound and now see
    // empty contents; references to single list elements do not survive.
    TheStore() = Store();
}

const std::map<int32_t, std::string>& AppCalendarMap() { return Tables().numberToIdentifier; }
const std::map<std::string, int32_t>& AppCalendarReverseMap() { return Tables().identifierToNumber; }
