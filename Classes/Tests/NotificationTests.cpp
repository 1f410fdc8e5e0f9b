/*
 * Checks the notification layer in three parts: parsing remote payloads into records, converting
 * between platform objects and managed collections in both directions, and the accessors of a
 * local notification. Conversion errors surface as managed exceptions, which RaisedMessage turns
 * into plain text for comparison. The fixture starts the managed runtime once for the whole suite,
 * since strings, boxes and tables need it. Received notifications and the availability of the
 * notification class are global state, which TearDown puts back after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/Orvex/LocalNotifications.h"
#include "Classes/Orvex/NotificationConversions.h"
#include "Platform/Host/EmulatedDevice.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/ArrayList.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/DateTime.h"
#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ClassLibrary/System/Primitives.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Runtime/ShellInterface/NotificationStore.h"

namespace
{
using System::Collections::ArrayList;
using System::Collections::Hashtable;

// Gives a managed string in the type the tables take for both keys and values.
System::Object* Str(const char* text)
{
    return System::String::FromUtf8(text);
}

template <typename V>
System::Object* BoxOf(V value)
{
    // Boxing keeps the exact value type, so callers cast first: int32_t(4) becomes a boxed 32-bit
    // integer and 2.5 a boxed double, and the converters choose by that type.
    return reinterpret_cast<System::Object*>(xelcor::Box(value));
}

Hashtable* AsTable(ScriptingObjectPtr object)
{
    return reinterpret_cast<Hashtable*>(object);
}

// The message of the managed exception the call raises, or "" when it raises none.
template <typename F>
std::string RaisedMessage(F&& call)
{
    // Only managed exceptions are caught here; a C++ exception of another type passes through and
    // fails the test. An empty result is how the tests state that a call succeeded.
    try
    {
        call();
    }
    catch (const xelcor::ManagedException& raised)
    {
        auto* exception = reinterpret_cast<System::Exception*>(raised.Exception());
        return ScriptingStringToUTF8(reinterpret_cast<ScriptingStringPtr>(exception->_message));
    }
    return std::string();
}

class NotificationTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { xelcor_api_init("Classes Tests"); }
    void TearDown() override
    {
        // Both are global: the queues would carry entries into the next test, and the test that
        // makes the class unavailable would affect those that follow.
        ClearNotificationStore();
        HostSetLocalNotificationClassAvailable(true);
    }
};

// Builds a platform dictionary from pairs, so that payloads can be nested in place as they would
// look in JSON. Keys become strings; a test that needs another kind of key calls Set itself.
HostObjectRef Payload(std::vector<std::pair<const char*, HostObjectRef>> entries)
{
    HostObjectRef dictionary = HostObject::Dictionary();
    for (auto& [key, value] : entries)
        dictionary->Set(key, value);
    return dictionary;
}

TEST_F(NotificationTest, RemotePayloadsFillTheRecord)
{
    RemoteNotificationData record;
    // The plain form, with the alert as a string. Whatever lies beside "aps" goes to userInfo,
    // here the single entry "id". The absent sound reads as an empty string, and hasAction is 1
    // unless the payload says otherwise.
    ParseRemoteNotification(record, Payload({{"aps", Payload({{"alert", HostObject::String("Hi")},
                                                              {"badge", HostObject::Integer(3)}})},
                                             {"id", HostObject::Integer(7)}}));
    EXPECT_EQ(record.alertBody, "Hi");
    EXPECT_EQ(record.hasAction, 1);
    EXPECT_EQ(record.badgeNumber, 3);
    EXPECT_EQ(record.soundName, "");
    ASSERT_NE(record.userInfo, nullptr);
    ASSERT_EQ(record.userInfo->entries.size(), 1u);
    EXPECT_EQ(record.userInfo->Find("id")->integer, 7);

    // The same record is parsed into again, so each parse has to reset what the last one left. The
    // alert is a dictionary this time, with "show-view" false turning hasAction to 0, and with
    // nothing beside "aps" userInfo goes back to null.
    ParseRemoteNotification(record, Payload({{"aps", Payload({{"alert", Payload({{"body", HostObject::String("B")},
                                                                                 {"show-view", HostObject::Boolean(false)}})},
                                                              {"sound", HostObject::String("ping.caf")}})}}));
    EXPECT_EQ(record.alertBody, "B");
    EXPECT_EQ(record.hasAction, 0);
    EXPECT_EQ(record.soundName, "ping.caf");
    EXPECT_EQ(record.userInfo, nullptr);

    // Without "aps" the other fields return to their defaults and both entries land in userInfo.
    ParseRemoteNotification(record, Payload({{"a", HostObject::String("x")}, {"b", HostObject::Integer(2)}}));
    EXPECT_EQ(record.alertBody, "");
    EXPECT_EQ(record.hasAction, 1);
    EXPECT_EQ(record.badgeNumber, 0);
    ASSERT_NE(record.userInfo, nullptr);
    EXPECT_EQ(record.userInfo->entries.size(), 2u);

    // The store keeps copies; a missing description reads "unknown error".
    HostObjectRef payload = Payload({{"aps", Payload({{"alert", HostObject::String("Q")}})}});
    AppQueueRemoteNotification(payload);
    // Emptying the payload after queueing shows that the store does not share it: the alert still
    // reads "Q".
    payload->entries.clear();
    ASSERT_EQ(ReceivedRemoteNotifications().size(), 1u);
    EXPECT_EQ(RemoteNotificationGetAlertBody(ReceivedRemoteNotifications()[0]), std::string("Q"));
    AppSetRemoteNotificationError("");
    EXPECT_EQ(RemoteNotificationRegistrationError(), "unknown error");
}

TEST_F(NotificationTest, PlatformValuesBecomeManagedValues)
{
    // One entry for each kind of value. Nine go in and eight come out, since the unsigned one has
    // no managed counterpart and is left out without an error.
    HostObjectRef info = Payload({
        {"data", HostObject::Data({0x01, 0x02})},
        {"date", HostObject::Date(0)},
        {"text", HostObject::String("t\xc3\xa9")},
        {"flag", HostObject::Boolean(true)},
        {"int", HostObject::Integer(-5, "i")},
        {"long", HostObject::Integer(int64_t(1) << 40)},
        {"float", HostObject::Real(0.5, "f")},
        {"unsigned", HostObject::Unsigned(5)},          // type code Q: no managed number
        {"list", [] {
             HostObjectRef array = HostObject::Array();
             // The same rule applies inside a list: of three elements the unsigned one is dropped,
             // so the positions after it move up by one.
             array->elements = {HostObject::Integer(1, "i"), HostObject::Unsigned(2), HostObject::String("s")};
             return array;
         }()},
    });
    Hashtable* table = AsTable(NSDictionaryToManagedHashtable(info));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get_Count(), 8);
    EXPECT_FALSE(table->Contains(Str("unsigned")));

    // Data arrives as a list with one boxed byte per element, not as a byte array.
    auto* bytes = reinterpret_cast<ArrayList*>(table->get_Item(Str("data")));
    ASSERT_EQ(bytes->get_Count(), 2);
    EXPECT_EQ(xelcor::Unbox<uint8_t>(reinterpret_cast<XelcorObject*>(bytes->get_Item(0))), 1);
    EXPECT_EQ(xelcor::Unbox<uint8_t>(reinterpret_cast<XelcorObject*>(bytes->get_Item(1))), 2);

    System::DateTime date = xelcor::Unbox<System::DateTime>(reinterpret_cast<XelcorObject*>(table->get_Item(Str("date"))));
    // Platform dates count seconds from 1 January 2001 UTC, managed ones count ticks of 100
    // nanoseconds from the year 1. The 730,485 days between them at 864,000,000,000 ticks each
    // give this number for second 0.
    EXPECT_EQ(date.get_Ticks(), 631139040000000000);
    // The type code decides the managed width. Without one given the integer comes out as 64 bits,
    // and 2 to the power of 40 would not fit in less; code "i" gives the 32-bit value below.
    EXPECT_EQ(xelcor::Unbox<int64_t>(reinterpret_cast<XelcorObject*>(table->get_Item(Str("long")))), int64_t(1) << 40);
    EXPECT_EQ(xelcor::Unbox<int32_t>(reinterpret_cast<XelcorObject*>(table->get_Item(Str("int")))), -5);
    EXPECT_EQ(xelcor::Unbox<bool>(reinterpret_cast<XelcorObject*>(table->get_Item(Str("flag")))), true);
    EXPECT_EQ(xelcor::Unbox<float>(reinterpret_cast<XelcorObject*>(table->get_Item(Str("float")))), 0.5f);
    auto* list = reinterpret_cast<ArrayList*>(table->get_Item(Str("list")));
    EXPECT_EQ(list->get_Count(), 2);   // the unsigned element is skipped

    // A key that is no string raises.
    HostObjectRef numberKey = HostObject::Dictionary();
    // Set by hand because Payload makes string keys only. Unlike an unsupported value, which is
    // skipped in this direction, a wrong key stops the whole conversion.
    numberKey->Set(HostObject::Integer(1), HostObject::String("v"));
    EXPECT_EQ(RaisedMessage([&] { NSDictionaryToManagedHashtable(numberKey); }), "Invalid key/value type.");
}

TEST_F(NotificationTest, ManagedValuesBecomePlatformValues)
{
    Hashtable* table = xelcor::New<Hashtable>();
    auto* byteList = System::Collections::Generic::List<uint8_t>::New();
    byteList->Add(1);
    byteList->Add(2);
    // A list of bytes has to become data rather than an array of numbers, the reverse of the
    // "data" entry in the test above.
    table->Add(Str("bytes"), reinterpret_cast<System::Object*>(byteList));
    table->Add(Str("empty"), reinterpret_cast<System::Object*>(System::Collections::Generic::List<uint8_t>::New()));
    // The same tick count as in the other direction, so it has to come back as exactly 0 seconds.
    System::DateTime reference{631139040000000000, System::DateTimeKind::Utc};
    table->Add(Str("date"), BoxOf(reference));
    table->Add(Str("n"), BoxOf(int32_t(4)));
    table->Add(Str("d"), BoxOf(2.5));

    HostObjectRef dictionary;
    // The assignment sits inside the call, so a raise would leave the dictionary null; the empty
    // message shows that none happened.
    EXPECT_EQ(RaisedMessage([&] { dictionary = ManagedDictionaryToNSDictionary(reinterpret_cast<ScriptingObjectPtr>(table)); }), "");
    ASSERT_NE(dictionary, nullptr);
    ASSERT_NE(dictionary->Find("bytes"), nullptr);
    EXPECT_TRUE(dictionary->Find("bytes")->Is(HostObject::Kind::kData));
    EXPECT_EQ(dictionary->Find("bytes")->bytes, (std::vector<uint8_t>{1, 2}));
    // An empty list of bytes has no element to tell it is bytes: an empty array.
    EXPECT_TRUE(dictionary->Find("empty")->Is(HostObject::Kind::kArray));
    EXPECT_TRUE(dictionary->Find("empty")->elements.empty());
    EXPECT_EQ(dictionary->Find("date")->seconds, 0.0);
    // A 32-bit integer keeps the code "i", which lets it return to the same managed type later.
    EXPECT_EQ(dictionary->Find("n")->typeCode, "i");
    EXPECT_EQ(dictionary->Find("d")->real, 2.5);

    Hashtable* intKey = xelcor::New<Hashtable>();
    // Managed tables accept any object as a key, platform dictionaries built here only strings, so
    // the integer key raises.
    intKey->Add(BoxOf(int32_t(1)), Str("v"));
    EXPECT_EQ(RaisedMessage([&] { ManagedDictionaryToNSDictionary(reinterpret_cast<ScriptingObjectPtr>(intKey)); }),
              "Invalid key/value type.");
    Hashtable* otherValue = xelcor::New<Hashtable>();
    // In this direction a value with no platform counterpart raises as well; it is not skipped.
    otherValue->Add(Str("k"), reinterpret_cast<System::Object*>(xelcor::New<System::Exception>()));
    EXPECT_EQ(RaisedMessage([&] { ManagedDictionaryToNSDictionary(reinterpret_cast<ScriptingObjectPtr>(otherValue)); }),
              "Invalid key/value type.");
}

TEST_F(NotificationTest, SelfHoldingAndDeepCollectionsRaiseInsteadOfExhaustingTheStack)
{
    Hashtable* loop = xelcor::New<Hashtable>();
    // A table that holds itself never runs out of levels, so without a limit the conversion would
    // recurse until the stack is gone.
    loop->Add(Str("me"), reinterpret_cast<System::Object*>(loop));
    EXPECT_EQ(RaisedMessage([&] { ManagedDictionaryToNSDictionary(reinterpret_cast<ScriptingObjectPtr>(loop)); }),
              "Invalid key/value type.");

    // Builds a chain of tables in which the root counts as the first level: a depth of 3 means the
    // root and two inner ones, which is why the loop starts at 1.
    auto nested = [](int depth) {
        Hashtable* root = xelcor::New<Hashtable>();
        Hashtable* current = root;
        for (int i = 1; i < depth; ++i)
        {
            Hashtable* inner = xelcor::New<Hashtable>();
            current->Add(Str("k"), reinterpret_cast<System::Object*>(inner));
            current = inner;
        }
        return reinterpret_cast<ScriptingObjectPtr>(root);
    };
    HostObjectRef converted;
    // Pins the limit from both sides: a chain of exactly kNotificationConversionDepth levels
    // converts, one more raises.
    EXPECT_EQ(RaisedMessage([&] { converted = ManagedDictionaryToNSDictionary(nested(kNotificationConversionDepth)); }), "");
    EXPECT_NE(converted, nullptr);
    EXPECT_EQ(RaisedMessage([&] { ManagedDictionaryToNSDictionary(nested(kNotificationConversionDepth + 1)); }),
              "Invalid key/value type.");

    HostObjectRef platformLoop = HostObject::Dictionary();
    // The same loop on the platform side, to show that the opposite conversion is limited too.
    platformLoop->Set("me", platformLoop);
    EXPECT_EQ(RaisedMessage([&] { NSDictionaryToManagedHashtable(platformLoop); }), "Invalid key/value type.");
    platformLoop->entries.clear();   // breaks the reference cycle
}

TEST_F(NotificationTest, LocalNotificationPropertiesAndRepeatCalendar)
{
    LocalNotificationHandle handle;
    LocalNotificationCreate(handle);
    ASSERT_NE(handle.notification, nullptr);
    // One day and half a second; the half shows that fractions of a second survive.
    LocalNotificationSetFireDate(handle, 86400.5);
    EXPECT_EQ(LocalNotificationGetFireDate(handle), 86400.5);
    LocalNotificationSetTimeZone(handle, "Europe/Helsinki");
    EXPECT_STREQ(LocalNotificationGetTimeZone(handle), "Europe/Helsinki");
    // A name that is no time zone is ignored and the earlier zone stays. Null is different: it
    // clears the zone, and the getter then returns null.
    LocalNotificationSetTimeZone(handle, "../../etc/passwd");
    EXPECT_STREQ(LocalNotificationGetTimeZone(handle), "Europe/Helsinki");
    LocalNotificationSetTimeZone(handle, nullptr);
    EXPECT_EQ(LocalNotificationGetTimeZone(handle), nullptr);
    LocalNotificationSetAlertBody(handle, "Wake");
    EXPECT_STREQ(LocalNotificationGetAlertBody(handle), "Wake");
    // Null clears the alert body, and the getter answers null rather than an empty string.
    LocalNotificationSetAlertBody(handle, nullptr);
    EXPECT_EQ(LocalNotificationGetAlertBody(handle), nullptr);
    EXPECT_TRUE(LocalNotificationGetHasAction(handle));

    // No repeat calendar: the current one, Gregorian, is 0.
    EXPECT_EQ(LocalNotificationGetRepeatCalendar(handle), 0);
    LocalNotificationSetRepeatCalendar(handle, 6);
    EXPECT_EQ(LocalNotificationGetRepeatCalendar(handle), 6);
    // Valid numbers run from 0 to 10. Both 11 and -1 fall outside, so the 6 set before has to
    // remain.
    LocalNotificationSetRepeatCalendar(handle, 11);
    LocalNotificationSetRepeatCalendar(handle, -1);
    EXPECT_EQ(LocalNotificationGetRepeatCalendar(handle), 6);
    // The highest valid number, in line with the eleven entries of the calendar map.
    LocalNotificationSetRepeatCalendar(handle, 10);
    EXPECT_EQ(LocalNotificationGetRepeatCalendar(handle), 10);
    EXPECT_EQ(AppCalendarMap().size(), 11u);
    EXPECT_EQ(AppCalendarReverseMap().at("islamic-civil"), 5);

    Hashtable* info = xelcor::New<Hashtable>();
    info->Add(Str("level"), BoxOf(int32_t(3)));
    // The table goes in and comes back through the notification; unboxing "level" as a 32-bit
    // integer shows that the number kept its width on the way.
    LocalNotificationSetUserInfo(handle, reinterpret_cast<ScriptingObjectPtr>(info));
    Hashtable* back = AsTable(LocalNotificationGetUserInfo(handle));
    EXPECT_EQ(xelcor::Unbox<int32_t>(reinterpret_cast<XelcorObject*>(back->get_Item(Str("level")))), 3);

    // The delegate's queue keeps a copy of what it was handed.
    AppQueueLocalNotification(handle.notification);
    // Changed after queueing, so the queued notification has to keep its badge number of 0.
    LocalNotificationSetBadgeNumber(handle, 9);
    EXPECT_EQ(ReceivedLocalNotifications().at(0)->applicationIconBadgeNumber, 0);
    // Destroying also nulls the pointer in the handle.
    LocalNotificationDestroy(handle);
    EXPECT_EQ(handle.notification, nullptr);
}

TEST_F(NotificationTest, WithoutTheNotificationClassEveryAccessorIsNeutral)
{
    // Create leaves the handle empty now, so every accessor below runs on a null notification:
    // setters do nothing and getters return zero or null.
    HostSetLocalNotificationClassAvailable(false);
    LocalNotificationHandle handle;
    LocalNotificationCreate(handle);
    EXPECT_EQ(handle.notification, nullptr);
    LocalNotificationSetFireDate(handle, 5);
    LocalNotificationSetAlertBody(handle, "x");
    LocalNotificationSetRepeatCalendar(handle, 3);
    EXPECT_EQ(LocalNotificationGetFireDate(handle), 0.0);
    EXPECT_EQ(LocalNotificationGetAlertBody(handle), nullptr);
    EXPECT_EQ(LocalNotificationGetBadgeNumber(handle), 0);
    EXPECT_EQ(LocalNotificationGetRepeatCalendar(handle), 0);
    EXPECT_EQ(LocalNotificationGetUserInfo(handle), nullptr);
    EXPECT_EQ(LocalNotificationGetDefaultSoundName(), nullptr);
}
}  // namespace
