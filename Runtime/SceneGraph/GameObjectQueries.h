#pragma once

#include <string>
#include <vector>

class Component;
class GameObject;
class Object;
class Transform;
struct MessageIdentifier;
struct MessageData;

// Small scene lookups and object descriptions shared by several subsystems. Main thread only.

// Sends the message to every game object still registered and active in hierarchy.
void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data);

GameObject* FindGameObjectWithTag(int tag);
void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& result);

// Whether a camera component is enabled; the behaviour subsystem installs the real answer.
// Without it every camera counts as enabled.
using CameraEnabledFunction = bool (*)(Component& camera);
void SetCameraEnabledFunction(CameraEnabledFunction function);
// The first enabled camera on an active game object tagged "MainCamera", or null.
Component* FindMainCamera();

// Exact class only: derived classes are not matched.
Component* FindComponentInParents(GameObject& gameObject, int classID);
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID, std::vector<Component*>& result);
// The first component derived from the class (script components are matched by class only).
// For script components (class 114) the first whose script class is the script's class or derives
// from it; null without a script or when the script has no class.
Component* FindComponentOfType(GameObject& gameObject, int classID, Object* script = nullptr);
// The scripting bridge answers whether a script component's class is, or derives from, the
// script's class.
using ScriptComponentClassTest = bool (*)(Component& scriptComponent, Object& script);
void SetScriptComponentClassTest(ScriptComponentClassTest test);

// "Name (OrvexEngine.ClassName)", or "null".
std::string GetObjectDescription(const Object* object);
// Names from the root down to the object's transform, joined by "/"; empty for other objects.
std::string GetHierarchyPath(const Object* object);
std::string GetHierarchyPathDescription(const Object* object);

// Names from just below `root` down to `transform`; up to the top when `root` is no ancestor.
std::string CalculateTransformPath(const Transform& transform, const Transform* root);
// Relative lookup among the descendants ("a/b", "..", "../c"); a leading "/" searches the scene.
Transform* FindTransformByPath(Transform& transform, const std::string& path, bool onlyActive);
// Absolute ("/Root/Child") or first-match lookup over the active game objects.
Transform* FindGameObjectByPath(const std::string& path);

Object* FindOrLoadObjectByInstanceID(int instanceID);
// The object when it is a script component, else null.
Component* CastToMonoBehaviour(Object* object);
