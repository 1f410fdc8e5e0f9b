#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tools/DataBuilder/Content/ContentDescription.h"
#include "Tools/DataBuilder/Content/ContentFileLookup.h"
#include "Tools/DataBuilder/Content/ContentProject.h"
#include "Tools/DataBuilder/Content/ContentScriptFields.h"
#include "Tools/DataBuilder/Content/ContentScripting.h"
#include "Tools/DataBuilder/Content/ContentUIComponent.h"
#include "Tools/DataBuilder/Content/ContentValues.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/ObjectModel/Object.h"

class Collider2D;
class Component;
class GameObject;
class Material;
class ScriptComponentRecord;
class RectTransform;
class Shader;
class Texture2D;
class Transform;
struct ContentListener;
struct StoredSerializedEvent;
struct StoredUIImage;
struct StoredUISelectableFields;
class SerializedFileBuilder;
namespace TextRenderingPrivate
{
class Font;
}
namespace Game
{
struct MapGraph;
struct MapNode;
}

// Turns a scene's content description into engine objects made with the engine's own classes,
// then writes them: the assets (textures, sprites, meshes, shaders, materials) into the
// level's shared assets file, the game objects, their components and the render settings into
// the level file. Names in the description refer to earlier blocks of their kind. Any fault
// stops the build with one message naming the file (and line) at fault. The objects are made
// persistent so that nothing activates while they exist, and are destroyed with the builder.
//
// The scenes of one build share a ContentProject: the project settings (tags and layers by name),
// the script table, the prefabs and the resource table. Objects are found by paths from a root,
// "A/B/C", which may point forward in the file; prefabs ("Prefabs/<name>.prefab") are placed as
// renamed copies, or written into the shared assets when a field refers to them; script fields are
// set once every block is built (ContentScriptFields), then written with the script components.
class ContentBuilder : private ContentFieldReferences
{
public:
    // contentFolder holds the files the description names; the builder is the only scene.
    ContentBuilder(const std::string& contentFolder, const ContentDescription& description);
    // Scene levelIndex of the project's build, whose shared assets and sample bank are
    // "sharedassets<levelIndex>.assets" and ".resource".
    ContentBuilder(ContentProject& project, const ContentDescription& description, int levelIndex);
    ~ContentBuilder() override;
    ContentBuilder(const ContentBuilder&) = delete;
    ContentBuilder& operator=(const ContentBuilder&) = delete;

    // A second folder whose files the description names as it names its own (generated files);
    // a name found in both folders is a fault.
    void SetGeneratedFolder(const std::string& folder) { m_GeneratedFolder = folder; }

    bool Build();

    // The game script classes the scene's objects carry, in first-use order.
    const std::vector<std::string>& GetScriptClasses() const { return m_ScriptClasses; }
    // The UI's script classes the scene's objects carry, in first-use order; their script assets
    // follow the game's.
    const std::vector<PlayerLibraryScript>& GetLibraryScripts() const { return m_LibraryScripts; }

    // Writes the assets at path IDs 1.. of the shared assets file, and the scene objects into
    // the level, whose references reach the assets through sharedAssetsName and the scripts
    // through the file that holds them (script i at path ID firstScriptPathID + i, the library
    // scripts after the game's).
    void WriteAssets(SerializedFileBuilder& sharedAssets) const;
    // The assets a "builtin <resource name>" line moved into the built-in resource file, at
    // the local IDs the built-in resource table gives those names.
    void WriteBuiltinAssets(SerializedFileBuilder& builtinResources) const;
    void WriteScene(SerializedFileBuilder& level, const std::string& sharedAssetsName,
                    const std::string& scriptFileName, int64_t firstScriptPathID) const;

    // The sample bank of the "sound" blocks, which the clips name as "sharedassets0.resource"
    // beside the shared assets; nothing is written without sounds.
    bool WriteSoundResource(const std::string& folder) const;
    // The scene's assets of the resource table, at the path IDs the project gave them.
    void WriteResources(SerializedFileBuilder& resources) const;

    const std::string& GetError() const { return m_Values.GetError(); }

private:
    // Where the objects of a block go, and where the paths of its references start.
    struct ObjectScope
    {
        // Null for the scene: its paths start at the scene's root objects; else the paths start at
        // this prefab copy's root, under the prefab's own root name.
        GameObject* prefabRoot = nullptr;
        std::string rootName;
    };
    struct DeferredParent
    {
        Transform* transform;
        std::string path;
        int line;
        size_t scope;
    };
    // A field line, with the file it is in and the scope its references start from.
    struct FieldLine
    {
        const ContentProperty* line;
        std::string file;
        size_t scope;
    };
    // A script component or scriptable-object asset, its class, and the field lines set once
    // every block is built (then, for the conversation asset, its conversations file).
    struct ScriptRecordLines
    {
        ScriptComponentRecord* record;
        ContentScriptClass scriptClass;
        std::vector<FieldLine> fields;
        const ContentProperty* conversations = nullptr;
    };
    struct PrefabAsset
    {
        GameObject* root = nullptr;
        std::vector<Object*> objects;
    };

    static constexpr int32_t kBuiltinFontSize = 16;

    bool BuildBlock(const ContentBlock& block);
    bool BuildBuiltinFont();
    // The default GUI skin's images as built-in textures; the skin itself is written with them.
    bool BuildDefaultSkinImages();
    bool BuildDefaultSkinTextures();
    bool BuildLightVolumeMeshes();
    bool BuildTexture(const ContentBlock& block);
    bool BuildSprite(const ContentBlock& block);
    bool BuildMesh(const ContentBlock& block);
    bool BuildShader(const ContentBlock& block);
    bool BuildMaterial(const ContentBlock& block);
    bool BuildSettings(const ContentBlock& block);
    // "sound <name>" with "tone <hertz>", "seconds <s>" and "volume <0..1>": a generated sine.
    bool BuildSound(const ContentBlock& block);
    void FinishSoundBank();
    bool BuildGameObject(const ContentBlock& block);
    GameObject* MakeGameObject(const ContentBlock& block);
    bool ApplyObjectLines(GameObject& gameObject, const ContentBlock& block, bool placed);
    bool SetTag(GameObject& gameObject, const ContentProperty& property);
    bool SetLayer(GameObject& gameObject, const ContentProperty& property);
    // Adds the line's components; "enabled=no" writes them disabled.
    bool AddComponentLine(GameObject& gameObject, const ContentProperty& property);
    bool AddComponent(GameObject& gameObject, const ContentProperty& property);
    bool AddCamera(GameObject& gameObject, const ContentProperty& property);
    bool AddLight(GameObject& gameObject, const ContentProperty& property);
    bool AddMeshRenderer(GameObject& gameObject, const ContentProperty& property);
    bool AddSpriteRenderer(GameObject& gameObject, const ContentProperty& property);
    bool AddRigidbody2D(GameObject& gameObject, const ContentProperty& property);
    bool AddBoxCollider2D(GameObject& gameObject, const ContentProperty& property);
    bool AddCircleCollider2D(GameObject& gameObject, const ContentProperty& property);
    bool ReadCollider2DOptions(const ContentProperty& property, Vector2f& offset, bool& trigger);
    void AddCollider2D(GameObject& gameObject, Collider2D& collider, const Vector2f& offset, bool trigger);
    // "audioListener"; "audioSource [clip=<sound>] [playOnAwake=yes|no] [loop=yes|no] [volume=v]
    // [pitch=p] [mute=yes|no] [spatialBlend=b] [minDistance=d] [maxDistance=d]".
    bool AddAudioListener(GameObject& gameObject, const ContentProperty& property);
    bool AddAudioSource(GameObject& gameObject, const ContentProperty& property);
    bool AddParticleSystem(GameObject& gameObject, const ContentProperty& property);
    // "rigidbody [mass=m] [kinematic=yes]"; "boxCollider [size=x,y,z] [center=x,y,z] [trigger=yes]";
    // "sphereCollider [radius=r] [center=x,y,z] [trigger=yes]";
    // "capsuleCollider [radius=r] [height=h] [direction=0|1|2] [center=x,y,z] [trigger=yes]".
    bool AddRigidbody(GameObject& gameObject, const ContentProperty& property);
    bool AddCollider(GameObject& gameObject, const ContentProperty& property);

    // "parent <path>": an object anywhere in the file, set once every block is built.
    // "rectTransform [anchorMin=x,y] [anchorMax=x,y] [pivot=x,y] [position=x,y] [size=w,h]" makes
    // the object's transform a rect transform.
    bool SetParent(Transform& transform, const ContentProperty& property);
    // The parents deferred from `first` on; the rest of the file's are left for later.
    bool ResolveParents(size_t first = 0);
    // The object the path names in the scope, or null. A path of one name that is no root of the
    // scene names the first object of that name, as scenes did before paths.
    GameObject* FindObjectByPath(const std::string& path, size_t scope) const;
    GameObject* FindChildByName(GameObject& parent, const std::string& name) const;

    // Prefabs (ContentPrefabs.cpp): "object <name>" with "prefab <prefab>" places a renamed copy;
    // a field's "prefab:<name>" writes the prefab into the shared assets; "prefab <name>" blocks
    // enter it in the resource table. A prefab placing itself, directly or not, is refused.
    const ContentDescription* LoadPrefab(const std::string& name, int line);
    GameObject* BuildPrefabObjects(const std::string& name, int line);
    GameObject* PlacePrefab(const ContentBlock& block, const ContentProperty& prefab);
    PrefabAsset* FindOrBuildPrefabAsset(const std::string& name, int line);
    bool BuildPrefabBlock(const ContentBlock& block);

    // Scripts (ContentScriptRecords.cpp): "script <Class>" with the "field" lines after it, and
    // "asset <name>" blocks of a scriptable-object class.
    bool AddScriptRecord(GameObject* gameObject, const std::string& className, int line, ScriptComponentRecord*& record);
    bool AddFieldLine(GameObject& gameObject, const ContentProperty& property, ScriptComponentRecord* lastScript);
    // The conversations file's conversations built into the conversation asset's project.
    bool BuildConversationsOf(ScriptingObjectPtr instance, const ContentProperty& property);
    bool BuildScriptAsset(const ContentBlock& block);
    bool ResolveScriptFields();
    ScriptingObjectPtr InstanceOfRecord(size_t index);
    // The world map's graphs (ContentMapGraphs.cpp): each node's neighbours agree with the map's
    // fixed table.
    bool CheckMapGraphs();
    bool CheckMapGraph(Game::MapGraph& graph);
    Game::MapNode* MapNodeOn(const GameObject& gameObject);
    ScriptingObjectPtr WrapperOf(Object& object, ScriptingClassPtr klass);
    ScriptingObjectPtr ReferenceToObject(GameObject& gameObject, const std::string& className, ScriptingClassPtr fieldClass,
                                         const std::string& text, int line);
    ScriptingObjectPtr ResolveFieldReference(const std::string& text, ScriptingClassPtr fieldClass, int line) override;
    bool ReadFieldTextLines(const std::string& path, int line, std::vector<std::string>& lines) override;
    int FindLayerNumber(const std::string& name) const override;
    // The script component of that class (by its name or namespace and name) on the object.
    Component* FindScriptComponent(const GameObject& gameObject, const std::string& className) const;
    // Checks a stored listener's method against the class its target carries.
    bool CheckListenerMethod(const std::string& scriptClass, const ContentListener& listener, int line);

    // "resource <path>" lines on an asset block (ContentResources.cpp).
    bool AddResourceLines(const ContentBlock& block, Object& asset);
    bool IsResource(const Object& object) const;

    // Writing: the shared assets' objects in order, the resource table's, the IDs that reach them.
    std::vector<Object*> SharedObjects() const;
    std::vector<Object*> PrefabSharedObjects() const;
    std::vector<Object*> ResourceObjects() const;
    void MapAssets(SerializedFileBuilder& file, int sharedFile, int resourcesFile) const;
    void MapScripts(SerializedFileBuilder& file, const std::string& scriptFileName, int64_t firstScriptPathID) const;
    void WriteObjects(SerializedFileBuilder& file, const std::vector<std::pair<Object*, int64_t>>& objects) const;
    // A script class's stored fields have a layout of their own.
    int32_t ScriptTypeID(const ScriptComponentRecord& record) const;
    std::string SharedAssetsName() const;
    std::string SoundBankName() const;
    bool SetRectValues(RectTransform& transform, const ContentProperty& property);
    // The UI lines of an object (ContentUIObjects.cpp); false with a message, or with no message
    // when the key is no UI component's (handled is false then).
    bool AddUIComponent(GameObject& gameObject, const ContentProperty& property, bool& handled);
    bool AddCanvas(GameObject& gameObject, const ContentProperty& property);
    void AddCanvasRenderer(GameObject& gameObject);
    bool AddCanvasScaler(GameObject& gameObject, const ContentProperty& property);
    bool AddGraphicRaycaster(GameObject& gameObject, const ContentProperty& property);
    // A game object draws one graphic (an image or a text).
    bool RefuseSecondGraphic(const GameObject& gameObject, const ContentProperty& property);
    bool AddImage(GameObject& gameObject, const ContentProperty& property);
    bool AddText(GameObject& gameObject, const ContentProperty& property);
    bool AddEventSystem(GameObject& gameObject, const ContentProperty& property);
    bool AddStandaloneInputModule(GameObject& gameObject, const ContentProperty& property);
    bool AddSelectable(GameObject& gameObject, const ContentProperty& property);
    bool AddButton(GameObject& gameObject, const ContentProperty& property);
    bool AddToggle(GameObject& gameObject, const ContentProperty& property);
    bool AddToggleGroup(GameObject& gameObject, const ContentProperty& property);
    bool AddSlider(GameObject& gameObject, const ContentProperty& property);
    bool ReadSelectable(GameObject& gameObject, const ContentProperty& property, StoredUISelectableFields& selectable);
    // Every "<key>=<object>.<script class>.<method>" option: a persistent listener without an argument.
    bool ReadListeners(const ContentProperty& property, const char* key, StoredSerializedEvent& event);
    // The UI component's record on the game object, its script asset of the UI library.
    template <class Fields>
    ContentUIComponentOf<Fields>& MakeUIComponent(GameObject& gameObject, const char* namespaceName, const char* className);
    void ReferTo(const std::string& objectName, const std::string& kind, int line, std::function<void(int)> assign);
    // A scene's texts are set in the built-in font, which loads before the scene's objects so
    // that their references find it: the shared assets then start with the preload data (path
    // ID 1) that lists it, and their assets follow.
    bool NeedsBuiltinFontPreload() const;
    // A prefab's objects load with the scene that refers to it, through the same preload data.
    bool NeedsPreloadData() const { return NeedsBuiltinFontPreload() || !PrefabSharedObjects().empty(); }
    int64_t FirstAssetPathID() const { return NeedsPreloadData() ? 2 : 1; }
    void WriteUIPreloadData(SerializedFileBuilder& sharedAssets) const;
    // Fills the UI fields that name other objects, once every block is built.
    bool ResolveUIReferences();
    int FindUIReference(const ContentUIReference& reference) const;
    std::map<const Object*, const ContentUIComponent*> UIComponentMap() const;
    std::vector<Object*> ObjectsInReadingOrder(const std::vector<Object*>& objects) const;

    // Sounds from WAV files, fonts, textures of rendered text, sprite images, lines and trails
    // (ContentSoundFiles.cpp, ContentFonts.cpp, ContentTextTexture.cpp, ContentImageOptions.cpp,
    // ContentLineRenderers.cpp).
    bool BuildSoundFile(const ContentBlock& block, const ContentProperty& file);
    struct DynamicFontAssets
    {
        TextRenderingPrivate::Font* font;
        Texture2D* texture;
        Material* material;
    };
    // A dynamic font over the font file's bytes, with its glyph texture and its material.
    DynamicFontAssets MakeDynamicFont(const std::string& name, const std::string& bytes, int32_t size,
                                      const std::string& familyName);
    // Stands for the built-in "UI/Default" shader, which fonts' materials name; never written.
    Shader* BuiltinUIShaderStandIn();
    bool ReadFontFile(const ContentBlock& block, std::string& bytes, std::string& path);
    bool BuildFont(const ContentBlock& block);
    // A text's "font=<font>"; null (and true) without one.
    bool FindTextFont(const ContentProperty& property, Object*& font);
    bool BuildTextTexture(const ContentBlock& block);
    // "border <left>,<bottom>,<right>,<top>" in pixels inside the sprite's rect; zero without one.
    bool ReadSpriteBorder(const ContentBlock& block, const Rectf& rect, Vector4f& border);
    // An image's "sprite=", "type=" and their fill and aspect options.
    bool ReadImageSprite(const ContentProperty& property, StoredUIImage& image);
    bool AddLineRenderer(GameObject& gameObject, const ContentProperty& property);
    bool AddTrailRenderer(GameObject& gameObject, const ContentProperty& property);

    // The asset of that kind and name, or null with a message.
    Object* FindAsset(const std::string& kind, const std::string& name, int line);
    // The file of the content folder or the generated folder; its full path in foundPath.
    bool ReadContentFile(const std::string& relativePath, int line, std::string& bytes, std::string* foundPath = nullptr,
                         uint64_t maxSize = kMaxContentFileSize);
    // Registers a new asset under its block's name, owned by the builder from then on; one with
    // a "builtin" line goes to the built-in resources, where its class must be the table's for
    // that name.
    bool AddAsset(const ContentBlock& block, Object* asset);
    // A later entry of the build list over the first scene's file.
    bool DescribesFirstScene() const;
    // Maps the built-in assets' IDs to the built-in resource file, referenced from `file`.
    void MapBuiltinAssets(SerializedFileBuilder& file) const;
    // A new object of the class, persistent (so nothing activates it), reset to its defaults
    // unless the caller sets them all (a material's reset looks for the error shader).
    template <class T>
    static T* Make(bool reset = true)
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        object->SetIsPersistent(true);
        if (reset)
            object->Reset();
        return object;
    }
    // Owns a scene object (game object or component), written in the order kept into the file of
    // the block being built (the level, or a prefab's).
    void Keep(Object* object);

    std::unique_ptr<ContentProject> m_OwnProject;
    ContentProject& m_Project;
    std::string m_Folder;
    std::string m_GeneratedFolder;
    const ContentDescription& m_Description;
    int m_LevelIndex = 0;
    ContentValues m_Values;
    std::map<std::string, Object*> m_Assets;  // by "<kind>/<name>"
    std::vector<Object*> m_AssetObjects;      // in writing order
    std::vector<std::pair<Object*, int64_t>> m_BuiltinAssets;  // with their local IDs
    std::vector<Object*> m_SceneObjects;      // game objects and components, in writing order
    std::vector<GameObject*> m_GameObjects;   // each destroys its components with it
    Object* m_RenderSettings = nullptr;
    Shader* m_BuiltinUIShaderStandIn = nullptr;  // never written: stands for the built-in UI shader
    std::vector<std::string>& m_ScriptClasses;
    std::vector<PlayerLibraryScript>& m_LibraryScripts;
    std::vector<std::unique_ptr<ContentUIComponent>> m_UIComponents;
    std::vector<ContentUIReference> m_UIReferences;
    std::vector<std::vector<uint8_t>> m_SoundFiles;   // WAV bytes, one per sound, in block order
    std::vector<Object*> m_SoundClips;                // their clips
    std::vector<uint8_t> m_SoundBank;

    std::vector<Object*>* m_KeepInto = &m_SceneObjects;
    std::vector<ObjectScope> m_Scopes{ObjectScope{}};
    size_t m_CurrentScope = 0;
    std::map<const GameObject*, size_t> m_ObjectScopes;
    std::vector<DeferredParent> m_DeferredParents;
    std::vector<ScriptRecordLines> m_ScriptRecords;
    std::vector<GameObject*> m_SceneGameObjects;
    std::map<const ScriptComponentRecord*, size_t> m_ScriptRecordIndex;
    std::map<std::string, PrefabAsset> m_PrefabAssets;
    std::vector<std::string> m_PrefabsBeingBuilt;
    std::map<int, uint32_t> m_Wrappers;  // by instance ID: GC handles of the wrappers fields refer to
};
