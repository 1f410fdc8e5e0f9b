/*
 * Turns an object reference into UTF-8 text for diagnostics, with a fixed word in place of a null
 * pointer.
 */
#include "Managed/UIEventsControls/EventData/EventDataText.h"

#include "Managed/EngineAPI/Object.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace OrvexEngine::EventSystems
{
std::string TextOf(System::Object* object)
{
    if (object == nullptr)
        return "Null";
    return System::String::ToUtf8(object->ToStringVirtual());
}
}
