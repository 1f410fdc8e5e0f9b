/*
 * Collects the arguments of a managed call as parallel arrays of pointers and kinds, filled in
 * call order. Values are copied into the block and pointed to there, while references and struct
 * instances are stored as the pointer given. Every Add method passes the HasRoom check before
 * anything is written.
 */
#include "Runtime/Mono/ScriptingArguments.h"

#include <cstring>

#include "Runtime/CoreServices/Logging/LogAssert.h"

ScriptingArguments::ScriptingArguments()
{
    // Zeroes the count along with the arrays; this works because the class holds nothing but plain
    // arrays and integers.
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

// Writes without a bounds check, so the caller must have had true from HasRoom.
void ScriptingArguments::Append(void* argument, ScriptingArgumentKind kind)
{
    m_Arguments[m_Count] = argument;
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

template <typename T>
void ScriptingArguments::AppendValue(T value, ScriptingArgumentKind kind)
{
    if (!HasRoom())
        return;
    // A slot is 8 bytes, enough for the widest kinds used here, int64_t and a pointer. With two
    // arguments stored, AddInt(7) writes 7 to m_Values[2] and its address to m_Arguments[2]. The
    // pointer leads into this very object, so a plain copy of the block would still point at the
    // original's slots.
    void* slot = &m_Values[m_Count];
    *static_cast<T*>(slot) = value;
    Append(slot, kind);
}

void ScriptingArguments::AddBoolean(bool value)
{
    AppendValue(value, kScriptingArgumentBoolean);
}

void ScriptingArguments::AddInt(int32_t value)
{
    AppendValue(value, kScriptingArgumentInt);
}

void ScriptingArguments::AddFloat(float value)
{
    AppendValue(value, kScriptingArgumentFloat);
}

void ScriptingArguments::AddInt64(int64_t value)
{
    AppendValue(value, kScriptingArgumentInt64);
}

void ScriptingArguments::AddIntPtr(void* value)
{
    AppendValue(value, kScriptingArgumentIntPtr);
}

void ScriptingArguments::AddEnum(int32_t value)
{
    AppendValue(value, kScriptingArgumentEnum);
}

void ScriptingArguments::AppendReference(void* argument, ScriptingArgumentKind kind)
{
    if (HasRoom())
        Append(argument, kind);
}

void ScriptingArguments::AddString(const char* text)
{
    // Checked first so that a refused string is not made at all.
    if (HasRoom())
        Append(ScriptingStringNew(text), kScriptingArgumentString);
}

void ScriptingArguments::AddObject(ScriptingObjectPtr object)
{
    AppendReference(object, kScriptingArgumentObject);
}

void ScriptingArguments::AddStruct(void* instance)
{
    AppendReference(instance, kScriptingArgumentStruct);
}

void ScriptingArguments::AddArray(ScriptingArrayPtr array)
{
    AppendReference(array, kScriptingArgumentArray);
}

void ScriptingArguments::TrimToParameterCount(ScriptingMethodHandle method)
{
    const int parameterCount = ScriptingMethodGetParameterCount(method);
    // The count is only ever lowered: three arguments become one for a one-parameter method but
    // stay three for a five-parameter one. Arguments are dropped from the end.
    if (parameterCount < m_Count)
        m_Count = parameterCount;
}

bool ScriptingArguments::ArgumentsMatch(ScriptingMethodHandle method) const
{
    // Compares counts only; the kinds are not checked against the parameter types.
    return m_Count == ScriptingMethodGetParameterCount(method);
}
