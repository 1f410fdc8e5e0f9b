#pragma once

// The custom event both analytics benchmarks send: "levelWon" with ten parameters (numbers,
// texts, bools), as a game script builds it, and the same object built by nlohmann-json for
// the baselines. Round r writes r % 1000 as the first parameter.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Managed/Analytics/Events/AnalyticsEvent.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace CustomEventFixture
{
constexpr int64_t kTimestamp = 1797711108406;

struct Texts
{
    System::String* keys[10];
    System::String* name;
    System::String* values[3];
};

// Made once, in static storage, which the collector scans.
inline Texts& GetTexts()
{
    static Texts texts = [] {
        Texts made{};
        for (int i = 0; i < 10; ++i)
            made.keys[i] = System::String::FromUtf8("param" + std::to_string(i));
        made.name = System::String::FromUtf8("levelWon");
        made.values[0] = System::String::FromUtf8("forest");
        made.values[1] = System::String::FromUtf8("hard");
        made.values[2] = System::String::FromUtf8("sword");
        return made;
    }();
    return texts;
}

inline System::Object* Boxed(auto value) { return static_cast<System::Object*>(xelcor::Box(value)); }

// The game's own dictionary, new for each event.
inline OrvexEngine::Analytics::AnalyticsEvent::Parameters* GameParameters(int64_t round)
{
    Texts& texts = GetTexts();
    auto* parameters = OrvexEngine::Analytics::AnalyticsEvent::Parameters::New();
    parameters->set_Item(texts.keys[0], Boxed(int32_t(round % 1000)));
    parameters->set_Item(texts.keys[1], Boxed(int64_t(123456789)));
    parameters->set_Item(texts.keys[2], Boxed(2.5));
    parameters->set_Item(texts.keys[3], texts.values[0]);
    parameters->set_Item(texts.keys[4], Boxed(true));
    parameters->set_Item(texts.keys[5], texts.values[1]);
    parameters->set_Item(texts.keys[6], Boxed(int32_t(7)));
    parameters->set_Item(texts.keys[7], Boxed(false));
    parameters->set_Item(texts.keys[8], texts.values[2]);
    parameters->set_Item(texts.keys[9], Boxed(0.125));
    return parameters;
}

// The baselines' payload: the same event written compactly by nlohmann-json.
inline std::string PeerPayload(int64_t round)
{
    nlohmann::ordered_json parameters;
    parameters["param0"] = int32_t(round % 1000);
    parameters["param1"] = int64_t(123456789);
    parameters["param2"] = 2.5;
    parameters["param3"] = "forest";
    parameters["param4"] = true;
    parameters["param5"] = "hard";
    parameters["param6"] = 7;
    parameters["param7"] = false;
    parameters["param8"] = "sword";
    parameters["param9"] = 0.125;
    nlohmann::ordered_json event;
    event["type"] = "custom";
    event["t"] = kTimestamp;
    event["name"] = "levelWon";
    event["custom_params"] = std::move(parameters);
    return event.dump();
}
}  // namespace CustomEventFixture
