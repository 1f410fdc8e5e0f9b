/*
 * Sets up and clears the world that the UI drawing tests share. The suite's set-up passes a loader
 * for the native classes and bindings to the layout world, and each test then makes its objects
 * through MakeUIObject, which records their instance IDs. TearDown resolves those IDs and destroys
 * what is still alive before the base class clears its own state. The rect helpers pin both
 * anchors to one point, so the sizes that tests pass are plain pixels.
 */
#include "Tests/UIDrawing/UIDrawingWorld.h"

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DClasses.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/PhysicsClasses.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "artifacts/generated/common/runtime/EngineBindings.h"

namespace
{
// The engine makes its default UI material once per process; the tests' end destroys it.
class UIDrawingEnvironment : public testing::Environment
{
public:
    void TearDown() override
    {
        // The material is null when nothing has made it, and then there is nothing to destroy.
        if (::Material* material = ::UI::GetDefaultCanvasMaterial())
            DestroyObjectImmediate(material, true);
    }
};

// The native classes and the bindings' internal calls, before the runtime starts; the physics
// raycasters' tests hit real 3D and 2D colliders, whose world the 2D module must exist for.
void LoadDrawingClassesAndBindings()
{
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    CreatePhysics2DModule();
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterCameraRenderingClasses();
    RegisterTextClasses();
    RegisterCanvasClasses();
    RegisterEngineBindings();
    // googletest takes ownership of the environment and deletes it, so the new has no matching
    // delete here.
    testing::AddGlobalTestEnvironment(new UIDrawingEnvironment);
}
}

void UIDrawingTest::SetUpTestSuite() { GraphicsLayoutFixtures::StartGraphicsLayoutWorld(&LoadDrawingClassesAndBindings); }

void UIDrawingTest::TearDown()
{
    // A parent must exist before its children are made, so walking backwards destroys children
    // first. The list holds IDs rather than pointers because an object may already be gone,
    // through its parent or by the test itself; its ID then resolves to null and is skipped.
    for (auto it = m_UIObjects.rbegin(); it != m_UIObjects.rend(); ++it)
        if (::Object* gameObject = ::Object::IDToPointer(*it))
            DestroyObjectImmediate(gameObject, true);
    m_UIObjects.clear();
    UIWorldTest::TearDown();
}

GameObject& UIDrawingTest::MakeUIObject(const char* name, GameObject* parent, std::vector<std::string> components)
{
    // Goes in front of the requested components, so the object has its rect transform before a
    // canvas or renderer is added.
    components.insert(components.begin(), "RectTransform");
    GameObject* gameObject = CreateGameObject(name, components);
    m_UIObjects.push_back(gameObject->GetInstanceID());
    if (parent != nullptr)
        GetTransformOf(*gameObject)->SetParent(GetTransformOf(*parent), kTransformKeepLocalValues);
    return *gameObject;
}

GameObject& UIDrawingTest::MakeCanvas(const char* name, GameObject* parent) { return MakeUIObject(name, parent, {"Canvas"}); }

OrvexEngine::RectTransform* UIDrawingTest::RectOf(GameObject& gameObject)
{
    return UITest::Managed<OrvexEngine::RectTransform>(GetTransformOf(gameObject));
}

::UI::Canvas& UIDrawingTest::NativeCanvasOf(GameObject& gameObject)
{
    // The object must carry a canvas: the result of the lookup is dereferenced as it is.
    return *static_cast<::UI::Canvas*>(gameObject.FindComponentDerivedFrom(::UI::Canvas::kClassID));
}

void UIDrawingTest::SetCentredSize(GameObject& gameObject, float width, float height)
{
    OrvexEngine::RectTransform* rect = RectOf(gameObject);
    rect->set_anchorMin(OrvexEngine::Vector2{0.5f, 0.5f});
    rect->set_anchorMax(OrvexEngine::Vector2{0.5f, 0.5f});
    rect->set_pivot(OrvexEngine::Vector2{0.5f, 0.5f});
    rect->set_anchoredPosition(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_sizeDelta(OrvexEngine::Vector2{width, height});
}

void UIDrawingTest::PlaceAt(GameObject& gameObject, float x, float y, float width, float height)
{
    // With anchors and pivot at the parent's lower-left corner, position and size are the
    // rectangle itself: 40, 60, 100, 50 covers x from 40 to 140 and y from 60 to 110.
    OrvexEngine::RectTransform* rect = RectOf(gameObject);
    rect->set_anchorMin(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_anchorMax(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_pivot(OrvexEngine::Vector2{0.0f, 0.0f});
    rect->set_anchoredPosition(OrvexEngine::Vector2{x, y});
    rect->set_sizeDelta(OrvexEngine::Vector2{width, height});
}

void UIDrawingTest::RunFrameRebuild() { OrvexEngine::Canvas::SendWillRenderCanvases(); }
