#pragma once

// OrvexEngine.TextAsset: an imported text; its only member is the text, read from the engine.

#include "Managed/EngineAPI/Object.h"

namespace OrvexEngine
{
struct TextAsset : Object
{
    XELCOR_MANAGED_CLASS();

    // Up to the first zero byte of the stored text.
    System::String* get_text();
    System::String* ToString() { return get_text(); }
};
}
