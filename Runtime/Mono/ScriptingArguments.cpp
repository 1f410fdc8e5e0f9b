#include "Runtime/Mono/ScriptingArguments.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"

ScriptingArguments::ScriptingArguments()
{
    memset(this, 0, sizeof(*this));
}

bool ScriptingArguments::HasRoom() const
{
    if (m_Count < kMaxArguments)
        return true;
    // Writing an eleventh argument would run past the block.
    ErrorString("ScriptingArguments holds at most 10 arguments; the extra argument is ignored.");
    return false;
}

void* ScriptingArguments::NextValueSlot()
{
    return &m_Values[m_Count];
}

void ScriptingArguments::Append(void* argument, ScriptingArgumentKind kind)
{
    m_Arguments[m_Count] = argument;
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

void ScriptingArguments::AddBoolean(bool value)
{
    if (!HasRoom())
        return;
    *static_cast<bool*>(NextValueSlot()) = value;
    Append(NextValueSlot(), kScriptingArgumentBoolean);
}

void ScriptingArguments::AddInt(int32_t value)
{
    if (!HasRoom())
        return;
    *static_cast<int32_t*>(NextValueSlot()) = value;
    Append(NextValueSlot(), kScriptingArgumentInt);
}

void ScriptingArguments::AddFloat(float value)
{
    if (!HasRoom())
        return;
    *static_cast<float*>(NextValueSlot()) = value;
    Append(NextValueSlot(), kScriptingArgumentFloat);
}

void ScriptingArguments::AddInt64(int64_t value)
{
    if (!HasRoom())
        return;
    *static_cast<int64_t*>(NextValueSlot()) = value;
    Append(NextValueSlot(), kScriptingArgumentInt64);
}

void ScriptingArguments::AddIntPtr(void* value)
{
    if (!HasRoom())
        return;
    *static_cast<void**>(NextValueSlot()) = value;
    Append(NextValueSlot(), kScriptingArgumentIntPtr);
}

void ScriptingArguments::AddEnum(int32_t value)
{
    if (!HasRoom())
        return;
    *static_cast<int32_t*>(NextValueSlot()) = value;
    Append(NextValueSlot(), kScriptingArgumentEnum);
}

void ScriptingArguments::AddString(const char* text)
{
    if (!HasRoom())
        return;
    Append(ScriptingStringNew(text), kScriptingArgumentString);
}

void ScriptingArguments::AddObject(ScriptingObjectPtr object)
{
    if (!HasRoom())
        return;
    Append(object, kScriptingArgumentObject);
}

void ScriptingArguments::AddStruct(void* instance)
{
    if (!HasRoom())
        return;
    Append(instance, kScriptingArgumentStruct);
}

void ScriptingArguments::AddArray(ScriptingArrayPtr array)
{
    if (!HasRoom())
        return;
    Append(array, kScriptingArgumentArray);
}

void ScriptingArguments::TrimToParameterCount(ScriptingMethodHandle method)
{
    const int parameterCount = ScriptingMethodGetParameterCount(method);
    if (parameterCount < m_Count)
        m_Count = parameterCount;
}

bool ScriptingArguments::ArgumentsMatch(ScriptingMethodHandle method) const
{
    return m_Count == ScriptingMethodGetParameterCount(method);
}
