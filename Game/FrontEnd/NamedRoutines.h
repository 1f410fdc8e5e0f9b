#pragma once

// Coroutines started and stopped by the name of the described method that makes them, and
// operations called by name: the name is the contract between the caller and the method.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

namespace Game
{
inline void StartRoutineByName(OrvexEngine::MonoBehaviour* owner, const char* methodName, System::Object* argument = nullptr)
{
    owner->StartCoroutine(System::String::FromUtf8(methodName), argument);
}

inline void StopRoutineByName(OrvexEngine::MonoBehaviour* owner, const char* methodName)
{
    owner->StopCoroutine(System::String::FromUtf8(methodName));
}

// An operation of a script met only by name (SendMessage, which logs when nothing answers it).
inline void CallByName(OrvexEngine::MonoBehaviour* receiver, const char* methodName)
{
    xelcor::NullCheck(receiver)->SendMessage(System::String::FromUtf8(methodName));
}

inline void RestartRoutineByName(OrvexEngine::MonoBehaviour* owner, const char* methodName)
{
    StopRoutineByName(owner, methodName);
    StartRoutineByName(owner, methodName);
}
}
