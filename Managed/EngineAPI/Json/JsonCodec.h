#pragma once

// OrvexEngine.Json.JsonCodec: compact JSON text from strings, string-keyed dictionaries,
// enumerables, numbers, booleans and null (anything else through the mapping strategy), and one
// JSON value read back from text into JsonObject, JsonArray, strings, 64-bit integers, doubles
// and booleans.
//
// The reader is lenient where old payloads need it: commas may be missing, doubled, leading or
// trailing, and text after the first complete value is ignored. It never raises on malformed
// text. Both directions stop at kMaxJsonDepth nested containers, so deep or self-reaching input
// fails instead of exhausting the stack.

#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine::Json
{
struct IJsonMappingStrategy;

constexpr int32_t kMaxJsonDepth = 256;

struct JsonCodec : System::Object
{
    XELCOR_MANAGED_CLASS();

    static IJsonMappingStrategy* s_CurrentStrategy;
    static IJsonMappingStrategy* s_DefaultStrategy;

    // Made on first use without a lock: a race makes a second, equivalent strategy.
    static IJsonMappingStrategy* get_CurrentStrategy();
    static void set_CurrentStrategy(IJsonMappingStrategy* strategy) { s_CurrentStrategy = strategy; }
    static IJsonMappingStrategy* get_DefaultStrategy();

    // The text, or null when some value has no written form.
    static System::String* Serialize(System::Object* value);
    static System::String* Serialize(System::Object* value, IJsonMappingStrategy* strategy);
    // Null text gives null and true.
    static bool TryParse(System::String* text, System::Object** value);
};
}
