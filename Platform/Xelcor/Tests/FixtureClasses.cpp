/*
 * Describes the fixture classes to the runtime and gives the bodies of the methods that are not
 * inline in the header. Each definition block ties C++ members to the managed names by which tests
 * and lookups find them, along with base class, attributes and access. RegisterFixtureAssembly
 * then hands the class getters to the runtime as one assembly. The method bodies are small and
 * predictable: they record arguments, raise a known exception or pass a call on to native code.
 */
#include "Platform/Xelcor/Tests/FixtureClasses.h"

#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"

using namespace XelcorFixture;

XELCOR_DEFINE_ENUM(XelcorFixture::Mood, kImageName, "XelcorFixture", "Mood")
{
    // The names and numbers are written out again here, so they have to be kept in step with the
    // C++ enum.
    c.EnumValue("Calm", 0).EnumValue("Angry", 7);
}

XELCOR_DEFINE_CLASS(XelcorFixture::Vector3, kImageName, "XelcorFixture", "Vector3", System::ValueType)
{
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&Vector3::x>("x");
    c.Field<&Vector3::y>("y");
    c.Field<&Vector3::z>("z");
}

XELCOR_DEFINE_CLASS(XelcorFixture::EngineObject, kImageName, "XelcorFixture", "EngineObject", System::Object)
{
    c.Field<&EngineObject::instanceID>("instanceID", kFieldPrivate);
    c.Field<&EngineObject::nativePointer>("nativePointer", kFieldPrivate);
}

XELCOR_DEFINE_CLASS(XelcorFixture::MarkAttribute, kImageName, "XelcorFixture", "MarkAttribute", System::Attribute)
{
}

XELCOR_DEFINE_CLASS(XelcorFixture::Recorder, kImageName, "XelcorFixture", "Recorder", System::Object)
{
    c.Attribute<MarkAttribute>();
    c.Field<&Recorder::lastBool>("lastBool");
    // Attribute applies to what the chain began with: on c it marks the class, as above, and after
    // Field or Method it marks that member.
    c.Field<&Recorder::lastInt>("lastInt").Attribute<MarkAttribute>();
    c.Field<&Recorder::lastFloat>("lastFloat");
    c.Field<&Recorder::lastString>("lastString");
    c.Field<&Recorder::lastObject>("lastObject");
    c.Field<&Recorder::lastVector>("lastVector");
    c.Field<&Recorder::lastArray>("lastArray");
    c.Field<&Recorder::lastMood>("lastMood");
    c.Field<&Recorder::lastLong>("lastLong");
    c.Field<&Recorder::lastPointer>("lastPointer");
    c.Method<&Recorder::TakeAll>("TakeAll");
    c.Method<&Recorder::DoNothing>("DoNothing").Attribute<MarkAttribute>();
    c.Method<&Recorder::Twice>("Twice");
    c.Method<&Recorder::Fail>("Fail");
    c.Method<&Recorder::Refuse>("Refuse");
    c.Method<&Recorder::CallNativeTwice>("CallNativeTwice");
    c.Method<&Recorder::CallNativeFail>("CallNativeFail");
    c.Method<&Recorder::CallNeverRegistered>("CallNeverRegistered");
    c.Method<&Recorder::StaticSum>("StaticSum");
}

XELCOR_DEFINE_CLASS(XelcorFixture::SearchBase, kImageName, "XelcorFixture", "SearchBase", System::Object)
{
    c.Method<&SearchBase::Pick>("Pick");
    c.Method<&SearchBase::Shared>("Shared");
    c.Method<&SearchBase::Instance>("Instance");
}

XELCOR_DEFINE_CLASS(XelcorFixture::SearchDerived, kImageName, "XelcorFixture", "SearchDerived", XelcorFixture::SearchBase)
{
    // This Pick takes two arguments and the one in the base takes one, so a search has to match
    // the parameter count as well as the name.
    c.Method<&SearchDerived::Pick>("Pick");
    // Two instantiations share the name Make: one stands for the generic definition, the other is
    // marked as an inflated copy. They return 4 and 8, the sizes of their types, which shows which
    // one ran.
    c.Method<&SearchDerived::Make<int32_t>>("Make").GenericDefinition();
    c.Method<&SearchDerived::Make<int64_t>>("Make").Inflated();
}

XELCOR_DEFINE_CLASS(XelcorFixture::Shape, kImageName, "XelcorFixture", "Shape", System::Object)
{
    c.Virtual<&Shape::Area>("Area");
}

XELCOR_DEFINE_CLASS(XelcorFixture::Square, kImageName, "XelcorFixture", "Square", XelcorFixture::Shape)
{
    c.Field<&Square::side>("side");
    // Area is no C++ virtual, so overriding rests on this entry having the same name as the one in
    // Shape.
    c.Virtual<&Square::Area>("Area");
}

XELCOR_DEFINE_CLASS(XelcorFixture::Countdown, kImageName, "XelcorFixture", "Countdown", System::Object)
{
    // The three virtual entries below supply the members of this interface and need its exact
    // names.
    c.Implements<System::Collections::IEnumerator>();
    c.Field<&Countdown::remaining>("remaining");
    c.Field<&Countdown::current>("current");
    c.Virtual<&Countdown::MoveNext>("MoveNext");
    c.Virtual<&Countdown::get_Current>("get_Current");
    c.Virtual<&Countdown::Reset>("Reset");
}

namespace
{
void BrokenStaticConstructor()
{
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "static constructor failed");
}
}

XELCOR_DEFINE_CLASS(XelcorFixture::Broken, kImageName, "XelcorFixture", "Broken", System::Object)
{
    c.StaticField<&Broken::s_Value>("s_Value");
    c.StaticConstructor(&BrokenStaticConstructor);
}

XELCOR_DEFINE_CLASS(XelcorFixture::Asset, kImageName, "XelcorFixture", "Asset", System::Object)
{
    c.Field<&Asset::id>("id");
}

XELCOR_DEFINE_CLASS(XelcorFixture::SpecialAsset, kImageName, "XelcorFixture", "SpecialAsset", XelcorFixture::Asset)
{
}

XELCOR_DEFINE_CLASS(XelcorFixture::AssetSlot, kImageName, "XelcorFixture", "AssetSlot", System::ValueType)
{
    // The reference sits inside a value type, so it has to be described for whatever holds an
    // AssetSlot, be it an array or a field.
    c.Field<&AssetSlot::asset>("asset");
    c.Field<&AssetSlot::weight>("weight");
}

// Offers several routes to an Asset: a plain field, an array of references, an array of value
// types, an embedded value type, a chain of holders and a static field.
XELCOR_DEFINE_CLASS(XelcorFixture::Holder, kImageName, "XelcorFixture", "Holder", System::Object)
{
    c.Field<&Holder::single>("single");
    c.Field<&Holder::items>("items");
    c.Field<&Holder::slots>("slots");
    c.Field<&Holder::inlineSlot>("inlineSlot");
    c.Field<&Holder::next>("next");
    c.StaticField<&Holder::s_Registry>("s_Registry");
}

XELCOR_DEFINE_CLASS(XelcorFixture::Finalizable, kImageName, "XelcorFixture", "Finalizable", System::Object)
{
    c.Virtual<&Finalizable::Finalize>("Finalize", kMethodFamily);
    c.Field<&Finalizable::timesFinalized>("timesFinalized");
    // A static field can keep an instance reachable after all other references to it are gone.
    c.StaticField<&Finalizable::s_Kept>("s_Kept");
}

namespace XelcorFixture
{
int32_t Broken::s_Value = 0;
Asset* Holder::s_Registry = nullptr;
int Finalizable::s_Finalized = 0;
Finalizable* Finalizable::s_Kept = nullptr;

bool Recorder::TakeAll(bool flag, int32_t number, float real, System::String* text, System::Object* object, Vector3* vector,
                       System::SZArray<int32_t>* array, Mood mood, int64_t big, void* pointer)
{
    lastBool = flag;
    lastInt = number;
    lastFloat = real;
    lastString = text;
    lastObject = object;
    // The vector arrives as a pointer and is copied, so later changes by the caller do not show
    // here. The pointer must not be null.
    lastVector = *vector;
    lastArray = array;
    lastMood = mood;
    lastLong = big;
    lastPointer = pointer;
    // The opposite of the first argument is returned, so a test can tell a real result from an
    // echoed argument.
    return !flag;
}

void Recorder::Fail(System::String* message)
{
    xelcor::RaiseCorlibException("System", "ArgumentException", System::String::ToUtf8(message).c_str());
}

bool Recorder::Refuse()
{
    // There is no return statement because the raise does not come back.
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "refused");
}

int32_t Recorder::CallNativeTwice(int32_t value)
{
    // Native code receives the object itself as the first argument, ahead of the managed ones.
    return InternalCalls::Recorder_NativeTwice::Invoke(this, value);
}

void Recorder::CallNativeFail()
{
    InternalCalls::Recorder_NativeFail::Invoke(this);
}

void Recorder::CallNeverRegistered()
{
    InternalCalls::Recorder_NeverRegistered::Invoke(this);
}

bool Countdown::MoveNext()
{
    if (remaining <= 0)
        return false;
    // The value is boxed before it is lowered: starting at 3, current becomes 3, 2 and 1, and the
    // fourth call returns false with current still at 1.
    current = reinterpret_cast<System::Object*>(xelcor::Box(remaining--));
    return true;
}

void RegisterFixtureAssembly()
{
    // Takes the getters and not the classes. A class added to the fixture has to be listed here as
    // well.
    xelcor::RegisterAssembly(kImageName, {&xelcor::TypeTraits<Mood>::Class, &Vector3::Class, &EngineObject::Class,
                                          &MarkAttribute::Class, &Recorder::Class, &SearchBase::Class, &SearchDerived::Class,
                                          &Shape::Class, &Square::Class, &Countdown::Class, &Broken::Class, &Asset::Class,
                                          &SpecialAsset::Class, &AssetSlot::Class, &Holder::Class, &Finalizable::Class});
}
}
