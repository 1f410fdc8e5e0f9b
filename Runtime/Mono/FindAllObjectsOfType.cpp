/*
 * Finds live engine objects by managed type and returns them as a managed array. The managed class
 * is first mapped to a native class by climbing its parents, then the native objects of that class
 * are collected, filtered by flags and scene state, and finally checked against the managed class
 * through their wrappers. The last check is needed because many script classes share one native
 * class.
 */
#include "Runtime/Mono/FindAllObjectsOfType.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"

namespace
{
// Hidden objects (the "don't save" flag) are never found.
constexpr uint32_t kHideFlagDontSave = 4;

bool IsEngineClassNamed(ScriptingClassPtr klass, const char* nameSpace, const char* name)
{
    const char* klassNamespace = ScriptingClassGetNamespace(klass);
    return std::strcmp(ScriptingClassGetName(klass), name) == 0 && klassNamespace != nullptr &&
           std::strcmp(klassNamespace, nameSpace) == 0;
}

// A base class that has not been resolved is null and is skipped, so the class then counts as no
// script of that kind.
bool IsScriptClass(ScriptingClassPtr klass, const CoreScriptingClasses& core)
{
    return (core.monoBehaviour != nullptr && ScriptingClassIsSubclassOf(klass, core.monoBehaviour)) ||
           (core.scriptableObject != nullptr && ScriptingClassIsSubclassOf(klass, core.scriptableObject));
}

bool IsSceneObject(Object& object)
{
    if (object.IsPersistent())
        return false;
    if (object.IsDerivedFrom(GameObject::kClassID))
        return static_cast<GameObject&>(object).IsActiveInHierarchy();
    if (object.IsDerivedFrom(Component::kClassID))
    {
        // Has to be answered before the game object test below: a scriptable object uses the
        // script component class but needs no game object, and would be rejected there.
        if (object.GetClassID() == MonoBehaviour::kClassID &&
            static_cast<MonoBehaviour&>(object).GetScriptType() == kScriptTypeScriptableObject)
            return true;
        GameObject* gameObject = static_cast<Component&>(object).GetGameObject();
        return gameObject != nullptr && gameObject->IsActiveInHierarchy();
    }
    return true;
}
}  // namespace

int ScriptingClassToNativeClassID(ScriptingClassPtr klass)
{
    const CoreScriptingClasses& core = GetCoreScriptingClasses();
    // Without the managed root class nothing can be matched, so every class is reported as
    // unknown.
    if (core.object == nullptr)
        return -1;
    // The climb stops above the engine's root object class, so an unrelated class fails at the
    // first step and gives -1.
    for (ScriptingClassPtr current = klass; current != nullptr && ScriptingClassIsSubclassOf(current, core.object);
         current = ScriptingClassGetParent(current))
    {
        // Scriptable objects live natively as script components.
        const char* name = IsEngineClassNamed(current, "OrvexEngine", "ScriptableObject") ? "MonoBehaviour" : ScriptingClassGetName(current);
        const int classID = Object::StringToClassID(name);
        const bool script = IsScriptClass(current, core);
        // The name alone is not enough. A script class that happens to be called Camera would
        // match the native camera class, but it is a script and the native class is not, so the
        // climb goes on to MonoBehaviour.
        if (classID != -1 && script == Object::IsDerivedFrom(classID, MonoBehaviour::kClassID))
            return classID;
    }
    return -1;
}

ScriptingArrayPtr FindAllObjectsOfType(ScriptingObjectPtr searchType, FindObjectsMode mode)
{
    ScriptingClassPtr klass = ScriptingClassFromReflectionType(searchType);
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int classID = ScriptingClassToNativeClassID(klass);
    if (classID == -1)
    {
        ErrorString(std::string("FindAllObjectsOfType: The type has to be derived from OrvexEngine.Object. Type is ") +
                    ScriptingClassGetName(klass) + ".");
        return nullptr;
    }
    std::vector<Object*> candidates;
    Object::FindObjectsOfType(classID, candidates, true);
    std::vector<ScriptingObjectPtr> wrappers;
    wrappers.reserve(candidates.size());
    for (Object* object : candidates)
    {
        if ((object->GetHideFlags() & kHideFlagDontSave) != 0 || (mode == kFindSceneObjectsOnly && !IsSceneObject(*object)))
            continue;
        ScriptingObjectPtr wrapper = GetOrCreateManagedWrapper(object);
        // A search for one script class collects the objects of all script classes, since they
        // share the native class; this keeps only those whose managed class fits. Objects without
        // a wrapper are left out.
        if (wrapper != nullptr && ScriptingClassIsSubclassOf(ScriptingObjectGetClass(wrapper), klass))
            wrappers.push_back(wrapper);
    }
    // The array is sized after filtering, so it has no null gaps, and a search without matches
    // returns an empty array; null is kept for an invalid type.
    ScriptingArrayPtr array = ScriptingArrayNew(klass, sizeof(void*), wrappers.size());
    for (size_t index = 0; index < wrappers.size(); ++index)
        ScriptingArraySetReference(array, int32_t(index), wrappers[index]);
    return array;
}
