#pragma once

// OrvexEngine.Json.JsonArray: the runtime's list of objects under its own name, what the JSON
// reader makes of an array.

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::Json
{
struct JsonArray : System::Collections::Generic::List<System::Object*>
{
    XELCOR_MANAGED_CLASS();

    static JsonArray* New() { return xelcor::New<JsonArray>(); }
    // The array as JSON text, or the empty string when it holds a value without a written form.
    System::String* ToString();
};
}
