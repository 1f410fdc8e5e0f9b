/*
 * Declares the managed types as C++ structs whose members are the fields themselves: numbers,
 * enums and small structs lie in place, while strings, arrays, lists, curves, gradients and
 * PoolSettings are held by pointer and can be null. XELCOR_MANAGED_CLASS in a struct pairs with
 * its definition block in the .cpp file, which describes the members one by one. The structs use
 * the enums as field types, so the enums and their macros come first.
 */
#pragma once

// The test assembly "ContentTests.dll": one script class per family of stored field that content
// sets, each with a field that no content line names and that keeps its constructor's value.

#include <cstdint>

#include "Managed/EngineAPI/AnimationCurve.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Gradient.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Color32.h"
#include "Managed/EngineAPI/Math/Geometry.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Math/Vector4.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace ContentTests
{
inline constexpr const char kContentTestAssemblyName[] = "ContentTests.dll";

enum class Mood : int32_t
{
    Calm = 0,
    Busy = 1,
    Angry = 5,
};

// One byte wide and unsigned, unlike Mood, so enum fields are covered at two widths; Large needs
// the full unsigned range.
enum class Size : uint8_t
{
    Small = 0,
    Large = 200,
};
}  // namespace ContentTests
// These stand at global scope, which is why the namespace closes and opens again around them.
XELCOR_MANAGED_ENUM(ContentTests::Mood);
XELCOR_MANAGED_ENUM(ContentTests::Size);

namespace ContentTests
{
// Covers signed and unsigned integers of 8, 16, 32 and 64 bits. The pairs differ in range: 200
// fits small but not tiny, whose largest value is 127.
struct Numbers : OrvexEngine::MonoBehaviour
{
    int8_t tiny;
    uint8_t small;
    int16_t shortValue;
    uint16_t unsignedShort;
    int32_t whole;
    uint32_t unsignedWhole;
    int64_t big;
    uint64_t unsignedBig;
    float single;
    double precise;
    // Holds a single UTF-16 unit, so a character above U+FFFF, which takes two, does not fit.
    char16_t letter;
    int32_t kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Flags : OrvexEngine::MonoBehaviour
{
    bool on;
    bool kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Texts : OrvexEngine::MonoBehaviour
{
    System::String* title;
    System::String* kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Choices : OrvexEngine::MonoBehaviour
{
    Mood mood;
    // One byte between two four-byte fields: three bytes of padding follow before kept, so the
    // fields are not packed end to end.
    Size size;
    Mood kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Colours : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Color tint;
    OrvexEngine::Color32 packed;
    OrvexEngine::Color kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Vectors : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Vector2 flat;
    OrvexEngine::Vector3 place;
    OrvexEngine::Vector4 wide;
    OrvexEngine::Vector3 kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Rotations : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Quaternion turn;
    OrvexEngine::Quaternion kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Areas : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Rect area;
    OrvexEngine::LayerMask hits;
    OrvexEngine::Rect kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Curves : OrvexEngine::MonoBehaviour
{
    OrvexEngine::AnimationCurve* speed;
    OrvexEngine::AnimationCurve* kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Gradients : OrvexEngine::MonoBehaviour
{
    OrvexEngine::Gradient* fade;

    XELCOR_MANAGED_CLASS();
};

struct Lists : OrvexEngine::MonoBehaviour
{
    // Arrays and lists are both here on purpose of coverage: numbers and points have a fixed
    // length once made, while the lists can grow.
    System::SZArray<int32_t>* numbers;
    System::Collections::Generic::List<System::String*>* names;
    System::Collections::Generic::List<System::String*>* lines;
    System::SZArray<OrvexEngine::Vector3>* points;
    System::Collections::Generic::List<int32_t>* kept;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

// A serializable record, and one held in place.
struct PoolSettings : System::Object
{
    System::String* name;
    int32_t preloadCount;
    bool grows;

    XELCOR_MANAGED_CLASS();
    void _ctor();
};

struct Range
{
    float low;
    float high;

    XELCOR_MANAGED_CLASS();
};

struct Records : OrvexEngine::MonoBehaviour
{
    System::Collections::Generic::List<PoolSettings*>* pools;
    // Part of the script's own memory, so it always exists; main and the entries of pools are
    // pointers and can be null.
    Range range;
    PoolSettings* main;

    XELCOR_MANAGED_CLASS();
};
}  // namespace ContentTests
