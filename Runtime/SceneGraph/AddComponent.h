#pragma once

#include <string>
#include <vector>

class Component;
class GameObject;

// Adding components under the component rules: required components are added first, conflicts
// and duplicates are refused with an English message. No refusal changes the game object.
// Main thread only.

// Checks the class and, recursively, its missing requirements. On success extends `toAdd` with
// the classes to produce (requirements before the classes needing them) and `pending` with
// everything accepted; on failure sets `error` (when given) and returns false.
bool CollectComponentsToAdd(GameObject& gameObject, int classID, std::vector<int>& toAdd, std::vector<int>& pending,
                            std::string* error);

// One requirement of a class being added (also a script's declared requirement): nothing when the
// game object or the pending list already has it; refused when it is abstract, naming the
// concrete classes that would satisfy it; else collected like the class itself.
bool CollectRequiredComponent(GameObject& gameObject, int requiredClassID, std::vector<int>& toAdd,
                              std::vector<int>& pending, std::string* error);

// The new component, or null with `error` (when given) set.
Component* AddComponent(GameObject& gameObject, int classID, std::string* error);
// Accepts the class name with or without the leading "OrvexEngine.".
Component* AddComponentByName(GameObject& gameObject, const std::string& className, std::string* error);
// Logs every failure as an error.
void AddComponentsByName(GameObject& gameObject, const std::vector<std::string>& classNames);

// Produces one component of the class, resets it and attaches it to the game object. The
// preparer, when given, runs on the reset component before it is attached (a script component
// binds its script there, so that attaching already sees the script).
using ComponentPreparer = void (*)(Component& component, void* context);
Component* ProduceComponent(GameObject& gameObject, int classID, std::string* error, ComponentPreparer prepare = nullptr,
                            void* context = nullptr);

// A new, activated game object with the components named.
GameObject* CreateGameObject(const std::string& name, const std::vector<std::string>& componentNames);
// A new, activated game object with one Transform, named "New Game Object" for a null name.
GameObject* CreateGameObjectWithTransform(const char* name);
GameObject* CreateGameObjectWithHideFlags(const std::string& name, bool activate, uint32_t hideFlags,
                                          const std::vector<std::string>& componentNames);
