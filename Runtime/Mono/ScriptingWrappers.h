#pragma once

// The engine's one vocabulary over the managed runtime. Outside the scripting bridge nothing
// calls the runtime's C interface directly; every lookup answers null or the empty handle
// instead of logging.

#include <cstdint>
#include <string>

#include "Platform/Xelcor/XelcorApi.h"

using ScriptingClassPtr = XelcorClass*;
using ScriptingFieldPtr = XelcorField*;
using ScriptingObjectPtr = XelcorObject*;
using ScriptingStringPtr = XelcorString*;
using ScriptingDomainPtr = XelcorDomain*;

// One managed method as the runtime knows it; empty when a lookup failed.
class ScriptingMethodHandle
{
public:
    ScriptingMethodHandle() = default;
    explicit ScriptingMethodHandle(XelcorMethod* method) : m_Method(method) {}
    XelcorMethod* GetMethod() const { return m_Method; }
    bool IsEmpty() const { return m_Method == nullptr; }
    bool operator==(const ScriptingMethodHandle& other) const { return m_Method == other.m_Method; }

private:
    XelcorMethod* m_Method = nullptr;
};

inline ScriptingMethodHandle ScriptingMethodHandleFromMethod(XelcorMethod* method) { return ScriptingMethodHandle(method); }

// Method-search filter bits.
enum ScriptingMethodSearchFlags : int
{
    kScriptingSkipStatic = 1,
    kScriptingSkipInstance = 2,
    kScriptingSkipMethodsWithParameters = 4,
    kScriptingThisClassOnly = 8,
};

ScriptingMethodHandle ScriptingClassFindMethodWithFlags(ScriptingClassPtr klass, const char* name, int parameterCount, int flags);
// A parameter count of -1 accepts any count.
inline ScriptingMethodHandle ScriptingClassFindMethod(ScriptingClassPtr klass, const char* name, int parameterCount)
{
    return ScriptingClassFindMethodWithFlags(klass, name, parameterCount, 0);
}
ScriptingMethodHandle ScriptingClassFindMethodInHierarchy(ScriptingClassPtr klass, const char* name, int flags);
// Searches from klass towards the root, each class alone, stopping before stopClass.
ScriptingMethodHandle ScriptingClassFindMethodUpTo(const char* name, ScriptingClassPtr klass, ScriptingClassPtr stopClass);
ScriptingClassPtr ScriptingClassSkipGenericDefinitions(ScriptingClassPtr klass, ScriptingClassPtr stopClass);
bool ScriptingClassIsGenericList(ScriptingClassPtr klass);
// The field that holds a core-library List`1's item array; null for any other class.
ScriptingFieldPtr ScriptingClassGetListItemsField(ScriptingClassPtr klass);
std::string FormatUnsupportedEnumMessage(ScriptingFieldPtr field);

// Empty for null; surrogate pairs become one four-byte sequence, unpaired surrogates keep
// their own three-byte form.
std::string ScriptingStringToUTF8(ScriptingStringPtr string);

// A thread other than the main thread attaches for the duration of its managed calls. At most
// four threads are attached at once through this table; a fifth gets null and makes no call.
ScriptingObjectPtr AttachCurrentThreadToRuntime(ScriptingDomainPtr domain);
// Returns whether the calling thread had an entry; the last detach releases it.
bool DetachCurrentThreadFromRuntime();

// Plain forwards.
inline const char* ScriptingClassGetName(ScriptingClassPtr klass) { return xelcor_api_class_get_name(klass); }
inline const char* ScriptingClassGetNamespace(ScriptingClassPtr klass) { return xelcor_api_class_get_namespace(klass); }
inline ScriptingClassPtr ScriptingClassGetParent(ScriptingClassPtr klass) { return xelcor_api_class_get_parent(klass); }
inline bool ScriptingClassIsSubclassOf(ScriptingClassPtr klass, ScriptingClassPtr parent)
{
    return xelcor_api_class_is_subclass_of(klass, parent, true);
}
inline bool ScriptingClassHasParent(ScriptingClassPtr klass, ScriptingClassPtr parent) { return xelcor_api_class_has_parent(klass, parent); }
inline ScriptingObjectPtr ScriptingThreadCurrent() { return xelcor_api_thread_current(); }
inline void ScriptingRegisterInternalCall(const char* name, const void* function) { xelcor_api_add_internal_call(name, function); }
