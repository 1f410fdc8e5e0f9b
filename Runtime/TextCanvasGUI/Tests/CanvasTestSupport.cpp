/*
 * Puts a recording device in place of the current one, builds small canvas scenes on it, runs the
 * canvas manager's update and hands back the vertex and index bytes the geometry jobs wrote. Root
 * objects, meshes, shaders and materials are listed by instance ID as they are made, and the
 * destructor destroys them in reverse, while parented UI objects go with their root. Geometry is
 * written by jobs, so the helpers wait for them before they read results or tear anything down. A
 * test normally builds its tree, calls UpdateCanvases and then WrittenVertices or WrittenIndices.
 */
#include "Runtime/TextCanvasGUI/Tests/CanvasTestSupport.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxBuffer.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"

// The device is made current before the default shader is built, so whatever the shader creates
// goes to the recording device. That shader is first in the object list and is therefore destroyed
// last.
CanvasTest::CanvasTest()
{
    m_Previous = PeekGfxDevice();
    SetGfxDevice(&device);
    SetScreenSize(1136, 640);
    Shader::SetDefault(NewShader("Hidden/InternalErrorShader"));
}

// The order matters. Jobs may still be writing to buffers, so they are waited for first. The
// default material and the cached materials and shaders go before the listed objects. The default
// shader is one of those objects, so the pointer to it is cleared afterwards, and the previous
// device returns only when nothing is left to release on this one.
CanvasTest::~CanvasTest()
{
    WaitForAllCanvases();
    if (Material* fallback = Material::GetDefaultMaterial())
        DestroyObjectImmediate(fallback, true);
    Material::ForgetCachedMaterials();
    Shader::ClearQueuedShaders();
    Shader::ShutdownShaders();
    // IDs are kept instead of pointers because a test may destroy an object itself, and its ID
    // then looks up as null.
    for (auto id = objects.rbegin(); id != objects.rend(); ++id)
        if (Object* alive = Object::IDToPointer(*id))
            DestroyObjectImmediate(alive, true);
    Shader::SetDefault(nullptr);
    SetGfxDevice(m_Previous);
}

void CanvasTest::SetScreenSize(int32_t width, int32_t height)
{
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(width, height, 3);
}

// Only an object without a parent is listed for destruction, since a child goes with its parent.
// The child keeps its local values when attached, so it starts at the parent's origin.
GameObject* CanvasTest::NewUIObject(const char* name, GameObject* parent)
{
    GameObject* gameObject = CreateGameObject(name, {"RectTransform"});
    if (parent != nullptr)
        TransformOf(*static_cast<Component*>(gameObject->GetTransform()))
            .SetParent(static_cast<Transform*>(parent->GetTransform()), kTransformKeepLocalValues);
    else
        objects.push_back(gameObject->GetInstanceID());
    return gameObject;
}

UI::Canvas* CanvasTest::NewCanvas(const char* name, int32_t renderMode, GameObject* parent)
{
    GameObject* gameObject = NewUIObject(name, parent);
    // The render mode has to be stored before the canvas first becomes active, so the object is
    // switched off while the component is added.
    gameObject->SetActive(false);
    auto* canvas = static_cast<UI::Canvas*>(AddComponent(*gameObject, UI::Canvas::kClassID, nullptr));
    canvas->SetStoredRenderMode(renderMode);
    gameObject->SetActive(true);
    return canvas;
}

UI::CanvasRenderer* CanvasTest::AddRenderer(GameObject& gameObject)
{
    return static_cast<UI::CanvasRenderer*>(AddComponent(gameObject, UI::CanvasRenderer::kClassID, nullptr));
}

UI::CanvasGroup* CanvasTest::AddGroup(GameObject& gameObject, float alpha)
{
    auto* group = static_cast<UI::CanvasGroup*>(AddComponent(gameObject, UI::CanvasGroup::kClassID, nullptr));
    group->SetAlpha(alpha);
    return group;
}

Mesh* CanvasTest::NewQuadMesh(const Rectf& rect, float z, const ColorRGBA32* color)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    objects.push_back(mesh->GetInstanceID());
    const Vector3f positions[4] = {Vector3f(rect.x, rect.y, z), Vector3f(rect.x, rect.y + rect.height, z),
                                   Vector3f(rect.x + rect.width, rect.y + rect.height, z),
                                   Vector3f(rect.x + rect.width, rect.y, z)};
    mesh->SetVertices(positions, 4);
    // Without a colour the mesh gets no colour channel at all, which is a different case from
    // white vertices.
    if (color != nullptr)
    {
        const ColorRGBA32 colors[4] = {*color, *color, *color, *color};
        mesh->SetColors32(colors, 4);
    }
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    mesh->SetIndices(indices, 6, 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
    mesh->RecalculateBounds();
    return mesh;
}

// Lays the quads out 100 to a row, each half a unit wide with a half-unit gap, so they never
// touch. Quad 205 starts at x = 5, y = 2.
Mesh* CanvasTest::NewQuadStripMesh(int32_t quads)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    mesh->Reset();
    objects.push_back(mesh->GetInstanceID());
    std::vector<Vector3f> positions;
    std::vector<uint16_t> indices;
    for (int32_t q = 0; q < quads; ++q)
    {
        const float x = float(q % 100), y = float(q / 100);
        positions.insert(positions.end(), {Vector3f(x, y, 0), Vector3f(x, y + 0.5f, 0), Vector3f(x + 0.5f, y + 0.5f, 0),
                                           Vector3f(x + 0.5f, y, 0)});
        // Indices have 16 bits, so at most 16384 quads fit: the last of them uses vertices 65532
        // to 65535.
        const uint16_t base = uint16_t(4 * q);
        indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                       uint16_t(base + 3), base});
    }
    mesh->SetVertices(positions.data(), uint32_t(positions.size()));
    mesh->SetIndices(indices.data(), uint32_t(indices.size()), 0, kPrimitiveTriangles, Mesh::kIndices16Bit);
    mesh->RecalculateBounds();
    return mesh;
}

// Builds the shortest shader with one pass and one texture property. The program text "ok" is
// enough because the recording device ignores the source and returns a working program. The name
// is pasted in as it is, so it must not contain quotes.
Shader* CanvasTest::NewShader(const std::string& name)
{
    auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    shader->SetScript("Shader \"" + name +
                      "\" {\n Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n SubShader {\n"
                      "  Pass { Program \"vp\" { SubProgram { \"ok\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n"
                      " }\n}\n");
    objects.push_back(shader->GetInstanceID());
    return shader;
}

Material* CanvasTest::NewMaterial()
{
    // The counter is static, so shader names stay distinct across all tests in the process.
    static int counter = 0;
    Material* material = Material::CreateMaterial(NewShader("UI/Test" + std::to_string(++counter)), 0);
    objects.push_back(material->GetInstanceID());
    return material;
}

UI::CanvasRenderer* CanvasTest::NewImage(const char* name, GameObject& parent, const Rectf& rect, Material* material,
                                         float z)
{
    GameObject* gameObject = NewUIObject(name, &parent);
    UI::CanvasRenderer* renderer = AddRenderer(*gameObject);
    // The rectangle's position goes into the mesh vertices, and the object's own transform is left
    // alone.
    renderer->SetMesh(NewQuadMesh(rect, z));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(material, 0);
    return renderer;
}

Camera* CanvasTest::NewCamera(const char* name)
{
    GameObject* gameObject = CreateGameObject(name, {"Transform", "Camera"});
    objects.push_back(gameObject->GetInstanceID());
    return static_cast<Camera*>(gameObject->FindComponentByExactClassID(Camera::kClassID));
}

// Waiting here means a test can check totals, bits and written bytes straight after the call.
// Without a manager nothing happens.
void CanvasTest::UpdateCanvases()
{
    if (UI::CanvasManager* manager = UI::GetCanvasManagerPtr())
        manager->WillRenderCanvases();
    WaitForAllCanvases();
}

namespace
{
// Nested canvases have geometry jobs of their own, so the wait goes down through the children.
void WaitForCanvasTree(UI::Canvas& canvas)
{
    canvas.GetBatchData().WaitForGeometry();
    for (UI::Canvas* child : canvas.GetChildren())
        WaitForCanvasTree(*child);
}
}  // namespace

void CanvasTest::WaitForAllCanvases()
{
    if (UI::CanvasManager* manager = UI::GetCanvasManagerPtr())
        for (UI::Canvas* canvas : manager->GetCanvases())
            WaitForCanvasTree(*canvas);
}

// Returns the second to last write on the device, which is the vertex buffer of the latest job.
// The canvas argument only decides which job is waited for, so the canvas must also be the last
// one that wrote. With fewer than two writes the result is empty.
std::vector<UIVertex> CanvasTest::WrittenVertices(UI::Canvas& canvas)
{
    canvas.GetBatchData().WaitForGeometry();
    // The geometry job's two writes end vertex buffer first, then index buffer.
    if (device.writtenBatches.size() < 2)
        return {};
    const std::vector<uint8_t>& bytes = device.writtenBatches[device.writtenBatches.size() - 2];
    std::vector<UIVertex> vertices(bytes.size() / sizeof(UIVertex));
    std::memcpy(vertices.data(), bytes.data(), vertices.size() * sizeof(UIVertex));
    return vertices;
}

std::vector<uint16_t> CanvasTest::WrittenIndices(UI::Canvas& canvas)
{
    canvas.GetBatchData().WaitForGeometry();
    if (device.writtenBatches.empty())
        return {};
    // The index buffer is the very last write, and each index takes 2 bytes, so a single quad's 12
    // bytes give 6 indices.
    const std::vector<uint8_t>& bytes = device.writtenBatches.back();
    std::vector<uint16_t> indices(bytes.size() / 2);
    std::memcpy(indices.data(), bytes.data(), indices.size() * 2);
    return indices;
}

GameObject& CanvasTest::GameObjectOf(Component& component)
{
    return *component.GetGameObject();
}

Transform& CanvasTest::TransformOf(Component& component)
{
    return *static_cast<Transform*>(component.GetGameObject()->GetTransform());
}

// The cast holds only for objects made with a RectTransform, as NewUIObject does. An object from
// NewCamera has a plain Transform and must not be passed here.
RectTransform& CanvasTest::RectTransformOf(Component& component)
{
    return *static_cast<RectTransform*>(component.GetGameObject()->GetTransform());
}
