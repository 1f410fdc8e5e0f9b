/*
 * Fills a level file with a few root game objects, each made of a game object, a transform and a
 * script component that refer to each other, and writes the asset that describes the script class.
 * The script asset is stored in another file, so the caller passes its file index and path ID, and
 * all components share that one reference.
 */
#include "Tools/DataBuilder/PlayerScriptScene.h"

#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

namespace
{
constexpr int kGameObjectClassID = 1;
constexpr int kTransformClassID = 4;
constexpr int kMonoBehaviourClassID = 114;
constexpr int kMonoScriptClassID = 115;

// References inside the builder are made-up instance IDs, each mapped to its stored (file,
// path ID); these never meet a live object.
constexpr int kLocalReferenceBase = 1000000;
// Local references are 1000000 plus a path ID, so they stay clear of this one while path IDs are
// below 1000000.
constexpr int kScriptReference = 2000000;
}  // namespace

// The number of names decides how many objects the level gets, and their order decides path IDs
// and positions.
std::vector<std::string> PlayerScriptedGameObjectNames()
{
    return {"Player", "Spawner"};
}

void AddPlayerScriptAsset(SerializedFileBuilder& file, int64_t pathID, const std::string& className)
{
    StoredMonoScript script;
    script.m_Name = className;
    script.m_ClassName = className;
    script.m_Namespace = kPlayerScriptNamespace;
    script.m_AssemblyName = kPlayerScriptAssembly;
    file.AddValue(pathID, kMonoScriptClassID, script, "MonoScript");
}

void AddPlayerScriptedGameObjects(SerializedFileBuilder& level, int32_t scriptFileID, int64_t scriptPathID)
{
    level.MapInstanceID(kScriptReference, scriptFileID, scriptPathID);
    int64_t pathID = 1;
    float x = 0.0f;
    for (const std::string& name : PlayerScriptedGameObjectNames())
    {
        // Each object takes three path IDs in a row: Player gets 1, 2 and 3, Spawner 4, 5 and 6.
        const int64_t gameObjectPath = pathID++;
        const int64_t transformPath = pathID++;
        const int64_t behaviourPath = pathID++;
        // All three are mapped before the first value is added, because the game object already
        // refers to the transform and the component that come after it.
        for (int64_t path : {gameObjectPath, transformPath, behaviourPath})
            level.MapInstanceID(kLocalReferenceBase + int(path), 0, path);

        StoredGameObject gameObject;
        gameObject.m_Name = name;
        gameObject.m_Component = {{kTransformClassID, PPtr<Component>(kLocalReferenceBase + int(transformPath))},
                                  {kMonoBehaviourClassID, PPtr<Component>(kLocalReferenceBase + int(behaviourPath))}};
        level.AddValue(gameObjectPath, kGameObjectClassID, gameObject, "GameObject");

        StoredTransform transform;
        transform.m_GameObject = PPtr<GameObject>(kLocalReferenceBase + int(gameObjectPath));
        transform.m_LocalPosition = Vector3f(x, 0.0f, 0.0f);
        level.AddValue(transformPath, kTransformClassID, transform, "Transform");

        StoredMonoBehaviour behaviour;
        behaviour.m_GameObject = PPtr<GameObject>(kLocalReferenceBase + int(gameObjectPath));
        behaviour.m_Script = PPtr<StoredMonoScriptClass>(kScriptReference);
        level.AddValue(behaviourPath, kMonoBehaviourClassID, behaviour, "MonoBehaviour");
        // Spaces the objects along x: Player stands at 0, Spawner at 2.
        x += 2.0f;
    }
}
