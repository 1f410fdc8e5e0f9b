// The analytics session over a recording bridge and a hand-stepped clock: what a start sends and
// stores, pauses and resumes, the checks and limits of the game's reports, the remote
// configuration and its fetch, and stored files that do not read.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Managed/Analytics/Session/AnalyticsClock.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Tests/SessionTestDoubles.h"
#include "Managed/EngineAPI/Application.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
using namespace OrvexEngine::Analytics;
using namespace SessionDoubles;
using Code = AnalyticsResultCode;
using Parameters = AnalyticsSession::Parameters;
using nlohmann::ordered_json;

// Clock values are in milliseconds, so a step of 10000 is the ten seconds that an event reports as
// a duration of 10.
constexpr int64_t kStartTime = 1700000000000;
constexpr int64_t kMinute = 60000;
// Loopback addresses, compared as text when the tests look at the configuration request and the
// dispatcher's start.
constexpr const char kConfigUrl[] = "http://127.0.0.1:9/config";
constexpr const char kEventUrl[] = "http://127.0.0.1:9/events";

// Static storage: the collector scans it, unlike the fixture.
AnalyticsSession* gSession = nullptr;
// NewRun sets both pointers and TearDown clears them, so no session outlives its test through
// them.
RecordingBridge* gBridge = nullptr;

// Takes a std::string so that tests can pass generated texts, such as 101 repeated characters for
// a length check.
System::String* T(const std::string& text) { return System::String::FromUtf8(text); }
System::Object* Boxed(int32_t value) { return static_cast<System::Object*>(xelcor::Box(value)); }

// Makes the keys p0, p1 and so on with their index as value: a count of 10 gives p0 to p9, and 0
// gives an empty dictionary, which is not the same as passing null.
Parameters* ParametersOf(int count)
{
    Parameters* parameters = Parameters::New();
    for (int i = 0; i < count; ++i)
        parameters->set_Item(T("p" + std::to_string(i)), Boxed(i));
    return parameters;
}

// Events are numbered in the order they were queued since the last ClearRecord. A missing index
// throws and fails the test instead of reading past the end.
ordered_json EventJson(size_t index) { return ordered_json::parse(Bridge().events.at(index).json); }

// Each queued event's type, a custom event's with its name.
std::vector<std::string> EventKinds()
{
    std::vector<std::string> kinds;
    for (size_t i = 0; i < Bridge().events.size(); ++i)
    {
        const ordered_json event = EventJson(i);
        std::string kind = event["type"];
        // The level event is a custom event too, and its name tells it from the game's own:
        // "custom:orvex.levelLoaded".
        if (kind == "custom")
            kind += ":" + event["name"].get<std::string>();
        kinds.push_back(kind);
    }
    return kinds;
}

// Throws when the session has not stored anything yet, so a test that calls this also proves that
// the file exists.
ordered_json StoredValues() { return ordered_json::parse(Bridge().files.at("values")); }

// Gives each test a fresh device, clock, session and bridge. The recorded state lives behind
// functions such as Bridge() and outside the fixture, so it lasts until SetUp resets it.
class AnalyticsSessionTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { InstallEngineInternalCalls(); }
    // Table tests call this again at the start of a row, so it must undo everything an earlier row
    // could have left: files, recorded calls, platform values, callbacks and the clock.
    void SetUp() override
    {
        Bridge() = {};
        Platform() = {};
        Engine() = {};
        LastConfigCallback() = nullptr;
        LastAdvertisingCallback() = nullptr;
        UseManualClock();
        Now() = kStartTime;
        // Comes last so that the new session is constructed over the reset fakes and the starting
        // time.
        NewRun();
    }
    void TearDown() override
    {
        // Takes the manual clock away again, so that tests outside this fixture do not run on its
        // stepped time.
        SetAnalyticsClock(nullptr);
        gSession = nullptr;
        gBridge = nullptr;
        LastConfigCallback() = nullptr;
    }

    // A new process over the same device: a new session and bridge, the files kept.
    static void NewRun()
    {
        // Bridge() is deliberately not reset here. Its files are what a second run finds from the
        // first, and its record goes on growing until ClearRecord.
        gBridge = xelcor::New<RecordingBridge>();
        gSession = xelcor::New<AnalyticsSession>(reinterpret_cast<IPlatformInfo*>(xelcor::New<FakePlatformInfo>()));
    }
    static Code Start(const char* appId = "app")
    {
        // A null identifier is passed on as a managed null. T cannot be given one, because a
        // std::string must not be built from a null pointer.
        return gSession->Start(appId != nullptr ? T(appId) : nullptr,
                               reinterpret_cast<AnalyticsSession::Bridge*>(gBridge), T(kConfigUrl), T(kEventUrl));
    }
    // Forgets what was recorded but keeps the files, so stored values carry over. The handler
    // starts and the engine's log are kept too.
    static void ClearRecord()
    {
        Bridge().calls.clear();
        Bridge().events.clear();
        Bridge().configRequests.clear();
        Bridge().dispatcherStarts.clear();
    }
    // Plays the end of the configuration download by invoking the callback that Start left behind,
    // so Start has to come first. The callback takes the status last, while this helper takes it
    // first.
    static void Fetched(int32_t status, const char* entityTag, bool updated)
    {
        // A failed assertion in a helper returns from the helper only; the calling test goes on,
        // with the failure recorded.
        ASSERT_NE(LastConfigCallback(), nullptr);
        static_cast<AnalyticsSession::ConfigFetchedCallback*>(LastConfigCallback())
            ->Invoke(T("config"), entityTag != nullptr ? T(entityTag) : nullptr, updated, status);
    }
};

TEST_F(AnalyticsSessionTest, TheFirstStartSendsSessionStartFirstRunDeviceAndTheLevelUnderItsHeader)
{
    ASSERT_EQ(Start(), Code::Success);
    // With no stored values the session start comes first, then the first run, the device and the
    // current level.
    EXPECT_EQ(EventKinds(), (std::vector<std::string>{"appStart", "appInstall", "deviceInfo", "custom:orvex.levelLoaded"}));
    std::vector<int32_t> flags;
    for (const QueuedEvent& event : Bridge().events)
        flags.push_back(event.flags);
    // The flags follow the order of the kinds: the two start events are sent at once, the device
    // event stamps its block, and the level event does neither.
    EXPECT_EQ(flags, (std::vector<int32_t>{1, 1, 2, 0}));

    const ordered_json device = EventJson(2);
    // Nothing was reported before, so the three texts count as changed. A debug build value of
    // false equals what a missing stored value stands for and is not listed.
    EXPECT_EQ(device["changed"], ordered_json({"app_ver", "os_ver", "sdk_ver"})) << "debug build stays false";
    EXPECT_EQ(device["os_ver"], "Debian 13");
    EXPECT_EQ(device["app_install_mode"], "dev_release");
    EXPECT_FALSE(device.contains("adsid")) << "no advertising identifier";
    const ordered_json level = EventJson(3)["custom_params"];
    EXPECT_EQ(level, ordered_json({{"level_index", 0}, {"level_count", 3}, {"level_name", "Arena"}}));

    ASSERT_EQ(Bridge().handlerStarts.size(), 1u);
    const ordered_json header = ordered_json::parse(Bridge().handlerStarts[0]);
    std::vector<std::string> keys;
    for (auto it = header.begin(); it != header.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"appid", "userid", "sessionid", "platform", "sdk_ver"}));
    EXPECT_EQ(header["appid"], "app");
    EXPECT_EQ(header["sessionid"], 1000);
    EXPECT_EQ(header["sdk_ver"], "orvexengine-5.0.1test");
    // 32 hexadecimal digits and four hyphens make 36 characters.
    EXPECT_EQ(header["userid"].get<std::string>().size(), 36u) << "a GUID's standard text";
    EXPECT_EQ(Bridge().calls.front(), "Initialize app");
    EXPECT_NE(std::find(Bridge().calls.begin(), Bridge().calls.end(), "StartEventHandler 300 300"), Bridge().calls.end());

    ASSERT_EQ(Bridge().configRequests.size(), 1u);
    const ConfigRequest& request = Bridge().configRequests[0];
    EXPECT_EQ(request.fileName, "config");
    // The application identifier goes between the fixed parts of the path, here "/apps/" and
    // "/config.json".
    EXPECT_EQ(request.url, std::string(kConfigUrl) + "/apps/app/config.json");
    // Comparing the whole map also proves that no If-None-Match header is sent while no entity tag
    // is stored.
    EXPECT_EQ(request.headers, (std::map<std::string, std::string>{{"X-Analytics-Platform", "IPhonePlayer"},
                                                                   {"X-Analytics-Sdk-Version", "orvexengine-5.0.1test"},
                                                                   {"X-Analytics-User", header["userid"]}}));
    EXPECT_TRUE(Bridge().dispatcherStarts.empty()) << "the dispatcher waits for the configuration";

    const ordered_json stored = StoredValues();
    EXPECT_EQ(stored["userid"], header["userid"]);
    EXPECT_EQ(stored["first_run_done"], true);
    EXPECT_EQ(stored["sessionid"], 1000);
    // The clock has not moved since Start, so the last activity equals the starting time.
    EXPECT_EQ(stored["last_activity"], kStartTime);
}

// Each row runs the application twice over the same files and changes at most one fact in between.
// The second start must report that fact and no other.
TEST_F(AnalyticsSessionTest, ALaterRunSendsNoFirstRunAndADeviceEventOnlyForAChangedValue)
{
    struct Case
    {
        const char* change;
        std::vector<std::string> kinds;
        ordered_json changed;
    };
    // A null in the last member marks the row that expects no device event; the others give the
    // exact changed-keys list.
    const Case kCases[] = {
        {"nothing", {"appStart", "custom:orvex.levelLoaded"}, nullptr},
        {"os", {"appStart", "deviceInfo", "custom:orvex.levelLoaded"}, {"os_ver"}},
        {"app", {"appStart", "deviceInfo", "custom:orvex.levelLoaded"}, {"app_ver"}},
        {"debug", {"appStart", "deviceInfo", "custom:orvex.levelLoaded"}, {"debug_build"}},
    };
    for (const Case& c : kCases)
    {
        SetUp();
        ASSERT_EQ(Start(), Code::Success);
        const std::string userId = StoredValues()["userid"];
        // Status 200 is enough for the tag to be stored, even with the updated flag false. The
        // second run's request header below depends on it.
        Fetched(200, "v1", false);
        // Two hours are well past the resume time, which the pause test places between 29 and 31
        // minutes.
        Now() += 2 * 60 * kMinute;
        const std::string change = c.change;
        if (change == "os")
            Platform().operatingSystem = "Debian 14";
        else if (change == "app")
            Platform().appVersion = "1.1";
        else if (change == "debug")
            Engine().isDebugBuild = true;
        // The changed value is in place before the new session is made, and the files stay, so the
        // difference is between stored and current values.
        NewRun();
        ClearRecord();
        ASSERT_EQ(Start(), Code::Success) << c.change;
        EXPECT_EQ(EventKinds(), c.kinds) << c.change;
        // When there is a device event it is the second one, between the session start and the
        // level.
        if (!c.changed.is_null())
            EXPECT_EQ(EventJson(1)["changed"], c.changed) << c.change;
        EXPECT_EQ(StoredValues()["userid"], userId) << "one user per installation";
        ASSERT_EQ(Bridge().configRequests.size(), 1u);
        // Indexing a map adds an empty text for a missing header, so its absence shows as a
        // mismatch with "v1" and not as an exception.
        EXPECT_EQ(Bridge().configRequests[0].headers["If-None-Match"], "v1") << c.change;
    }
}

TEST_F(AnalyticsSessionTest, TheDeviceEventCarriesTheIdentifiersItHasAndTheAdvertisingOneWhenItArrives)
{
    // Install mode 0 makes the optional member disappear, in contrast to the first test, where the
    // default fake gives "dev_release".
    Platform().installMode = 0;
    Platform().isPlatformCode11 = true;
    Engine().adsId = "ads-1";
    Engine().adsTracking = true;
    ASSERT_EQ(Start(), Code::Success);
    ASSERT_EQ(EventKinds().at(2), "deviceInfo");
    const ordered_json device = EventJson(2);
    EXPECT_FALSE(device.contains("app_install_mode")) << "install mode code 0 has no text";
    EXPECT_EQ(device["adsid"], "ads-1");
    EXPECT_EQ(device["ads_tracking"], true);
    EXPECT_EQ(device["deviceid"], "device-1");
    EXPECT_EQ(device["ram"], "4096");

    ASSERT_NE(LastAdvertisingCallback(), nullptr) << "platform code 11 asks for the identifier";
    auto* callback = static_cast<OrvexEngine::Application::AdvertisingIdentifierCallback*>(LastAdvertisingCallback());
    struct Case
    {
        const char* identifier;
        const char* error;
        size_t events;
    };
    // An error wins over a usable identifier, and an empty identifier without an error is ignored.
    // The accepted row has to stay last, because the checks after the loop read the event it
    // queued.
    const Case kCases[] = {{"ads-2", "denied", 0}, {"", nullptr, 0}, {"ads-2", nullptr, 1}};
    for (const Case& c : kCases)
    {
        ClearRecord();
        // Tracking is reported as false here although the engine said true at the start, so the
        // late event must carry the callback's value.
        callback->Invoke(T(c.identifier), false, c.error != nullptr ? T(c.error) : nullptr);
        ASSERT_EQ(Bridge().events.size(), c.events) << c.identifier << " / " << (c.error ? c.error : "");
    }
    const ordered_json late = EventJson(0);
    EXPECT_EQ(late["adsid"], "ads-2");
    EXPECT_EQ(late["ads_tracking"], false);
    // The late event names the identifier as the only changed value, unlike the device event at
    // the start.
    EXPECT_EQ(late["changed"], ordered_json({"adsid"}));
    // TearDown clears the configuration callback but not this one, so the test drops it itself.
    LastAdvertisingCallback() = nullptr;
}

// Runs for 10 seconds, pauses, resumes and runs for 5 more. The second pause shows whether the
// first stretch was kept.
TEST_F(AnalyticsSessionTest, APauseWithinTheResumeTimeKeepsTheSessionAndALongerOneStartsANewOne)
{
    struct Case
    {
        int64_t pauseMinutes;
        bool newSession;
        int64_t durationAfterResume;  // running seconds the next pause reports
    };
    // After 29 minutes the session goes on, and 10 + 5 gives 15 seconds; after 31 minutes a new
    // one starts and reports 5. The pause itself is not counted in either case.
    const Case kCases[] = {{29, false, 15}, {31, true, 5}};
    for (const Case& c : kCases)
    {
        SetUp();
        ASSERT_EQ(Start(), Code::Success);
        const int64_t firstSession = gSession->get_header()->get_sessionId();
        gSession->OnUserAction();
        gSession->OnUserAction();
        Now() += 10000;
        ClearRecord();
        gSession->OnAppPause();
        ASSERT_EQ(EventKinds(), (std::vector<std::string>{"appRunning"}));
        EXPECT_EQ(EventJson(0)["duration"], 10);
        // Two OnUserAction calls were made above, and they appear as the first count.
        EXPECT_EQ(EventJson(0)["first_count"], 2);
        // A paused session refuses reports with the same code as one that was never started.
        EXPECT_EQ(gSession->CustomEvent(T("whilePaused"), nullptr), Code::NotStarted);

        Now() += c.pauseMinutes * kMinute;
        ClearRecord();
        gSession->OnAppResume();
        EXPECT_EQ(gSession->get_header()->get_sessionId() != firstSession, c.newSession) << c.pauseMinutes;
        // The emptiness test guards the index, since a resumed session may queue no events.
        EXPECT_EQ(!EventKinds().empty() && EventKinds()[0] == "appStart", c.newSession) << c.pauseMinutes;
        Now() += 5000;
        ClearRecord();
        gSession->OnAppPause();
        ASSERT_EQ(EventKinds(), (std::vector<std::string>{"appRunning"})) << c.pauseMinutes;
        EXPECT_EQ(EventJson(0)["duration"], c.durationAfterResume) << c.pauseMinutes;
        // A zero count is left out of the event, so a missing member is the sign that the counter
        // was reset.
        EXPECT_EQ(EventJson(0).contains("first_count"), !c.newSession) << "a new session zeroes the counters";
    }
}

// The clock stands still while the events are sent, so they share one window that begins at the
// starting time.
TEST_F(AnalyticsSessionTest, TheHundredAndFirstCustomEventWithinAnHourIsRateLimited)
{
    ASSERT_EQ(Start(), Code::Success);
    // The default limit is 100 an hour: indexes 0 to 99 pass and the next call is refused.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(gSession->CustomEvent(T("tap"), nullptr), Code::Success) << i;
    EXPECT_EQ(gSession->CustomEvent(T("tap"), nullptr), Code::RateLimited);
    ClearRecord();
    // The limit is already used up here, so a level event that counted against it would be missing
    // from the record.
    gSession->OnLevelLoaded(2);
    EXPECT_EQ(EventKinds(), (std::vector<std::string>{"custom:orvex.levelLoaded"})) << "level events are not limited";
    // Exactly 60 minutes after the window began is already a new window; no further millisecond is
    // needed.
    Now() += 60 * kMinute;
    EXPECT_EQ(gSession->CustomEvent(T("tap"), nullptr), Code::Success) << "a new hour";
}

TEST_F(AnalyticsSessionTest, CustomEventParametersAreCountedMeasuredAndTyped)
{
    ASSERT_EQ(Start(), Code::Success);
    // A list is an object the checks have no text for, so the whole event is refused as an invalid
    // argument.
    auto* withList = Parameters::New();
    withList->set_Item(T("list"), reinterpret_cast<System::Object*>(System::Collections::Generic::List<System::Object*>::New()));
    auto* longText = Parameters::New();
    // One character of key and 500 of text make 501, one over the limit, although the text alone
    // would fit.
    longText->set_Item(T("k"), T(std::string(500, 'x')));
    // One parameter for each numeric width, so that a type missing from the check shows up as a
    // refusal. Int32 is covered by ParametersOf.
    auto* everyType = Parameters::New();
    everyType->set_Item(T("u8"), static_cast<System::Object*>(xelcor::Box(uint8_t(1))));
    everyType->set_Item(T("i8"), static_cast<System::Object*>(xelcor::Box(int8_t(-1))));
    everyType->set_Item(T("u16"), static_cast<System::Object*>(xelcor::Box(uint16_t(2))));
    everyType->set_Item(T("i16"), static_cast<System::Object*>(xelcor::Box(int16_t(-2))));
    everyType->set_Item(T("u32"), static_cast<System::Object*>(xelcor::Box(uint32_t(3))));
    everyType->set_Item(T("u64"), static_cast<System::Object*>(xelcor::Box(uint64_t(4))));
    everyType->set_Item(T("i64"), static_cast<System::Object*>(xelcor::Box(int64_t(5))));
    everyType->set_Item(T("f"), static_cast<System::Object*>(xelcor::Box(1.5f)));
    everyType->set_Item(T("d"), static_cast<System::Object*>(xelcor::Box(2.5)));
    everyType->set_Item(T("b"), static_cast<System::Object*>(xelcor::Box(true)));
    auto* withChar = Parameters::New();
    // The remaining accepted kinds: a character, a decimal, a text and a null value.
    withChar->set_Item(T("c"), static_cast<System::Object*>(xelcor::Box(char16_t(u'z'))));
    withChar->set_Item(T("m"), static_cast<System::Object*>(xelcor::Box(System::Decimal::From(int64_t(7)))));
    withChar->set_Item(T("s"), T("text"));
    withChar->set_Item(T("none"), nullptr);
    // Keys and the values' texts ("2.5", "-12", "False") add up to exactly the limit, then one over.
    auto atLimit = [](int filler) {
        // Four keys of one character and the texts of 3, 3 and 5 characters make 15. A filler of
        // 485 reaches exactly 500, and 486 gives 501.
        auto* parameters = Parameters::New();
        parameters->set_Item(T("d"), static_cast<System::Object*>(xelcor::Box(2.5)));
        parameters->set_Item(T("n"), static_cast<System::Object*>(xelcor::Box(int64_t(-12))));
        parameters->set_Item(T("b"), static_cast<System::Object*>(xelcor::Box(false)));
        parameters->set_Item(T("s"), T(std::string(size_t(filler), 'x')));
        return parameters;
    };
    struct Case
    {
        const char* what;
        Parameters* parameters;
        Code expected;
    };
    // Both limits are inclusive: ten parameters and 500 characters pass, one more of either fails
    // with its own code. A null dictionary is an event without parameters.
    const Case kCases[] = {
        {"text exactly at the limit", atLimit(485), Code::Success},
        {"text one over the limit", atLimit(486), Code::TooLong},
        {"ten", ParametersOf(10), Code::Success},
        {"eleven", ParametersOf(11), Code::TooManyParameters},
        {"a list value", withList, Code::InvalidArgument},
        {"key and text over 500", longText, Code::TooLong},
        {"numbers and bools", everyType, Code::Success},
        {"char, decimal, text, null", withChar, Code::Success},
        {"none at all", nullptr, Code::Success},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(gSession->CustomEvent(T("levelWon"), c.parameters), c.expected) << c.what;
    // The accepted event is sent again on a cleared record, so index 0 is certain to be this one.
    ClearRecord();
    ASSERT_EQ(gSession->CustomEvent(T("levelWon"), withChar), Code::Success);
    const ordered_json sent = EventJson(0);
    EXPECT_EQ(sent["name"], "levelWon");
    EXPECT_EQ(sent["custom_params"]["s"], "text");
}

TEST_F(AnalyticsSessionTest, TheChecksRunInOrderSoANullNameIsInvalidEvenWhileDisabled)
{
    EXPECT_EQ(gSession->CustomEvent(T("early"), nullptr), Code::NotStarted) << "before Start";
    // A refused Start leaves the session unstarted and without a bridge, which the folder name
    // below shows; a correct Start afterwards succeeds.
    EXPECT_EQ(Start(""), Code::InvalidArgument);
    EXPECT_EQ(System::String::ToUtf8(gSession->get_ServiceFolderName()), "Analytics") << "no bridge kept";
    ASSERT_EQ(Start(), Code::Success);
    EXPECT_EQ(System::String::ToUtf8(gSession->get_ServiceFolderName()), "Orvex/app/Analytics") << "the bridge's";
    // From here on reports are disabled, so any other code in the table proves that its check runs
    // before the enabled check.
    ASSERT_TRUE(gSession->ParseConfig(T(R"({"analytics":{"enabled":false}})")));
    const System::Decimal one = System::Decimal::From(int64_t(1));
    struct Case
    {
        const char* what;
        Code actual;
        Code expected;
    };
    // The calls happen while the table is built, from top to bottom as the language guarantees for
    // braces. The two Start rows therefore run last, on a session that is already started: a
    // repeated Start succeeds, and a null identifier is still refused.
    const Case kCases[] = {
        {"custom, null name", gSession->CustomEvent(nullptr, nullptr), Code::InvalidArgument},
        {"custom, empty name", gSession->CustomEvent(T(""), nullptr), Code::InvalidArgument},
        {"custom, long name", gSession->CustomEvent(T(std::string(101, 'n')), nullptr), Code::TooLong},
        {"custom", gSession->CustomEvent(T("x"), nullptr), Code::Disabled},
        {"user id, null", gSession->SetUserId(nullptr), Code::InvalidArgument},
        {"user id, long", gSession->SetUserId(T(std::string(101, 'u'))), Code::TooLong},
        {"user id", gSession->SetUserId(T("u")), Code::Disabled},
        {"gender", gSession->SetUserGender(UserGender::Female), Code::Disabled},
        {"birth year", gSession->SetUserBirthYear(1990), Code::Disabled},
        {"transaction, no product", gSession->Transaction(nullptr, one, T("EUR"), nullptr, nullptr), Code::InvalidArgument},
        {"transaction, no currency", gSession->Transaction(T("gem"), one, T(""), nullptr, nullptr), Code::InvalidArgument},
        {"transaction, long currency", gSession->Transaction(T("gem"), one, T(std::string(21, 'c')), nullptr, nullptr),
         Code::TooLong},
        {"transaction", gSession->Transaction(T("gem"), one, T("EUR"), nullptr, nullptr), Code::Disabled},
        {"start again", Start(), Code::Success},
        {"start without an application", Start(nullptr), Code::InvalidArgument},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

// A value equal to the stored one succeeds without queuing an event, so a game may repeat these
// calls on each launch.
TEST_F(AnalyticsSessionTest, UserValuesAlreadyStoredSendNothing)
{
    ASSERT_EQ(Start(), Code::Success);
    EXPECT_EQ(gSession->SetUserId(T("player-7")), Code::Success);
    EXPECT_EQ(gSession->SetUserGender(UserGender::Male), Code::Success);
    EXPECT_EQ(gSession->SetUserBirthYear(1990), Code::Success);
    ClearRecord();
    EXPECT_EQ(gSession->SetUserId(T("player-7")), Code::Success);
    EXPECT_EQ(gSession->SetUserGender(UserGender::Male), Code::Success);
    EXPECT_EQ(gSession->SetUserBirthYear(1990), Code::Success);
    EXPECT_TRUE(Bridge().events.empty());
    // Code 9 differs from the stored gender and is therefore sent. It has no text of its own and
    // appears as "U".
    EXPECT_EQ(gSession->SetUserGender(static_cast<UserGender>(9)), Code::Success);
    ASSERT_EQ(Bridge().events.size(), 1u);
    EXPECT_EQ(EventJson(0)["sex"], "U");
    const ordered_json stored = StoredValues();
    EXPECT_EQ(stored["custom_userid"], "player-7");
    EXPECT_EQ(stored["birth_year"], 1990);
}

TEST_F(AnalyticsSessionTest, TransactionsAreNumberedAcrossRuns)
{
    ASSERT_EQ(Start(), Code::Success);
    const System::Decimal amount = System::Decimal::From(0.99);
    // This transaction takes number 1. The counter is kept in the stored values, so the session
    // made by NewRun goes on with 2.
    ASSERT_EQ(gSession->Transaction(T("gem"), amount, T("EUR"), T("receipt"), nullptr), Code::Success);
    NewRun();
    ASSERT_EQ(Start(), Code::Success);
    ClearRecord();
    ASSERT_EQ(gSession->Transaction(T("gem"), amount, T("EUR"), nullptr, nullptr), Code::Success);
    const ordered_json sent = EventJson(0);
    EXPECT_EQ(sent["transactionid"], 2);
    EXPECT_FALSE(sent.contains("receipt"));
    EXPECT_EQ(Bridge().events[0].flags, 1) << "sent at once";
}

TEST_F(AnalyticsSessionTest, APlatformListWithoutThisPlatformDisablesReportsUntilALaterConfigurationEnablesThem)
{
    ASSERT_EQ(Start(), Code::Success);
    // The file is put in place before the callback, because the session reads the fetched
    // configuration from it. The fake platform is IPhonePlayer, which this list does not name.
    Bridge().files["config"] = R"({"analytics":{"platforms":["Android"]}})";
    Fetched(200, "a", true);
    EXPECT_EQ(gSession->CustomEvent(T("x"), nullptr), Code::Disabled);
    EXPECT_EQ(gSession->SetUserId(T("u")), Code::Disabled);
    // Parses directly, without a fetch. The list now includes the fake platform, and reports work
    // again without another Start.
    ASSERT_TRUE(gSession->ParseConfig(T(R"({"analytics":{"enabled":true,"platforms":["Android","IPhonePlayer"]}})")));
    EXPECT_EQ(gSession->CustomEvent(T("x"), nullptr), Code::Success);
}

TEST_F(AnalyticsSessionTest, QuittingPausesThenStopsTheHandlerAndTheDispatcher)
{
    struct Case
    {
        const char* from;
        std::vector<std::string> calls;
    };
    // Quitting while running first does the work of a pause, which queues the running time and
    // pauses the handler; a session already paused goes straight to the two stops. Without a Start
    // there is nothing to stop.
    const Case kCases[] = {
        {"running", {"QueueEvent", "PauseEventHandler true", "StopEventHandler", "StopEventDispatcher"}},
        {"paused", {"StopEventHandler", "StopEventDispatcher"}},
        {"not started", {}},
    };
    for (const Case& c : kCases)
    {
        SetUp();
        const std::string from = c.from;
        if (from != "not started")
            ASSERT_EQ(Start(), Code::Success);
        Now() += 3000;
        if (from == "paused")
            gSession->OnAppPause();
        // Cleared after the optional pause, so that the paused row lists the calls of the quit
        // alone.
        ClearRecord();
        gSession->OnAppQuit();
        EXPECT_EQ(Bridge().calls, c.calls) << c.from;
        EXPECT_EQ(gSession->get_state(), int32_t(AnalyticsSession::kNotStarted)) << c.from;
    }
}

TEST_F(AnalyticsSessionTest, OnlyAFreshConfigurationReplacesTheTagAndTheValuesButEveryFetchStartsTheDispatcher)
{
    struct Case
    {
        int32_t status;
        const char* tag;
        bool updated;
        const char* storedTag;
        int32_t eventsPerRequest;
    };
    // The tag and the limit move together. Status 304 keeps both although the answer carries a
    // tag, and status 500 keeps both although the updated flag is true.
    const Case kCases[] = {
        {200, "v2", true, "v2", 9},
        {304, "v2", false, "v1", 7},
        {500, "", true, "v1", 7},
        {0, nullptr, false, "v1", 7},
    };
    for (const Case& c : kCases)
    {
        SetUp();
        // The limit 7 is on the device before Start and 9 is written after it, so the dispatcher's
        // limit tells which text the session used.
        Bridge().files["config"] = R"({"analytics":{"dispatch":{"handler":{"maxEventsPerRequest":7}}}})";
        // A store with nothing but the tag is valid; the values it lacks do not keep Start from
        // succeeding.
        Bridge().files["values"] = R"({"config_etag":"v1"})";
        ASSERT_EQ(Start(), Code::Success);
        EXPECT_EQ(Bridge().configRequests.at(0).headers["If-None-Match"], "v1");
        // What a download would have written had it succeeded.
        Bridge().files["config"] = R"({"analytics":{"dispatch":{"handler":{"maxEventsPerRequest":9}}}})";
        Fetched(c.status, c.tag, c.updated);
        EXPECT_EQ(StoredValues()["config_etag"], c.storedTag) << c.status;
        // A failed fetch must start the dispatcher as well, or the events would stay queued for as
        // long as the endpoint cannot be reached.
        ASSERT_EQ(Bridge().dispatcherStarts.size(), 1u) << c.status;
        const DispatcherStart& start = Bridge().dispatcherStarts[0];
        EXPECT_EQ(start.maxEventsPerRequest, c.eventsPerRequest) << c.status;
        EXPECT_EQ(start.sessionHeaderKey, "header");
        EXPECT_EQ(start.eventsKey, "events");
        EXPECT_EQ(start.eventUrl, kEventUrl);
        // 30 days of 86400 seconds. This and the following values are the defaults, since the file
        // sets only the events per request.
        EXPECT_EQ(start.maxEventAgeSeconds, 2592000);
        EXPECT_EQ(start.maxContinuousRequests, 20);
        EXPECT_EQ(start.continuousRequestPauseSeconds, 60);
        EXPECT_EQ(start.retryDelays, (std::vector<int32_t>{30, 60, 120, 300, 900, 3600}));
        EXPECT_FALSE(start.hasHeaders) << "no debug header in a release build";
    }
}

TEST_F(AnalyticsSessionTest, ADebugBuildStartsTheDispatcherWithTheDebugHeader)
{
    Engine().isDebugBuild = true;
    ASSERT_EQ(Start(), Code::Success);
    // The dispatcher starts only after the fetch has ended, and an unchanged configuration is
    // enough for that.
    Fetched(304, nullptr, false);
    ASSERT_EQ(Bridge().dispatcherStarts.size(), 1u);
    EXPECT_EQ(Bridge().dispatcherStarts[0].headers, (std::map<std::string, std::string>{{"X-Analytics-Debug", "true"}}));
}

TEST_F(AnalyticsSessionTest, AWebPlayerRequestsItsConfigurationWithoutHeaders)
{
    Platform().isWebPlayer = true;
    ASSERT_EQ(Start(), Code::Success);
    ASSERT_EQ(Bridge().configRequests.size(), 1u);
    // Checks that no header collection was passed at all, which an empty map would not show.
    EXPECT_FALSE(Bridge().configRequests[0].hasHeaders);
}

TEST_F(AnalyticsSessionTest, ARemoteEventUrlIsTakenOnlyWhenHttpsOrOnTheLoopbackHost)
{
    struct Case
    {
        const char* url;
        bool taken;
    };
    const Case kCases[] = {
        {"https://collector.example/v1", true},
        {"HTTPS://collector.example/v1", true},
        {"http://127.0.0.1:8080/e", true},
        {"http://localhost/e", true},
        {"http://[::1]:80/e", true},
        {"http://collector.example/v1", false},
        {"http://127.0.0.1.evil.example/e", false},
        {"http://user@collector.example/e", false},
        {"ftp://collector.example/e", false},
        {"collector.example", false},
    };
    // One session serves the whole table, so each accepted URL stays in force for the rows after
    // it.
    ASSERT_EQ(Start(), Code::Success);
    for (const Case& c : kCases)
    {
        Engine().logged.clear();
        const std::string before = System::String::ToUtf8(gSession->get_config()->get_eventUrl());
        // Parsing succeeds even when the URL is refused; the refusal shows only in the unchanged
        // value and the one logged warning.
        ASSERT_TRUE(gSession->ParseConfig(T(ordered_json({{"analytics", {{"eventUrl", c.url}}}}).dump())));
        const std::string after = System::String::ToUtf8(gSession->get_config()->get_eventUrl());
        EXPECT_EQ(after, c.taken ? std::string(c.url) : before) << c.url;
        EXPECT_EQ(Engine().logged.size(), c.taken ? 0u : 1u) << c.url;
        if (!c.taken && !Engine().logged.empty())
            EXPECT_NE(Engine().logged[0].find(c.url), std::string::npos) << "the warning names the refused URL";
    }
}

TEST_F(AnalyticsSessionTest, TheRemoteConfigurationSetsEveryLimitAndTakesInt64Numbers)
{
    ASSERT_EQ(Start(), Code::Success);
    // The numbers within the limits, handler and custom groups differ from each other, so a value
    // read into the wrong setting shows up in the comparison.
    ASSERT_TRUE(gSession->ParseConfig(T(R"({"analytics":{
        "limits":{"maxAppIdLength":11,"maxUserIdLength":12,"maxCurrencyLength":13,"maxProductIdLength":14,
                  "maxCustomEventNameLength":15},
        "dispatch":{"sessionResumeTimeoutSeconds":60,"networkRetryDelays":[1,2,3],
                    "handler":{"eventsPerBlock":21,"maxEventsPerRequest":22,"maxEventAgeSeconds":23,
                               "maxContinuousRequests":24,"continuousRequestPauseSeconds":25,"handlerValueA":26}},
        "events":{"custom":{"maxCustomEventsPerHour":31,"maxParameters":32,"maxParametersTextLength":33}}}})")));
    AnalyticsConfig* config = gSession->get_config();
    // Listed in the order of the expected values below. The resume timeout is given in seconds and
    // kept in milliseconds, so 60 becomes 60000; for the retry delays only the length, 3, is
    // compared.
    const std::vector<int64_t> actual = {
        config->get_maxAppIdLength(),        config->get_maxUserIdLength(),
        config->get_maxCurrencyLength(),     config->get_maxProductIdLength(),
        config->get_maxCustomEventNameLength(), config->get_sessionResumeTimeoutMs(),
        config->get_eventsPerBlock(),        config->get_maxEventsPerRequest(),
        config->get_maxEventAgeSeconds(),    config->get_maxContinuousRequests(),
        config->get_continuousRequestPauseSeconds(), config->get_handlerValueA(),
        config->get_maxCustomEventsPerHour(), config->get_maxParameters(),
        config->get_maxParametersTextLength(), config->get_networkRetryDelays()->Length()};
    EXPECT_EQ(actual, (std::vector<int64_t>{11, 12, 13, 14, 15, 60000, 21, 22, 23, 24, 25, 26, 31, 32, 33, 3}));
    // The text has no "enabled" member, and its absence leaves analytics on.
    EXPECT_TRUE(config->get_enabled());
}

TEST_F(AnalyticsSessionTest, StoredFilesThatDoNotReadGiveAnEmptyStoreAndAConfigurationThatChangesNothing)
{
    // An empty text, a cut-off one, roots of the wrong kind, bytes that are not UTF-8, and an
    // object whose members have the wrong types. The birth year there, 3000000000, is above the
    // Int32 maximum of 2147483647.
    const char* const kStoreTexts[] = {
        "", "{", "[1,2]", "null", "\xff\xfe\x01",
        R"({"userid":5,"sessionid":"x","last_activity":"y","first_run_done":"yes","birth_year":3000000000,)"
        R"("custom_window_count":"many","running_seconds":1.5,"config_etag":[1]})",
    };
    // The last text has a usable limit of 1 beside a number too large for Int32. It shows that a
    // configuration is taken as a whole or not at all.
    const char* const kConfigTexts[] = {
        "{", "[]", R"({"analytics":[]})", R"({"analytics":{"events":{"custom":{"maxParameters":3000000000}}}})",
        R"({"analytics":{"limits":{"maxAppIdLength":1},"dispatch":{"handler":{"eventsPerBlock":9000000000}}}})",
    };
    for (const char* storeText : kStoreTexts)
    {
        for (const char* configText : kConfigTexts)
        {
            // Every store text is paired with every configuration text on a fresh device, so a
            // failure in one file cannot hide behind the other.
            SetUp();
            Bridge().files["values"] = storeText;
            Bridge().files["config"] = configText;
            ASSERT_EQ(Start(), Code::Success) << storeText << " / " << configText;
            // Had the limit of 1 been applied before the bad number was met, this would read 1 and
            // not the default 100.
            EXPECT_EQ(gSession->get_config()->get_maxAppIdLength(), 100) << configText;
            EXPECT_EQ(gSession->get_config()->get_eventsPerBlock(), 300) << configText;
            // The same text given directly must report failure, while Start above succeeds in
            // spite of it.
            EXPECT_FALSE(gSession->ParseConfig(T(configText))) << configText;
            EXPECT_EQ(gSession->CustomEvent(T("x"), ParametersOf(2)), Code::Success) << storeText;
            EXPECT_EQ(gSession->SetUserBirthYear(1990), Code::Success) << storeText;
            // By now the session has written its values again, so the unreadable text has been
            // replaced by valid JSON.
            EXPECT_TRUE(nlohmann::json::accept(Bridge().files["values"])) << storeText;
        }
    }
}
}  // namespace
