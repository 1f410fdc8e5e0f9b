#pragma once

// Pieces of the event data's diagnostic texts.

#include <string>

namespace System
{
struct Object;
}

namespace OrvexEngine::EventSystems
{
// The object's own text (ToString through its class), or "Null".
std::string TextOf(System::Object* object);
}
