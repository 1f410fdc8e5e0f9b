#pragma once

// Running the script-field transfer over the serialization fixture classes in memory.

#include <cstdint>
#include <vector>

#include "Runtime/Mono/Tests/ScriptingTestSupport.h"

struct MonoScriptCache;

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

std::vector<uint8_t> WriteScriptFields(ScriptingObjectPtr instance, MonoScriptCache* cache = nullptr);
// Returns the position the reader reached.
size_t ReadScriptFields(ScriptingObjectPtr instance, const std::vector<uint8_t>& bytes, MonoScriptCache* cache = nullptr);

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
