/*
 * Builds a small scene in which an event trigger calls methods on a game script. It first maps an
 * instance ID for each of six objects, then adds the two script assets, the game object, its
 * transform and the two script components. The objects refer to each other only through those IDs,
 * which TriggerSceneReference derives from the path IDs. Adding an object therefore takes a path
 * ID, a mapping and, for a component, an entry in the game object's list.
 */
#include "Tools/DataBuilder/StoredUIComponents.h"

#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
constexpr int kUIMonoScriptClassID = 115;
constexpr int kUIGameObjectClassID = 1;
constexpr int kUITransformClassID = 4;
constexpr int kUIMonoBehaviourClassID = 114;
// Script components store their own layouts, so each script gets a type of its own.
constexpr int32_t kUIListenerScriptTypeID = -1;
constexpr int32_t kUITriggerScriptTypeID = -2;
// Made-up instance IDs, each mapped to its (file, path ID).
constexpr int kUITriggerSceneReferenceBase = 3100000;

// Path 5, for example, becomes instance ID 3100005. The sum is an int, so path IDs must stay
// small; those used here run from 1 to 6.
int TriggerSceneReference(int64_t pathID)
{
    return kUITriggerSceneReferenceBase + int(pathID);
}

// Fills what both script components share: the owning game object and the script asset that names
// their class. The component's own name stays empty and it is enabled by default.
StoredMonoBehaviour StoredTriggerSceneBehaviour(int64_t scriptPath)
{
    StoredMonoBehaviour behaviour;
    behaviour.m_GameObject = PPtr<GameObject>(TriggerSceneReference(kUITriggerSceneGameObjectPath));
    behaviour.m_Script = PPtr<StoredMonoScriptClass>(TriggerSceneReference(scriptPath));
    return behaviour;
}
}

// Fits only classes in the UI assembly and its event namespace, as both are fixed here.
void AddUIScriptAsset(SerializedFileBuilder& file, int64_t pathID, const char* className)
{
    StoredMonoScript script;
    script.m_Name = className;
    script.m_ClassName = className;
    script.m_Namespace = kUIEventSystemsNamespace;
    script.m_AssemblyName = kUIAssemblyName;
    file.AddValue(pathID, kUIMonoScriptClassID, script, "MonoScript");
}

void AddStoredUITriggerScene(SerializedFileBuilder& level, const StoredUITriggerSceneDescription& scene)
{
    // All six IDs are mapped before the first object is added, because the objects refer both
    // forwards and backwards: the game object lists components that are added after it.
    for (int64_t path : {kUITriggerSceneTriggerScriptPath, kUITriggerSceneListenerScriptPath, kUITriggerSceneGameObjectPath,
                         kUITriggerSceneTransformPath, kUITriggerSceneListenerPath, kUITriggerSceneTriggerPath})
        level.MapInstanceID(TriggerSceneReference(path), 0, path);
    AddUIScriptAsset(level, kUITriggerSceneTriggerScriptPath, kUIEventTriggerClass);
    StoredMonoScript listenerScript;
    listenerScript.m_Name = scene.listenerClass;
    listenerScript.m_ClassName = scene.listenerClass;
    listenerScript.m_Namespace = scene.listenerNamespace;
    listenerScript.m_AssemblyName = scene.listenerAssembly;
    level.AddValue(kUITriggerSceneListenerScriptPath, kUIMonoScriptClassID, listenerScript, "MonoScript");

    StoredGameObject gameObject;
    gameObject.m_Name = "Trigger";
    // Each component is paired with its class ID. Both scripts have 114, so only their references
    // and script assets tell them apart.
    gameObject.m_Component = {{kUITransformClassID, PPtr<Component>(TriggerSceneReference(kUITriggerSceneTransformPath))},
                              {kUIMonoBehaviourClassID, PPtr<Component>(TriggerSceneReference(kUITriggerSceneListenerPath))},
                              {kUIMonoBehaviourClassID, PPtr<Component>(TriggerSceneReference(kUITriggerSceneTriggerPath))}};
    level.AddValue(kUITriggerSceneGameObjectPath, kUIGameObjectClassID, gameObject, "GameObject");
    // No father and no children are set, so the object is a root at the origin with unit scale.
    StoredTransform transform;
    transform.m_GameObject = PPtr<GameObject>(TriggerSceneReference(kUITriggerSceneGameObjectPath));
    level.AddValue(kUITriggerSceneTransformPath, kUITransformClassID, transform, "Transform");

    // Stores the common script fields alone, with no values for fields the game script declares
    // itself.
    StoredMonoBehaviour listener = StoredTriggerSceneBehaviour(kUITriggerSceneListenerScriptPath);
    level.AddValue(kUITriggerSceneListenerPath, kUIMonoBehaviourClassID, listener, "MonoBehaviour", kUIListenerScriptTypeID);

    StoredUIEventTrigger trigger;
    trigger.behaviour = StoredTriggerSceneBehaviour(kUITriggerSceneTriggerScriptPath);
    // Chooses the name the entries are stored under; the scene description defaults to the former
    // one, the trigger itself to the current one.
    trigger.formerNames = scene.formerNames;
    for (const StoredUITriggerEntryDescription& description : scene.entries)
    {
        // An entry with event 4 and two method names becomes one entry with two calls. With no
        // method names it is still stored, with an empty listener list.
        StoredUIEventTriggerEntry entry;
        entry.eventID = description.eventID;
        for (const std::string& method : description.methodNames)
        {
            StoredPersistentListener call;
            call.instance = PPtr<StoredScriptObjectClass>(TriggerSceneReference(kUITriggerSceneListenerPath));
            call.methodName = method;
            // Mode 0 passes the event's own data to the method, so the call's stored arguments
            // keep their defaults.
            call.mode = 0;
            entry.callback.m_PersistentListeners.m_Listeners.push_back(call);
        }
        // The vector takes a copy, so the entry must have its calls before this point.
        trigger.entries.push_back(entry);
    }
    level.AddValue(kUITriggerSceneTriggerPath, kUIMonoBehaviourClassID, trigger, "MonoBehaviour", kUITriggerScriptTypeID);
}
