#pragma once

// The script class every script-field fuzz target reads into, with one field of each kind, and the
// start-up of a scripting runtime that knows it. Included by exactly one source file of each fuzz
// program, since it defines the classes.

#include <cstddef>
#include <cstdint>

#include "Managed/EngineAPI/AnimationCurve.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/EngineAssembly.h"
#include "Managed/EngineAPI/Gradient.h"
#include "Managed/EngineAPI/Math/Matrix4x4.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/RectOffset.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/Runtime.h"
#include "Runtime/CoreServices/Startup/RuntimeInitialize.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacherReadBlocks.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Mono/Tests/StandaloneScriptingStart.h"
#include "Runtime/SceneGraph/TransformClasses.h"

namespace ScriptFieldFuzz
{
struct Nested : System::Object
{
    int32_t value;
    System::String* label;
    XELCOR_MANAGED_CLASS();
};

struct Pair
{
    float a;
    uint8_t b;
    XELCOR_MANAGED_CLASS();
};

struct Fields : OrvexEngine::MonoBehaviour
{
    bool flag;
    char16_t letter;
    int16_t shortValue;
    int64_t big;
    double precise;
    System::String* text;
    OrvexEngine::Vector3 position;
    OrvexEngine::Matrix4x4 matrix;
    System::SZArray<uint8_t>* bytes;
    System::SZArray<System::String*>* words;
    System::SZArray<OrvexEngine::Matrix4x4>* matrices;
    System::SZArray<Pair>* pairs;
    System::SZArray<Nested*>* nestedArray;
    System::Collections::Generic::List<int32_t>* numbers;
    Nested* nested;
    Pair pair;
    OrvexEngine::Object* target;
    System::SZArray<OrvexEngine::Object*>* targets;
    OrvexEngine::AnimationCurve* curve;
    OrvexEngine::Gradient* gradient;
    System::SZArray<OrvexEngine::RectOffset*>* offsets;
    XELCOR_MANAGED_CLASS();
};
}  // namespace ScriptFieldFuzz

namespace
{
constexpr const char* kImage = "ScriptFieldFuzz.dll";
constexpr uint32_t kSerializableClass = kTypeAttributePublic | kTypeAttributeSerializable;
}  // namespace

using namespace ScriptFieldFuzz;

XELCOR_DEFINE_CLASS(ScriptFieldFuzz::Nested, kImage, "ScriptFieldFuzz", "Nested", System::Object)
{
    c.Flags(kSerializableClass);
    c.Field<&Nested::value>("value");
    c.Field<&Nested::label>("label");
}

XELCOR_DEFINE_CLASS(ScriptFieldFuzz::Pair, kImage, "ScriptFieldFuzz", "Pair", System::ValueType)
{
    c.Flags(kSerializableClass);
    c.Field<&Pair::a>("a");
    c.Field<&Pair::b>("b");
}

XELCOR_DEFINE_CLASS(ScriptFieldFuzz::Fields, kImage, "ScriptFieldFuzz", "Fields", OrvexEngine::MonoBehaviour)
{
    c.Field<&Fields::flag>("flag");
    c.Field<&Fields::letter>("letter");
    c.Field<&Fields::shortValue>("shortValue");
    c.Field<&Fields::big>("big");
    c.Field<&Fields::precise>("precise");
    c.Field<&Fields::text>("text");
    c.Field<&Fields::position>("position");
    c.Field<&Fields::matrix>("matrix");
    c.Field<&Fields::bytes>("bytes");
    c.Field<&Fields::words>("words");
    c.Field<&Fields::matrices>("matrices");
    c.Field<&Fields::pairs>("pairs");
    c.Field<&Fields::nestedArray>("nestedArray");
    c.Field<&Fields::numbers>("numbers");
    c.Field<&Fields::nested>("nested");
    c.Field<&Fields::pair>("pair");
    c.Field<&Fields::target>("target");
    c.Field<&Fields::targets>("targets");
    c.Field<&Fields::curve>("curve");
    c.Field<&Fields::gradient>("gradient");
    c.Field<&Fields::offsets>("offsets");
}

namespace
{
// Starts the runtime with the engine assembly and the classes above, once per process.
void StartScripting()
{
    StartStandaloneScripting("ScriptFieldFuzz", kImage, {&Nested::Class, &Pair::Class, &Fields::Class});
}

// Reads the input as the stored fields of a new script object with a streamed reader: with the
// lists built for each call, or, given the class's cache, with its cached lists (the stream
// read's in-place steps).
template <class Reader>
void ReadScriptFieldsFromInput(const uint8_t* data, size_t size, MonoScriptCache* cache = nullptr)
{
    static const bool started = [] {
        StartScripting();
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes;
    bytes.resize(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = data[i];
    ScriptingObjectPtr instance = ScriptingObjectNew(Fields::Class());
    MemoryCacheReader source(bytes);
    // Twice into the same object: the second read meets the strings, arrays and objects the
    // first one stored, as reloading a component does.
    for (int pass = 0; pass < 2; ++pass)
    {
        Reader transfer;
        transfer.GetStream().Init(source, 0, bytes.size());
        TransferScriptData(transfer, instance, Fields::Class(), cache);
        transfer.GetStream().End();
    }
    // Once more through blocks of 8 bytes, so that values also straddle two blocks.
    constexpr size_t kBlockSize = 8;
    dynamic_array<uint8_t> padded;
    padded.resize((size + kBlockSize - 1) / kBlockSize * kBlockSize);
    for (size_t i = 0; i < padded.size(); ++i)
        padded[i] = i < size ? data[i] : 0;
    dynamic_array<uint8_t*> blocks;
    for (size_t start = 0; start < padded.size(); start += kBlockSize)
        blocks.push_back(padded.data() + start);
    MemoryCacherReadBlocks blockSource(blocks.data(), static_cast<int32_t>(size), kBlockSize);
    Reader transfer;
    transfer.GetStream().Init(blockSource, 0, size);
    TransferScriptData(transfer, instance, Fields::Class(), cache);
    transfer.GetStream().End();
}
}  // namespace
