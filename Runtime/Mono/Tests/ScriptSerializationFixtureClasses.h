#pragma once

// Script classes whose serialized fields the streamed write and read tests run over. They live
// in "MonoFixture.dll", one of the script assemblies the test scripting manager loads.

#include <cstdint>

#include "Managed/EngineAPI/AnimationCurve.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Gradient.h"
#include "Managed/EngineAPI/Math/Bounds.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Matrix4x4.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/Mono/Tests/ScriptingFixtureClasses.h"

namespace SerializationFixture
{
enum class ByteMood : uint8_t { Calm = 0, Glad = 7 };
enum class IntMood : int32_t { Calm = 0, Cross = 70000 };
enum class ShortMood : int16_t { Calm = 0 };

struct Inner : System::Object
{
    int32_t value;
    System::String* label;
    XELCOR_MANAGED_CLASS();
    void _ctor() { value = 5; }
};

struct Point
{
    float x;
    float y;
    XELCOR_MANAGED_CLASS();
};

struct BoolThenInt : OrvexEngine::MonoBehaviour
{
    bool flag;
    int32_t number;
    XELCOR_MANAGED_CLASS();
};

struct OneByteArray : OrvexEngine::MonoBehaviour
{
    System::SZArray<uint8_t>* bytes;
    XELCOR_MANAGED_CLASS();
};

struct OneString : OrvexEngine::MonoBehaviour
{
    System::String* text;
    XELCOR_MANAGED_CLASS();
};

struct OneChar : OrvexEngine::MonoBehaviour
{
    char16_t letter;
    XELCOR_MANAGED_CLASS();
};

struct OneMatrix : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Matrix4x4 matrix;
    XELCOR_MANAGED_CLASS();
};

struct OneColor32 : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color32 color;
    XELCOR_MANAGED_CLASS();
};

struct OneReference : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Object* target;
    XELCOR_MANAGED_CLASS();
};

struct OneColliderReference : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Collider* collider;
    XELCOR_MANAGED_CLASS();
};

struct OneList : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<int32_t>* values;
    XELCOR_MANAGED_CLASS();
};

struct OneShortArray : OrvexEngine::MonoBehaviour
{
    System::SZArray<int16_t>* shorts;
    XELCOR_MANAGED_CLASS();
};

// Which fields count: only keep, hidden and kept-by-attribute are serialized.
struct Visibility : OrvexEngine::MonoBehaviour
{
    int32_t keep;
    int32_t skippedNotSerialized;
    int32_t skippedReadOnly;
    int32_t hidden;
    int32_t keptByAttribute;
    int32_t dotted;
    static int32_t s_Shared;
    XELCOR_MANAGED_CLASS();
};

struct BaseScript : OrvexEngine::MonoBehaviour
{
    int32_t baseValue;
    XELCOR_MANAGED_CLASS();
};

struct DerivedScript : BaseScript
{
    int32_t ownValue;
    XELCOR_MANAGED_CLASS();
};

struct CycleB;
struct CycleA : System::Object
{
    CycleB* next;
    Point where;
    XELCOR_MANAGED_CLASS();
};

struct CycleB : System::Object
{
    CycleA* next;
    XELCOR_MANAGED_CLASS();
};

struct CycleHolder : OrvexEngine::MonoBehaviour
{
    CycleA* start;
    XELCOR_MANAGED_CLASS();
};

struct ShortEnumHolder : OrvexEngine::MonoBehaviour
{
    ShortMood mood;
    int32_t after;
    XELCOR_MANAGED_CLASS();
};

// One field of every kind the streamed transfer handles.
struct EveryField : OrvexEngine::MonoBehaviour
{
    bool flag;
    char16_t letter;
    int8_t tiny;
    uint8_t small;
    int16_t shortValue;
    uint16_t ushortValue;
    int32_t number;
    uint32_t unsignedNumber;
    int64_t big;
    uint64_t unsignedBig;
    float single;
    double precise;
    System::String* text;
    System::String* nullText;
    OrvexEngine::Vector3 position;
    OrvexEngine::Quaternion rotation;
    OrvexEngine::Color tint;
    OrvexEngine::Color32 shade;
    OrvexEngine::Matrix4x4 matrix;
    ByteMood byteMood;
    IntMood intMood;
    System::SZArray<int32_t>* numbers;
    System::SZArray<System::String*>* words;
    System::SZArray<bool>* flags;
    System::SZArray<Point>* points;
    System::SZArray<Inner*>* inners;
    System::SZArray<int32_t>* nullNumbers;
    System::Collections::Generic::List<float>* floats;
    System::Collections::Generic::List<Inner*>* innerList;
    Inner* inner;
    Inner* nullInner;
    Point point;
    OrvexEngine::Object* target;
    System::SZArray<OrvexEngine::Object*>* targets;
    XELCOR_MANAGED_CLASS();
};

// Implements the serialization callbacks: counts them, and notes the field's value when told the
// read is done.
struct CallbackScript : OrvexEngine::MonoBehaviour
{
    int32_t stored;
    int32_t beforeCalls;
    int32_t afterCalls;
    int32_t storedWhenRead;
    XELCOR_MANAGED_CLASS();
    void OnBeforeSerialize()
    {
        ++beforeCalls;
        stored = 100 + beforeCalls;
    }
    void OnAfterDeserialize()
    {
        ++afterCalls;
        storedWhenRead = stored;
    }
};

struct ThrowingCallbackScript : OrvexEngine::MonoBehaviour
{
    int32_t stored;
    XELCOR_MANAGED_CLASS();
    void OnBeforeSerialize();
    void OnAfterDeserialize();
};

// A nested struct that holds a reference, one that holds none, and an array of the first.
struct Holder
{
    OrvexEngine::Object* target;
    XELCOR_MANAGED_CLASS();
};

struct RemapFixture : OrvexEngine::MonoBehaviour
{
    int32_t number;
    System::String* text;
    OrvexEngine::Vector3 position;
    OrvexEngine::Object* target;
    System::SZArray<OrvexEngine::Object*>* targets;
    System::SZArray<OrvexEngine::Object*>* nullTargets;
    Holder holder;
    Point point;
    System::SZArray<Holder>* holders;
    XELCOR_MANAGED_CLASS();
};

struct Trio : OrvexEngine::MonoBehaviour
{
    bool enabled;
    int32_t count;
    System::String* title;
    XELCOR_MANAGED_CLASS();
};

struct SmallArrays : OrvexEngine::MonoBehaviour
{
    char16_t letter;
    System::SZArray<char16_t>* letters;
    System::SZArray<uint8_t>* bytes;
    System::SZArray<int8_t>* signedBytes;
    System::SZArray<int32_t>* ints;
    XELCOR_MANAGED_CLASS();
};

// The same script before and after an edit: "oldName" renamed to "newName", "values" retyped
// from int to float elements; the constructor of the new layout gives "five" three elements.
struct StoredLayout : OrvexEngine::MonoBehaviour
{
    int32_t oldName;
    System::SZArray<int32_t>* values;
    System::SZArray<int32_t>* five;
    System::String* title;
    System::SZArray<System::String*>* words;
    System::SZArray<Inner*>* inners;
    Point point;
    OrvexEngine::Color32 shade;
    XELCOR_MANAGED_CLASS();
};

struct CurrentLayout : OrvexEngine::MonoBehaviour
{
    int32_t newName;
    System::SZArray<float>* values;
    System::SZArray<int32_t>* five;
    System::String* title;
    System::SZArray<System::String*>* words;
    System::SZArray<Inner*>* inners;
    Point point;
    OrvexEngine::Color32 shade;
    XELCOR_MANAGED_CLASS();
    void _ctor()
    {
        newName = 9;
        five = System::SZArray<int32_t>::New(3);
    }
};

// One field and one array of each engine class that wraps a native record, with no reference
// anywhere: a remap list for it is empty.
struct EngineRecords : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AnimationCurve* curve;
    OrvexEngine::Gradient* gradient;
    OrvexEngine::RectOffset* offset;
    System::SZArray<OrvexEngine::AnimationCurve*>* curves;
    System::SZArray<OrvexEngine::Gradient*>* gradients;
    System::SZArray<OrvexEngine::RectOffset*>* offsets;
    XELCOR_MANAGED_CLASS();
};

// A box stored before it had an extent: only its centre, under the field name of a Bounds.
struct CentreOnly
{
    OrvexEngine::Vector3 m_Center;
    XELCOR_MANAGED_CLASS();
};

struct StoredBox : OrvexEngine::MonoBehaviour
{
    CentreOnly bounds;
    XELCOR_MANAGED_CLASS();
};

struct CurrentBox : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Bounds bounds;
    OrvexEngine::Rect rect;
    XELCOR_MANAGED_CLASS();
};

// Plain fixed-size fields of several kinds back to back (eight-byte ones first, so that no
// padding falls inside), a struct and a struct array whose fields lie back to back too, then a
// matrix, which is stored in another order than it is held.
struct PlainRun : OrvexEngine::MonoBehaviour
{
    int64_t id;
    double timer;
    int32_t count;
    float speed;
    OrvexEngine::Vector3 position;
    OrvexEngine::Color tint;
    OrvexEngine::Color32 shade;
    uint32_t mask;
    Point corner;
    System::SZArray<Point>* corners;
    OrvexEngine::Matrix4x4 matrix;
    int32_t last;
    XELCOR_MANAGED_CLASS();
};

// Fixed-size fields with a bool and a string between them: nothing here may be copied as a run.
struct BrokenRun : OrvexEngine::MonoBehaviour
{
    int32_t first;
    bool flag;
    int32_t second;
    System::String* text;
    int32_t third;
    XELCOR_MANAGED_CLASS();
};

// A bool and a bool array, and a stored layout with ints under the same names.
struct BoolFlags : OrvexEngine::MonoBehaviour
{
    bool flag;
    System::SZArray<bool>* flags;
    XELCOR_MANAGED_CLASS();
};

struct IntFlags : OrvexEngine::MonoBehaviour
{
    int32_t flag;
    System::SZArray<int32_t>* flags;
    XELCOR_MANAGED_CLASS();
};

// The same array field stored with 64-bit and read with 32-bit elements, and the other way round;
// the 32-bit layout's constructor gives it three elements.
struct LongValues : OrvexEngine::MonoBehaviour
{
    System::SZArray<int64_t>* values;
    XELCOR_MANAGED_CLASS();
};

struct IntValues : OrvexEngine::MonoBehaviour
{
    System::SZArray<int32_t>* values;
    XELCOR_MANAGED_CLASS();
    void _ctor()
    {
        values = System::SZArray<int32_t>::New(3);
        for (int32_t i = 0; i < 3; ++i)
            values->At(i) = i + 1;
    }
};

// A serializable class with no serialized field: its elements store no bytes.
struct EmptyEntry : System::Object
{
    XELCOR_MANAGED_CLASS();
};

struct EmptyEntries : OrvexEngine::MonoBehaviour
{
    System::SZArray<EmptyEntry*>* entries;
    int32_t after;
    XELCOR_MANAGED_CLASS();
};

struct ShortEnumArrayHolder : OrvexEngine::MonoBehaviour
{
    System::SZArray<ShortMood>* moods;
    int32_t after;
    XELCOR_MANAGED_CLASS();
};

// Registers the classes above into the fixture assembly; safe to call more than once.
void RegisterSerializationFixtureClasses();
}

XELCOR_MANAGED_ENUM(SerializationFixture::ByteMood);
XELCOR_MANAGED_ENUM(SerializationFixture::IntMood);
XELCOR_MANAGED_ENUM(SerializationFixture::ShortMood);
