#pragma once

#include <functional>
#include <vector>

#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"

class Mesh;

// A renderer component whose local bounds the test sets (takes the mesh renderer's class ID in
// this test binary). Given a mesh, it draws that mesh whole and takes its bounds, for the scenes
// drawn on llvmpipe.
class CullTestRenderer : public Renderer
{
    ORVEX_DECLARE_OBJECT_CLASS(CullTestRenderer, Renderer, 23)
public:
    CullTestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override;
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = localBounds; }
    void SetMesh(Mesh* mesh);
    void SetReflectionProbeUsage(uint32_t usage) { m_ReflectionProbeUsage = usage; }

    AABB localBounds{Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
    int32_t meshID = 0;
};

// Hears "OnPreCull", "OnWillRenderObject", "OnPreRender" and "OnPostRender" (takes the class ID of a plain component).
class CullMessageListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(CullMessageListener, Component, 54)
public:
    CullMessageListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    static void RegisterHandlers();
    // Tells the game object it has an "OnWillRenderObject" receiver, as a script with one does.
    uint32_t GetSupportedMessages() override { return 0x10; }

    int preCull = 0;
    int willRender = 0;
    int preRender = 0;
    int postRender = 0;
    std::function<void()> onWillRender;
    std::function<void()> onPreCull;
    std::function<void()> onPreRender;
    std::function<void()> onPostRender;
};

void RegisterCullingTestClasses();

// An active game object with a transform, a listener and a test renderer.
struct CullTestObject
{
    GameObject* gameObject = nullptr;
    CullTestRenderer* renderer = nullptr;
    CullMessageListener* listener = nullptr;
};
CullTestObject NewCullTestObject(const Vector3f& position);
CullMessageListener* AddCullMessageListener(GameObject& gameObject);
void DestroyCullTestObject(CullTestObject& object);
