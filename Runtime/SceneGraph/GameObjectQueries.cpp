/*
 * Answers scene lookups by tag, path, class or instance ID, and turns objects into readable text
 * for messages. Path lookups come in two halves that call each other: the scene-wide one picks a
 * starting game object by name and then walks down its children, and the relative one goes back to
 * the scene-wide one when it meets a leading slash. Two function pointers let other subsystems
 * answer what this code cannot: whether a camera is enabled and whether a script component matches
 * a script. Both may stay unset, and the lookups that use them then fall back to a fixed answer.
 */
#include "Runtime/SceneGraph/GameObjectQueries.h"

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/GameObjectList.h"
#include "Runtime/ObjectModel/KnownClassIDs.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/SerializedFile.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int kClassIDCameraForQueries = 20;
constexpr int kMainCameraTagForQueries = 5;
// Deeper nesting than this is a malformed path or hierarchy, not a lookup worth a stack overflow.
constexpr int kMaxTransformFindDepth = 2000;

CameraEnabledFunction gCameraEnabledFunction = nullptr;

// Calls `visit` with each owner until it returns false. The next link is read after the call, so
// `visit` must not unlink the node it is given.
template <class Visit>
void ForEachInGameObjectList(GameObjectList* list, Visit&& visit)
{
    if (list == nullptr)
        return;
    for (GameObjectListNode* node = list->First(); node != nullptr; node = node->next)
    {
        if (!visit(node->Owner()))
            return;
    }
}

// Accepts a game object or a component, which leads to its transform through its game object.
// Null, other kinds of object, and components without a game object give null.
const Transform* TransformOfObject(const Object* object)
{
    if (object == nullptr)
        return nullptr;
    const GameObject* gameObject = nullptr;
    if (object->IsDerivedFrom(kClassIDGameObject))
        gameObject = static_cast<const GameObject*>(object);
    else if (object->IsDerivedFrom(kClassIDComponent))
        gameObject = static_cast<const Component*>(object)->GetGameObject();
    return gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
}

bool SegmentEquals(const std::string& path, size_t begin, size_t length, const char* name)
{
    size_t nameLength = std::char_traits<char>::length(name);
    return nameLength == length && path.compare(begin, length, name) == 0;
}

bool GameObjectIsActiveInHierarchy(const Transform& transform)
{
    GameObject* gameObject = transform.GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// Consumes the path one segment per call, with `begin` marking what is left. For "a/b" the first
// call looks for a child "a" and recurses with `begin` 2; the next matches "b" and recurses with
// `begin` 3, the path's length, which returns that child. `onlyActive` filters just the direct
// children of the starting transform, since each recursive call passes false.
Transform* FindTransformByPathAtDepth(Transform& transform, const std::string& path, size_t begin, bool onlyActive,
                                      int depth)
{
    if (depth > kMaxTransformFindDepth)
        return nullptr;
    // Nothing left to match means this transform is the answer, so an empty path finds the start
    // itself and "a/" finds the same child as "a".
    if (begin >= path.size())
        return &transform;
    // A slash at this point makes the rest an absolute path, so the search leaves this transform
    // and starts again from the scene's active game objects.
    if (path[begin] == '/')
        return FindGameObjectByPath(path.substr(begin));
    // Matches only when ".." is all that remains; at a root the result is null.
    if (path.compare(begin, std::string::npos, "..") == 0)
        return transform.GetParent();
    if (path.compare(begin, 3, "../") == 0)
    {
        Transform* parent = transform.GetParent();
        return parent != nullptr ? FindTransformByPathAtDepth(*parent, path, begin + 3, false, depth + 1) : nullptr;
    }
    size_t slash = path.find('/', begin);
    size_t segmentEnd = slash == std::string::npos ? path.size() : slash;
    // Skips the slash itself. Segments end at the first slash, so a child whose own name contains
    // one cannot be matched here.
    size_t rest = slash == std::string::npos ? path.size() : slash + 1;
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        Transform& child = transform.GetChild(i);
        if (onlyActive && !GameObjectIsActiveInHierarchy(child))
            continue;
        if (!SegmentEquals(path, begin, segmentEnd - begin, child.GetName()))
            continue;
        // Siblings may share a name. If the first "a" has no "b" below it, the loop goes on to the
        // next "a" instead of giving up.
        if (Transform* found = FindTransformByPathAtDepth(child, path, rest, false, depth + 1))
            return found;
    }
    return nullptr;
}

// A name matches the start of the path only as a whole segment: "Player" must not match the
// first segment of "Player2/Gun".
bool NameIsLeadingSegment(const std::string& path, size_t begin, const std::string& name)
{
    // The whole name is compared, not the path's first segment, so a game object named "A/B" can
    // match "A/B/C". A path that is too short simply compares unequal.
    if (path.compare(begin, name.size(), name) != 0)
        return false;
    size_t after = begin + name.size();
    return after == path.size() || path[after] == '/';
}

// Tries one game object as the start of the path. For "/Player/Gun" `begin` is 1, `rest` moves to
// 7 and past the slash to 8, and "Gun" is then looked up among the active children. An absolute
// path accepts only a transform without a parent.
Transform* FindInActiveGameObject(GameObject& gameObject, const std::string& path, size_t begin, bool absolute)
{
    if (!NameIsLeadingSegment(path, begin, gameObject.GetName()))
        return nullptr;
    Transform* transform = GetTransformOf(gameObject);
    if (transform == nullptr || (absolute && transform->GetParent() != nullptr))
        return nullptr;
    size_t rest = begin + std::char_traits<char>::length(gameObject.GetName());
    if (rest < path.size() && path[rest] == '/')
        ++rest;
    // The path named just this object, so no child search will test its active state; it is tested
    // here.
    if (rest >= path.size())
        return gameObject.IsActiveInHierarchy() ? transform : nullptr;
    return FindTransformByPathAtDepth(*transform, path, rest, true, 1);
}
}

void SendMessageToActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    // Instance IDs are gathered before anything is sent, so receivers may create or destroy game
    // objects without disturbing the loop. Objects created meanwhile are not in the list and are
    // not visited.
    std::vector<int> instanceIDs;
    Object::FindAllInstanceIDsOfType(kClassIDGameObject, instanceIDs, false);
    for (int instanceID : instanceIDs)
    {
        // Earlier receivers may have destroyed later game objects.
        Object* object = Object::IDToPointer(instanceID);
        if (object == nullptr)
            continue;
        GameObject& gameObject = *static_cast<GameObject*>(object);
        if (gameObject.IsActiveInHierarchy())
            gameObject.SendMessageToComponents(message, data);
    }
}

GameObject* FindGameObjectWithTag(int tag)
{
    GameObjectTagListNode* first = FirstActiveGameObjectWithTag(tag);
    return first != nullptr ? &first->Owner() : nullptr;
}

// Appends in tag list order and does not clear `result`, so callers that reuse a vector keep its
// earlier entries.
void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& result)
{
    for (GameObjectTagListNode* node = FirstActiveGameObjectWithTag(tag); node != nullptr; node = node->next)
        result.push_back(&node->Owner());
}

// Passing null removes the test, after which every camera counts as enabled again.
void SetCameraEnabledFunction(CameraEnabledFunction function)
{
    gCameraEnabledFunction = function;
}

Component* FindMainCamera()
{
    std::vector<GameObject*> tagged;
    FindGameObjectsWithTag(kMainCameraTagForQueries, tagged);
    for (GameObject* gameObject : tagged)
    {
        // Looks at one camera per game object; if that one is disabled, the search moves on to the
        // next tagged object.
        Component* camera = gameObject->FindComponentByExactClassID(kClassIDCameraForQueries);
        if (camera != nullptr && (gCameraEnabledFunction == nullptr || gCameraEnabledFunction(*camera)))
            return camera;
    }
    return nullptr;
}

// Starts with the game object itself and climbs until a match or a root. Active state plays no
// part.
Component* FindComponentInParents(GameObject& gameObject, int classID)
{
    GameObject* current = &gameObject;
    while (current != nullptr)
    {
        if (Component* found = current->FindComponentByExactClassID(classID))
            return found;
        Transform* transform = GetTransformOf(*current);
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Appends matches depth first, a parent's components before those of its children, starting with
// the game object itself. Derived classes match too, unlike in FindComponentInParents.
void GetComponentsInChildren(GameObject& gameObject, bool includeInactive, int classID, std::vector<Component*>& result)
{
    if (includeInactive || gameObject.IsActiveInHierarchy())
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentAtIndex(i);
            if (component != nullptr && Object::IsDerivedFrom(gameObject.GetComponentClassIDAtIndex(i), classID))
                result.push_back(component);
        }
    }
    Transform* transform = GetTransformOf(gameObject);
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        if (GameObject* child = transform->GetChild(i).GetGameObject())
            GetComponentsInChildren(*child, includeInactive, classID, result);
    }
}

namespace
{
constexpr int kScriptComponentClassID = 114;
ScriptComponentClassTest gScriptComponentClassTest = nullptr;
}  // namespace

void SetScriptComponentClassTest(ScriptComponentClassTest test)
{
    gScriptComponentClassTest = test;
}

// For any class other than script components `script` is ignored and the class alone decides.
Component* FindComponentOfType(GameObject& gameObject, int classID, Object* script)
{
    if (classID != kScriptComponentClassID)
        return gameObject.FindComponentDerivedFrom(classID);
    if (script == nullptr || gScriptComponentClassTest == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentAtIndex(i);
        // The class ID is compared first, so the installed test is handed nothing but script
        // components.
        if (component != nullptr && component->GetClassID() == kScriptComponentClassID &&
            gScriptComponentClassTest(*component, *script))
            return component;
    }
    return nullptr;
}

std::string GetObjectDescription(const Object* object)
{
    if (object == nullptr)
        return "null";
    // A script component is named by its script class, as scripts see it.
    if (object->GetClassID() == kScriptComponentClassID)
        return FormatString("%s (%s)", object->GetName(),
                            GetScriptClassNameOf(const_cast<Object&>(*object)).c_str());
    return FormatString("%s (OrvexEngine.%s)", object->GetName(), object->GetClassName());
}

std::string GetHierarchyPath(const Object* object)
{
    std::string path;
    // Climbs from the object to the root, putting each name in front: "Gun", then "Player/Gun".
    // The empty check keeps a slash off the end.
    for (const Transform* transform = TransformOfObject(object); transform != nullptr; transform = transform->GetParent())
        path = path.empty() ? std::string(transform->GetName()) : std::string(transform->GetName()) + "/" + path;
    return path;
}

std::string GetHierarchyPathDescription(const Object* object)
{
    std::string path = GetHierarchyPath(object);
    // Stays empty for objects without a transform, so no empty pair of quotes is reported.
    return path.empty() ? std::string() : "Scene hierarchy path \"" + path + "\"";
}

// With A/B/C in the scene, C relative to A gives "B/C". The root's own name is left out, so a
// transform relative to itself gives an empty path, and a null root gives the full path.
std::string CalculateTransformPath(const Transform& transform, const Transform* root)
{
    std::string path;
    for (const Transform* current = &transform; current != nullptr && current != root; current = current->GetParent())
        path = path.empty() ? std::string(current->GetName()) : std::string(current->GetName()) + "/" + path;
    return path;
}

Transform* FindTransformByPath(Transform& transform, const std::string& path, bool onlyActive)
{
    return FindTransformByPathAtDepth(transform, path, 0, onlyActive, 0);
}

Transform* FindGameObjectByPath(const std::string& path)
{
    bool absolute = !path.empty() && path[0] == '/';
    size_t begin = absolute ? 1 : 0;
    // Both "" and "/" name no object and end here.
    if (begin >= path.size())
        return nullptr;
    Transform* result = nullptr;
    // Returning true keeps the walk going, so a game object whose name fits but lacks the rest of
    // the path does not stop the search.
    auto tryGameObject = [&](GameObject& gameObject) {
        result = FindInActiveGameObject(gameObject, path, begin, absolute);
        return result == nullptr;
    };
    // The tagged list is searched first, so a tagged game object wins over an untagged one that
    // also matches.
    ForEachInGameObjectList(GetActiveTaggedGameObjects(), tryGameObject);
    if (result == nullptr)
        ForEachInGameObjectList(GetActiveUntaggedGameObjects(), tryGameObject);
    return result;
}

Object* FindOrLoadObjectByInstanceID(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // An object already in memory is returned as it is; loading is the fallback.
    if (Object* object = Object::IDToPointer(instanceID))
        return object;
    return LoadPersistentObjectByID(instanceID);
}

Component* CastToMonoBehaviour(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(kClassIDMonoBehaviour) ? static_cast<Component*>(object) : nullptr;
}
