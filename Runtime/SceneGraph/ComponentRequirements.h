#pragma once

#include <string>
#include <vector>

class Component;
class GameObject;

// The fixed rules of which component classes need, exclude or may repeat on one game object.
// Filled once, on the first query. Main thread only.

const std::vector<int>& GetComponentRequirements(int classID);
const std::vector<int>& GetComponentConflicts(int classID);
bool AllowsMultipleComponents(int classID);

// True when the game object may take one more component of the class.
bool CanAddComponentOfClass(GameObject& gameObject, int classID);

// Whether the component may be removed from its game object; when not, `error` (if given) says
// why and nothing else changes.
bool CanRemoveComponent(Component& component, std::string* error);

// Makes the game object's conflict lookup use these rules.
void InstallComponentRules();
