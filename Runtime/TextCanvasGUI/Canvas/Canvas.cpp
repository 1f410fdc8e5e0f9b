/*
 * Keeps the tree of nested canvases in step with the transform hierarchy and fits screen-space
 * roots to the screen or to a camera. An enabled canvas belongs either to its parent's child list
 * or to the canvas manager's list, and a change of parent, sorting override or enabled state moves
 * it between them. Transform and hierarchy messages lead to UpdateParentCanvas, which looks for
 * the nearest added canvas above. Scale, camera, display and sorting are read by walking up the
 * tree, so a nested canvas can store values that have no effect. Changes mostly just set dirty
 * flags on element lists and bounds, which later work picks up.
 */
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/TagManager.h"
#include "Runtime/RendererScene/CanvasBatchIntermediateRenderer.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/RectTransform.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ScriptMapper.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"

namespace UI
{
namespace
{
constexpr int kCanvasVersion = 2;
constexpr uint32_t kCanvasCameraMetaFlags = 0x800;
constexpr uint32_t kCanvasSortingMetaFlags = 0x1;
// Lower limit in the setters; it keeps the scale factor above zero, as FitToScreen divides by it.
constexpr float kMinimumScaleFactor = 1e-4f;
// Lower limit in CheckConsistency, higher than the setters' one: a scale of 0.0005 passes
// SetScaleFactor and becomes 0.001 at the next check.
constexpr float kConsistentScaleFactor = 0.001f;
constexpr uint32_t kDefaultMaterialHideFlags = 61;
constexpr int kAfterLoadRefitMask = 5;
constexpr int kAfterLoadSortingLayerMask = 0xD;

Transform* TransformOf(Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Null both when there is no transform and when the transform is a plain one, since dynamic_cast
// passes null through.
RectTransform* RectTransformOf(Component& component)
{
    return dynamic_cast<RectTransform*>(TransformOf(component));
}

// A load checks a canvas before its game object and transforms, and the canvas tells its subtree
// and may add a RectTransform: the game object and its transform are repaired first (the component
// list and its classes, a single transform, its links to parent and children).
void RepairGameObjectAndItsTransform(GameObject& gameObject)
{
    gameObject.CheckConsistency();
    if (Object* transform = gameObject.GetTransform())
        transform->CheckConsistency();
}

void CanvasTransformChanged(Object* receiver, int, MessageData& data)
{
    // The message carries the change mask as a signed integer; it is turned back into bits here.
    static_cast<Canvas*>(receiver)->OnTransformChanged(uint32_t(data.Get<int32_t>()));
}

void CanvasHierarchyChanged(Object* receiver, int, MessageData&)
{
    static_cast<Canvas*>(receiver)->OnCanvasHierarchyChanged();
}

void RemoveFromList(CanvasPointerList& list, Canvas* canvas)
{
    // Removes every occurrence and does nothing when the canvas is not listed, so callers need not
    // look first.
    list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
}

bool ListContains(const CanvasPointerList& list, const Canvas* canvas)
{
    return std::find(list.begin(), list.end(), canvas) != list.end();
}

CanvasManager* Manager()
{
    // The manager is created in InitializeClass and destroyed in CleanupClass, so each caller
    // tests the result for null.
    return GetCanvasManagerPtr();
}

// Marks every UI component of the subtree that sits below `canvas` without another canvas in
// between as moved with it.
void MarkRenderersMoved(Transform& transform, const Canvas& canvas)
{
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject != nullptr)
    {
        // Another canvas ends the walk for its whole branch, its own renderer included. The
        // comparison with `canvas` lets the walk get past the object it starts from.
        auto* other = static_cast<Canvas*>(gameObject->FindComponentByExactClassID(Canvas::kClassID));
        if (other != nullptr && other != &canvas)
            return;
        if (auto* renderer = static_cast<CanvasRenderer*>(gameObject->FindComponentByExactClassID(CanvasRenderer::kClassID)))
            renderer->SetCanvasMoved();
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        MarkRenderersMoved(transform.GetChild(i), canvas);
}
}  // namespace

// Starts as a world-space root. The bounds begin dirty, so the first GetBounds gathers them
// instead of returning the empty box.
Canvas::Canvas(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode)
    , m_RenderMode(kCanvasRenderWorld)
    , m_ParentCanvas(nullptr)
    , m_NestedOrder(0.0f)
    , m_ScaleFactor(1.0f)
    , m_ReferencePixelsPerUnit(100.0f)
    , m_PixelPerfect(false)
    , m_OverridePixelPerfect(false)
    , m_ReceivesEvents(true)
    , m_PlaneDistance(100.0f)
    , m_SortingLayerID(0)
    , m_SortingOrder(0)
    , m_TargetDisplay(0)
    , m_OverrideSorting(false)
    , m_Bounds(EmptyCanvasBounds())
    , m_BoundsDirty(true)
    , m_RefitPending(false)
    , m_SortingBucketNormalizedSize(0.0f)
    , m_SortingLayerValue(0)
{
    m_OverlayProjection.SetIdentity();
    m_ElementList.SetReader(&m_BatchData);
}

Canvas::~Canvas() = default;

// The names and the order here make up the stored layout. The scale factor and the reference
// pixels per unit are not part of it, and neither are the parent and the sorting layer value,
// which are worked out again at run time.
template <class TransferFunction>
void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kCanvasVersion);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", kCanvasCameraMetaFlags);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    transfer.Transfer(m_SortingBucketNormalizedSize, "m_SortingBucketNormalizedSize");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", kCanvasSortingMetaFlags);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", kCanvasSortingMetaFlags);
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay", kCanvasSortingMetaFlags);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Canvas)

void Canvas::InitializeClass()
{
    // The callback is registered with an integer parameter because CanvasTransformChanged reads
    // the change mask from the message.
    RegisterMessageCallback(kClassID, kOnTransformChanged, &CanvasTransformChanged, MessageIdentifier::kIntParameter);
    RegisterMessageCallback(kClassID, kOnCanvasHierarchyChanged, &CanvasHierarchyChanged, 0);
    CreateCanvasManager();
}

void Canvas::CleanupClass()
{
    DestroyCanvasManager();
}

// ---- The canvas tree ----

Canvas& Canvas::GetRootCanvas()
{
    Canvas* current = this;
    while (current->m_ParentCanvas != nullptr)
        current = current->m_ParentCanvas;
    return *current;
}

// Stops at the first canvas that overrides sorting, this one included, or else at the root. With a
// root of order 3, an overriding canvas of order 7 below it and a plain canvas below that, the
// plain one sorts with 7.
Canvas& Canvas::GetSortingRoot()
{
    Canvas* current = this;
    while (current->m_ParentCanvas != nullptr && !current->m_OverrideSorting)
        current = current->m_ParentCanvas;
    return *current;
}

// Gives the mode in effect, which is the root's. Camera mode without a live camera falls back to
// overlay, so a result of kCanvasRenderCamera implies that GetCamera is not null; FitToScreen
// relies on this.
CanvasRenderMode Canvas::GetRenderMode()
{
    Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == kCanvasRenderCamera)
        return root.m_Camera.Dereference() != nullptr ? kCanvasRenderCamera : kCanvasRenderOverlay;
    if (root.m_RenderMode == kCanvasRenderOverlay)
        return kCanvasRenderOverlay;
    // Unknown stored values draw in the scene like world-space canvases.
    return kCanvasRenderWorld;
}

Camera* Canvas::GetCamera()
{
    return GetRootCanvas().m_Camera.Dereference();
}

// Stores the camera on this canvas alone, while GetCamera reads the root's; on a nested canvas the
// value has no effect as long as it has a parent.
void Canvas::SetCamera(Camera* camera)
{
    m_Camera = PPtr<Camera>(camera);
}

// Walks like GetSortingRoot but stops at the pixel-perfect override. The root's flag counts
// whether or not its override is set.
bool Canvas::GetPixelPerfect()
{
    Canvas* current = this;
    while (current->m_ParentCanvas != nullptr && !current->m_OverridePixelPerfect)
        current = current->m_ParentCanvas;
    return current->m_PixelPerfect;
}

int32_t Canvas::GetSortingOrder()
{
    return GetSortingRoot().m_SortingOrder;
}

int32_t Canvas::GetSortingLayerID()
{
    return GetSortingRoot().m_SortingLayerID;
}

int32_t Canvas::GetTargetDisplay()
{
    return GetRootCanvas().m_TargetDisplay;
}

float Canvas::GetScaleFactor()
{
    return GetRootCanvas().m_ScaleFactor;
}

float Canvas::GetReferencePixelsPerUnit()
{
    return GetRootCanvas().m_ReferencePixelsPerUnit;
}

int32_t Canvas::GetRenderOrder()
{
    CanvasManager* manager = Manager();
    if (manager == nullptr)
        return 0;
    const CanvasPointerList& list = manager->GetCanvases();
    // The position in the manager's list. A canvas that is not listed, such as one drawn inside
    // its parent, gets the list's size: 3 when three canvases are listed.
    return int32_t(std::find(list.begin(), list.end(), this) - list.begin());
}

Matrix4x4f Canvas::GetCanvasSpaceMatrix()
{
    // The root's transform is used for nested canvases too, so a whole tree shares one canvas
    // space.
    Transform* transform = TransformOf(GetRootCanvas());
    return transform != nullptr ? transform->GetWorldToLocalMatrix() : CanvasElement::IdentityMatrix();
}

Matrix4x4f Canvas::GetRootLocalToWorld()
{
    Transform* transform = TransformOf(GetRootCanvas());
    return transform != nullptr ? transform->GetLocalToWorldMatrix() : CanvasElement::IdentityMatrix();
}

// Recurses to the root first. Each level hands its parent's transform over as the place to stop
// and its parent's alpha as the factor for everything above, so no group is walked twice.
float Canvas::GetCanvasAlpha()
{
    const Transform* stop = m_ParentCanvas != nullptr ? TransformOf(*m_ParentCanvas) : nullptr;
    const float below = m_ParentCanvas != nullptr ? m_ParentCanvas->GetCanvasAlpha() : 1.0f;
    return CanvasGroup::GetAlphaProduct(TransformOf(*this), stop, below);
}

const MinMaxAABB& Canvas::GetBounds()
{
    if (!m_BoundsDirty)
        return m_Bounds;
    // The flag is cleared before the children are asked. Each child keeps its own cached box, so
    // only dirty branches are gathered again.
    m_BoundsDirty = false;
    m_Bounds = m_BatchData.GetBounds();
    for (Canvas* child : m_Children)
        UniteCanvasBounds(m_Bounds, child->GetBounds());
    return m_Bounds;
}

void Canvas::SetBoundsDirtyUpwards()
{
    // A parent's cached box includes its children's, so every cache up to the root has to be
    // dropped; a dirty child below a clean parent would go unnoticed.
    for (Canvas* current = this; current != nullptr; current = current->m_ParentCanvas)
        current->m_BoundsDirty = true;
}

void Canvas::RefreshCanvasSpaceMatrix()
{
    // The matrix is worked out at the time of the call, so this is repeated after a change of
    // transform or parent.
    m_ElementList.SetCanvasSpaceMatrix(GetCanvasSpaceMatrix());
}

void Canvas::SendToSubtree(const MessageIdentifier& message)
{
    if (Transform* transform = TransformOf(*this))
    {
        MessageData none;
        transform->SendMessageToSubtree(message, none);
    }
}

void Canvas::RecomputeSortingLayerValue()
{
    TagManager* tags = GetTagManagerPtr();
    // Turns the layer's unique ID into the value that sorting uses; without a tag manager it is 0.
    m_SortingLayerValue = tags != nullptr ? int16_t(tags->GetSortingLayerValueFromUniqueID(uint32_t(m_SortingLayerID))) : 0;
}

// ---- Parent bookkeeping ----

void Canvas::LeaveParentOrManager(Canvas* parent)
{
    // The same test as in JoinParentOrManager decides where the canvas is listed.
    // m_OverrideSorting must not change between the two calls, or the canvas would be taken from
    // the wrong list.
    if (parent == nullptr || m_OverrideSorting)
    {
        if (CanvasManager* manager = Manager())
            manager->RemoveCanvas(*this);
        return;
    }
    RemoveFromList(parent->m_Children, this);
    parent->m_ElementList.SetFlags(CanvasElementList::kRebuildElements);
    if (CanvasManager* manager = Manager())
        manager->ForgetCanvas(*this);
}

void Canvas::JoinParentOrManager(Canvas* parent)
{
    if (parent == nullptr || m_OverrideSorting)
    {
        if (CanvasManager* manager = Manager())
            manager->AddCanvas(*this);
        return;
    }
    // A child is listed once; a second entry would have it visited twice wherever the children are
    // walked.
    if (!ListContains(parent->m_Children, this))
        parent->m_Children.push_back(this);
    parent->m_ElementList.SetFlags(CanvasElementList::kRebuildElements);
}

// Finds the parent again from the transforms and moves the canvas between lists when it changed. A
// nested canvas just added to the manager leaves the manager's list here, because its old parent
// is still null, and then joins the parent found.
void Canvas::UpdateParentCanvas()
{
    Canvas* found = nullptr;
    Transform* transform = TransformOf(*this);
    // The search starts one transform above, so a canvas never finds itself.
    for (Transform* above = transform != nullptr ? transform->GetParent() : nullptr; above != nullptr;
         above = above->GetParent())
    {
        GameObject* gameObject = above->GetGameObject();
        auto* candidate = gameObject != nullptr ? static_cast<Canvas*>(gameObject->FindComponentByExactClassID(kClassID))
                                                : nullptr;
        // A canvas that is not added is passed over, and the search goes on above it: a child of a
        // disabled canvas attaches to the next enabled one.
        if (candidate != nullptr && candidate->IsAddedToManager())
        {
            found = candidate;
            break;
        }
    }
    // Hierarchy messages reach whole subtrees, so most of the work is skipped when the parent
    // stayed the same.
    if (found == m_ParentCanvas)
        return;
    // Runs while the old parent is still set, so the walk reaches the old ancestors; the new ones
    // are marked separately below.
    if (m_ParentCanvas != nullptr)
        SetBoundsDirtyUpwards();
    if (found != nullptr)
        found->SetBoundsDirtyUpwards();
    LeaveParentOrManager(m_ParentCanvas);
    m_ParentCanvas = found;
    JoinParentOrManager(found);
    RefreshCanvasSpaceMatrix();
    MarkElementsDirty();
}

// ---- Setters ----

void Canvas::SetScaleFactor(float value)
{
    Canvas& root = GetRootCanvas();
    // NaN has to go first: std::max would hand it back, and it equals nothing, so the check for an
    // unchanged value would never stop it.
    if (std::isnan(value))
        return;
    value = std::max(value, kMinimumScaleFactor);
    if (value == root.m_ScaleFactor)
        return;
    // The value is written to the root even when the call comes from a nested canvas, since the
    // root's factor is the one in effect.
    root.m_ScaleFactor = value;
    FitToScreen(root, true);
    // Sent after the fit, so that receivers find the new size.
    root.SendToSubtree(kOnRectTransformDimensionsChange);
}

// Limits the value as SetScaleFactor does, but fits nothing, because this value plays no part in
// FitToScreen.
void Canvas::SetReferencePixelsPerUnit(float value)
{
    Canvas& root = GetRootCanvas();
    if (std::isnan(value))
        return;
    value = std::max(value, kMinimumScaleFactor);
    if (value == root.m_ReferencePixelsPerUnit)
        return;
    root.m_ReferencePixelsPerUnit = value;
    root.SendToSubtree(kOnRectTransformDimensionsChange);
}

void Canvas::SetOverrideSorting(bool value)
{
    // A root is already listed in the manager on its own, so the call changes nothing there.
    if (m_ParentCanvas == nullptr || value == m_OverrideSorting)
        return;
    CanvasManager* manager = Manager();
    if (value)
    {
        // The canvas moves from the parent's children to the manager, or back in the other branch.
        // In both, the flag has its new value before the manager is called.
        RemoveFromList(m_ParentCanvas->m_Children, this);
        m_ParentCanvas->m_ElementList.SetFlags(CanvasElementList::kRebuildElements);
        m_OverrideSorting = true;
        if (manager != nullptr)
            manager->AddCanvas(*this);
    }
    else
    {
        m_OverrideSorting = false;
        if (manager != nullptr)
            manager->RemoveCanvas(*this);
        // No search for a duplicate is needed, since a canvas that overrides sorting is kept out
        // of its parent's children.
        m_ParentCanvas->m_Children.push_back(this);
        m_ParentCanvas->m_ElementList.SetFlags(CanvasElementList::kRebuildElements);
    }
    SendToSubtree(kOnCanvasHierarchyChanged);
    RefreshCanvasSpaceMatrix();
    MarkElementsDirty();
}

void Canvas::SetSortingOrder(int32_t value)
{
    // A nested canvas without the override sorts with its sorting root, so a new order is dropped
    // rather than stored.
    if (m_ParentCanvas != nullptr && !m_OverrideSorting)
        return;
    // Held in 16 bits, so orders from -32768 to 32767 are kept as given.
    m_SortingOrder = int16_t(value);
    // Only an overlay canvas has the manager's list sorted again at once.
    if (GetRenderMode() == kCanvasRenderOverlay)
        if (CanvasManager* manager = Manager())
            manager->SortCanvases();
}

void Canvas::SetSortingLayerID(int32_t id)
{
    if (GetRenderMode() == kCanvasRenderOverlay || (m_ParentCanvas != nullptr && !m_OverrideSorting))
        return;
    TagManager* tags = GetTagManagerPtr();
    // An ID the tag manager does not know, or a missing tag manager, selects layer 0 instead of
    // failing.
    if (tags == nullptr || !tags->IsSortingLayerUniqueIDValid(uint32_t(id)))
        id = 0;
    if (id == m_SortingLayerID)
        return;
    m_SortingLayerID = id;
    RecomputeSortingLayerValue();
}

// ---- Screen placement ----

void Canvas::PlaceInFrontOfCamera(Canvas& canvas, uint32_t& mask)
{
    if (!canvas.IsRootCanvas() || canvas.GetRenderMode() != kCanvasRenderCamera)
        return;
    Camera* camera = canvas.GetCamera();
    Transform* transform = TransformOf(canvas);
    Transform* cameraTransform = camera != nullptr ? TransformOf(*camera) : nullptr;
    if (transform == nullptr || cameraTransform == nullptr)
        return;
    // A canvas that is the camera's own object or stands above it would take the camera along when
    // moved, and the target would move away with it.
    if (cameraTransform == transform || cameraTransform->IsChildOf(*transform))
        return;
    const Quaternionf rotation = cameraTransform->GetRotation();
    // The plane distance runs along the camera's forward axis: a camera at (0, 0, -10) without
    // rotation and a distance of 100 give (0, 0, 90).
    const Vector3f target = cameraTransform->GetPosition() + RotateVectorByQuaternion(rotation, Vector3f(0, 0, canvas.m_PlaneDistance));
    if (!(target == transform->GetPosition()))
    {
        // Set silently and noted in the mask, so the caller can send one notice for position,
        // rotation and scale together.
        transform->SetPositionSilently(target);
        mask |= kTransformPositionChanged;
    }
    const Quaternionf current = transform->GetRotation();
    if (!(current.x == rotation.x && current.y == rotation.y && current.z == rotation.z && current.w == rotation.w))
    {
        transform->SetRotationSilently(rotation);
        mask |= kTransformRotationChanged;
    }
}

void Canvas::FitToScreen(Canvas& canvas, bool placeCamera)
{
    // Stored modes this system does not know count as world space and are never fitted.
    if (!canvas.IsRootCanvas() || canvas.m_RenderMode == kCanvasRenderWorld || canvas.GetRenderMode() == kCanvasRenderWorld)
        return;
    RectTransform* rect = RectTransformOf(canvas);
    if (rect == nullptr)
        return;
    // Size and position are given below in full on every fit, so anchors and pivot are forced to
    // fixed values first.
    rect->SetAnchorMin(Vector2f(0.0f, 0.0f));
    rect->SetAnchorMax(Vector2f(0.0f, 0.0f));
    rect->SetPivot(Vector2f(0.5f, 0.5f));
    const CanvasRenderMode mode = canvas.GetRenderMode();
    float width = 0.0f, height = 0.0f, s = canvas.m_ScaleFactor;
    if (mode == kCanvasRenderOverlay)
    {
        if (ScreenManager* screen = GetScreenManager())
        {
            // On an overlay one unit of the parent space is one pixel. A 1920 by 1080 screen with
            // scale factor 2 gives a size of 960 by 540, a scale of 2 and a centre at (960, 540).
            width = float(screen->GetWidth());
            height = float(screen->GetHeight());
        }
    }
    else
    {
        // Not null here: the world mode returned above, and GetRenderMode reports camera mode only
        // with a live camera.
        Camera* camera = canvas.GetCamera();
        const Rectf pixels = camera->GetScreenViewportRect();
        width = pixels.width;
        height = pixels.height;
        // The height the camera sees at the plane: twice the orthographic size, or for perspective
        // 2 * distance * tan(half the field of view), with degrees turned into radians. 60 degrees
        // at distance 100 give about 115.5.
        const float worldHeight =
            camera->GetOrthographic()
                ? 2.0f * camera->GetOrthographicSize()
                : 2.0f * canvas.m_PlaneDistance * std::tan(camera->GetFieldOfView() * 0.5f / 360.0f * 2.0f * float(M_PI));
        // The scale makes the rectangle's height cover that world height. With orthographic size
        // 5, a viewport 1000 pixels high and scale factor 2, it is 10 / 1000 * 2 = 0.02, and 500
        // units * 0.02 = 10. A zero or NaN height would spoil the division, so the plain factor is
        // used.
        s = (height == 0.0f || std::isnan(height)) ? canvas.m_ScaleFactor : worldHeight / height * canvas.m_ScaleFactor;
    }
    const Vector2f size(width / canvas.m_ScaleFactor, height / canvas.m_ScaleFactor);
    // Written only on a real difference, so repeating a fit does not touch the size.
    if (!(size.x == rect->GetSizeDelta().x && size.y == rect->GetSizeDelta().y))
        rect->SetSizeDelta(size);
    uint32_t mask = 0;
    if (mode == kCanvasRenderOverlay)
    {
        rect->SetAnchoredPosition(Vector2f(width * 0.5f, height * 0.5f));
        const Quaternionf rotation = rect->GetRotation();
        if (!(rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f && rotation.w == 1.0f))
        {
            rect->SetRotationSilently(Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
            mask |= kTransformRotationChanged;
        }
    }
    else if (placeCamera)
        PlaceInFrontOfCamera(canvas, mask);
    // The scale goes last and unannounced, so that the one change notice below carries it.
    const Vector3f scale = mode == kCanvasRenderOverlay ? Vector3f(s, s, 1.0f) : Vector3f(s, s, s);
    if (!(scale == rect->GetLocalScale()))
    {
        rect->SetLocalScaleDeferred(scale);
        // The deferred setter records what it changed; the scale joins the notice only when that
        // record names it.
        if (rect->GetPendingChangeMask() & kTransformScaleChanged)
            mask |= kTransformScaleChanged;
    }
    // No notice when nothing changed. OnTransformChanged marks the elements dirty, so an
    // unconditional one would rebuild the canvas on each fit.
    if (mask != 0)
        rect->SendTransformChanged(mask);
}

// ---- Object lifecycle ----

void Canvas::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    MarkElementsDirty();
    if ((mode & kAfterLoadRefitMask) != 0 && IsAddedToManager())
    {
        // The fit is only requested here, not carried out.
        m_RefitPending = true;
        SendToSubtree(kOnRectTransformDimensionsChange);
    }
    // The sorting layer value is derived from the loaded ID and not stored itself.
    if ((mode & kAfterLoadSortingLayerMask) != 0)
        RecomputeSortingLayerValue();
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr)
        RepairGameObjectAndItsTransform(*gameObject);
    // NaN is tested apart, because std::max would return it unchanged.
    m_ScaleFactor = std::isnan(m_ScaleFactor) ? 1.0f : std::max(m_ScaleFactor, kConsistentScaleFactor);
    if (!std::isfinite(m_SortingBucketNormalizedSize) || m_SortingBucketNormalizedSize < 0.0f)
        m_SortingBucketNormalizedSize = 0.0f;
    CanvasManager* manager = Manager();
    if (m_ParentCanvas != nullptr)
    {
        // m_OverrideSorting may have been overwritten without SetOverrideSorting, so the flag and
        // the list can disagree. The canvas is moved to the list the flag calls for; when both
        // agree nothing happens.
        const bool inChildren = ListContains(m_ParentCanvas->m_Children, this);
        if (inChildren && m_OverrideSorting)
        {
            RemoveFromList(m_ParentCanvas->m_Children, this);
            if (manager != nullptr)
                manager->AddCanvas(*this);
        }
        else if (!inChildren && !m_OverrideSorting)
        {
            m_ParentCanvas->m_Children.push_back(this);
            if (manager != nullptr)
                manager->RemoveCanvas(*this);
        }
    }
    if (GetRenderMode() == kCanvasRenderOverlay && manager != nullptr)
        manager->SortCanvases();
    // Both the transform in use and the component list are asked, so a RectTransform that is
    // present in either is not added a second time.
    if (gameObject != nullptr && RectTransformOf(*this) == nullptr &&
        gameObject->FindComponentByExactClassID(RectTransform::kClassID) == nullptr)
        AddComponent(*gameObject, RectTransform::kClassID, nullptr);
    SendToSubtree(kOnCanvasHierarchyChanged);
    MarkElementsDirty();
}

void Canvas::AddToManager()
{
    // Every canvas starts in the manager's list. The message below brings it to
    // OnCanvasHierarchyChanged, where a nested one finds its parent and moves to that parent's
    // children.
    if (CanvasManager* manager = Manager())
        manager->AddCanvas(*this);
    SendToSubtree(kOnCanvasHierarchyChanged);
    RefreshCanvasSpaceMatrix();
    MarkElementsDirty();
    // The parent is known only after the message, and its elements now have to take this canvas
    // in.
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->MarkElementsDirty();
}

void Canvas::RemoveFromManager()
{
    // Undoes the listing according to where the canvas is: in the parent's children, or in the
    // manager when it is a root or overrides sorting.
    if (m_ParentCanvas != nullptr && !m_OverrideSorting)
    {
        RemoveFromList(m_ParentCanvas->m_Children, this);
        m_ParentCanvas->m_ElementList.SetFlags(CanvasElementList::kRebuildElements);
        if (CanvasManager* manager = Manager())
            manager->ForgetCanvas(*this);
    }
    else if (CanvasManager* manager = Manager())
        manager->RemoveCanvas(*this);
    SendToSubtree(kOnCanvasHierarchyChanged);
    // Cleared after the removal above, which needs the pointer to reach the parent's list.
    m_ParentCanvas = nullptr;
    // Geometry work is waited for before the element list is released.
    m_BatchData.WaitForGeometry();
    m_ElementList.Release();
}

void Canvas::ReleaseBatchData()
{
    m_BatchData.Release();
    // With the batches gone, both flags are set so that they are made again.
    MarkElementsDirty();
}

void Canvas::CleanupBeforeDestroy()
{
    // Renderers below may still name this canvas (a disabled one is never removed from its
    // manager): they forget it. When the whole game object goes, its subtree went first.
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && !gameObject->IsDestroying())
        SendToSubtree(kOnCanvasHierarchyChanged);
    // The same order as in RemoveFromManager: wait first, then drop elements and batches.
    m_BatchData.WaitForGeometry();
    m_ElementList.Reset();
    m_BatchData.Release();
    DetachCanvasBatchRenderers(m_BatchRenderers);
    // Children that still point here lose their parent rather than a dangling pointer.
    for (Canvas* child : m_Children)
        if (child->m_ParentCanvas == this)
            child->m_ParentCanvas = nullptr;
    m_Children.clear();
    if (CanvasManager* manager = Manager())
    {
        manager->RemoveCanvas(*this);
        // Nested canvases that override sorting are missing from m_Children and listed only in the
        // manager, so this second pass clears their parent pointers.
        for (Canvas* listed : manager->GetCanvases())
            if (listed->m_ParentCanvas == this)
                listed->m_ParentCanvas = nullptr;
    }
    if (m_ParentCanvas != nullptr)
        RemoveFromList(m_ParentCanvas->m_Children, this);
    m_ParentCanvas = nullptr;
    Super::CleanupBeforeDestroy();
}

// ---- Messages ----

void Canvas::OnTransformChanged(uint32_t mask)
{
    // A canvas that is not added ignores moves; AddToManager looks up the parent and refreshes the
    // matrix later.
    if (!IsAddedToManager())
        return;
    // Goes first, so that the sibling check below works with the new parent.
    if (mask & kTransformParentChanged)
        UpdateParentCanvas();
    // Drawing order inside a parent follows the siblings, so the parent's element list is rebuilt
    // too.
    if ((mask & kTransformSiblingOrderChanged) && m_ParentCanvas != nullptr)
        m_ParentCanvas->m_ElementList.SetFlags(CanvasElementList::kRebuildElements);
    if (Transform* transform = TransformOf(*this))
        MarkRenderersMoved(*transform, *this);
    RefreshCanvasSpaceMatrix();
    MarkElementsDirty();
}

void Canvas::OnCanvasHierarchyChanged()
{
    // Done even when this canvas is not added, since the change can affect other canvases.
    if (CanvasManager* manager = Manager())
        manager->MarkAllForRebuild();
    if (IsAddedToManager())
        UpdateParentCanvas();
}

// ---- Default material ----

Material* GetDefaultCanvasMaterial()
{
    static PPtr<Material> cached;
    // The pointer is looked up on each call, so a material that no longer exists gives null and is
    // made again.
    if (Material* existing = cached.Dereference())
        return existing;
    Shader* shader = nullptr;
    if (ScriptMapper* mapper = GetScriptMapper())
        shader = mapper->FindShader("UI/Default");
    // Without the mapper or the named shader the default shader stands in.
    if (shader == nullptr)
        shader = Shader::GetDefault();
    Material* material = Material::CreateMaterial(shader, kDefaultMaterialHideFlags);
    if (material != nullptr)
        material->SetName("Default UI Material");
    // A failed creation stores null, so the next call tries again.
    cached = PPtr<Material>(material);
    return material;
}
}  // namespace UI
