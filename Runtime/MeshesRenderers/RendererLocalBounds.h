#pragma once

#include "Runtime/CoreServices/Math/AABB.h"

class GameObject;

// The local-space bounds of the game object's renderer, for fitting colliders; false without
// a renderer or when the bounds have no extent.
bool GetRendererLocalBounds(GameObject& gameObject, AABB& out);
