#pragma once

// The internal calls of OrvexEngine.ScriptableObject: binding a wrapper made with new, and making
// script objects by class name or type. The engine builds its registration table from the same list.

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_SCRIPTABLE_OBJECT_INTERNAL_CALLS(X)                                                                  \
    X(ScriptableObject_Internal_CreateScriptableObject, void, (XelcorObject*),                                     \
      "OrvexEngine.ScriptableObject::Internal_CreateScriptableObject", "(OrvexEngine.ScriptableObject)")           \
    X(ScriptableObject_CreateInstance, XelcorObject*, (XelcorString*), "OrvexEngine.ScriptableObject::CreateInstance", \
      "(System.String)")                                                                                           \
    X(ScriptableObject_CreateInstanceFromType, XelcorObject*, (XelcorObject*),                                     \
      "OrvexEngine.ScriptableObject::CreateInstanceFromType", "(System.Type)")
