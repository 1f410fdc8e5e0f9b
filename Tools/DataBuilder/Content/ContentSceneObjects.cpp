// The scene half of the content builder: game objects with their transforms and components,
// and the level file they are written into.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/PrimitiveColliders.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/ParticleSystems/Modules/ParticleSystemModules.h"
#include "Runtime/ParticleSystems/Rendering/ParticleSystemRenderer.h"
#include "Runtime/PhysicsIntegration/Physics2D/BoxCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/CircleCollider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"
#include "Tools/DataBuilder/Content/ScriptComponentRecord.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

namespace
{
// A short local name for the shared constant. Game script i is referred to by the instance ID
// kScriptReferenceBase + i; ScriptTypeID and MapScripts both count on it.
constexpr int kScriptReferenceBase = kContentGameScriptReferenceBase;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// The message in AddAudioSource spells this limit out as -3 to 3, so the two have to change
// together.
constexpr float kMaxAudioSourcePitch = 3.0f;
}  // namespace

bool ContentBuilder::BuildGameObject(const ContentBlock& block)
{
    // A "prefab" line decides where the object comes from, but both ways go on to
    // ApplyObjectLines. The flag passed there tells it whether to start from the prefab's values
    // or from defaults.
    const ContentProperty* prefab = block.Find("prefab");
    GameObject* gameObject = prefab != nullptr ? PlacePrefab(block, *prefab) : MakeGameObject(block);
    return gameObject != nullptr && ApplyObjectLines(*gameObject, block, prefab != nullptr);
}

GameObject* ContentBuilder::MakeGameObject(const ContentBlock& block)
{
    GameObject* gameObject = Make<GameObject>();
    gameObject->SetName(block.name.c_str());
    // The object is kept before its transform, and ObjectsInReadingOrder keeps that order among
    // plain objects, so in the level file the game object gets the lower path ID.
    Keep(gameObject);
    m_GameObjects.push_back(gameObject);
    // The same method also makes objects that are kept elsewhere than in the scene. Only those
    // that go into m_SceneObjects are listed as the scene's game objects.
    if (m_KeepInto == &m_SceneObjects)
        m_SceneGameObjects.push_back(gameObject);
    m_ObjectScopes[gameObject] = m_CurrentScope;
    // The kind of transform is settled here, before any line is applied, because a component
    // cannot change its type later. ApplyObjectLines relies on finding a RectTransform when the
    // block has a "rectTransform" line.
    Transform* transform = block.Find("rectTransform") != nullptr ? Make<RectTransform>() : Make<Transform>();
    gameObject->AddComponentInternal(transform);
    Keep(transform);
    return gameObject;
}

// The block's lines on its object; on a placed prefab's root they change what the prefab gave it,
// and "field" lines before the block's own scripts set the root's scripts' fields.
bool ContentBuilder::ApplyObjectLines(GameObject& gameObject, const ContentBlock& block, bool placed)
{
    // Position, rotation, scale and the active flag are collected in locals and applied after the
    // loop, so their lines may stand anywhere in the block and the last one of a kind wins. On a
    // placed prefab they start from the root's present values, so a block that gives only a
    // position keeps the prefab's rotation and scale.
    auto* transform = static_cast<Transform*>(gameObject.GetTransform());
    Vector3f position = placed ? transform->GetLocalPosition() : Vector3f(0, 0, 0);
    Quaternionf rotation = placed ? transform->GetLocalRotation() : Quaternionf();
    Vector3f scale = placed ? transform->GetLocalScale() : Vector3f(1, 1, 1);
    bool active = placed ? gameObject.IsActive() : true;
    // The script that following "field" lines belong to. It is null until the block's first
    // "script" line, and AddFieldLine receives it either way, so the order of script and field
    // lines has a meaning.
    ScriptComponentRecord* lastScript = nullptr;
    const ContentProperty* rectValues = block.Find("rectTransform");
    for (const ContentProperty& property : block.properties)
    {
        Vector3f degrees;
        if (property.key == "position")
        {
            if (!m_Values.Vector(property, position))
                return false;
        }
        else if (property.key == "rotation")
        {
            if (!m_Values.Vector(property, degrees))
                return false;
            // The file gives degrees and the conversion takes radians: 90 becomes about 1.5708.
            // The angles are combined in the engine's default rotation order.
            rotation = EulerToQuaternionWithOrder(degrees * kDegreesToRadians, kDefaultRotationOrder);
        }
        else if (property.key == "scale")
        {
            if (!m_Values.Vector(property, scale))
                return false;
        }
        else if (property.key == "tag")
        {
            if (!SetTag(gameObject, property))
                return false;
        }
        else if (property.key == "layer")
        {
            if (!SetLayer(gameObject, property))
                return false;
        }
        else if (property.key == "active")
        {
            std::string word;
            if (!m_Values.Word(property, word))
                return false;
            if (word != "yes" && word != "no")
                return m_Values.Fail(property.line, "active is yes or no");
            active = word == "yes";
        }
        else if (property.key == "script")
        {
            std::string className;
            // Starts as "yes" so that a script line without the option gives an enabled script.
            std::string enabled = "yes";
            if (!m_Values.Word(property, className) || !AddScriptRecord(&gameObject, className, property.line, lastScript))
                return false;
            if (OptionOf(property, "enabled", enabled) && enabled != "yes" && enabled != "no")
                return m_Values.Fail(property.line, "enabled is yes or no");
            lastScript->SetEnabled(enabled == "yes");
        }
        else if (property.key == "field")
        {
            if (!AddFieldLine(gameObject, property, lastScript))
                return false;
        }
        else if (property.key == "parent" || property.key == "rectTransform" || property.key == "prefab")
        {
            continue;  // applied once the transform has its local values
        }
        else if (!AddComponentLine(gameObject, property))
        {
            return false;
        }
    }
    // The local values go in first, then the parent, then the rect values. The parent step
    // therefore finds a transform that already has its own position, rotation and scale, and the
    // rect values are the last to be written.
    transform->SetLocalTRS(position, rotation, scale);
    if (const ContentProperty* parent = block.Find("parent"); parent != nullptr && !SetParent(*transform, *parent))
        return false;
    if (rectValues != nullptr)
    {
        // An object made by MakeGameObject has a RectTransform whenever this line is present. A
        // placed prefab brings its own root, which may have a plain transform, and that cannot be
        // turned into a rect transform here.
        auto* rectTransform = dynamic_cast<RectTransform*>(transform);
        if (rectTransform == nullptr)
            return m_Values.Fail(rectValues->line, "the placed prefab's root has no rect transform");
        if (!SetRectValues(*rectTransform, *rectValues))
            return false;
    }
    // Persistent objects stay inactive while built; the stored flag is what the player reads.
    if (active)
        gameObject.Activate();
    else
        gameObject.Deactivate(0);
    return true;
}

bool ContentBuilder::SetTag(GameObject& gameObject, const ContentProperty& property)
{
    // The values are joined again because a tag may have several words. The joined text has to
    // match the tag's name exactly, including upper and lower case.
    std::string tag;
    for (const std::string& value : property.values)
        tag += (tag.empty() ? "" : " ") + value;
    const int number = FindContentTag(m_Project.GetSettings(), tag);
    if (number < 0)
        return m_Values.Fail(property.line, "no tag '" + tag + "' (built in, or in the project's settings Tags)");
    gameObject.SetTag(uint16_t(number));
    return true;
}

bool ContentBuilder::SetLayer(GameObject& gameObject, const ContentProperty& property)
{
    // Joined like a tag, so the two values Ignore and Raycast find layer 2. A number works as
    // well, since FindContentLayer takes either.
    std::string layer;
    for (const std::string& value : property.values)
        layer += (layer.empty() ? "" : " ") + value;
    const int number = FindContentLayer(m_Project.GetSettings(), layer);
    if (number < 0)
        return m_Values.Fail(property.line, "no layer '" + layer + "' (0 to 31, or a name of the project's settings Layers)");
    gameObject.SetLayer(uint32_t(number));
    return true;
}

bool ContentBuilder::AddComponentLine(GameObject& gameObject, const ContentProperty& property)
{
    // The count before the line is read marks where its components begin, because one line may add
    // several. An object with only its transform has 1; a meshRenderer line raises that to 3, and
    // the loop below visits the components at 1 and 2 but leaves the transform alone.
    const int before = gameObject.GetComponentCount();
    if (!AddComponent(gameObject, property))
        return false;
    std::string enabled;
    if (!OptionOf(property, "enabled", enabled))
        return true;
    if (enabled != "yes" && enabled != "no")
        return m_Values.Fail(property.line, "enabled is yes or no");
    for (int i = before; i < gameObject.GetComponentCount(); ++i)
    {
        // Each of the three classes is cast to on its own to reach its SetEnabled. A component
        // that is none of them keeps its state.
        Component* component = gameObject.GetComponentAtIndex(i);
        if (auto* behaviour = dynamic_cast<Behaviour*>(component))
            behaviour->SetEnabled(enabled == "yes");
        else if (auto* renderer = dynamic_cast<Renderer*>(component))
            renderer->SetEnabled(enabled == "yes");
        else if (auto* collider = dynamic_cast<Collider*>(component))
            collider->SetEnabled(enabled == "yes");
    }
    return true;
}

bool ContentBuilder::AddComponent(GameObject& gameObject, const ContentProperty& property)
{
    if (property.key == "camera")
        return AddCamera(gameObject, property);
    if (property.key == "light")
        return AddLight(gameObject, property);
    if (property.key == "meshRenderer")
        return AddMeshRenderer(gameObject, property);
    if (property.key == "spriteRenderer")
        return AddSpriteRenderer(gameObject, property);
    if (property.key == "rigidbody")
        return AddRigidbody(gameObject, property);
    // The three shapes share most of their options, so one method reads them and looks at the key
    // again to tell them apart.
    if (property.key == "boxCollider" || property.key == "sphereCollider" || property.key == "capsuleCollider")
        return AddCollider(gameObject, property);
    if (property.key == "rigidbody2D")
        return AddRigidbody2D(gameObject, property);
    if (property.key == "audioListener")
        return AddAudioListener(gameObject, property);
    if (property.key == "audioSource")
        return AddAudioSource(gameObject, property);
    if (property.key == "particleSystem")
        return AddParticleSystem(gameObject, property);
    if (property.key == "boxCollider2D")
        return AddBoxCollider2D(gameObject, property);
    if (property.key == "circleCollider2D")
        return AddCircleCollider2D(gameObject, property);
    if (property.key == "lineRenderer")
        return AddLineRenderer(gameObject, property);
    if (property.key == "trailRenderer")
        return AddTrailRenderer(gameObject, property);
    // AddUIComponent answers twice: handled says whether the key was one of its own, the result
    // whether all went well. A failure or a handled key is returned as it is. Only a true result
    // with handled still false means that nobody knows the key, and only then is that reported.
    bool handled = false;
    const bool added = AddUIComponent(gameObject, property, handled);
    if (handled || !added)
        return added;
    return m_Values.Fail(property.line, "game objects have no '" + property.key + "'");
}

bool ContentBuilder::AddCamera(GameObject& gameObject, const ContentProperty& property)
{
    // These values hold for every option the line leaves out. All options are read and checked
    // before the camera is made, so a refused line adds no component to the object.
    float fieldOfView = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    ColorRGBA background(0.19f, 0.3f, 0.47f, 1.0f);
    int32_t clear = 0;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    std::string layer;
    if (!m_Values.OptionNumbers(property, "fov", &fieldOfView, 1, false) ||
        !m_Values.OptionNumbers(property, "near", &nearPlane, 1, false) ||
        !m_Values.OptionNumbers(property, "far", &farPlane, 1, false) ||
        !m_Values.OptionColor(property, "background", background, false) ||
        !m_Values.OptionChoice(property, "clear", {"solid", "skybox", "depth", "nothing"}, clear) ||
        !m_Values.OptionYesNo(property, "orthographic", orthographic) ||
        !m_Values.OptionNumbers(property, "size", &orthographicSize, 1, false) ||
        !m_Values.OptionNumbers(property, "depth", &depth, 1, false) || !m_Values.OptionWord(property, "layer", layer, false))
        return false;
    // Each condition is negated as a whole, which also refuses NaN. A test such as fov <= 0 would
    // let it through.
    if (!(fieldOfView > 0.0f && fieldOfView < 180.0f) || !(nearPlane > 0.0f) || !(farPlane > nearPlane))
        return m_Values.Fail(property.line, "the camera needs 0 < fov < 180 and 0 < near < far");
    if (!(orthographicSize > 0.0f) || !std::isfinite(orthographicSize) || !std::isfinite(depth))
        return m_Values.Fail(property.line, "the camera needs a size above 0 and a finite depth");
    // One layer drawn alone (an overlay camera's), else every layer.
    uint32_t cullingMask = ~0u;
    if (!layer.empty())
    {
        const int number = FindContentLayer(m_Project.GetSettings(), layer);
        if (number < 0)
            return m_Values.Fail(property.line, "no layer '" + layer + "' (0 to 31, or a name of the project's settings Layers)");
        // Layer 5 gives 1 << 5, which is 32, so only that bit is set. The 1 is unsigned because
        // layer 31 uses the top bit of the mask.
        cullingMask = 1u << number;
    }
    // The entries follow the order of the words given to OptionChoice above, whose result is the
    // index: "depth" gives 2 and so kCameraClearDepth. A new word must go to the same place in
    // both lists; clear starts at 0, which is solid.
    static const CameraClearFlags kClearFlags[] = {kCameraClearSolidColor, kCameraClearSkybox, kCameraClearDepth, kCameraClearNothing};
    Camera* camera = Make<Camera>();
    camera->SetFieldOfView(fieldOfView);
    camera->SetNear(nearPlane);
    camera->SetFar(farPlane);
    camera->SetBackgroundColor(background);
    camera->SetClearFlags(kClearFlags[clear]);
    camera->SetOrthographic(orthographic);
    camera->SetOrthographicSize(orthographicSize);
    camera->SetDepth(depth);
    camera->SetCullingMask(cullingMask);
    gameObject.AddComponentInternal(camera);
    Keep(camera);
    return true;
}

bool ContentBuilder::AddLight(GameObject& gameObject, const ContentProperty& property)
{
    std::string type;
    ColorRGBA color(1, 1, 1, 1);
    float intensity = 1.0f;
    float range = 10.0f;
    std::string shadows = "none";
    float shadowStrength = 1.0f;
    if (!m_Values.OptionWord(property, "type", type, true) || !m_Values.OptionColor(property, "color", color, false) ||
        !m_Values.OptionNumbers(property, "intensity", &intensity, 1, false) ||
        !m_Values.OptionNumbers(property, "range", &range, 1, false) ||
        !m_Values.OptionWord(property, "shadows", shadows, false) ||
        !m_Values.OptionNumbers(property, "shadowStrength", &shadowStrength, 1, false))
        return false;
    // Only these two words pass, so the assignment of m_Type below may take everything that is not
    // "directional" for a point light.
    if (type != "directional" && type != "point")
        return m_Values.Fail(property.line, "light type is directional or point");
    static const char* const kShadowTypes[] = {"none", "hard", "soft"};
    // The position in the table is the number stored as the shadow type: none is 0, hard is 1 and
    // soft is 2. The order of the words must not change.
    const auto shadowType = std::find(std::begin(kShadowTypes), std::end(kShadowTypes), shadows);
    if (shadowType == std::end(kShadowTypes))
        return m_Values.Fail(property.line, "light shadows are none, hard or soft");
    Light* light = Make<Light>();
    SharedLightData& data = light->GetWritableLightData();
    data.m_Type = type == "directional" ? kLightDirectional : kLightPoint;
    data.m_Range = range;
    data.m_Shadows.m_Type = int32_t(shadowType - std::begin(kShadowTypes));
    data.m_Shadows.m_Strength = shadowStrength;
    light->SetColor(color);
    light->SetIntensity(intensity);
    gameObject.AddComponentInternal(light);
    Keep(light);
    return true;
}

bool ContentBuilder::AddMeshRenderer(GameObject& gameObject, const ContentProperty& property)
{
    std::string meshName;
    std::string materialName;
    if (!m_Values.OptionWord(property, "mesh", meshName, true) ||
        !m_Values.OptionWord(property, "material", materialName, true))
        return false;
    // The material is looked up only if the mesh was found, so a line with two wrong names reports
    // the mesh. The single null test below then covers both.
    Object* mesh = FindAsset("mesh", meshName, property.line);
    Object* material = mesh != nullptr ? FindAsset("material", materialName, property.line) : nullptr;
    if (material == nullptr)
        return false;
    // One line makes two components, as the mesh belongs to the filter and the material to the
    // renderer. Each is added to the object and also kept; Keep is what brings it among the
    // objects to be written.
    MeshFilter* filter = Make<MeshFilter>();
    gameObject.AddComponentInternal(filter);
    Keep(filter);
    filter->SetSharedMesh(mesh->GetInstanceID());
    MeshRenderer* renderer = Make<MeshRenderer>();
    gameObject.AddComponentInternal(renderer);
    Keep(renderer);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    return true;
}

bool ContentBuilder::AddSpriteRenderer(GameObject& gameObject, const ContentProperty& property)
{
    std::string spriteName;
    std::string materialName;
    float order = 0.0f;
    ColorRGBA color(1, 1, 1, 1);
    if (!m_Values.OptionWord(property, "sprite", spriteName, true) ||
        !m_Values.OptionWord(property, "material", materialName, true) ||
        !m_Values.OptionNumbers(property, "order", &order, 1, false) ||
        !m_Values.OptionColor(property, "color", color, false))
        return false;
    // The range and floor tests make the cast to int16_t below exact. 1.5, 40000 and NaN are all
    // refused here and not silently changed by the cast.
    if (!(order >= -32768.0f && order <= 32767.0f) || std::floor(order) != order)
        return m_Values.Fail(property.line, "order is a whole number from -32768 to 32767");
    Object* sprite = FindAsset("sprite", spriteName, property.line);
    // As in AddMeshRenderer, a missing sprite skips the material lookup, and a null material
    // stands for either failure.
    Object* material = sprite != nullptr ? FindAsset("material", materialName, property.line) : nullptr;
    if (material == nullptr)
        return false;
    SpriteRenderer* renderer = Make<SpriteRenderer>();
    gameObject.AddComponentInternal(renderer);
    Keep(renderer);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    renderer->SetSprite(sprite->GetInstanceID());
    renderer->SetSortingOrder(int16_t(order));
    renderer->SetColor(color);
    return true;
}

namespace
{
// The flags of the 2D components are written true or false, while OptionYes further down reads yes
// or no for the 3D ones. An absent option leaves flag at the caller's default.
bool ReadFlag(ContentValues& values, const ContentProperty& property, const char* key, bool& flag)
{
    std::string word;
    if (!values.OptionWord(property, key, word, false))
        return false;
    if (word.empty())
        return true;
    if (word != "true" && word != "false")
        return values.Fail(property.line, std::string(key) + " is true or false");
    flag = word == "true";
    return true;
}
}  // namespace

bool ContentBuilder::AddRigidbody2D(GameObject& gameObject, const ContentProperty& property)
{
    float mass = 1.0f;
    float gravityScale = 1.0f;
    bool kinematic = false;
    if (!m_Values.OptionNumbers(property, "mass", &mass, 1, false) ||
        !m_Values.OptionNumbers(property, "gravityScale", &gravityScale, 1, false) ||
        !ReadFlag(m_Values, property, "kinematic", kinematic))
        return false;
    // The upper and lower bounds on the mass already exclude infinity and NaN. gravityScale has no
    // bounds, so it needs the isfinite test; a negative scale is accepted.
    if (!(mass >= 1e-4f && mass <= 1e6f) || !std::isfinite(gravityScale))
        return m_Values.Fail(property.line, "rigidbody2D needs 1e-4 <= mass <= 1e6 and a finite gravityScale");
    Rigidbody2D* rigidbody = Make<Rigidbody2D>();
    rigidbody->m_Mass = mass;
    rigidbody->m_GravityScale = gravityScale;
    rigidbody->m_IsKinematic = kinematic;
    gameObject.AddComponentInternal(rigidbody);
    Keep(rigidbody);
    return true;
}

bool ContentBuilder::ReadCollider2DOptions(const ContentProperty& property, Vector2f& offset, bool& trigger)
{
    // The options both 2D colliders share. offset is written only after the checks have passed,
    // but trigger may already have changed when the method fails, so callers must drop both on
    // false.
    float values[2] = {0.0f, 0.0f};
    if (!m_Values.OptionNumbers(property, "offset", values, 2, false) || !ReadFlag(m_Values, property, "trigger", trigger))
        return false;
    if (!std::isfinite(values[0]) || !std::isfinite(values[1]))
        return m_Values.Fail(property.line, "the collider's offset is finite");
    offset = Vector2f(values[0], values[1]);
    return true;
}

void ContentBuilder::AddCollider2D(GameObject& gameObject, Collider2D& collider, const Vector2f& offset, bool trigger)
{
    // The last step for a 2D collider whose own shape is already set. It cannot fail, so callers
    // do all their checks before they make the collider.
    collider.SetOffset(offset);
    collider.SetIsTrigger(trigger);
    gameObject.AddComponentInternal(&collider);
    Keep(&collider);
}

bool ContentBuilder::AddBoxCollider2D(GameObject& gameObject, const ContentProperty& property)
{
    float size[2] = {1.0f, 1.0f};
    Vector2f offset(0.0f, 0.0f);
    bool trigger = false;
    if (!m_Values.OptionNumbers(property, "size", size, 2, false) || !ReadCollider2DOptions(property, offset, trigger))
        return false;
    // A size has to be above 0 and finite in both directions. The two tests are separate because
    // infinity is above 0 and would pass the first.
    if (!(size[0] > 0.0f) || !(size[1] > 0.0f) || !std::isfinite(size[0]) || !std::isfinite(size[1]))
        return m_Values.Fail(property.line, "boxCollider2D needs a finite size above 0");
    BoxCollider2D* box = Make<BoxCollider2D>();
    box->SetSize(Vector2f(size[0], size[1]));
    AddCollider2D(gameObject, *box, offset, trigger);
    return true;
}

bool ContentBuilder::AddCircleCollider2D(GameObject& gameObject, const ContentProperty& property)
{
    float radius = 0.5f;
    Vector2f offset(0.0f, 0.0f);
    bool trigger = false;
    if (!m_Values.OptionNumbers(property, "radius", &radius, 1, false) || !ReadCollider2DOptions(property, offset, trigger))
        return false;
    if (!(radius >= 1e-4f && radius <= 1e6f))
        return m_Values.Fail(property.line, "circleCollider2D needs 1e-4 <= radius <= 1e6");
    CircleCollider2D* circle = Make<CircleCollider2D>();
    circle->SetRadius(radius);
    AddCollider2D(gameObject, *circle, offset, trigger);
    return true;
}

std::map<const Object*, const ContentUIComponent*> ContentBuilder::UIComponentMap() const
{
    // Finds the UI component that belongs to a kept record by the record's address. The map holds
    // plain pointers into m_UIComponents, which keeps ownership, so it is good only while that
    // list is unchanged; it is built anew for each use.
    std::map<const Object*, const ContentUIComponent*> components;
    for (const std::unique_ptr<ContentUIComponent>& component : m_UIComponents)
        components[&component->GetRecord()] = component.get();
    return components;
}

// The file's own objects and game scripts come first, then the UI components that controls refer
// to, then the controls: the order in which they refer to one another (a script field's reference
// resolves in any order, once the file is read).
std::vector<Object*> ContentBuilder::ObjectsInReadingOrder(const std::vector<Object*>& objects) const
{
    // The classes that refer to other UI components. A control class missing from this list would
    // get rank 1 and could be placed before a component it refers to.
    static const char* const kControls[] = {"Selectable", "Button", "Toggle", "Slider"};
    const std::map<const Object*, const ContentUIComponent*> uiComponents = UIComponentMap();
    // Rank 0 is everything that is no UI component, 1 a plain UI component, 2 a control. A button,
    // a game object and an image, kept in that order, come out as game object, image, button.
    auto rank = [&uiComponents](Object* object) {
        const auto ui = uiComponents.find(object);
        if (ui == uiComponents.end())
            return 0;
        const std::string& name = ui->second->GetClassName();
        return std::find(std::begin(kControls), std::end(kControls), name) != std::end(kControls) ? 2 : 1;
    };
    std::vector<Object*> ordered = objects;
    // The sort must be stable: objects of equal rank keep the order they were made in. Path IDs
    // are handed out by position in this result, so every caller has to get the same order for the
    // same objects.
    std::stable_sort(ordered.begin(), ordered.end(), [&rank](Object* a, Object* b) { return rank(a) < rank(b); });
    return ordered;
}

int32_t ContentBuilder::ScriptTypeID(const ScriptComponentRecord& record) const
{
    // Script types are numbered downwards from -1, the game's classes first and the library's
    // after them. With 3 game classes, the first of them gives -1 and the second library script
    // gives -1 - 3 - 1 = -5. The test needs the library's reference base to lie below the game's,
    // or library scripts would be taken for game scripts.
    const int reference = record.m_Script.GetInstanceID();
    if (reference >= kScriptReferenceBase)
        return -1 - int32_t(reference - kScriptReferenceBase);
    return -1 - int32_t(m_ScriptClasses.size()) - int32_t(reference - kContentLibraryScriptReferenceBase);
}

void ContentBuilder::MapScripts(SerializedFileBuilder& file, const std::string& scriptFileName, int64_t firstScriptPathID) const
{
    // Without scripts the file gets no external reference to the script file at all.
    if (m_ScriptClasses.empty() && m_LibraryScripts.empty())
        return;
    const int scripts = file.AddExternalReference(scriptFileName);
    for (size_t i = 0; i < m_ScriptClasses.size(); ++i)
        file.MapInstanceID(kScriptReferenceBase + int(i), scripts, firstScriptPathID + int64_t(i));
    // Library scripts follow the game's classes without a gap: with a first path ID of 10 and 3
    // game classes, those take 10 to 12 and the library starts at 13. The script file must hold
    // its scripts in this same order, which is also the one ScriptTypeID counts in.
    const int64_t firstLibraryPathID = firstScriptPathID + int64_t(m_ScriptClasses.size());
    for (size_t i = 0; i < m_LibraryScripts.size(); ++i)
        file.MapInstanceID(kContentLibraryScriptReferenceBase + int(i), scripts, firstLibraryPathID + int64_t(i));
}

void ContentBuilder::WriteObjects(SerializedFileBuilder& file, const std::vector<std::pair<Object*, int64_t>>& objects) const
{
    const std::map<const Object*, const ContentUIComponent*> uiComponents = UIComponentMap();
    // All objects are mapped before the first is written, because an object may refer to one that
    // comes later in the list. The file number 0 is the file being written.
    for (const auto& [object, pathID] : objects)
        file.MapInstanceID(object->GetInstanceID(), 0, pathID);
    for (const auto& [object, pathID] : objects)
    {
        const auto ui = uiComponents.find(object);
        // This has to be tested before the cast below. A UI component is kept through its
        // ScriptComponentRecord, so the cast would succeed for it as well and write it as an
        // ordinary script, without the layout of its class.
        if (ui != uiComponents.end())
        {
            const ScriptComponentRecord& record = ui->second->GetRecord();
            StoredMonoBehaviour behaviour;
            behaviour.m_GameObject = PPtr<GameObject>(record.GetGameObject()->GetInstanceID());
            behaviour.m_Enabled = record.GetEnabled() ? 1 : 0;
            behaviour.m_Script = record.m_Script;
            // Each UI class stores a layout of its own.
            ui->second->Write(file, pathID, behaviour, ScriptTypeID(record));
        }
        else if (auto* record = dynamic_cast<ScriptComponentRecord*>(object))
            file.AddObject(pathID, *record, -1, ScriptTypeID(*record));
        else
            file.AddObject(pathID, *object);
    }
}

void ContentBuilder::WriteScene(SerializedFileBuilder& level, const std::string& sharedAssetsName,
                                const std::string& scriptFileName, int64_t firstScriptPathID) const
{
    MapBuiltinAssets(level);
    // Built-in assets, shared assets, resources and scripts are mapped before WriteObjects runs,
    // since the objects written there refer to them by instance ID.
    const int sharedAssets = level.AddExternalReference(sharedAssetsName);
    // The resources file is referenced only if something lies in it; -1 tells MapAssets to leave
    // it out.
    MapAssets(level, sharedAssets, ResourceObjects().empty() ? -1 : level.AddExternalReference(kContentResourcesFile));
    MapScripts(level, scriptFileName, firstScriptPathID);
    std::vector<std::pair<Object*, int64_t>> objects;
    // The scene's objects are numbered from 1 in reading order.
    int64_t pathID = 1;
    for (Object* object : ObjectsInReadingOrder(m_SceneObjects))
        objects.emplace_back(object, pathID++);
    WriteObjects(level, objects);
    // The render settings are not among the scene's objects, so they are added after them under
    // the next free path ID: with 5 objects they get 6.
    if (m_RenderSettings != nullptr)
        level.AddObject(pathID++, *m_RenderSettings);
}

namespace
{
// "yes" or "no"; absent keeps the value.
bool OptionYes(ContentValues& values, const ContentProperty& property, const char* key, bool& out)
{
    return values.OptionYesNo(property, key, out);
}
}  // namespace

bool ContentBuilder::AddRigidbody(GameObject& gameObject, const ContentProperty& property)
{
    float mass = 1.0f;
    bool kinematic = false;
    bool gravity = true;
    if (!m_Values.OptionNumbers(property, "mass", &mass, 1, false) || !OptionYes(m_Values, property, "kinematic", kinematic) ||
        !OptionYes(m_Values, property, "gravity", gravity))
        return false;
    // The negated test refuses 0, negative masses and NaN alike.
    if (!(mass > 0.0f))
        return m_Values.Fail(property.line, "a rigidbody's mass is above 0");
    Rigidbody* body = Make<Rigidbody>();
    body->SetMass(mass);
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(gravity);
    gameObject.AddComponentInternal(body);
    Keep(body);
    return true;
}

bool ContentBuilder::AddCollider(GameObject& gameObject, const ContentProperty& property)
{
    float center[3] = {0.0f, 0.0f, 0.0f};
    bool trigger = false;
    if (!m_Values.OptionNumbers(property, "center", center, 3, false) || !OptionYes(m_Values, property, "trigger", trigger))
        return false;
    // All three shapes have a centre and a trigger flag, so these are read once. The branches
    // below read the shape's own options and leave the finished shape in collider, which the
    // common end adds to the object.
    const Vector3f centre(center[0], center[1], center[2]);
    Collider* collider = nullptr;
    if (property.key == "boxCollider")
    {
        float size[3] = {1.0f, 1.0f, 1.0f};
        if (!m_Values.OptionNumbers(property, "size", size, 3, false))
            return false;
        BoxCollider* box = Make<BoxCollider>();
        box->SetSize(Vector3f(size[0], size[1], size[2]));
        box->SetCenter(centre);
        collider = box;
    }
    else if (property.key == "sphereCollider")
    {
        float radius = 0.5f;
        if (!m_Values.OptionNumbers(property, "radius", &radius, 1, false))
            return false;
        SphereCollider* sphere = Make<SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetCenter(centre);
        collider = sphere;
    }
    else
    {
        float radius = 0.5f;
        float height = 1.0f;
        float direction = 1.0f;
        if (!m_Values.OptionNumbers(property, "radius", &radius, 1, false) ||
            !m_Values.OptionNumbers(property, "height", &height, 1, false) ||
            !m_Values.OptionNumbers(property, "direction", &direction, 1, false))
            return false;
        // The options are read as floats, so the direction is compared with the three whole
        // numbers allowed. That makes the cast to int32_t below exact and refuses 1.5 and not
        // round it.
        if (direction != 0.0f && direction != 1.0f && direction != 2.0f)
            return m_Values.Fail(property.line, "a capsule's direction is 0, 1 or 2");
        CapsuleCollider* capsule = Make<CapsuleCollider>();
        capsule->SetRadius(radius);
        capsule->SetHeight(height);
        capsule->SetDirection(int32_t(direction));
        capsule->SetCenter(centre);
        collider = capsule;
    }
    collider->SetIsTrigger(trigger);
    gameObject.AddComponentInternal(collider);
    Keep(collider);
    return true;
}

// Nothing is read from the line here, which is why the property has no name. An "enabled" option
// is still looked at by AddComponentLine once this returns.
bool ContentBuilder::AddAudioListener(GameObject& gameObject, const ContentProperty&)
{
    AudioListener* listener = Make<AudioListener>();
    gameObject.AddComponentInternal(listener);
    Keep(listener);
    return true;
}

bool ContentBuilder::AddAudioSource(GameObject& gameObject, const ContentProperty& property)
{
    std::string clipName;
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1.0f;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float pitch = 1.0f;
    bool mute = false;
    if (!m_Values.OptionWord(property, "clip", clipName, false) || !OptionYes(m_Values, property, "playOnAwake", playOnAwake) ||
        !m_Values.OptionNumbers(property, "pitch", &pitch, 1, false) || !OptionYes(m_Values, property, "mute", mute) ||
        !OptionYes(m_Values, property, "loop", loop) || !m_Values.OptionNumbers(property, "volume", &volume, 1, false) ||
        !m_Values.OptionNumbers(property, "spatialBlend", &spatialBlend, 1, false) ||
        !m_Values.OptionNumbers(property, "minDistance", &minDistance, 1, false) ||
        !m_Values.OptionNumbers(property, "maxDistance", &maxDistance, 1, false))
        return false;
    if (!(volume >= 0.0f && volume <= 1.0f) || !(spatialBlend >= 0.0f && spatialBlend <= 1.0f))
        return m_Values.Fail(property.line, "an audio source's volume and spatialBlend are from 0 to 1");
    // An infinite minDistance needs no test of its own: maxDistance has to be larger and finite.
    // With equal distances the line is refused too.
    if (!(minDistance >= 0.0f) || !(maxDistance > minDistance) || !std::isfinite(maxDistance))
        return m_Values.Fail(property.line, "an audio source needs 0 <= minDistance < maxDistance");
    if (!(pitch >= -kMaxAudioSourcePitch && pitch <= kMaxAudioSourcePitch))
        return m_Values.Fail(property.line, "an audio source's pitch is from -3 to 3");
    AudioClip* clip = nullptr;
    // The clip is optional, and a source without one gets a null clip. A clip that is named has to
    // exist, though, and the cast relies on assets found as "sound" being audio clips.
    if (!clipName.empty())
    {
        clip = static_cast<AudioClip*>(FindAsset("sound", clipName, property.line));
        if (clip == nullptr)
            return false;
    }
    // A compressed clip plays backwards only once decoded whole, which it never is.
    if (pitch < 0.0f && clip != nullptr && clip->GetLoadType() != kDecodedSample)
        return m_Values.Fail(property.line, "a negative pitch needs a clip that is not compressed");
    AudioSource* source = Make<AudioSource>();
    source->SetAudioClip(clip);
    source->SetPitch(pitch);
    source->SetMute(mute);
    source->SetPlayOnAwake(playOnAwake);
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->SetMinDistance(minDistance);
    source->SetMaxDistance(maxDistance);
    // The blend is stored as a curve, so the constant value goes into its first key. This relies
    // on a new source's curve having at least one key.
    source->GetSpatialBlendCurve().GetKeys()[0].value = spatialBlend;
    gameObject.AddComponentInternal(source);
    Keep(source);
    return true;
}

bool ContentBuilder::AddParticleSystem(GameObject& gameObject, const ContentProperty& property)
{
    float rate = 10.0f;
    float lifetime = 5.0f;
    float speed = 5.0f;
    float size = 1.0f;
    ColorRGBA color(1, 1, 1, 1);
    std::string shape = "cone";
    float radius = 1.0f;
    std::string materialName;
    bool prewarm = false;
    if (!OptionYes(m_Values, property, "prewarm", prewarm) || !m_Values.OptionNumbers(property, "rate", &rate, 1, false) ||
        !m_Values.OptionNumbers(property, "lifetime", &lifetime, 1, false) ||
        !m_Values.OptionNumbers(property, "speed", &speed, 1, false) ||
        !m_Values.OptionNumbers(property, "size", &size, 1, false) ||
        !m_Values.OptionColor(property, "color", color, false) || !m_Values.OptionWord(property, "shape", shape, false) ||
        !m_Values.OptionNumbers(property, "radius", &radius, 1, false) ||
        !m_Values.OptionWord(property, "material", materialName, true))
        return false;
    // The first four conditions are negated so that NaN is refused. speed may be negative and is
    // only required to be finite.
    if (!(rate >= 0.0f) || !(lifetime > 0.0f) || !(size > 0.0f) || !(radius >= 0.0f) || !std::isfinite(speed))
        return m_Values.Fail(property.line, "a particle system needs rate >= 0, lifetime > 0, size > 0 and radius >= 0");
    static const char* const kShapeNames[] = {"sphere", "hemisphere", "cone", "box", "circle"};
    // Runs parallel to kShapeNames: "cone" is at 2 in both and gives kShapeConeBase. An entry
    // added to one table has to be added at the same place in the other.
    static const int32_t kShapeTypes[] = {kShapeSphere, kShapeHemisphere, kShapeConeBase, kShapeBox, kShapeCircle};
    const auto named = std::find(std::begin(kShapeNames), std::end(kShapeNames), shape);
    if (named == std::end(kShapeNames))
        return m_Values.Fail(property.line, "particle shapes are sphere, hemisphere, cone, box or circle");
    // Looked up before anything is made, so that a missing material leaves the object without half
    // of the pair of components.
    Object* material = FindAsset("material", materialName, property.line);
    if (material == nullptr)
        return false;
    ParticleSystem* system = Make<ParticleSystem>();
    InitialModule& initial = system->GetInitialModule();
    initial.startLifetime.SetConstant(lifetime);
    initial.startSpeed.SetConstant(speed);
    initial.startSize.SetConstant(size);
    initial.startRotation.SetConstant(0.0f);
    system->GetMainState().prewarm = prewarm;
    // Selects the single-colour mode, in which the colour is the one put into maxColor below.
    initial.startColor.minMaxState = kMinMaxGradientColor;
    // Turns a channel from 0 to 1 into a byte. The clamp comes first because a value such as 1.5
    // would give 383 and wrap in the cast; 0.5 gives 127.5, which lround takes up to 128.
    auto channel = [](float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    initial.startColor.maxColor = ColorRGBA32(channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    system->GetEmissionModule().rate.SetConstant(rate);
    ShapeModule& shapeModule = system->GetShapeModule();
    shapeModule.enabled = true;
    shapeModule.type = kShapeTypes[named - std::begin(kShapeNames)];
    // A radius of 0 is accepted on the line but stored as 0.01, the smallest this method writes.
    shapeModule.radius = std::max(radius, 0.01f);
    gameObject.AddComponentInternal(system);
    Keep(system);
    // The system needs a renderer to be drawn, so the line adds both, the system first. An
    // "enabled" option on the line is then tried on each of them by AddComponentLine.
    ParticleSystemRenderer* renderer = Make<ParticleSystemRenderer>();
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material->GetInstanceID(), 0);
    gameObject.AddComponentInternal(renderer);
    Keep(renderer);
    return true;
}
