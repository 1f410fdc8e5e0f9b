#pragma once

// How a script component starts and stops the coroutines it owns. Its list runs newest first.

#include <cstddef>

#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class MonoBehaviour;
struct Coroutine;

// Steps the enumerator once at once; the record while it still runs, else null.
Coroutine* CreateScriptCoroutineRecord(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethodHandle startedBy);
// A managed OrvexEngine.Coroutine handle on the record; null for null.
ScriptingObjectPtr CreateManagedCoroutine(Coroutine* record);
// The record a managed handle points at.
Coroutine* CoroutineRecordOf(ScriptingObjectPtr handle);

ScriptingObjectPtr StartCoroutineWithEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator);
ScriptingObjectPtr StartCoroutineByName(MonoBehaviour& behaviour, const char* methodName, ScriptingObjectPtr argument);

void StopCoroutineByName(MonoBehaviour& behaviour, const char* methodName);
void StopCoroutineWithEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator);
void StopCoroutineRecord(MonoBehaviour& behaviour, Coroutine* record);
void StopAllScriptCoroutines(MonoBehaviour& behaviour);

// "OrvexEngine.Coroutine::ReleaseCoroutine", the managed handle's one release path.
const xelcor::InternalCallEntry* GetCoroutineInternalCalls(size_t& count);
