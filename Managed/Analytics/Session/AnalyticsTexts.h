#pragma once

// The fixed texts of the analytics client that the collection and configuration endpoints
// define: file names, URLs, header names, the session header's, the persisted values' and the
// remote configuration's member names. Listed once in the folder's README.
namespace OrvexEngine::Analytics::SessionTexts
{
// Files of the cloud service's folder.
constexpr const char kStoreFileName[] = "values";
constexpr const char kConfigFileName[] = "config";

// Nothing in this repository reaches them: the player's own settings keep analytics off and
// tests point the test URLs at a local server.
constexpr const char kDefaultEventUrl[] = "https://collect.analytics.orvex.example/events";
constexpr const char kDefaultConfigUrl[] = "https://config.analytics.orvex.example";
constexpr const char kConfigUrlSeparator[] = "/apps/";
constexpr const char kConfigUrlSuffix[] = "/config.json";

constexpr const char kSdkVersionPrefix[] = "orvexengine-";
constexpr const char kLevelEventName[] = "orvex.levelLoaded";
constexpr const char kServiceFolderName[] = "Analytics";
constexpr const char kTrackerObjectName[] = "OrvexAnalyticsTracker";

// The configuration request's headers and the dispatcher's.
constexpr const char kPlatformHeader[] = "X-Analytics-Platform";
constexpr const char kSdkVersionHeader[] = "X-Analytics-Sdk-Version";
constexpr const char kUserHeader[] = "X-Analytics-User";
constexpr const char kEntityTagHeader[] = "If-None-Match";
constexpr const char kDebugHeader[] = "X-Analytics-Debug";

// The body the dispatcher posts: {"header":<session header>,"events":[...]}.
constexpr const char kSessionHeaderKey[] = "header";
constexpr const char kEventsKey[] = "events";

// The level event's parameters.
constexpr const char kLevelIndexKey[] = "level_index";
constexpr const char kLevelCountKey[] = "level_count";
constexpr const char kLevelNameKey[] = "level_name";

// The session header.
constexpr const char kHeaderAppIdKey[] = "appid";
constexpr const char kHeaderUserIdKey[] = "userid";
constexpr const char kHeaderSessionIdKey[] = "sessionid";
constexpr const char kHeaderPlatformKey[] = "platform";
constexpr const char kHeaderSdkVersionKey[] = "sdk_ver";
constexpr const char kHeaderDebugKey[] = "debug_device";

// The device event's names of the tracked values, as its changed-keys list names them.
constexpr const char kChangedAppVersion[] = "app_ver";
constexpr const char kChangedOperatingSystem[] = "os_ver";
constexpr const char kChangedSdkVersion[] = "sdk_ver";
constexpr const char kChangedDebugBuild[] = "debug_build";
constexpr const char kChangedAdsId[] = "adsid";
}  // namespace OrvexEngine::Analytics::SessionTexts

// The members of the persisted values' file.
namespace OrvexEngine::Analytics::StoredKeys
{
constexpr const char kInstallUserId[] = "userid";
constexpr const char kLastActivityTime[] = "last_activity";
constexpr const char kSessionId[] = "sessionid";
constexpr const char kFirstRunDone[] = "first_run_done";
constexpr const char kRunningSeconds[] = "running_seconds";
constexpr const char kFirstActionCount[] = "first_count";
constexpr const char kSecondActionCount[] = "second_count";
constexpr const char kTransactionNumber[] = "transaction_number";
constexpr const char kGameUserId[] = "custom_userid";
constexpr const char kGender[] = "sex";
constexpr const char kBirthYear[] = "birth_year";
constexpr const char kCustomWindowStart[] = "custom_window_start";
constexpr const char kCustomWindowCount[] = "custom_window_count";
constexpr const char kConfigEntityTag[] = "config_etag";
constexpr const char kReportedOperatingSystem[] = "reported_os_ver";
constexpr const char kReportedAppVersion[] = "reported_app_ver";
constexpr const char kReportedSdkVersion[] = "reported_sdk_ver";
constexpr const char kReportedDebugBuild[] = "reported_debug_build";
}  // namespace OrvexEngine::Analytics::StoredKeys

// The members of the remote configuration: {"analytics":{...}} with these inside.
namespace OrvexEngine::Analytics::ConfigKeys
{
constexpr const char kRoot[] = "analytics";
constexpr const char kEnabled[] = "enabled";
constexpr const char kEventUrl[] = "eventUrl";
constexpr const char kPlatforms[] = "platforms";
constexpr const char kLimits[] = "limits";
constexpr const char kMaxAppIdLength[] = "maxAppIdLength";
constexpr const char kMaxUserIdLength[] = "maxUserIdLength";
constexpr const char kMaxCurrencyLength[] = "maxCurrencyLength";
constexpr const char kMaxProductIdLength[] = "maxProductIdLength";
constexpr const char kMaxCustomEventNameLength[] = "maxCustomEventNameLength";
constexpr const char kDispatch[] = "dispatch";
constexpr const char kResumeTimeoutSeconds[] = "sessionResumeTimeoutSeconds";
constexpr const char kNetworkRetryDelays[] = "networkRetryDelays";
constexpr const char kHandler[] = "handler";
constexpr const char kEventsPerBlock[] = "eventsPerBlock";
constexpr const char kMaxEventsPerRequest[] = "maxEventsPerRequest";
constexpr const char kMaxEventAgeSeconds[] = "maxEventAgeSeconds";
constexpr const char kMaxContinuousRequests[] = "maxContinuousRequests";
constexpr const char kContinuousRequestPauseSeconds[] = "continuousRequestPauseSeconds";
constexpr const char kHandlerValueA[] = "handlerValueA";
// The same text as the dispatcher's events key.
constexpr const char kCustomEvents[] = "events";
constexpr const char kCustomEventLimits[] = "custom";
constexpr const char kMaxCustomEventsPerHour[] = "maxCustomEventsPerHour";
constexpr const char kMaxParameters[] = "maxParameters";
constexpr const char kMaxParametersTextLength[] = "maxParametersTextLength";
}  // namespace OrvexEngine::Analytics::ConfigKeys
