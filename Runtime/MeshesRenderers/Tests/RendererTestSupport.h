#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"

// A concrete renderer whose local bounds the test sets. It borrows the row of a renderer class
// that no code of this library has, so the real mesh renderer keeps its own.
class TestRenderer : public Renderer
{
    ORVEX_DECLARE_OBJECT_CLASS(TestRenderer, Renderer, 199)
public:
    TestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

    void Render(int32_t, const VertexInputBindings&) override {}
    void UpdateLocalAABB() override
    {
        ++localBoundsUpdates;
        m_TransformInfo.localAABB = localBounds;
    }

    void UpdateSceneRegistration() override
    {
        Renderer::UpdateSceneRegistration();
        if (onRegistration != nullptr)
            onRegistration();
    }

    AABB localBounds{Vector3f(0, 0, 0), Vector3f(1, 1, 1)};
    int localBoundsUpdates = 0;
    std::function<void()> onRegistration;
};

// Hears "OnBecameVisible" and "OnBecameInvisible" (registered as "Rigidbody").
class VisibilityListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(VisibilityListener, Component, 54)
public:
    VisibilityListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    static void RegisterHandlers();

    std::vector<std::string> heard;
};

// Binds the two classes; the mesh tests' environment calls it before RegisterAllClasses.
void RegisterRendererTestClasses();
// Frees what class post-initialisation made for renderers; before class clean-up.
void CleanupRendererTestObjects();

// An active game object with a transform, a test renderer and a listener.
struct RendererTestObject
{
    GameObject* gameObject = nullptr;
    TestRenderer* renderer = nullptr;
    VisibilityListener* listener = nullptr;
    int32_t rendererID = 0;
    std::vector<int> events;  // the renderer's event callbacks, in order
};
RendererTestObject* NewRendererObject(bool active = true);
void DestroyRendererObject(RendererTestObject* object);
