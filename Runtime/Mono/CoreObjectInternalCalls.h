#pragma once

// The internal calls behind the managed core object classes: OrvexEngine.Object,
// Component, Behaviour and MonoBehaviour. One list per class; a row is
//   X(NativeName, ReturnType, (ParameterTypes...), "Namespace.Class::Method", "(Managed,Parameter,Types)")
// and instance calls take their receiver wrapper first.

#include "Managed/EngineAPI/ComponentInternalCalls.h"
#include "Managed/EngineAPI/GameObjectInternalCalls.h"
#include "Managed/EngineAPI/MonoBehaviourInternalCalls.h"
#include "Managed/EngineAPI/ObjectInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"

// Hands the five tables to the internal-call registration.
void AddCoreObjectInternalCallTables();
