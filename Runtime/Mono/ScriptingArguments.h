#pragma once

// Up to ten typed arguments for one call into managed code, held in one block on the caller's
// stack. Value kinds live in the block's own slots; the runtime receives one pointer per
// argument: the slot's address, the managed reference, or the caller's value-type instance.

#include <cstdint>
#include <string>

#include "Runtime/Mono/ScriptingWrappers.h"

enum ScriptingArgumentKind : int32_t
{
    kScriptingArgumentBoolean = 0,
    kScriptingArgumentInt = 1,
    kScriptingArgumentFloat = 2,
    kScriptingArgumentString = 3,
    kScriptingArgumentObject = 4,
    kScriptingArgumentStruct = 5,
    kScriptingArgumentArray = 6,
    kScriptingArgumentEnum = 7,
    kScriptingArgumentInt64 = 8,
    kScriptingArgumentIntPtr = 9,
};

class ScriptingArguments
{
public:
    static constexpr int kMaxArguments = 10;

    ScriptingArguments();

    // An argument past the tenth is refused with an error and not stored.
    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    void AddInt64(int64_t value);
    void AddIntPtr(void* value);
    void AddEnum(int32_t value);
    void AddString(const char* text);
    void AddString(const std::string& text) { AddString(text.c_str()); }
    void AddObject(ScriptingObjectPtr object);
    // The instance must stay alive until the call returns.
    void AddStruct(void* instance);
    void AddArray(ScriptingArrayPtr array);

    // Lowers the count to the method's parameter count when the block holds more.
    void TrimToParameterCount(ScriptingMethodHandle method);
    bool ArgumentsMatch(ScriptingMethodHandle method) const;

    int GetCount() const { return m_Count; }
    int32_t GetKind(int index) const { return m_Kinds[index]; }
    void** GetArgumentPointers() { return m_Arguments; }

private:
    bool HasRoom() const;
    void Append(void* argument, ScriptingArgumentKind kind);
    template <typename T>
    void AppendValue(T value, ScriptingArgumentKind kind);
    void AppendReference(void* argument, ScriptingArgumentKind kind);

    uint64_t m_Values[kMaxArguments];
    void* m_Arguments[kMaxArguments];
    int32_t m_Kinds[kMaxArguments];
    int32_t m_Count;
};
