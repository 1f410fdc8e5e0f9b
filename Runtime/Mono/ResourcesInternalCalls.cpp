/*
 * Backs the managed resources calls with native code and hands them out as a table of entries. A
 * load passes the path to LoadResourceByPath, with MatchManagedType as the test for candidates and
 * a ManagedTypeMatch as its user data, and returns the managed wrapper of the object found. The
 * unload shares none of this and returns the handle of an asynchronous operation.
 */
#include "Runtime/Mono/ResourcesInternalCalls.h"

#include <iterator>
#include <string>

#include "Managed/EngineAPI/ResourcesInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Mono/EngineAsyncOperationInternalCalls.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/ScriptComponentQueries.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Scenes/ResourceManager.h"
#include "Runtime/SceneGraph/Scenes/UnloadUnusedAssetsOperation.h"
#include "Runtime/SceneGraph/Scenes/ProceduralWorkInterface.h"

namespace
{
// Reaches the callback through its void pointer. The class serves the direct comparison; the type
// object is what a ComponentQuery takes.
struct ManagedTypeMatch
{
    XelcorObject* type;
    ScriptingClassPtr klass;
};

// An object whose wrapper is of the type, or else a component of the type on a game object.
Object* MatchManagedType(Object& candidate, void* userData)
{
    const auto& wanted = *static_cast<const ManagedTypeMatch*>(userData);
    ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(&candidate);
    if (wrapper == nullptr)
        return nullptr;
    ScriptingClassPtr klass = ScriptingObjectGetClass(wrapper);
    if (klass == wanted.klass || ScriptingClassIsSubclassOf(klass, wanted.klass))
        return &candidate;
    auto* gameObject = dynamic_cast<GameObject*>(&candidate);
    if (gameObject == nullptr)
        return nullptr;
    // The query keeps its defaults of single and non-recursive, so one component of this object
    // answers and its children are not searched.
    ComponentQuery query;
    query.gameObject = gameObject;
    query.searchType = wanted.type;
    query.includeInactive = true;
    return static_cast<Object*>(GetNativePointerFromManagedObject(GetComponentsImplementation(query)));
}

XelcorObject* Resources_Load(XelcorString* path, XelcorObject* type)
{
    ManagedTypeMatch wanted{ReturnIfNotNull(type), nullptr};
    // Must be set before the load, because MatchManagedType reads it through the pointer. The
    // struct lives on this stack frame, so that pointer serves only during the call.
    wanted.klass = ScriptingClassFromReflectionType(type);
    const std::string text = ScriptingStringToUTF8(path);
    Object* loaded = LoadResourceByPath(text, &MatchManagedType, &wanted);
    WaitForProceduralWork();
    return GetOrCreateManagedWrapper(loaded);
}

// Queued on the preload manager; the handle holds the reference the creation returns.
XelcorObject* Resources_UnloadUnusedAssets()
{
    constexpr int32_t kCollectFromScripts = 1;
    return CreateManagedAsyncOperation(UnloadUnusedAssetsOperation::Create(kCollectFromScripts));
}

const xelcor::InternalCallEntry kResourcesCalls[] = {ORVEX_RESOURCES_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

const xelcor::InternalCallEntry* GetResourcesInternalCalls(size_t& count)
{
    count = std::size(kResourcesCalls);
    return kResourcesCalls;
}
