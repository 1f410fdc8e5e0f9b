#include "Runtime/Mono/ComponentQueryInternalCalls.h"

#include <iterator>
#include <string>
#include <vector>

#include "Managed/EngineAPI/ComponentInternalCalls.h"
#include "Managed/EngineAPI/GameObjectInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/TagFromManagedString.h"
#include "Runtime/ObjectModel/ComponentListVersion.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// The word just before the marker receives the result; it is cleared first so that a raise
// leaves no stale value behind.
XelcorObject*& FastPathResultWord(void* marker)
{
    return *(static_cast<XelcorObject**>(marker) - 1);
}

XelcorObject* FirstComponentOf(GameObject& gameObject, XelcorObject* type)
{
    ComponentQuery query;
    query.gameObject = &gameObject;
    query.searchType = type;
    query.includeInactive = true;
    return GetComponentsImplementation(query);
}

ComponentQuery ListQuery(GameObject* gameObject, XelcorObject* type, bool typedArray, bool recursive, bool includeInactive,
                         bool upwards)
{
    ComponentQuery query;
    query.gameObject = gameObject;
    query.searchType = type;
    query.recursive = recursive;
    query.single = false;
    query.includeInactive = includeInactive;
    query.direction = upwards ? 1 : 0;
    query.searchTypeIsElementType = typedArray;
    return query;
}

void GameObject_GetComponentFastPath(XelcorObject* self, XelcorObject* type, void* marker)
{
    FastPathResultWord(marker) = nullptr;
    FastPathResultWord(marker) = FirstComponentOf(InternalCallReceiver<GameObject>(self), type);
}

XelcorObject* GameObject_GetComponentsInternal(XelcorObject* self, XelcorObject* type, bool typedArray, bool recursive,
                                               bool includeInactive, bool upwards, XelcorObject* resultList)
{
    const ComponentQuery query = ListQuery(&InternalCallReceiver<GameObject>(self), type, typedArray, recursive, includeInactive, upwards);
    if (resultList == nullptr)
        return GetComponentsImplementation(query);
    GetComponentsIntoList(query, resultList);
    return nullptr;
}

int32_t GameObject_get_layer(XelcorObject* self)
{
    return int32_t(InternalCallReceiver<GameObject>(self).GetLayer());
}

void GameObject_set_layer(XelcorObject* self, int32_t layer)
{
    InternalCallReceiver<GameObject>(self).SetLayer(uint32_t(layer));
}

XelcorString* GameObject_get_tag(XelcorObject* self)
{
    const uint16_t tag = InternalCallReceiver<GameObject>(self).GetTag();
    TagManager* tags = GetTagManagerPtr();
    const std::string name = tags != nullptr ? tags->TagToName(tag) : std::string();
    if (name.empty())
        RaiseOrvexException("GameObject has undefined tag!");
    return ScriptingStringNew(name.c_str());
}

void GameObject_set_tag(XelcorObject* self, XelcorString* name)
{
    GameObject& gameObject = InternalCallReceiver<GameObject>(self);
    gameObject.SetTag(uint16_t(TagFromManagedString(name)));
}

XelcorObject* GameObject_FindGameObjectWithTag(XelcorString* name)
{
    return GetOrCreateManagedWrapper(FindGameObjectWithTag(TagFromManagedString(name)));
}

XelcorArray* GameObject_FindGameObjectsWithTag(XelcorString* name)
{
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(TagFromManagedString(name), found);
    ScriptingArrayPtr array =
        ScriptingArrayNew(GetMonoManager().GetScriptingClassForClassID(GameObject::kClassID), sizeof(void*), found.size());
    for (size_t index = 0; index < found.size(); ++index)
        ScriptingArraySetReference(array, int32_t(index), GetOrCreateManagedWrapper(found[index]));
    return array;
}

XelcorObject* GameObject_Find(XelcorString* name)
{
    Transform* found = FindGameObjectByPath(ScriptingStringToUTF8(name));
    return found != nullptr ? GetOrCreateManagedWrapper(found->GetGameObject()) : nullptr;
}

// A component without game object finds nothing.
void Component_GetComponentFastPath(XelcorObject* self, XelcorObject* type, void* marker)
{
    FastPathResultWord(marker) = nullptr;
    GameObject* gameObject = InternalCallReceiver<Component>(self).GetGameObject();
    if (gameObject != nullptr)
        FastPathResultWord(marker) = FirstComponentOf(*gameObject, type);
}

void Component_GetComponentsForListInternal(XelcorObject* self, XelcorObject* type, XelcorObject* list)
{
    GameObject* gameObject = InternalCallReceiver<Component>(self).GetGameObject();
    GetComponentsIntoList(ListQuery(gameObject, type, false, false, true, false), list);
}

bool Component_CompareTag(XelcorObject* self, XelcorString* name)
{
    GameObject* gameObject = InternalCallReceiver<Component>(self).GetGameObject();
    const int tag = TagFromManagedString(name);
    return gameObject != nullptr && gameObject->GetTag() == tag;
}

uint64_t Component_INTERNAL_CALL_GetComponentListVersion() { return ComponentListVersion::Current(); }

const xelcor::InternalCallEntry kGameObjectQueryCalls[] = {ORVEX_GAMEOBJECT_QUERY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
const xelcor::InternalCallEntry kComponentQueryCalls[] = {ORVEX_COMPONENT_QUERY_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetGameObjectQueryInternalCalls(size_t& count)
{
    count = std::size(kGameObjectQueryCalls);
    return kGameObjectQueryCalls;
}

const xelcor::InternalCallEntry* GetComponentQueryInternalCalls(size_t& count)
{
    count = std::size(kComponentQueryCalls);
    return kComponentQueryCalls;
}
