/*
 * Provides script classes and events for event tests, with most target methods writing a line to
 * one shared log instead of doing work. A test can therefore read from CallLog which listeners
 * ran, in what order and with which arguments. Some methods change or re-enter the event in
 * g_RunningEvent during its own invocation, so that pointer must be set before they run.
 */
#include "Managed/EngineAPI/Tests/EventTestFixtures.h"

#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace
{
constexpr const char* kImage = "EngineAPITests.dll";
}

// Base has a private SetLevel taking an int, and Target a public one taking an object. The log
// lines differ, so a test can tell which of the two a lookup by name and parameters chose.
XELCOR_DEFINE_CLASS(EventFixtures::Base, kImage, "EventFixtures", "Base", OrvexEngine::MonoBehaviour)
{
    c.Method<&EventFixtures::Base::SetLevel>("SetLevel", kMethodPrivate);
}

XELCOR_DEFINE_CLASS(EventFixtures::Target, kImage, "EventFixtures", "Target", EventFixtures::Base)
{
    using EventFixtures::Target;
    c.Method<&Target::SetLevel>("SetLevel");
    c.Method<&Target::SetVolume>("SetVolume");
    c.Method<&Target::Ping>("Ping", kMethodPrivate);
    c.Method<&Target::Toggle>("Toggle");
    c.Method<&Target::Rename>("Rename");
    c.Method<&Target::Pick>("Pick");
    c.Method<&Target::PickTarget>("PickTarget");
    c.Method<&Target::Shared>("Shared");
    c.Method<&Target::Measure>("Measure");
    c.Method<&Target::Weigh>("Weigh");
    c.Method<&Target::Reinvoke>("Reinvoke");
    c.Method<&Target::Grow>("Grow");
    c.Method<&Target::Announce>("Announce");
    c.Method<&Target::Second>("Second");
    c.Method<&Target::RemoveSelf>("RemoveSelf");
}

// The events are registered as concrete, serializable classes, each fixing the argument types of
// its generic base.
XELCOR_DEFINE_CLASS(EventFixtures::VoidEvent, kImage, "EventFixtures", "VoidEvent", OrvexEngine::Events::SerializedEvent<>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&EventFixtures::VoidEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(EventFixtures::FloatEvent, kImage, "EventFixtures", "FloatEvent", OrvexEngine::Events::SerializedEvent<float>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&EventFixtures::FloatEvent::_ctor>();
}

XELCOR_DEFINE_CLASS(EventFixtures::PairEvent, kImage, "EventFixtures", "PairEvent", EventFixtures::StringPairEvent)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Constructor<&EventFixtures::PairEvent::_ctor>();
}

namespace EventFixtures
{
// Read without a null check by RemoveSelf, Reinvoke and Grow.
FloatEvent* g_RunningEvent = nullptr;

// One log for the whole process, created at first use. Entries stay until somebody clears them, so
// a test needs an empty log before it compares.
std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace
{
// The cast is unchecked, so only engine objects may be passed; null is written as "null".
std::string NameOf(System::Object* object)
{
    if (object == nullptr)
        return "null";
    return std::to_string(static_cast<OrvexEngine::Object*>(object)->m_InstanceID);
}
}

void Base::SetLevel(int32_t level) { CallLog().push_back("Base.SetLevel(int) " + std::to_string(level)); }
void Target::SetLevel(System::Object*) { CallLog().push_back("Target.SetLevel(object)"); }
void Target::SetVolume(float volume) { CallLog().push_back(std::to_string(m_InstanceID) + ".SetVolume " + std::to_string(volume)); }
void Target::Ping() { CallLog().push_back(std::to_string(m_InstanceID) + ".Ping"); }
void Target::Toggle(bool on) { CallLog().push_back(std::string("Toggle ") + (on ? "true" : "false")); }
void Target::Rename(System::String* name) { CallLog().push_back("Rename " + System::String::ToUtf8(name)); }
void Target::Pick(OrvexEngine::Object* picked) { CallLog().push_back("Pick " + NameOf(picked)); }
void Target::PickTarget(Target* picked) { CallLog().push_back("PickTarget " + NameOf(picked)); }
void Target::Shared(int32_t value) { CallLog().push_back("Shared " + std::to_string(value)); }
// Measure and Weigh return a value and log nothing, unlike the void methods around them.
int32_t Target::Measure(float) { return 1; }
int32_t Target::Weigh(Target*) { return 1; }
// The two texts are joined without a separator: "a" and "b" give "Second ab".
void Target::Second(System::String* a, System::String* b) { CallLog().push_back("Second " + System::String::ToUtf8(a) + System::String::ToUtf8(b)); }

// Removes its own listener while the event may still be going through its list. The log line comes
// first, so the call is recorded whatever the removal does.
void Target::RemoveSelf()
{
    CallLog().push_back("RemoveSelf");
    auto* method = System::Reflection::MethodInfo::For(xelcor::MethodOf<&Target::RemoveSelf>::record);
    g_RunningEvent->SerializedEventBase::RemoveListener(this, method);
}

void Target::Reinvoke(float value)
{
    CallLog().push_back("Reinvoke " + std::to_string(value));
    // Only the value 1 re-enters the event, and it does so with 2, so the nesting stops after one
    // level.
    if (value == 1.0f)
        g_RunningEvent->InvokeWith(2.0f);
}

void Target::Grow(float value)
{
    CallLog().push_back("Grow " + std::to_string(value));
    // The value 1 adds a listener and then invokes again with 2, 3 adds one without a nested call,
    // and 2 only logs. This separates growth before a nested invocation from growth in a plain
    // one.
    if (value == 1.0f || value == 3.0f)
        g_RunningEvent->AddListener(OrvexEngine::Events::EventAction<float>::Create<&Target::SetVolume>(this));
    if (value == 1.0f)
        g_RunningEvent->InvokeWith(2.0f);
}

void Target::Announce(float value) { CallLog().push_back("Announce " + std::to_string(value)); }

// IDs start at 100 and rise for the whole process, so a target's number depends on how many were
// made before; expectations should read m_InstanceID. The cached pointer refers to the object
// itself, which makes it non-null without any native object behind it.
Target* Target::NewLive()
{
    static int32_t s_NextID = 100;
    auto* target = reinterpret_cast<Target*>(xelcor::NewObject(Class()));
    target->m_InstanceID = s_NextID++;
    target->m_CachedPtr = target;
    return target;
}
}
