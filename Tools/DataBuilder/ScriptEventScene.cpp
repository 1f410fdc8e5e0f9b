/*
 * Puts six linked objects into a SerializedFileBuilder: two script assets, a game object, its
 * transform and two script components, one of which stores an event whose listeners point at the
 * other. The objects refer to one another through instance IDs derived from their path IDs. Those
 * IDs are mapped before anything is added, because the builder turns each value into bytes at once
 * and writes an unmapped reference as (0, 0).
 */
#include "Tools/DataBuilder/ScriptEventScene.h"

#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"
#include "Tools/DataBuilder/StoredSerializedEvent.h"

namespace
{
constexpr int kGameObjectClassID = 1;
constexpr int kTransformClassID = 4;
constexpr int kMonoBehaviourClassID = 114;
constexpr int kMonoScriptClassID = 115;

// Script components store their own layouts, so each script gets a type of its own.
constexpr int32_t kTargetScriptTypeID = -1;
// Both components share class 114, and the builder keeps the first layout it meets for a type ID.
// Under a shared ID the holder would be described by the target's layout, which lacks the event
// field.
constexpr int32_t kHolderScriptTypeID = -2;

// Made-up instance IDs, each mapped to its (file, path ID).
constexpr int kReferenceBase = 3000000;

int ReferenceTo(int64_t pathID)
{
    // Path ID 5 becomes 3000005, for example; the sum has to fit in an int.
    return kReferenceBase + int(pathID);
}

// A script component's own fields followed by its script's one event field.
struct StoredEventHolderBehaviour
{
    StoredMonoBehaviour behaviour;
    // A borrowed pointer: the string behind it has to stay alive until AddValue returns.
    const char* eventField = "";
    StoredSerializedEvent event;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        behaviour.Transfer(transfer);
        transfer.Transfer(event, eventField);
    }
};

void AddScript(SerializedFileBuilder& level, int64_t pathID, const ScriptEventSceneDescription& scene, const std::string& className)
{
    StoredMonoScript script;
    script.m_Name = className;
    script.m_ClassName = className;
    script.m_Namespace = scene.namespaze;
    script.m_AssemblyName = scene.assemblyName;
    // AddValue writes the bytes and the layout before it returns, so a local value is enough here.
    level.AddValue(pathID, kMonoScriptClassID, script, "MonoScript");
}
}  // namespace

void AddScriptEventScene(SerializedFileBuilder& level, const ScriptEventSceneDescription& scene)
{
    // With all six mapped up front, the game object can name its components at paths 4 to 6
    // although they are added after it.
    for (int64_t path : {kScriptEventTargetScriptPath, kScriptEventHolderScriptPath, kScriptEventGameObjectPath,
                         kScriptEventTransformPath, kScriptEventTargetPath, kScriptEventHolderPath})
        level.MapInstanceID(ReferenceTo(path), 0, path);
    AddScript(level, kScriptEventTargetScriptPath, scene, scene.targetClass);
    AddScript(level, kScriptEventHolderScriptPath, scene, scene.holderClass);

    StoredGameObject gameObject;
    gameObject.m_Name = scene.holderClass;
    gameObject.m_Component = {{kTransformClassID, PPtr<Component>(ReferenceTo(kScriptEventTransformPath))},
                              {kMonoBehaviourClassID, PPtr<Component>(ReferenceTo(kScriptEventTargetPath))},
                              {kMonoBehaviourClassID, PPtr<Component>(ReferenceTo(kScriptEventHolderPath))}};
    level.AddValue(kScriptEventGameObjectPath, kGameObjectClassID, gameObject, "GameObject");

    StoredTransform transform;
    transform.m_GameObject = PPtr<GameObject>(ReferenceTo(kScriptEventGameObjectPath));
    level.AddValue(kScriptEventTransformPath, kTransformClassID, transform, "Transform");

    StoredMonoBehaviour target;
    target.m_GameObject = PPtr<GameObject>(ReferenceTo(kScriptEventGameObjectPath));
    target.m_Script = PPtr<StoredMonoScriptClass>(ReferenceTo(kScriptEventTargetScriptPath));
    level.AddValue(kScriptEventTargetPath, kMonoBehaviourClassID, target, "MonoBehaviour", kTargetScriptTypeID);

    StoredEventHolderBehaviour holder;
    holder.behaviour.m_GameObject = PPtr<GameObject>(ReferenceTo(kScriptEventGameObjectPath));
    holder.behaviour.m_Script = PPtr<StoredMonoScriptClass>(ReferenceTo(kScriptEventHolderScriptPath));
    holder.eventField = scene.eventField.c_str();
    for (const StoredEventListenerDescription& description : scene.listeners)
    {
        StoredPersistentListener listener;
        // Each listener calls the same target component; the descriptions differ only in method,
        // mode, call state and arguments.
        listener.instance = PPtr<StoredScriptObjectClass>(ReferenceTo(kScriptEventTargetPath));
        listener.methodName = description.methodName;
        listener.mode = description.mode;
        listener.m_Enabled = description.callState;
        // All four argument slots are filled whatever the mode is, so a value the mode does not
        // use is stored as well.
        listener.arguments.intArgument = description.intArgument;
        listener.arguments.floatArgument = description.floatArgument;
        listener.arguments.stringArgument = description.stringArgument;
        listener.arguments.m_BoolArgument = description.boolArgument;
        holder.event.m_PersistentListeners.m_Listeners.push_back(listener);
    }
    level.AddValue(kScriptEventHolderPath, kMonoBehaviourClassID, holder, "MonoBehaviour", kHolderScriptTypeID);
}
