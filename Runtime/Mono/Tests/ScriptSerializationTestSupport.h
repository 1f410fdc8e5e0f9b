#pragma once

// Running the script-field transfer over the serialization fixture classes in memory.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Platform/Xelcor/ClassLibrary/System/Array.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

class TypeTree;

class ScriptSerializationTest : public ScriptingTest
{
protected:
    static void SetUpTestSuite();

    static ScriptingClassPtr SerializationClass(const char* name);
    // A new instance with its default constructor run.
    template <class T>
    static T* NewScript(const char* className)
    {
        return reinterpret_cast<T*>(NewScriptObject(className));
    }
    static ScriptingObjectPtr NewScriptObject(const char* className);
};

// Reads data written under one script layout into another by field names, with the conversions
// between stored number types registered.
class ScriptLayoutChangeTest : public ScriptSerializationTest
{
protected:
    static void SetUpTestSuite();
    // Writes stored with its own layout and reads it into current by field names.
    static void ReadOldLayout(ScriptingObjectPtr stored, ScriptingObjectPtr current);
};

// Transfers that share one class cache, so that they run the lists of its table as script
// components do (the stream read's in-place steps among them).
class CachedScriptSerializationTest : public ScriptSerializationTest
{
protected:
    void TearDown() override;
    // The cache of the class; its lists are built anew when another class takes it over.
    MonoScriptCache* CacheOf(const char* className);

    MonoScriptCache m_Cache;
};

std::vector<uint8_t> WriteScriptFields(ScriptingObjectPtr instance, MonoScriptCache* cache = nullptr);
// Returns the position the reader reached.
size_t ReadScriptFields(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes, MonoScriptCache* cache = nullptr);

// The script's fields under a "Base" root, as a script component describes them; the instance
// may be null.
void DescribeScriptFields(TypeTree& tree, ScriptingObjectPtr instance, ScriptingClassPtr klass);
// Reads bytes written under the stored tree into the instance, finding fields by name.
void CheckedReadScriptFields(ScriptingObjectPtr instance, const TypeTree& stored, const std::vector<uint8_t>& bytes,
                             uint32_t flags = 0);
// Reads bytes of the other byte order; returns the position the reader reached.
size_t SwappedReadScriptFields(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes);
// Walks bytes by the tree as a reader that knows only the tree would; with swap set, reverses
// every stored number wider than a byte in place (a 32-bit colour's bytes stay). Returns the
// bytes consumed, or SIZE_MAX when the walk would pass the end.
size_t WalkStoredScriptFields(const TypeTree& tree, std::vector<uint8_t>& bytes, bool swap);

// Stored bytes: a 32-bit value in little-endian order, and runs of bytes one after the other.
inline std::vector<uint8_t> Le32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const std::vector<uint8_t>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A managed array holding values, in order.
template <class T>
System::SZArray<T>* ArrayOf(std::initializer_list<T> values)
{
    auto* array = System::SZArray<T>::New(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    for (const T& value : values)
        array->At(index++) = value;
    return array;
}

template <class T>
std::vector<uint8_t> WriteScriptFields(T* instance)
{
    return WriteScriptFields(reinterpret_cast<ScriptingObjectPtr>(instance));
}
template <class T>
size_t ReadScriptFields(T* instance, const std::vector<uint8_t>& bytes)
{
    return ReadScriptFields(reinterpret_cast<ScriptingObjectPtr>(instance), bytes);
}
