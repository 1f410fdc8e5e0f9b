#pragma once

// Messages sent by method name to the scripts of a game object, its ancestors or its subtree.
// A message without a receiver is dropped silently. Main thread only.

#include "Runtime/Mono/ScriptingWrappers.h"

class GameObject;

// True when a receiver was called.
bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
bool SendMessageUpwardsImplementation(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
bool BroadcastMessageImplementation(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument);
