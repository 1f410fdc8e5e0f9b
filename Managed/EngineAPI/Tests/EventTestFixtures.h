#pragma once

// Script-like targets for the event tests: engine objects whose methods record their calls, and
// concrete event classes as a component would declare them.

#include <string>
#include <vector>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Events/SerializedEvent.h"

namespace EventFixtures
{
// What the targets' methods were called with, in order.
std::vector<std::string>& CallLog();

struct Base : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    void SetLevel(int32_t level);  // private: reached by the walk through the base classes
};

struct Target : Base
{
    XELCOR_MANAGED_CLASS();
    void SetLevel(System::Object* level);
    void SetVolume(float volume);
    void Ping();
    void Toggle(bool on);
    void Rename(System::String* name);
    void Pick(OrvexEngine::Object* picked);
    void PickTarget(Target* picked);
    static void Shared(int32_t value);
    int32_t Measure(float value);
    int32_t Weigh(Target* other);  // a result: fits no listener action
    void Second(System::String* a, System::String* b);
    void RemoveSelf();
    void Reinvoke(float value);  // invokes the running event again with 2 when given 1
    // Adds SetVolume on itself to the running event when given 1 or 3, and invokes it again with
    // 2 when given 1.
    void Grow(float value);
    static void Announce(float value);

    static Target* NewLive();
    void Destroy() { m_CachedPtr = nullptr; }
};

struct VoidEvent : OrvexEngine::Events::SerializedEvent<>
{
    XELCOR_MANAGED_CLASS();
};

struct FloatEvent : OrvexEngine::Events::SerializedEvent<float>
{
    XELCOR_MANAGED_CLASS();
};

using StringPairEvent = OrvexEngine::Events::SerializedEvent<System::String*, System::String*>;

struct PairEvent : StringPairEvent
{
    XELCOR_MANAGED_CLASS();
};

// The event a listener removes itself from while it runs.
extern FloatEvent* g_RunningEvent;
}
