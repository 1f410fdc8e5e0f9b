/*
 * Describes the test enums, records and script classes to the managed runtime and gives them their
 * constructor values. Each definition block hands a type's flags, fields and, where it has one,
 * its constructor to the builder c; the constructors it points to are further down. The scripts'
 * constructors set the field called kept to something other than zero or null, so a loaded script
 * shows whether reading its stored data left that field alone. A new field takes two edits: the
 * member in the header and a Field line here.
 */
#include "Tests/ContentScripts/ContentFieldFamilies.h"

#include "Managed/EngineAPI/Keyframe.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

namespace
{
// For the two types that are stored inside a script, PoolSettings and Range; the scripts
// themselves carry only the public flag.
constexpr uint32_t kSerializableRecord = kTypeAttributePublic | kTypeAttributeSerializable;
}

XELCOR_DEFINE_ENUM(ContentTests::Mood, ContentTests::kContentTestAssemblyName, "ContentTests", "Mood")
{
    // These numbers repeat the enum in the header by hand, so a change to one has to be made in
    // the other.
    c.EnumValue("Calm", 0);
    c.EnumValue("Busy", 1);
    // Angry is the third entry but has the value 5, so code that mixed up an entry's index, 2,
    // with its value would end up with a number no entry has.
    c.EnumValue("Angry", 5);
}

XELCOR_DEFINE_ENUM(ContentTests::Size, ContentTests::kContentTestAssemblyName, "ContentTests", "Size")
{
    c.EnumValue("Small", 0);
    // 200 lies above 127, so it survives only if the byte is treated as unsigned; read as a signed
    // byte it would become -56.
    c.EnumValue("Large", 200);
}

XELCOR_DEFINE_CLASS(ContentTests::Numbers, ContentTests::kContentTestAssemblyName, "ContentTests", "Numbers", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Numbers;
    c.Flags(kTypeAttributePublic);
    // The template argument names the member itself, and with it the C++ type; the string is the
    // name the runtime is given. Renaming only the member leaves the described name as it was.
    c.Field<&Numbers::tiny>("tiny");
    c.Field<&Numbers::small>("small");
    c.Field<&Numbers::shortValue>("shortValue");
    c.Field<&Numbers::unsignedShort>("unsignedShort");
    c.Field<&Numbers::whole>("whole");
    c.Field<&Numbers::unsignedWhole>("unsignedWhole");
    c.Field<&Numbers::big>("big");
    c.Field<&Numbers::unsignedBig>("unsignedBig");
    c.Field<&Numbers::single>("single");
    c.Field<&Numbers::precise>("precise");
    c.Field<&Numbers::letter>("letter");
    c.Field<&Numbers::kept>("kept");
    c.Constructor<&Numbers::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Flags, ContentTests::kContentTestAssemblyName, "ContentTests", "Flags", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Flags;
    c.Flags(kTypeAttributePublic);
    c.Field<&Flags::on>("on");
    c.Field<&Flags::kept>("kept");
    c.Constructor<&Flags::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Texts, ContentTests::kContentTestAssemblyName, "ContentTests", "Texts", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Texts;
    c.Flags(kTypeAttributePublic);
    c.Field<&Texts::title>("title");
    c.Field<&Texts::kept>("kept");
    c.Constructor<&Texts::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Choices, ContentTests::kContentTestAssemblyName, "ContentTests", "Choices", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Choices;
    c.Flags(kTypeAttributePublic);
    c.Field<&Choices::mood>("mood");
    c.Field<&Choices::size>("size");
    c.Field<&Choices::kept>("kept");
    c.Constructor<&Choices::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Colours, ContentTests::kContentTestAssemblyName, "ContentTests", "Colours", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Colours;
    c.Flags(kTypeAttributePublic);
    c.Field<&Colours::tint>("tint");
    c.Field<&Colours::packed>("packed");
    c.Field<&Colours::kept>("kept");
    c.Constructor<&Colours::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Vectors, ContentTests::kContentTestAssemblyName, "ContentTests", "Vectors", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Vectors;
    c.Flags(kTypeAttributePublic);
    c.Field<&Vectors::flat>("flat");
    c.Field<&Vectors::place>("place");
    c.Field<&Vectors::wide>("wide");
    c.Field<&Vectors::kept>("kept");
    c.Constructor<&Vectors::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Rotations, ContentTests::kContentTestAssemblyName, "ContentTests", "Rotations",
                    OrvexEngine::MonoBehaviour)
{
    using ContentTests::Rotations;
    c.Flags(kTypeAttributePublic);
    c.Field<&Rotations::turn>("turn");
    c.Field<&Rotations::kept>("kept");
    c.Constructor<&Rotations::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Areas, ContentTests::kContentTestAssemblyName, "ContentTests", "Areas", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Areas;
    c.Flags(kTypeAttributePublic);
    c.Field<&Areas::area>("area");
    c.Field<&Areas::hits>("hits");
    c.Field<&Areas::kept>("kept");
    c.Constructor<&Areas::_ctor>();
}

XELCOR_DEFINE_CLASS(ContentTests::Curves, ContentTests::kContentTestAssemblyName, "ContentTests", "Curves", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Curves;
    c.Flags(kTypeAttributePublic);
    c.Field<&Curves::speed>("speed");
    c.Field<&Curves::kept>("kept");
    c.Constructor<&Curves::_ctor>();
}

// The struct declares no constructor, so none is described and nothing here gives fade a starting
// value.
XELCOR_DEFINE_CLASS(ContentTests::Gradients, ContentTests::kContentTestAssemblyName, "ContentTests", "Gradients",
                    OrvexEngine::MonoBehaviour)
{
    using ContentTests::Gradients;
    c.Flags(kTypeAttributePublic);
    c.Field<&Gradients::fade>("fade");
}

XELCOR_DEFINE_CLASS(ContentTests::Lists, ContentTests::kContentTestAssemblyName, "ContentTests", "Lists", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Lists;
    c.Flags(kTypeAttributePublic);
    c.Field<&Lists::numbers>("numbers");
    c.Field<&Lists::names>("names");
    c.Field<&Lists::lines>("lines");
    c.Field<&Lists::points>("points");
    c.Field<&Lists::kept>("kept");
    c.Constructor<&Lists::_ctor>();
}

// Derives from System::Object, so it is a reference type: Records holds it through pointers, and
// each instance is an object of its own with defaults from its constructor.
XELCOR_DEFINE_CLASS(ContentTests::PoolSettings, ContentTests::kContentTestAssemblyName, "ContentTests", "PoolSettings", System::Object)
{
    using ContentTests::PoolSettings;
    c.Flags(kSerializableRecord);
    c.Field<&PoolSettings::name>("name");
    c.Field<&PoolSettings::preloadCount>("preloadCount");
    c.Field<&PoolSettings::grows>("grows");
    c.Constructor<&PoolSettings::_ctor>();
}

// System::ValueType is given as the base because this record lies inside its holder; the C++
// struct has no base, and there is no constructor to describe.
XELCOR_DEFINE_CLASS(ContentTests::Range, ContentTests::kContentTestAssemblyName, "ContentTests", "Range", System::ValueType)
{
    using ContentTests::Range;
    c.Flags(kSerializableRecord);
    c.Field<&Range::low>("low");
    c.Field<&Range::high>("high");
}

XELCOR_DEFINE_CLASS(ContentTests::Records, ContentTests::kContentTestAssemblyName, "ContentTests", "Records", OrvexEngine::MonoBehaviour)
{
    using ContentTests::Records;
    c.Flags(kTypeAttributePublic);
    c.Field<&Records::pools>("pools");
    c.Field<&Records::range>("range");
    c.Field<&Records::main>("main");
}

namespace ContentTests
{
void Numbers::_ctor()
{
    // Starting at -1 separates a stored 0 from a field that was never written.
    whole = -1;
    kept = 7;
}

void Flags::_ctor()
{
    kept = true;
}

void Texts::_ctor()
{
    kept = System::String::FromUtf8("constructor");
}

void Choices::_ctor()
{
    // Busy is 1; Calm, being 0, would look the same as a field that had merely been zeroed.
    kept = Mood::Busy;
}

void Colours::_ctor()
{
    // Four different values make swapped channels visible, and each is exact in binary, so it can
    // be compared without a tolerance.
    kept = OrvexEngine::Color{0.25f, 0.5f, 0.75f, 1.0f};
}

void Vectors::_ctor()
{
    kept = OrvexEngine::Vector3{1.0f, 2.0f, 3.0f};
}

void Rotations::_ctor()
{
    // The identity rotation. All zeros would not be a rotation at all, so turn needs a start value
    // as well as kept.
    turn = OrvexEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
    kept = OrvexEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
}

void Areas::_ctor()
{
    // The last two numbers are a size, not a corner: the rectangle runs from (1, 2) to (4, 6). As
    // all four differ, a mix-up of position, size or far corner changes the result.
    kept.m_XMin = 1.0f;
    kept.m_YMin = 2.0f;
    kept.m_Width = 3.0f;
    kept.m_Height = 4.0f;
}

void Curves::_ctor()
{
    // The array is made for exactly one key, so index 0 is the only slot that may be written.
    auto* keys = System::SZArray<OrvexEngine::Keyframe>::New(1);
    keys->Data()[0] = OrvexEngine::Keyframe{0.0f, 3.0f, 0.0f, 0.0f};
    // New only makes the object; the explicit constructor call that follows hands it the keys.
    kept = xelcor::New<OrvexEngine::AnimationCurve>();
    kept->_ctor(keys);
}

void Lists::_ctor()
{
    kept = System::Collections::Generic::List<int32_t>::New();
    kept->_ctor();
    // 4 before 2 is deliberately unsorted as data: a reader that loses the order gives 2, 4, and
    // one that appends to the list instead of leaving it gives more than two items.
    kept->Add(4);
    kept->Add(2);
}

void PoolSettings::_ctor()
{
    // A new record starts with a count of 1 and growing on, both different from zeroed memory;
    // name is not set here.
    preloadCount = 1;
    grows = true;
}
}  // namespace ContentTests
