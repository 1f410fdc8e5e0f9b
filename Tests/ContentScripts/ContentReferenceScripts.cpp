/*
 * Describes the reference and event classes to the managed runtime and implements their few
 * methods. Events builds a DoneEvent in its constructor, and Fire invokes it without arguments;
 * ListenerTarget is the receiving side, whose methods record what reached them. A test can then
 * read the counters and last values to see which listeners ran and with what argument.
 */
#include "Tests/ContentScripts/ContentReferenceScripts.h"

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(ContentTests::GameSettings, ContentTests::kContentTestAssemblyName, "ContentTests", "GameSettings",
                    OrvexEngine::ScriptableObject)
{
    using ContentTests::GameSettings;
    c.Flags(kTypeAttributePublic);
    c.Field<&GameSettings::title>("title");
    c.Field<&GameSettings::level>("level");
    c.Field<&GameSettings::lines>("lines");
    c.Constructor<&GameSettings::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::References, ContentTests::kContentTestAssemblyName, "ContentTests", "References",
                    OrvexEngine::MonoBehaviour)
{
    using ContentTests::References;
    c.Flags(kTypeAttributePublic);
    c.Field<&References::target>("target");
    c.Field<&References::place>("place");
    c.Field<&References::numbers>("numbers");
    c.Field<&References::prefab>("prefab");
    c.Field<&References::clip>("clip");
    c.Field<&References::sprite>("sprite");
    c.Field<&References::texture>("texture");
    c.Field<&References::material>("material");
    c.Field<&References::font>("font");
    c.Field<&References::settings>("settings");
}

// Gives the argumentless event a named, serializable class of its own; it adds no fields to its
// base.
XELCOR_DEFINE_CLASS(ContentTests::DoneEvent, ContentTests::kContentTestAssemblyName, "ContentTests", "DoneEvent",
                    OrvexEngine::Events::SerializedEvent<>)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
}

XELCOR_DEFINE_CLASS(ContentTests::Events, ContentTests::kContentTestAssemblyName, "ContentTests", "Events", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Events;
    c.Flags(kTypeAttributePublic);
    c.Field<&Events::onDone>("onDone");
    c.Constructor<&Events::_ctor>();
    c.Method<&Events::Fire>("Fire");
}

XELCOR_DEFINE_CLASS(ContentTests::ListenerTarget, ContentTests::kContentTestAssemblyName, "ContentTests", "ListenerTarget",
                    OrvexEngine::MonoBehaviour)
{
    using ContentTests::ListenerTarget;
    c.Flags(kTypeAttributePublic);
    // The five records of calls are described as private, which keeps them apart from the public
    // fields that content sets.
    c.Field<&ListenerTarget::calls>("calls", kFieldPrivate);
    c.Field<&ListenerTarget::lastInt>("lastInt", kFieldPrivate);
    c.Field<&ListenerTarget::lastFloat>("lastFloat", kFieldPrivate);
    c.Field<&ListenerTarget::lastText>("lastText", kFieldPrivate);
    c.Field<&ListenerTarget::lastBool>("lastBool", kFieldPrivate);
    c.Method<&ListenerTarget::Hit>("Hit");
    c.Method<&ListenerTarget::Count>("Count");
    c.Method<&ListenerTarget::Scale>("Scale");
    c.Method<&ListenerTarget::Say>("Say");
    c.Method<&ListenerTarget::Toggle>("Toggle");
}

namespace ContentTests
{
void GameSettings::_ctor()
{
    // The base constructor runs first, then the class's own default; title and lines are not
    // assigned here.
    ScriptableObject::_ctor();
    level = 1;
}

void Events::_ctor()
{
    // Made here so that Fire has an event to invoke even when no listener was ever added.
    onDone = xelcor::New<DoneEvent>();
    onDone->_ctor();
}

void Events::Fire()
{
    onDone->InvokeWith();
}

void ListenerTarget::Hit()
{
    ++calls;
}

// All five methods share calls, but each typed one writes only its own last value. After Count(7)
// and Toggle(true), calls is 2, lastInt is 7 and lastBool is true.
void ListenerTarget::Count(int32_t value)
{
    ++calls;
    lastInt = value;
}

void ListenerTarget::Scale(float value)
{
    ++calls;
    lastFloat = value;
}

void ListenerTarget::Say(System::String* value)
{
    ++calls;
    // Keeps the pointer it was given, not a copy of the text.
    lastText = value;
}

void ListenerTarget::Toggle(bool value)
{
    ++calls;
    lastBool = value;
}
}  // namespace ContentTests
