/*
 * Wraps the engine's native event record for managed code. The getters hand the object to internal
 * calls, and classification, equality, hashing and text are built on those getters rather than on
 * cached copies. Internal_MakeMasterEventCurrent creates one shared event on first use, publishes
 * it as current and passes its record to the engine, so code that keeps the current event keeps
 * the same object across dispatches. ReleaseMasterEvent ends that cycle and clears both statics.
 */
#include "Managed/EngineAPI/IMGUI/Event.h"

#include "Managed/EngineAPI/Diagnostics/TextFormatUtility.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/IMGUI/IMGUIInternalCallWrappers.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(OrvexEngine::Event, OrvexEngine::kEngineImageName, "OrvexEngine", "Event", System::Object)
{
    using OrvexEngine::Event;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Field<&Event::nativeEvent>("nativeEvent", kFieldPrivate);
    c.StaticField<&Event::s_Current>("s_Current", kFieldPrivate);
    c.StaticField<&Event::s_MasterEvent>("s_MasterEvent", kFieldPrivate);
    // The casts pick one of the two _ctor overloads; a bare member pointer would be ambiguous as a
    // template argument.
    c.Constructor<static_cast<void (Event::*)()>(&Event::_ctor)>();
    c.Constructor<static_cast<void (Event::*)(int32_t)>(&Event::_ctor)>();
    c.Virtual<&Event::Finalize>("Finalize", kMethodFamily);
    c.Method<&Event::PopEvent>("PopEvent");
    c.Method<&Event::Internal_SetNativeEvent>("Internal_SetNativeEvent", kMethodPrivate);
    c.Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent", kMethodPrivate);
    c.Virtual<&Event::Equals>("Equals");
    c.Virtual<&Event::GetHashCode>("GetHashCode");
    c.Virtual<&Event::ToString>("ToString");
    c.Property<&Event::get_rawType>("rawType");
    c.Property<&Event::get_type>("type");
    c.Property<&Event::get_mousePosition>("mousePosition");
    c.Property<&Event::get_modifiers>("modifiers");
    c.Property<&Event::get_character>("character");
    c.Property<&Event::get_keyCode>("keyCode");
    c.Property<&Event::get_commandName>("commandName");
    // The null getter makes this property write-only for managed code.
    c.Property<nullptr, &Event::set_displayIndex>("displayIndex");
    c.Property<&Event::get_isKey>("isKey");
    c.Property<&Event::get_isMouse>("isMouse");
    c.Property<&Event::get_current>("current");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
// Equality ignores the caps-lock bit: a key held with caps lock is the same press.
constexpr int32_t kEventModifiersIgnoredByEquality = static_cast<int32_t>(EventModifiers::CapsLock);

// ToString uses this to decide whether the command name belongs in the text.
bool IsCommandType(EventType type) { return type == EventType::ValidateCommand || type == EventType::ExecuteCommand; }

// Puts the values into a managed object array in list order, so the first value fills {0}, the
// second {1}, and so on. The number of values must cover the highest placeholder in the format.
System::String* FormatEventText(const char* format, std::initializer_list<System::Object*> values)
{
    auto* arguments = System::SZArray<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    for (System::Object* value : values)
        arguments->Set(index++, value);
    return TextFormatUtility::Format(System::String::FromUtf8(format), arguments);
}
}  // namespace

Event* Event::s_Current = nullptr;
Event* Event::s_MasterEvent = nullptr;

// Without an argument the event belongs to display 0.
void Event::_ctor() { Event_Init::Invoke(this, 0); }
void Event::_ctor(int32_t displayIndex) { Event_Init::Invoke(this, displayIndex); }
void Event::Finalize() { Event_Cleanup::Invoke(this); }

EventType Event::get_rawType() { return static_cast<EventType>(Event_get_rawType::Invoke(this)); }
EventType Event::get_type() { return static_cast<EventType>(Event_get_type::Invoke(this)); }

Vector2 Event::get_mousePosition()
{
    // The position comes back through a pointer, so the local has to exist before the call; it
    // starts zeroed.
    Vector2 position{};
    Event_Internal_GetMousePosition::Invoke(this, &position);
    return position;
}

EventModifiers Event::get_modifiers() { return static_cast<EventModifiers>(Event_get_modifiers::Invoke(this)); }
uint16_t Event::get_character() { return Event_get_character::Invoke(this); }
int32_t Event::get_keyCode() { return Event_get_keyCode::Invoke(this); }
System::String* Event::get_commandName() { return Event_get_commandName::Invoke(this); }
void Event::set_displayIndex(int32_t value) { Event_set_displayIndex::Invoke(this, value); }

bool Event::get_isKey()
{
    EventType type = get_type();
    return type == EventType::KeyDown || type == EventType::KeyUp;
}

// The mouse types are the values 0 to 3. The unsigned cast turns a negative type into a very large
// number, so one comparison rejects both ends of the range.
bool Event::get_isMouse() { return static_cast<uint32_t>(get_type()) < 4u; }

bool Event::PopEvent(Event* outEvent) { return Event_PopEvent::Invoke(outEvent); }
void Event::Internal_SetNativeEvent(void* nativeEvent) { Event_Internal_SetNativeEvent::Invoke(nativeEvent); }

// Prepares the shared event for the next dispatch. Repeated calls reuse the same object, so the
// display index is set each time: the constructor's argument counts only for the call that creates
// it. The record pointer is handed to the engine last, once the event is set up and published.
void Event::Internal_MakeMasterEventCurrent(int32_t displayIndex)
{
    if (s_MasterEvent == nullptr)
        s_MasterEvent = xelcor::New<Event>(displayIndex);
    s_MasterEvent->set_displayIndex(displayIndex);
    s_Current = s_MasterEvent;
    Internal_SetNativeEvent(s_MasterEvent->nativeEvent);
}

// Clears both statics before freeing the record, so that neither can still lead to an event whose
// record is gone. Without a master event, as on a second call, it only resets the statics. A later
// Internal_MakeMasterEventCurrent would create a new one.
void Event::ReleaseMasterEvent()
{
    Event* master = s_MasterEvent;
    s_Current = nullptr;
    s_MasterEvent = nullptr;
    if (master != nullptr)
        master->Finalize();  // frees the record; a later finalizer finds nothing left to free
}

// Compares type and modifiers first, then the one detail that matters for the kind: the key code
// for keys, the position for mouse events. Two distinct objects of another type, such as two
// Repaint events, are never equal, even if all they hold is the same.
bool Event::Equals(System::Object* other)
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    // Requires the exact same class, which also makes the cast below valid.
    if (other->klass != klass)
        return false;
    auto* event = static_cast<Event*>(other);
    if (get_type() != event->get_type())
        return false;
    // XOR leaves the bits on which the two sets differ, and the mask then drops caps lock. Shift
    // with caps lock (33) against Shift alone (1) gives 32, which masks to 0 and passes; Shift
    // against Control gives 3 and fails.
    const int32_t differing = static_cast<int32_t>(get_modifiers()) ^ static_cast<int32_t>(event->get_modifiers());
    if ((differing & ~kEventModifiersIgnoredByEquality) != 0)
        return false;
    if (get_isKey())
        return get_keyCode() == event->get_keyCode();
    if (get_isMouse())
        return Vector2::op_Equality(get_mousePosition(), event->get_mousePosition());
    return false;
}

// Starts from 1, the low 16 bits of the key code, or the position's hash, then multiplies by 37
// and ORs in the modifiers. Key code 98 with Shift gives 98 * 37 = 3626, and 3626 | 1 = 3627. The
// arithmetic is unsigned because a large position hash may wrap, which would be undefined for
// signed integers.
int32_t Event::GetHashCode()
{
    uint32_t hash = 1;
    if (get_isKey())
        hash = static_cast<uint16_t>(get_keyCode());
    if (get_isMouse())
    {
        Vector2 position = get_mousePosition();
        hash = static_cast<uint32_t>(position.GetHashCode());
    }
    return static_cast<int32_t>((hash * 37u) | static_cast<uint32_t>(get_modifiers()));
}

// Chooses the layout by kind of event: key, mouse, command, or the type name alone for the rest.
System::String* Event::ToString()
{
    using System::Boxed;
    const EventType type = get_type();
    if (get_isKey())
    {
        // A key event that carries no character leaves that part out of the text.
        if (get_character() == 0)
            return FormatEventText("Event:{0}   Modifiers: {1}   KeyCode: {2}",
                                   {Boxed(type), Boxed(get_modifiers()), Boxed(get_keyCode())});
        // The character is boxed as an integer, so it appears as its code: an 'a' is written as
        // 97.
        return FormatEventText("Event:{0}   Character:{1}   Modifiers:{2}   KeyCode:{3}",
                               {Boxed(type), Boxed(static_cast<int32_t>(get_character())), Boxed(get_modifiers()),
                                Boxed(get_keyCode())});
    }
    if (get_isMouse())
        return FormatEventText("Event: {0}   Position: {1} Modifiers: {2}",
                               {Boxed(type), Boxed(get_mousePosition()), Boxed(get_modifiers())});
    if (IsCommandType(type))
        return FormatEventText("Event: {0}  \"{1}\"", {Boxed(type), get_commandName()});
    return FormatEventText("{0}", {Boxed(type)});
}
}
