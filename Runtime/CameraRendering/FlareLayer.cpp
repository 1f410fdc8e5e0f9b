/*
 * Keeps the flare manager's set of cameras in step with this behaviour: being added registers the
 * camera found on the same game object, being removed takes it out. RenderCameraFlares skips
 * cameras the manager doesn't know, so this registration is what turns flares on.
 */
#include "Runtime/CameraRendering/FlareLayer.h"

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/Lighting/FlareManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
Camera* CameraOfLayer(const FlareLayer& layer)
{
    GameObject* gameObject = layer.GetGameObject();
    // Null without a game object or without a camera on it; both callers then leave the manager
    // untouched.
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->FindComponentDerivedFrom(Camera::kClassID))
                                 : nullptr;
}
}  // namespace

FlareLayer::FlareLayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

template <class TransferFunction>
void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(FlareLayer)

void FlareLayer::AddToManager()
{
    if (Camera* camera = CameraOfLayer(*this))
        GetFlareManager().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    if (Camera* camera = CameraOfLayer(*this))
        GetFlareManager().RemoveCamera(*camera);
}
