// The analytics events as the collection endpoint receives them: type, time, flags, and the
// members each kind adds or leaves out.

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Managed/Analytics/Events/AnalyticsEvent.h"
#include "Managed/Analytics/Events/AnalyticsEventKinds.h"
#include "Managed/Analytics/UserGender.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using namespace OrvexEngine::Analytics;
using Flags = OrvexEngine::Cloud::Service::CloudEventFlags;

// Makes a managed string, which the event constructors and setters take for their texts.
System::String* T(const char* text) { return System::String::FromUtf8(text); }

// Goes through the written JSON, so the tests check what would be sent and not the event's fields.
// The ordered type keeps members in the order of the text; the plain nlohmann type would sort them
// and hide a change of order.
nlohmann::ordered_json Parsed(AnalyticsEvent* event)
{
    return nlohmann::ordered_json::parse(System::String::ToUtf8(event->ToJson()));
}

std::vector<std::string> KeysOf(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Milliseconds since the Unix epoch, the scale of an event's "t" member.
int64_t NowMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(AnalyticsEventTest, EveryKindStartsWithItsTypeAndTheTimeAndCarriesItsFlags)
{
    // The two readings enclose the construction of the events, not their serialization. An event
    // that took its time in ToJson could therefore fall after the upper bound.
    const int64_t before = NowMilliseconds();
    struct Case
    {
        AnalyticsEvent* event;
        const char* type;
        int32_t flags;
    };
    // Flag bit 1 means send immediately and bit 2 means stamp the block, so 1 gives true and false
    // below and 2 gives false and true. No kind in the table has both bits.
    const std::vector<Case> cases = {
        {xelcor::New<FirstRunEvent>(), "appInstall", 1},
        {xelcor::New<SessionStartEvent>(), "appStart", 1},
        {xelcor::New<RunningTimeEvent>(int64_t(1), int64_t(0), int64_t(0)), "appRunning", 0},
        {xelcor::New<CustomEvent>(T("levelWon")), "custom", 0},
        {xelcor::New<DeviceInfoEvent>(), "deviceInfo", 2},
        {xelcor::New<UserInfoEvent>(), "userInfo", 2},
        {xelcor::New<TransactionEvent>(T("p"), System::Decimal::From(int64_t(1)), T("EUR"), nullptr, nullptr,
                                       int64_t(1)),
         "transaction", 1},
    };
    const int64_t after = NowMilliseconds();
    for (const Case& c : cases)
    {
        const nlohmann::ordered_json json = Parsed(c.event);
        // An assertion and not an expectation, because the next lines index the first two keys.
        ASSERT_GE(KeysOf(json).size(), 2u) << c.type;
        EXPECT_EQ(KeysOf(json)[0], "type");
        EXPECT_EQ(KeysOf(json)[1], "t");
        EXPECT_EQ(json["type"], c.type);
        // The managed clock rounds to the nearest millisecond.
        EXPECT_GE(json["t"].get<int64_t>(), before - 1) << c.type;
        EXPECT_LE(json["t"].get<int64_t>(), after + 1) << c.type;
        EXPECT_EQ(int32_t(c.event->get_flags()), c.flags) << c.type;
        EXPECT_EQ(c.event->get_sendImmediately(), (c.flags & 1) != 0) << c.type;
        EXPECT_EQ(c.event->get_stampBlock(), (c.flags & 2) != 0) << c.type;
    }
}

// The constructor takes the duration, the first count and the second count. Zero counts are left
// out, while the duration is present in both cases.
TEST(AnalyticsEventTest, RunningTimeSendsCountersOnlyAboveZero)
{
    EXPECT_EQ(KeysOf(Parsed(xelcor::New<RunningTimeEvent>(int64_t(30), int64_t(0), int64_t(0)))),
              (std::vector<std::string>{"type", "t", "duration"}));
    const nlohmann::ordered_json both = Parsed(xelcor::New<RunningTimeEvent>(int64_t(30), int64_t(4), int64_t(7)));
    // The second count is written before the first, the reverse of the constructor's order. The
    // distinct values 4 and 7 would show if the two were swapped.
    EXPECT_EQ(KeysOf(both), (std::vector<std::string>{"type", "t", "second_count", "first_count", "duration"}));
    EXPECT_EQ(both["second_count"], 7);
    EXPECT_EQ(both["first_count"], 4);
    EXPECT_EQ(both["duration"], 30);
}

TEST(AnalyticsEventTest, ATransactionHasAReceiptOnlyWhenGivenOne)
{
    // 2.5 has an exact binary form, so the way through Decimal and JSON text can be compared
    // without rounding trouble.
    const System::Decimal amount = System::Decimal::From(2.5);
    auto* plain = xelcor::New<TransactionEvent>(T("gem"), amount, T("EUR"), nullptr, nullptr, int64_t(3));
    const nlohmann::ordered_json withoutReceipt = Parsed(plain);
    EXPECT_EQ(KeysOf(withoutReceipt),
              (std::vector<std::string>{"type", "t", "productid", "amount", "currency", "transactionid"}));
    EXPECT_DOUBLE_EQ(withoutReceipt["amount"].get<double>(), 2.5);
    EXPECT_EQ(withoutReceipt["transactionid"], 3);

    // A signature without receipt data is enough to create the receipt object, which then holds
    // the signature alone.
    auto* signedOnly = xelcor::New<TransactionEvent>(T("gem"), amount, T("EUR"), nullptr, T("sig"), int64_t(4));
    const nlohmann::ordered_json receipt = Parsed(signedOnly)["receipt"];
    EXPECT_EQ(KeysOf(receipt), (std::vector<std::string>{"signature"}));
    auto* both = xelcor::New<TransactionEvent>(T("gem"), amount, T("EUR"), T("r"), T("sig"), int64_t(5));
    EXPECT_EQ(KeysOf(Parsed(both)["receipt"]), (std::vector<std::string>{"data", "signature"}));
    EXPECT_EQ(KeysOf(Parsed(both))[2], "receipt") << "the receipt before the product";
}

TEST(AnalyticsEventTest, CustomParametersAreANestedObjectAndLeftOutWhenNull)
{
    auto* event = xelcor::New<CustomEvent>(T("levelWon"));
    // Setting null must behave like never setting parameters: no "custom_params" member appears,
    // not even an empty one.
    event->SetCustomParameters(nullptr);
    EXPECT_EQ(KeysOf(Parsed(event)), (std::vector<std::string>{"type", "t", "name"}));
    auto* parameters = AnalyticsEvent::Parameters::New();
    parameters->set_Item(T("score"), static_cast<System::Object*>(xelcor::Box(int32_t(3))));
    parameters->set_Item(T("hard"), static_cast<System::Object*>(xelcor::Box(true)));
    // The same event is used again, so its parameters can be set after it has already been written
    // once.
    event->SetCustomParameters(parameters);
    const nlohmann::ordered_json json = Parsed(event);
    EXPECT_EQ(json["name"], "levelWon");
    EXPECT_EQ(json["custom_params"], (nlohmann::ordered_json{{"score", 3}, {"hard", true}}));
}

// The advertising identifier is empty and the application version and install mode are null; all
// three are left out. The tracking flag is false and is still written, since false is an answer
// and not a missing text.
TEST(AnalyticsEventTest, DeviceInformationSkipsEmptyOptionalTexts)
{
    auto* event = xelcor::New<DeviceInfoEvent>();
    event->SetPlatform(T("IPhonePlayer"));
    event->SetSystemMemorySize(2048);
    event->SetDeviceId(T("vendor"));
    event->SetAdsId(T(""));
    event->SetAdsTracking(false);
    event->SetAppVersion(nullptr);
    event->SetAppInstallMode(nullptr);
    event->SetEngineVersion(T("5.0"));
    auto* changed = System::Collections::Generic::List<System::String*>::New();
    changed->Add(T("ram"));
    event->SetChangedKeys(changed);
    const nlohmann::ordered_json json = Parsed(event);
    EXPECT_EQ(KeysOf(json), (std::vector<std::string>{"type", "t", "platform", "ram", "deviceid", "ads_tracking",
                                                      "engine_ver", "changed"}));
    EXPECT_EQ(json["ram"], "2048") << "written as text";
    // The braces make a JSON array with one text in it, which is the form of the changed-keys
    // list.
    EXPECT_EQ(json["changed"], (nlohmann::ordered_json{"ram"}));
}
} // namespace

namespace
{
// Codes 0, 1 and 2 have their own rows; codes outside the enumeration, below as well as above it,
// give the same "U" as code 2.
TEST(AnalyticsEventTest, AUserInfoEventCarriesTheGenderText)
{
    using OrvexEngine::Analytics::UserGender;
    const std::vector<std::pair<int32_t, std::string>> cases = {{0, "M"}, {1, "F"}, {2, "U"}, {-3, "U"}, {99, "U"}};
    for (const auto& [code, text] : cases)
    {
        auto* event = xelcor::New<UserInfoEvent>();
        event->SetGender(OrvexEngine::Analytics::UserGenderText(UserGender(code)));
        EXPECT_EQ(Parsed(event)["sex"], text) << code;
    }
}
}  // namespace
