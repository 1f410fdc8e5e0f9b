/*
 * Keeps the registered GUI elements as one set of instance IDs shared by all layers, and draws or
 * hit-tests them for the camera on a layer's game object. Additions and removals are queued and
 * reach the set just before a draw or hit test reads it; each ID is then resolved anew, and IDs
 * that give no element are skipped. Drawing is reached through the camera rendering seam, which
 * InitializeClass fills and CleanupClass empties. Outside that span, registration does nothing.
 */
#include "Runtime/CameraRendering/GUILayer.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/MemoryPool.h"
#include "Runtime/CoreServices/Utilities/MemoryPoolNodeAllocator.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"

namespace
{
constexpr int kGUIElementSetChunkBytes = 0x8000;
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

MemoryPool* gElementNodePool = nullptr;

// The set's nodes come from one pool of the node size.
template <class T>
using ElementNodeAllocator = MemoryPoolNodeAllocator<T, &gElementNodePool, kMemPoolAlloc>;

struct PendingChange
{
    bool add;
    int32_t instanceID;
};

// The IDs in use and the changes waiting for them. The set keeps IDs unique and in ascending
// order, which also settles ties in GUILayer::HitTest.
struct GUIElementSet
{
    std::set<int32_t, std::less<int32_t>, ElementNodeAllocator<int32_t>> elements;
    std::vector<PendingChange> pending;

    // Replays the queue in call order, so the last change to an ID wins: add 7 then remove 7
    // leaves it out, remove 7 then add 7 leaves it in. Adding an ID twice or removing an absent
    // one changes nothing.
    void ApplyPending()
    {
        for (const PendingChange& change : pending)
        {
            if (change.add)
                elements.insert(change.instanceID);
            else
                elements.erase(change.instanceID);
        }
        pending.clear();
    }
};
GUIElementSet* gElementSet = nullptr;
GUILayer::GUIElementResolver gResolver = nullptr;

// Without a resolver the ID is looked up as an object, and dynamic_cast yields null when that
// object is not a GUIElement, so callers must expect null.
GUIElement* Resolve(int32_t instanceID)
{
    if (gResolver != nullptr)
        return gResolver(instanceID);
    return dynamic_cast<GUIElement*>(Object::IDToPointer(instanceID));
}

Camera* CameraOf(const GUILayer& layer)
{
    GameObject* gameObject = layer.GetGameObject();
    return gameObject != nullptr ? static_cast<Camera*>(gameObject->FindComponentDerivedFrom(Camera::kClassID))
                                 : nullptr;
}
}  // namespace

bool GUIElement::HitTest(const GUIElement& element, const Vector2f& p, const Rectf& cameraRect)
{
    const Rectf r = element.GetScreenRect(cameraRect);
    // Half-open on both axes, so two elements sharing an edge do not both claim a point on it:
    // with x 10 and width 20, 10 hits and 30 misses.
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

GUILayer::GUILayer(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
}

template <class TransferFunction>
void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(GUILayer)

void GUILayer::InitializeClass()
{
    // The set node's size is known only to the container: one block comfortably holds it.
    gElementNodePool = NewLabeled<MemoryPool>(kMemPoolAlloc, true, "mempoolalloc", 48, kGUIElementSetChunkBytes,
                                             kMemPoolAlloc);
    // Made after the pool, because the set's allocator takes its nodes through gElementNodePool.
    gElementSet = NewLabeled<GUIElementSet>(kMemPoolAlloc);
    GetCameraRenderingSeam().renderGUILayer = &RenderCameraGUILayer;
}

void GUILayer::CleanupClass()
{
    // The seam is emptied first so that no camera step reaches a set being torn down; the set goes
    // before the pool because its nodes live there.
    GetCameraRenderingSeam().renderGUILayer = nullptr;
    DeleteLabeled(gElementSet, kMemPoolAlloc);
    gElementSet = nullptr;
    DeleteLabeled(gElementNodePool, kMemPoolAlloc);
    gElementNodePool = nullptr;
}

void GUILayer::AddGUIElement(int32_t instanceID)
{
    if (gElementSet != nullptr)
        gElementSet->pending.push_back({true, instanceID});
}

void GUILayer::RemoveGUIElement(int32_t instanceID)
{
    if (gElementSet != nullptr)
        gElementSet->pending.push_back({false, instanceID});
}

size_t GUILayer::GetGUIElementCount()
{
    // Counts applied elements only; queued changes do not show here until a draw or hit test
    // applies them.
    return gElementSet != nullptr ? gElementSet->elements.size() : 0;
}

void GUILayer::SetGUIElementResolver(GUIElementResolver resolver)
{
    gResolver = resolver;
}

void GUILayer::RenderGUILayer()
{
    if (gElementSet == nullptr)
        return;
    gElementSet->ApplyPending();
    if (gElementSet->elements.empty())
        return;
    std::vector<GUIElement*> sorted;
    for (int32_t instanceID : gElementSet->elements)
        if (GUIElement* element = Resolve(instanceID))
            sorted.push_back(element);
    // Ascending depth, so greater depths are drawn later, over the others, in line with HitTest
    // preferring the greatest. std::sort is not stable, so elements of equal depth have no
    // guaranteed order.
    std::sort(sorted.begin(), sorted.end(),
              [](const GUIElement* a, const GUIElement* b) { return a->GetGUIElementDepth() < b->GetGUIElementDepth(); });
    Camera* camera = CameraOf(*this);
    GfxDevice* device = GetGfxDevice();
    if (camera == nullptr || device == nullptr)
        return;
    // One bit per layer: an element on layer 5 is drawn when the mask contains 32. The shift needs
    // layer numbers below 32.
    const uint32_t mask = camera->GetCullingMask();
    const Rectf rect = camera->GetScreenViewportRect();
    // Elements draw with sRGB writing off. The previous state is put back after the loop, so a
    // return added in between would leak the change into later rendering.
    const bool sRGBWrite = device->GetSRGBWrite();
    device->SetSRGBWrite(false);
    for (GUIElement* element : sorted)
        if ((mask & (1u << element->GetGUIElementLayer())) != 0)
            element->RenderGUIElement(rect);
    device->SetSRGBWrite(sRGBWrite);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition)
{
    Camera* camera = CameraOf(*this);
    if (camera == nullptr || gElementSet == nullptr)
        return nullptr;
    gElementSet->ApplyPending();
    const Vector3f v = camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    // Written as a negated range so that NaN coordinates are rejected too. The far edges are
    // outside, as in GUIElement::HitTest.
    if (!(v.x >= 0.0f && v.x < 1.0f && v.y >= 0.0f && v.y < 1.0f))
        return nullptr;
    ScreenManager* screen = GetScreenManager();
    if (screen == nullptr)
        return nullptr;
    // Viewport fractions become screen pixels: 0.25 on a screen 800 wide gives 200.
    const Vector2f p(float(screen->GetWidth()) * v.x, float(screen->GetHeight()) * v.y);
    const Rectf rect = camera->GetScreenViewportRect();
    // Clears bit 2, so elements on layer 2 can be drawn but are not hit.
    const uint32_t mask = camera->GetCullingMask() & ~kIgnoreRaycastLayerBit;
    GUIElement* best = nullptr;
    float bestDepth = -std::numeric_limits<float>::infinity();
    for (int32_t instanceID : gElementSet->elements)
    {
        GUIElement* element = Resolve(instanceID);
        if (element == nullptr || (mask & (1u << element->GetGUIElementLayer())) == 0 ||
            !GUIElement::HitTest(*element, p, rect))
            continue;
        // Strictly greater, so among equal depths the first one visited, with the lowest instance
        // ID, is kept.
        if (element->GetGUIElementDepth() > bestDepth)
        {
            best = element;
            bestDepth = element->GetGUIElementDepth();
        }
    }
    return best;
}

void RenderCameraGUILayer(Camera& camera, PassGlobals&)
{
    GameObject* gameObject = camera.GetGameObject();
    if (gameObject == nullptr)
        return;
    auto* layer = static_cast<GUILayer*>(gameObject->FindComponentDerivedFrom(GUILayer::kClassID));
    if (layer != nullptr && layer->GetEnabled())
        layer->RenderGUILayer();
}
