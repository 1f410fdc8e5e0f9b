#pragma once

// OrvexEngine.Event: one GUI input event, a managed handle on the engine's event record. Every
// property reads the record; only the mouse/key classification, equality, the hash and the
// debugging text are computed here. The master event is the one object the engine fills with
// each dispatched event and publishes as `current`.

#include <cstdint>

#include "Managed/EngineAPI/IMGUI/EventModifiers.h"
#include "Managed/EngineAPI/IMGUI/EventType.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Platform/Xelcor/ClassLibrary/System/Object.h"

namespace System
{
struct String;
}

namespace OrvexEngine
{
struct Event : System::Object
{
    void* nativeEvent;

    XELCOR_MANAGED_CLASS();

    static Event* s_Current;
    static Event* s_MasterEvent;

    void _ctor();
    void _ctor(int32_t displayIndex);
    void Finalize();

    EventType get_rawType();
    EventType get_type();
    Vector2 get_mousePosition();
    EventModifiers get_modifiers();
    uint16_t get_character();
    int32_t get_keyCode();
    System::String* get_commandName();
    void set_displayIndex(int32_t value);
    bool get_isKey();
    bool get_isMouse();

    static Event* get_current() { return s_Current; }
    static bool PopEvent(Event* outEvent);
    static void Internal_SetNativeEvent(void* nativeEvent);
    // Bound by name by the engine: called before each dispatch of a display's event.
    static void Internal_MakeMasterEventCurrent(int32_t displayIndex);
    // The master event is held by a static, so no collection ever finalizes it: the runtime's
    // owner frees its record here before the runtime stops.
    static void ReleaseMasterEvent();

    bool Equals(System::Object* other);
    int32_t GetHashCode();
    System::String* ToString();
};

static_assert(XELCOR_OFFSETOF(Event, nativeEvent) == 16, "the event record right after the header");
}
