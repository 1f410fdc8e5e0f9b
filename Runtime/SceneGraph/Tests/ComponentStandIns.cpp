#include "Runtime/SceneGraph/Tests/ComponentStandIns.h"

#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

ORVEX_IMPLEMENT_OBJECT_CLASS(MeshRendererStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(MeshFilterStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(Rigidbody2DStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(LightStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(FlareLayerStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(CanvasStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(CanvasGroupStandIn)
ORVEX_IMPLEMENT_OBJECT_CLASS(CameraStandIn)

void CameraStandIn::Deactivate(int mode)
{
    deactivateMode = mode;
    // Records whether the game object still listed this camera at the moment of the call; a camera
    // without a game object records false.
    stillListedWhenDeactivated = GetGameObject() != nullptr && GetGameObject()->GetComponentIndex(this) >= 0;
}

void CameraStandIn::WillDestroyComponent()
{
    ++willDestroyCount;
    // Runs after the count is raised, so the callback already sees this destruction counted.
    if (onWillDestroy != nullptr)
        onWillDestroy(*this);
}

namespace
{
// Visits the object's own cameras before descending, and passes over null children.
void TellSubtreeTheCanvasLeaves(Transform& transform)
{
    if (GameObject* gameObject = transform.GetGameObject())
    {
        for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            if (auto* camera = dynamic_cast<CameraStandIn*>(gameObject->GetComponentAtIndex(i)))
                ++camera->canvasLeavesHeard;
    }
    for (Transform* child : transform.GetChildren())
        if (child != nullptr)
            TellSubtreeTheCanvasLeaves(*child);
}
}  // namespace

// Shared by all canvases and not reset here, so a test must set it or compare with an earlier
// value.
int CanvasStandIn::subtreesTold = 0;

void CanvasStandIn::CleanupBeforeDestroy()
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? GetTransformOf(*gameObject) : nullptr;
    if (transform != nullptr && !gameObject->IsDestroying())
    {
        ++subtreesTold;
        TellSubtreeTheCanvasLeaves(*transform);
    }
    // Comes last because the walk above needs the canvas to be still attached to its game object.
    Super::CleanupBeforeDestroy();
}

GameObject* NewGameObjectWithTransform(const char* name, Transform* parent)
{
    return NewTransformObject(name, parent)->GetGameObject();
}

namespace
{
// Runs before the test environment registers the classes.
const bool gComponentStandInsBound = [] {
    RegisterNativeClass<MeshRendererStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<MeshFilterStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<Rigidbody2DStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<LightStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<FlareLayerStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<CanvasStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<CanvasGroupStandIn>(nullptr, nullptr, nullptr);
    RegisterNativeClass<CameraStandIn>(nullptr, nullptr, nullptr);
    // The value only serves to make the registrations part of a global's initialiser.
    return true;
}();
}
