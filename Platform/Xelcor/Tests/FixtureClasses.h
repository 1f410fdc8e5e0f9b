/*
 * Declares the managed types that the runtime tests create, inspect and call, together with the
 * list of internal calls they make into native code. The structs give the memory layout and the
 * simple method bodies; the matching source file describes them to the runtime under their managed
 * names. Methods return distinct constants or record their input, so a test can tell which one ran
 * and with what. RegisterFixtureAssembly makes the whole set known to the runtime.
 */
#pragma once

// Managed classes of a small test assembly, "XelcorFixture.dll", written the way every
// managed library of the project writes its classes.

#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IEnumerator.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace XelcorFixture
{
constexpr const char* kImageName = "XelcorFixture.dll";

enum class Mood : int32_t
{
    kCalm = 0,
    kAngry = 7,
};

struct Vector3
{
    float x, y, z;
    XELCOR_MANAGED_CLASS();
};

// Laid out like an engine object's wrapper.
struct EngineObject : System::Object
{
    int32_t instanceID;
    void* nativePointer;
    XELCOR_MANAGED_CLASS();
};

struct MarkAttribute : System::Attribute
{
    XELCOR_MANAGED_CLASS();
};

// Each field keeps the matching argument of the last TakeAll call, covering the different kinds of
// parameter: numbers, references, a value type, an array, an enum and a raw pointer.
struct Recorder : System::Object
{
    bool lastBool;
    int32_t lastInt;
    float lastFloat;
    System::String* lastString;
    System::Object* lastObject;
    Vector3 lastVector;
    System::SZArray<int32_t>* lastArray;
    Mood lastMood;
    int64_t lastLong;
    void* lastPointer;

    XELCOR_MANAGED_CLASS();

    bool TakeAll(bool flag, int32_t number, float real, System::String* text, System::Object* object, Vector3* vector,
                 System::SZArray<int32_t>* array, Mood mood, int64_t big, void* pointer);
    void DoNothing() {}
    int32_t Twice(int32_t value) { return value * 2; }
    void Fail(System::String* message);
    // Raises InvalidOperationException "refused".
    bool Refuse();
    int32_t CallNativeTwice(int32_t value);
    void CallNativeFail();
    void CallNeverRegistered();
    static int32_t StaticSum(int32_t a, int32_t b) { return a + b; }
};

// Method search: names repeated across a base and a derived class.
struct SearchBase : System::Object
{
    XELCOR_MANAGED_CLASS();
    // The constants differ across the base and the derived class, so the returned number tells
    // which method a search picked.
    int32_t Pick(int32_t) { return 1; }
    static int32_t Shared() { return 2; }
    int32_t Instance() { return 3; }
};

struct SearchDerived : SearchBase
{
    XELCOR_MANAGED_CLASS();
    int32_t Pick(int32_t, int32_t) { return 10; }
    template <typename T>
    int32_t Make() { return static_cast<int32_t>(sizeof(T)); }
};

struct Shape : System::Object
{
    XELCOR_MANAGED_CLASS();
    // Not virtual in C++: a direct call through a Shape pointer gives 0 even for a Square.
    // Overriding works only through the runtime's method table.
    float Area() { return 0.0f; }
};

struct Square : Shape
{
    float side;
    XELCOR_MANAGED_CLASS();
    float Area() { return side * side; }
};

// Counts down through IEnumerator.
struct Countdown : System::Object
{
    int32_t remaining;
    System::Object* current;
    XELCOR_MANAGED_CLASS();
    bool MoveNext();
    System::Object* get_Current() { return current; }
    // Does nothing, so a finished countdown stays finished until remaining is set again.
    void Reset() {}
};

// Its static constructor always raises.
struct Broken : System::Object
{
    XELCOR_MANAGED_CLASS();
    static int32_t s_Value;
};

struct Asset : System::Object
{
    int32_t id;
    XELCOR_MANAGED_CLASS();
};

struct SpecialAsset : Asset
{
    XELCOR_MANAGED_CLASS();
};

// A value type that holds a reference.
struct AssetSlot
{
    Asset* asset;
    int32_t weight;
    XELCOR_MANAGED_CLASS();
};

struct Holder : System::Object
{
    Asset* single;
    System::SZArray<System::Object*>* items;
    System::SZArray<AssetSlot>* slots;
    // Stored inside the holder itself, so its reference lies within the holder's own memory and
    // not behind another pointer.
    AssetSlot inlineSlot;
    Holder* next;
    XELCOR_MANAGED_CLASS();
    static Asset* s_Registry;
};

// Its finalizer counts how many instances the collector reclaimed.
struct Finalizable : System::Object
{
    XELCOR_MANAGED_CLASS();
    // Counts over all instances, while timesFinalized belongs to one object and shows whether that
    // object was finalized more than once.
    static int s_Finalized;
    static Finalizable* s_Kept;
    int32_t timesFinalized;
    void Finalize()
    {
        ++s_Finalized;
        ++timesFinalized;
    }
};

void RegisterFixtureAssembly();

// Internal calls of the fixture, one list for both sides.
#define XELCOR_FIXTURE_INTERNAL_CALLS(X)                                                                                   \
    X(Recorder_NativeTwice, int32_t, (XelcorFixture::Recorder*, int32_t), "XelcorFixture.Recorder::NativeTwice", "(System.Int32)") \
    X(Recorder_NativeFail, void, (XelcorFixture::Recorder*), "XelcorFixture.Recorder::NativeFail", "()")                          \
    X(Recorder_NeverRegistered, void, (XelcorFixture::Recorder*), "XelcorFixture.Recorder::NeverRegistered", "()")

namespace InternalCalls
{
// Expands each entry of the list into a wrapper with an Invoke function. An entry gives the
// wrapper's name, result type, native parameters, managed name and managed signature, and the last
// two have to agree with the native types.
XELCOR_FIXTURE_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}
}

// An enum has no body that could hold XELCOR_MANAGED_CLASS, so it is declared to the runtime from
// outside, at global scope.
XELCOR_MANAGED_ENUM(XelcorFixture::Mood);
