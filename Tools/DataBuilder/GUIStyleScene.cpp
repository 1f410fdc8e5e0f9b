/*
 * Adds a small scene to a level file: a script asset, a game object, its transform and a script
 * component that holds GUI styles. The objects refer to each other by made-up instance IDs,
 * derived from their path IDs by GUIStyleSceneReference and mapped back before any object is
 * added. StoredStyleHolderBehaviour lays out the component, with field names taken from the scene
 * description.
 */
#include "Tools/DataBuilder/GUIStyleScene.h"

#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

namespace
{
constexpr int kStyleSceneGameObjectClassID = 1;
constexpr int kStyleSceneTransformClassID = 4;
constexpr int kStyleSceneMonoBehaviourClassID = 114;
constexpr int kStyleSceneMonoScriptClassID = 115;
// The holder stores its script's own layout, so it gets a type of its own.
constexpr int32_t kStyleHolderScriptTypeID = -1;
// Made-up instance IDs, each mapped to its (file, path ID).
constexpr int kStyleSceneReferenceBase = 3100000;

// A script component's own fields followed by its script's style fields.
struct StoredStyleHolderBehaviour
{
    StoredMonoBehaviour behaviour;
    // Not owned, and read without a check in Transfer for the field names, so it must be set
    // before the holder is written.
    const GUIStyleSceneDescription* scene = nullptr;
    StoredGUIStyle style;
    std::vector<StoredGUIStyle> styles;
    int32_t after = 0;

    // The order of the calls is the stored layout: the component's own fields, the single style,
    // the list, then the integer.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        behaviour.Transfer(transfer);
        transfer.Transfer(style, scene->styleField.c_str());
        transfer.Transfer(styles, scene->stylesField.c_str());
        transfer.Transfer(after, scene->afterField.c_str());
    }
};
}  // namespace

// Path ID 3 gives 3100003. The path ID is narrowed to 32 bits, so it has to be small.
int32_t GUIStyleSceneReference(int64_t pathID) { return kStyleSceneReferenceBase + int32_t(pathID); }

void AddGUIStyleScene(SerializedFileBuilder& level, const GUIStyleSceneDescription& scene)
{
    // File 0 stands for the level file itself, so these references stay inside it.
    for (int64_t path : {kGUIStyleScenePath, kGUIStyleGameObjectPath, kGUIStyleTransformPath, kGUIStyleHolderPath})
        level.MapInstanceID(GUIStyleSceneReference(path), 0, path);

    StoredMonoScript script;
    script.m_Name = scene.holderClass;
    script.m_ClassName = scene.holderClass;
    script.m_Namespace = scene.namespaze;
    script.m_AssemblyName = scene.assemblyName;
    level.AddValue(kGUIStyleScenePath, kStyleSceneMonoScriptClassID, script, "MonoScript");

    StoredGameObject gameObject;
    gameObject.m_Name = scene.holderClass;
    // Each component is listed with its class ID, the transform first.
    gameObject.m_Component = {{kStyleSceneTransformClassID, PPtr<Component>(GUIStyleSceneReference(kGUIStyleTransformPath))},
                              {kStyleSceneMonoBehaviourClassID, PPtr<Component>(GUIStyleSceneReference(kGUIStyleHolderPath))}};
    level.AddValue(kGUIStyleGameObjectPath, kStyleSceneGameObjectClassID, gameObject, "GameObject");

    StoredTransform transform;
    transform.m_GameObject = PPtr<GameObject>(GUIStyleSceneReference(kGUIStyleGameObjectPath));
    level.AddValue(kGUIStyleTransformPath, kStyleSceneTransformClassID, transform, "Transform");

    StoredStyleHolderBehaviour holder;
    holder.behaviour.m_GameObject = PPtr<GameObject>(GUIStyleSceneReference(kGUIStyleGameObjectPath));
    holder.behaviour.m_Script = PPtr<StoredMonoScriptClass>(GUIStyleSceneReference(kGUIStyleScenePath));
    holder.scene = &scene;
    holder.style = scene.style;
    holder.styles = scene.styles;
    holder.after = scene.after;
    level.AddValue(kGUIStyleHolderPath, kStyleSceneMonoBehaviourClassID, holder, "MonoBehaviour", kStyleHolderScriptTypeID);
}
