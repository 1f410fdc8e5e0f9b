#pragma once

// Component queries from managed code: by managed type (engine class, script class or
// interface) over a game object, its children or its ancestors, under the activity rules; and
// by class name. Main thread only.

#include "Runtime/Mono/ScriptingWrappers.h"

class GameObject;

struct ComponentQuery
{
    GameObject* gameObject = nullptr;
    ScriptingObjectPtr searchType = nullptr;
    bool recursive = false;
    bool single = true;
    bool includeInactive = false;
    int direction = 0;   // 0 children, 1 ancestors
    bool searchTypeIsElementType = true;
};

// Single: the first match's wrapper or null. List: a new array of the wrappers of every match.
// A null search type raises.
ScriptingObjectPtr GetComponentsImplementation(const ComponentQuery& query);
// The same search into a managed List`1 of components: its item array is reused when it holds
// every hit, else replaced by one of the hit count; the rest is cleared, the count set and the
// version advanced.
void GetComponentsIntoList(const ComponentQuery& query, ScriptingObjectPtr list);
ScriptingObjectPtr GetComponentByName(GameObject& gameObject, const char* name);
