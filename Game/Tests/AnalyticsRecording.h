/*
 * Runs a real analytics session on fake platform information and a recording bridge, and reads
 * back what the game sent as JSON that a test can compare. Start comes first: it clears the shared
 * recordings, sets the manual clock and installs the session as the client's instance.
 * CustomEvents then parses the bridge's queue, and Stop removes the clock and drops the session
 * pointer.
 */
#pragma once

// The analytics client's session started on the analytics tests' recording bridge, and the
// custom events the game sent through it.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Managed/Analytics/Client/AnalyticsClient.h"
#include "Managed/Analytics/Session/AnalyticsClock.h"
#include "Managed/Analytics/Session/AnalyticsSession.h"
#include "Managed/Analytics/Tests/SessionTestDoubles.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace AnalyticsRecording
{
// Static storage: the collector scans it.
inline OrvexEngine::Analytics::AnalyticsSession* gSession = nullptr;

inline void Start()
{
    using namespace SessionDoubles;
    // Bridge and platform state outlive a test, so events left by an earlier one would otherwise
    // be counted.
    Bridge() = {};
    Platform() = {};
    UseManualClock();
    Now() = 1700000000000;
    gSession = xelcor::New<OrvexEngine::Analytics::AnalyticsSession>(
        reinterpret_cast<OrvexEngine::Analytics::IPlatformInfo*>(xelcor::New<FakePlatformInfo>()));
    // A failed start returns from here before the client's instance is replaced.
    ASSERT_EQ(gSession->Start(System::String::FromUtf8("game"),
                              reinterpret_cast<OrvexEngine::Analytics::AnalyticsSession::Bridge*>(xelcor::New<RecordingBridge>()),
                              System::String::FromUtf8("http://127.0.0.1:9/config"), System::String::FromUtf8("http://127.0.0.1:9/events")),
              OrvexEngine::Analytics::AnalyticsResultCode::Success);
    OrvexEngine::Analytics::AnalyticsClient::s_Instance = reinterpret_cast<OrvexEngine::Analytics::IAnalyticsSession*>(gSession);
}

inline void Stop()
{
    OrvexEngine::Analytics::SetAnalyticsClock(nullptr);
    gSession = nullptr;
}

// The custom events the session queued, by name, with their entries.
inline std::vector<nlohmann::json> CustomEvents()
{
    std::vector<nlohmann::json> events;
    for (const SessionDoubles::QueuedEvent& queued : SessionDoubles::Bridge().events)
    {
        const nlohmann::json event = nlohmann::json::parse(queued.json);
        // rfind from position 0 is a prefix test: "orvex.x" is left out, "my.orvex.x" is kept.
        if (event["type"] == "custom" && event["name"].get<std::string>().rfind("orvex.", 0) != 0)
            events.push_back({{"name", event["name"]}, {"entries", event["custom_params"]}});
    }
    return events;
}
}
