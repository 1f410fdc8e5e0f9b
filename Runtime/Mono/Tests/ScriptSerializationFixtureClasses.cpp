/*
 * Describes the fixture script types to the managed runtime, so that tests can find them by name
 * and the serializer can walk their fields. Each definition block ties a C++ struct or enum to an
 * image, a namespace and a name, then lists its fields or values and, where needed, its flags,
 * constructor, interface and callbacks. The function at the end hands the described types over as
 * one assembly, so a new type needs both a block here and an entry in that list.
 */
#include "Runtime/Mono/Tests/ScriptSerializationFixtureClasses.h"

#include "Managed/EngineAPI/ISerializationCallbackReceiver.h"
#include "Managed/EngineAPI/ScriptAttributes.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/Runtime.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

namespace
{
constexpr const char* kNamespace = "SerializationFixture";
// Used by the nested types, which derive from System::Object or System::ValueType and have to be
// marked serializable themselves; the MonoBehaviour scripts below set no such flags.
constexpr uint32_t kSerializableClass = kTypeAttributePublic | kTypeAttributeSerializable;
}

// Storage for the static member the header declares; the StaticField registration in Visibility
// takes its address.
int32_t SerializationFixture::Visibility::s_Shared = 0;

using namespace SerializationFixture;

// The names and numbers repeat the C++ enum by hand, so a change to either has to be made in both
// places.
XELCOR_DEFINE_ENUM(SerializationFixture::ByteMood, kFixtureImage, kNamespace, "ByteMood")
{
    c.EnumValue("Calm", 0);
    c.EnumValue("Glad", 7);
}

XELCOR_DEFINE_ENUM(SerializationFixture::IntMood, kFixtureImage, kNamespace, "IntMood")
{
    c.EnumValue("Calm", 0);
    // 70000 does not fit in 16 bits: a transfer that kept just the low two bytes would give 70000
    // - 65536 = 4464, so a wrong width cannot go unnoticed.
    c.EnumValue("Cross", 70000);
}

XELCOR_DEFINE_ENUM(SerializationFixture::ShortMood, kFixtureImage, kNamespace, "ShortMood")
{
    c.EnumValue("Calm", 0);
}

XELCOR_DEFINE_CLASS(SerializationFixture::Inner, kFixtureImage, kNamespace, "Inner", System::Object)
{
    c.Flags(kSerializableClass);
    c.Field<&Inner::value>("value");
    c.Field<&Inner::label>("label");
    // The constructor sets value to 5, so an instance that was built through it can be told from
    // one whose memory is merely zero.
    c.Constructor<&Inner::_ctor>();
}

// The C++ struct has no base, but the runtime is told it is a value type: a Point lies inline in
// its owner or array, while an Inner is held through a pointer.
XELCOR_DEFINE_CLASS(SerializationFixture::Point, kFixtureImage, kNamespace, "Point", System::ValueType)
{
    c.Flags(kSerializableClass);
    c.Field<&Point::x>("x");
    c.Field<&Point::y>("y");
}

// A one-byte field ahead of one that must lie on a four-byte boundary, so the held layout can have
// padding that is not part of either value.
XELCOR_DEFINE_CLASS(SerializationFixture::BoolThenInt, kFixtureImage, kNamespace, "BoolThenInt", OrvexEngine::MonoBehaviour)
{
    c.Field<&BoolThenInt::flag>("flag");
    c.Field<&BoolThenInt::number>("number");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneByteArray, kFixtureImage, kNamespace, "OneByteArray", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneByteArray::bytes>("bytes");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneString, kFixtureImage, kNamespace, "OneString", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneString::text>("text");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneChar, kFixtureImage, kNamespace, "OneChar", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneChar::letter>("letter");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneMatrix, kFixtureImage, kNamespace, "OneMatrix", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneMatrix::matrix>("matrix");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneColor32, kFixtureImage, kNamespace, "OneColor32", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneColor32::color>("color");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneReference, kFixtureImage, kNamespace, "OneReference", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneReference::target>("target");
}

// Differs from OneReference in the declared type: the field takes a Collider and not just any
// engine object.
XELCOR_DEFINE_CLASS(SerializationFixture::OneColliderReference, kFixtureImage, kNamespace, "OneColliderReference", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneColliderReference::collider>("collider");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneList, kFixtureImage, kNamespace, "OneList", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneList::values>("values");
}

XELCOR_DEFINE_CLASS(SerializationFixture::OneShortArray, kFixtureImage, kNamespace, "OneShortArray", OrvexEngine::MonoBehaviour)
{
    c.Field<&OneShortArray::shorts>("shorts");
}

// The second argument of Field overrides the attributes a field is registered with. The fields
// have the same C++ type, so what sets them apart for the serializer is their flags, attribute,
// name or static storage.
XELCOR_DEFINE_CLASS(SerializationFixture::Visibility, kFixtureImage, kNamespace, "Visibility", OrvexEngine::MonoBehaviour)
{
    c.Field<&Visibility::keep>("keep");
    c.Field<&Visibility::skippedNotSerialized>("skippedNotSerialized", kFieldPublic | kFieldNotSerialized);
    c.Field<&Visibility::skippedReadOnly>("skippedReadOnly", kFieldPublic | kFieldInitOnly);
    c.Field<&Visibility::hidden>("hidden", kFieldPrivate);
    // Has the same private flag as hidden above; the SerializeField attribute is the one
    // difference between the two registrations.
    c.Field<&Visibility::keptByAttribute>("keptByAttribute", kFieldPrivate).Attribute<OrvexEngine::SerializeField>();
    // The registered name is not the member's name: it contains a dot, which no C++ identifier can
    // hold. Code that looks the field up has to use this string.
    c.Field<&Visibility::dotted>("dotted.name");
    c.StaticField<&Visibility::s_Shared>("s_Shared");
}

XELCOR_DEFINE_CLASS(SerializationFixture::BaseScript, kFixtureImage, kNamespace, "BaseScript", OrvexEngine::MonoBehaviour)
{
    c.Field<&BaseScript::baseValue>("baseValue");
}

// The parent is stated here as well as in the C++ struct, and the two must agree. Only ownValue is
// listed, because baseValue belongs to the parent's own block.
XELCOR_DEFINE_CLASS(SerializationFixture::DerivedScript, kFixtureImage, kNamespace, "DerivedScript", SerializationFixture::BaseScript)
{
    c.Field<&DerivedScript::ownValue>("ownValue");
}

// CycleA points to CycleB, which points back to CycleA, so a walk that follows field types without
// a limit would never end. The inline Point gives this class a plain value beside the looping
// reference.
XELCOR_DEFINE_CLASS(SerializationFixture::CycleA, kFixtureImage, kNamespace, "CycleA", System::Object)
{
    c.Flags(kSerializableClass);
    c.Field<&CycleA::next>("next");
    c.Field<&CycleA::where>("where");
}

XELCOR_DEFINE_CLASS(SerializationFixture::CycleB, kFixtureImage, kNamespace, "CycleB", System::Object)
{
    c.Flags(kSerializableClass);
    c.Field<&CycleB::next>("next");
}

XELCOR_DEFINE_CLASS(SerializationFixture::CycleHolder, kFixtureImage, kNamespace, "CycleHolder", OrvexEngine::MonoBehaviour)
{
    c.Field<&CycleHolder::start>("start");
}

// The int after the 16-bit enum acts as a marker: if mood took the wrong number of bytes in the
// stream, after would be read from the wrong place.
XELCOR_DEFINE_CLASS(SerializationFixture::ShortEnumHolder, kFixtureImage, kNamespace, "ShortEnumHolder", OrvexEngine::MonoBehaviour)
{
    c.Field<&ShortEnumHolder::mood>("mood");
    c.Field<&ShortEnumHolder::after>("after");
}

// The list follows the order of the struct's members. Text, int array and Inner each appear twice,
// so that one object can hold a set value and a null of the same kind. No constructor is
// registered, so a test fills in what it needs.
XELCOR_DEFINE_CLASS(SerializationFixture::EveryField, kFixtureImage, kNamespace, "EveryField", OrvexEngine::MonoBehaviour)
{
    c.Field<&EveryField::flag>("flag");
    c.Field<&EveryField::letter>("letter");
    c.Field<&EveryField::tiny>("tiny");
    c.Field<&EveryField::small>("small");
    c.Field<&EveryField::shortValue>("shortValue");
    c.Field<&EveryField::ushortValue>("ushortValue");
    c.Field<&EveryField::number>("number");
    c.Field<&EveryField::unsignedNumber>("unsignedNumber");
    c.Field<&EveryField::big>("big");
    c.Field<&EveryField::unsignedBig>("unsignedBig");
    c.Field<&EveryField::single>("single");
    c.Field<&EveryField::precise>("precise");
    c.Field<&EveryField::text>("text");
    c.Field<&EveryField::nullText>("nullText");
    c.Field<&EveryField::position>("position");
    c.Field<&EveryField::rotation>("rotation");
    c.Field<&EveryField::tint>("tint");
    c.Field<&EveryField::shade>("shade");
    c.Field<&EveryField::matrix>("matrix");
    c.Field<&EveryField::byteMood>("byteMood");
    c.Field<&EveryField::intMood>("intMood");
    c.Field<&EveryField::numbers>("numbers");
    c.Field<&EveryField::words>("words");
    c.Field<&EveryField::flags>("flags");
    c.Field<&EveryField::points>("points");
    c.Field<&EveryField::inners>("inners");
    c.Field<&EveryField::nullNumbers>("nullNumbers");
    c.Field<&EveryField::floats>("floats");
    c.Field<&EveryField::innerList>("innerList");
    c.Field<&EveryField::inner>("inner");
    c.Field<&EveryField::nullInner>("nullInner");
    c.Field<&EveryField::point>("point");
    c.Field<&EveryField::target>("target");
    c.Field<&EveryField::targets>("targets");
}

XELCOR_DEFINE_CLASS(SerializationFixture::CallbackScript, kFixtureImage, kNamespace, "CallbackScript", OrvexEngine::MonoBehaviour)
{
    c.Implements<OrvexEngine::ISerializationCallbackReceiver>();
    c.Field<&CallbackScript::stored>("stored");
    // The three bookkeeping fields are kept out of the stream. That leaves stored as the single
    // field command between the two callbacks and the written data at four bytes, and a read
    // cannot overwrite the counts.
    c.Field<&CallbackScript::beforeCalls>("beforeCalls", kFieldPublic | kFieldNotSerialized);
    c.Field<&CallbackScript::afterCalls>("afterCalls", kFieldPublic | kFieldNotSerialized);
    c.Field<&CallbackScript::storedWhenRead>("storedWhenRead", kFieldPublic | kFieldNotSerialized);
    c.Virtual<&CallbackScript::OnBeforeSerialize>("OnBeforeSerialize");
    c.Virtual<&CallbackScript::OnAfterDeserialize>("OnAfterDeserialize");
}

void SerializationFixture::ThrowingCallbackScript::OnBeforeSerialize()
{
    // Raised as a managed exception, the kind a script would throw. The message text is what the
    // callback test searches for in the log, so the two have to stay in step.
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "before serialize failed");
}

void SerializationFixture::ThrowingCallbackScript::OnAfterDeserialize()
{
    xelcor::RaiseCorlibException("System", "InvalidOperationException", "after deserialize failed");
}

XELCOR_DEFINE_CLASS(SerializationFixture::ThrowingCallbackScript, kFixtureImage, kNamespace, "ThrowingCallbackScript", OrvexEngine::MonoBehaviour)
{
    c.Implements<OrvexEngine::ISerializationCallbackReceiver>();
    c.Field<&ThrowingCallbackScript::stored>("stored");
    c.Virtual<&ThrowingCallbackScript::OnBeforeSerialize>("OnBeforeSerialize");
    c.Virtual<&ThrowingCallbackScript::OnAfterDeserialize>("OnAfterDeserialize");
}

XELCOR_DEFINE_CLASS(SerializationFixture::Holder, kFixtureImage, kNamespace, "Holder", System::ValueType)
{
    c.Flags(kSerializableClass);
    c.Field<&Holder::target>("target");
}

// References sit at four places: directly in target, in the elements of targets, inside the inline
// holder, and inside each element of holders. The number, text, position and point between them
// hold none, so a walk that collects references has to step over them.
XELCOR_DEFINE_CLASS(SerializationFixture::RemapFixture, kFixtureImage, kNamespace, "RemapFixture", OrvexEngine::MonoBehaviour)
{
    c.Field<&RemapFixture::number>("number");
    c.Field<&RemapFixture::text>("text");
    c.Field<&RemapFixture::position>("position");
    c.Field<&RemapFixture::target>("target");
    c.Field<&RemapFixture::targets>("targets");
    c.Field<&RemapFixture::nullTargets>("nullTargets");
    c.Field<&RemapFixture::holder>("holder");
    c.Field<&RemapFixture::point>("point");
    c.Field<&RemapFixture::holders>("holders");
}

XELCOR_DEFINE_CLASS(SerializationFixture::Trio, kFixtureImage, kNamespace, "Trio", OrvexEngine::MonoBehaviour)
{
    c.Field<&Trio::enabled>("enabled");
    c.Field<&Trio::count>("count");
    c.Field<&Trio::title>("title");
}

// Element sizes are two, one, one and four bytes, so equal counts end at different offsets: three
// elements take 6, 3, 3 and 12 bytes.
XELCOR_DEFINE_CLASS(SerializationFixture::SmallArrays, kFixtureImage, kNamespace, "SmallArrays", OrvexEngine::MonoBehaviour)
{
    c.Field<&SmallArrays::letter>("letter");
    c.Field<&SmallArrays::letters>("letters");
    c.Field<&SmallArrays::bytes>("bytes");
    c.Field<&SmallArrays::signedBytes>("signedBytes");
    c.Field<&SmallArrays::ints>("ints");
}

// Read together with CurrentLayout: fields of the two are paired by the registered strings, so
// those meant to match must be spelled alike in both blocks.
XELCOR_DEFINE_CLASS(SerializationFixture::StoredLayout, kFixtureImage, kNamespace, "StoredLayout", OrvexEngine::MonoBehaviour)
{
    c.Field<&StoredLayout::oldName>("oldName");
    c.Field<&StoredLayout::values>("values");
    c.Field<&StoredLayout::five>("five");
    c.Field<&StoredLayout::title>("title");
    c.Field<&StoredLayout::words>("words");
    c.Field<&StoredLayout::inners>("inners");
    c.Field<&StoredLayout::point>("point");
    c.Field<&StoredLayout::shade>("shade");
}

XELCOR_DEFINE_CLASS(SerializationFixture::CurrentLayout, kFixtureImage, kNamespace, "CurrentLayout", OrvexEngine::MonoBehaviour)
{
    c.Field<&CurrentLayout::newName>("newName");
    c.Field<&CurrentLayout::values>("values");
    c.Field<&CurrentLayout::five>("five");
    c.Field<&CurrentLayout::title>("title");
    c.Field<&CurrentLayout::words>("words");
    c.Field<&CurrentLayout::inners>("inners");
    c.Field<&CurrentLayout::point>("point");
    c.Field<&CurrentLayout::shade>("shade");
    // Sets newName to 9 and gives five three elements. The stored layout has no "newName", so a 9
    // that is still there after a read shows that the field was left alone.
    c.Constructor<&CurrentLayout::_ctor>();
}

XELCOR_DEFINE_CLASS(SerializationFixture::EngineRecords, kFixtureImage, kNamespace, "EngineRecords", OrvexEngine::MonoBehaviour)
{
    c.Field<&EngineRecords::curve>("curve");
    c.Field<&EngineRecords::gradient>("gradient");
    c.Field<&EngineRecords::offset>("offset");
    c.Field<&EngineRecords::curves>("curves");
    c.Field<&EngineRecords::gradients>("gradients");
    c.Field<&EngineRecords::offsets>("offsets");
}

XELCOR_DEFINE_CLASS(SerializationFixture::CentreOnly, kFixtureImage, kNamespace, "CentreOnly", System::ValueType)
{
    c.Flags(kSerializableClass);
    // The string has to stay the one Bounds uses for its centre, or the stored value would find no
    // partner when read as a Bounds.
    c.Field<&CentreOnly::m_Center>("m_Center");
}

XELCOR_DEFINE_CLASS(SerializationFixture::StoredBox, kFixtureImage, kNamespace, "StoredBox", OrvexEngine::MonoBehaviour)
{
    c.Field<&StoredBox::bounds>("bounds");
}

// Shares the name "bounds" with StoredBox but gives it a fuller type, while "rect" has no stored
// counterpart at all.
XELCOR_DEFINE_CLASS(SerializationFixture::CurrentBox, kFixtureImage, kNamespace, "CurrentBox", OrvexEngine::MonoBehaviour)
{
    c.Field<&CurrentBox::bounds>("bounds");
    c.Field<&CurrentBox::rect>("rect");
}

// Order matters here. The fields id, timer, count and speed take 8 + 8 + 4 + 4 = 24 bytes with no
// gap; with count moved to the front, id would have to skip four bytes to reach its boundary. The
// field last shows whether the position is still right after the matrix.
XELCOR_DEFINE_CLASS(SerializationFixture::PlainRun, kFixtureImage, kNamespace, "PlainRun", OrvexEngine::MonoBehaviour)
{
    c.Field<&PlainRun::id>("id");
    c.Field<&PlainRun::timer>("timer");
    c.Field<&PlainRun::count>("count");
    c.Field<&PlainRun::speed>("speed");
    c.Field<&PlainRun::position>("position");
    c.Field<&PlainRun::tint>("tint");
    c.Field<&PlainRun::shade>("shade");
    c.Field<&PlainRun::mask>("mask");
    c.Field<&PlainRun::corner>("corner");
    c.Field<&PlainRun::corners>("corners");
    c.Field<&PlainRun::matrix>("matrix");
    c.Field<&PlainRun::last>("last");
}

// After first, flag takes one byte and second starts at the next multiple of four, so three bytes
// of padding lie between them; a block copy would carry that padding along.
XELCOR_DEFINE_CLASS(SerializationFixture::BrokenRun, kFixtureImage, kNamespace, "BrokenRun", OrvexEngine::MonoBehaviour)
{
    c.Field<&BrokenRun::first>("first");
    c.Field<&BrokenRun::flag>("flag");
    c.Field<&BrokenRun::second>("second");
    c.Field<&BrokenRun::text>("text");
    c.Field<&BrokenRun::third>("third");
}

XELCOR_DEFINE_CLASS(SerializationFixture::BoolFlags, kFixtureImage, kNamespace, "BoolFlags", OrvexEngine::MonoBehaviour)
{
    c.Field<&BoolFlags::flag>("flag");
    c.Field<&BoolFlags::flags>("flags");
}

// The names match BoolFlags but the sizes do not: three array elements take 12 bytes here and 3
// there, so each value needs converting, not copying.
XELCOR_DEFINE_CLASS(SerializationFixture::IntFlags, kFixtureImage, kNamespace, "IntFlags", OrvexEngine::MonoBehaviour)
{
    c.Field<&IntFlags::flag>("flag");
    c.Field<&IntFlags::flags>("flags");
}

XELCOR_DEFINE_CLASS(SerializationFixture::LongValues, kFixtureImage, kNamespace, "LongValues", OrvexEngine::MonoBehaviour)
{
    c.Field<&LongValues::values>("values");
}

// Three elements take 12 bytes here against 24 in LongValues, so a length in bytes cannot be
// carried from one to the other.
XELCOR_DEFINE_CLASS(SerializationFixture::IntValues, kFixtureImage, kNamespace, "IntValues", OrvexEngine::MonoBehaviour)
{
    c.Field<&IntValues::values>("values");
    // The constructor fills values with 1, 2, 3, which differ from zeros, so a test can tell a
    // kept array from a freshly made one.
    c.Constructor<&IntValues::_ctor>();
}

// Has no fields to list but still needs the serializable flag, since that marks the class itself
// and not its contents.
XELCOR_DEFINE_CLASS(SerializationFixture::EmptyEntry, kFixtureImage, kNamespace, "EmptyEntry", System::Object)
{
    c.Flags(kSerializableClass);
}

XELCOR_DEFINE_CLASS(SerializationFixture::EmptyEntries, kFixtureImage, kNamespace, "EmptyEntries", OrvexEngine::MonoBehaviour)
{
    c.Field<&EmptyEntries::entries>("entries");
    // Follows the array directly, so an entry that wrongly took up bytes would shift this value.
    c.Field<&EmptyEntries::after>("after");
}

// The array form of ShortEnumHolder: elements are two bytes wide, and after again shows whether
// the array took the right number of bytes.
XELCOR_DEFINE_CLASS(SerializationFixture::ShortEnumArrayHolder, kFixtureImage, kNamespace, "ShortEnumArrayHolder", OrvexEngine::MonoBehaviour)
{
    c.Field<&ShortEnumArrayHolder::moods>("moods");
    c.Field<&ShortEnumArrayHolder::after>("after");
}

void SerializationFixture::RegisterSerializationFixtureClasses()
{
    // The image must be the one named in the blocks above. Structs are listed through their own
    // Class member; enums cannot have members, so theirs is reached through TypeTraits.
    xelcor::RegisterAssembly(kFixtureImage, {&xelcor::TypeTraits<ByteMood>::Class, &xelcor::TypeTraits<IntMood>::Class,
                                      &xelcor::TypeTraits<ShortMood>::Class, &Inner::Class, &Point::Class, &BoolThenInt::Class,
                                      &OneByteArray::Class, &OneString::Class, &OneChar::Class, &OneMatrix::Class, &OneColor32::Class,
                                      &OneReference::Class, &OneColliderReference::Class, &OneList::Class, &OneShortArray::Class,
                                      &Visibility::Class, &BaseScript::Class, &DerivedScript::Class, &CycleA::Class, &CycleB::Class,
                                      &CycleHolder::Class, &ShortEnumHolder::Class, &EveryField::Class, &CallbackScript::Class,
                                      &ThrowingCallbackScript::Class, &Holder::Class, &RemapFixture::Class, &Trio::Class, &SmallArrays::Class,
                                      &StoredLayout::Class, &CurrentLayout::Class, &EngineRecords::Class, &CentreOnly::Class,
                                      &StoredBox::Class, &CurrentBox::Class, &PlainRun::Class, &BrokenRun::Class, &BoolFlags::Class,
                                      &IntFlags::Class, &LongValues::Class, &IntValues::Class, &EmptyEntry::Class, &EmptyEntries::Class,
                                      &ShortEnumArrayHolder::Class});
}
