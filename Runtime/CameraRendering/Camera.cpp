/*
 * Implements the camera component: its stored settings, its view and projection matrices, the
 * surfaces it draws to, and its registration with the render manager. Setters store a value and
 * raise dirty flags; the const matrix getters rebuild a stale cache on demand, so a run of changes
 * costs one rebuild. Each matrix also has an implicit flag: while it is set the matrix follows the
 * settings or the transform, and an explicit assignment clears it until the matching reset. The
 * viewport rectangle is measured from the current target, and an implicit aspect ratio is derived
 * from it, so a target must be stored before the aspect is recomputed. Culling and rendering leave
 * this code through function pointers that are checked for null before each call.
 */
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraCulling.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/RendererScene/RenderingCameraSeam.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShellInterface/AppScreen.h"
#include "Runtime/SceneGraph/Screen/ScreenManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int kRenderTextureClassID = 84;
constexpr uint32_t kCameraSettingMetaFlags = 0x800;
constexpr uint32_t kBitFieldMetaFlags = 0x400001;
// Channels are 8-bit values scaled to the 0 to 1 range, so 77 becomes about 0.302.
const ColorRGBA kDefaultBackgroundColor(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);

// The stored layer mask. Version 1 masks came from 16 layers: a set bit 5 ("all user layers")
// stands for the layers added since.
struct CameraCullingMaskField
{
    // A reference, so reading through this wrapper writes straight into the camera's own mask.
    uint32_t& m_Bits;

    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Bits, "m_Bits", kBitFieldMetaFlags);
        // Runs only while reading: an old mask of 0x00000021 becomes 0xffff0021, while 0x00000001
        // has bit 5 clear and stays as it is.
        if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1) && (m_Bits & (1u << 5)) != 0)
            m_Bits |= 0xffff0000u;
    }
};

// The stored viewport keeps the rectangle's layout under its own version.
struct CameraViewportField
{
    Rectf& rect;

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        rect.Transfer(transfer);
    }
};

// The cast is unchecked; it relies on this handler being registered for the Camera class ID alone,
// as InitializeClass does.
void HandleCameraTransformChanged(Object* receiver, int, MessageData&)
{
    static_cast<Camera*>(receiver)->TransformChanged();
}

// Returns null for a camera without a game object, so callers need a fallback: the view matrix
// uses an identity transform and GetPosition uses the origin.
Transform* CameraTransform(const Camera& camera)
{
    GameObject* gameObject = camera.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}
}  // namespace

// One shared table of hooks, built on first use. Its entries may be null, so test a pointer before
// calling through it.
CameraRenderTextureSeam& GetCameraRenderTextureSeam()
{
    static CameraRenderTextureSeam seam;
    return seam;
}

CameraRenderingSeam& GetCameraRenderingSeam()
{
    static CameraRenderingSeam seam;
    return seam;
}

template <class TransferFunction>
void CameraTargetTexture::Transfer(TransferFunction& transfer)
{
    TransferPPtr(instanceID, transfer);
}

// Looks the ID up on each call instead of holding a pointer. An ID that leads to an object of
// another class counts as no target, just like ID 0.
Object* CameraTargetTexture::Resolve() const
{
    if (instanceID == 0)
        return nullptr;
    Object* object = PPtrDereference(instanceID);
    return object != nullptr && object->IsDerivedFrom(kRenderTextureClassID) ? object : nullptr;
}

// Counts up to the first index without display info, so a display after a gap is not counted. Info
// for indices 0 and 1 gives 2; no info at all still gives 1.
int GetDisplayCount()
{
    int count = 0;
    while (count < kMaxDisplayCount && AppGetDisplayInfo(count) != nullptr)
        ++count;
    return std::max(count, 1);
}

bool CameraNeedsStateSave(const Camera& camera)
{
    // Neither a stereo display device nor stereo screen output exists on this platform.
    (void)camera;
    return false;
}

// The render loop context receives a reference to a camera that is still being constructed. The
// command buffer lists, the context and the shadow map cache are owned here and freed in the
// destructor.
Camera::Camera(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    m_NonObliqueProjectionMatrix.SetIdentity();
    m_BackGroundColor = kDefaultBackgroundColor;
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_CommandBuffers = CommandBufferLists::Create(kCameraEventCount, label);
    m_RenderLoop = NewLabeled<RenderLoopContext>(label, *this);
    m_ShadowMapCache = ShadowMapCache::Create();
}

// CleanupBeforeDestroy may already have emptied the command buffer lists, but only the destructor
// frees the lists object itself.
Camera::~Camera()
{
    DeleteLabeled(m_RenderLoop, GetMemoryLabel());
    ShadowMapCache::Delete(m_ShadowMapCache);
    if (m_CommandBuffers != nullptr)
    {
        m_CommandBuffers->ClearAll();
        CommandBufferLists::Destroy(m_CommandBuffers);
    }
}

// The calls below fix the order and the names of the stored fields. Moving or renaming one changes
// the data layout, and a rename also needs an entry like the one InitializeClass registers for
// "orthographic".
template <class TransferFunction>
void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // A remap pass is concerned with object references only, so it visits the target texture and
    // skips the plain values.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_TargetTexture, "m_TargetTexture");
        return;
    }
    transfer.Transfer(m_ClearFlags, "m_ClearFlags", kCameraSettingMetaFlags);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kCameraSettingMetaFlags);
    // The wrapper refers to the member, so a read fills m_NormalizedViewPortRect directly and
    // nothing has to be copied back.
    CameraViewportField viewport{m_NormalizedViewPortRect};
    transfer.Transfer(viewport, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kCameraSettingMetaFlags);
    // The align flag pads after the one-byte value, so that the float that follows starts on an
    // aligned offset.
    transfer.Transfer(m_Orthographic, "orthographic", kMetaFlagAlignBytes);
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    CameraCullingMaskField cullingMask{m_CullingMask};
    transfer.Transfer(cullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_TargetEye, "m_TargetEye");
    transfer.Transfer(m_HDR, "m_HDR");
    // Alignment comes after the second of two adjacent flags, so m_HDR and m_OcclusionCulling are
    // packed together before the padding.
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling", kMetaFlagAlignBytes);
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
    transfer.Transfer(m_StereoMirrorMode, "m_StereoMirrorMode");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Camera)

namespace
{
// Gives null when there is no render manager, as well as when the manager has no current camera.
Camera* CurrentRenderingCamera()
{
    RenderManager* manager = TryGetRenderManager();
    return manager != nullptr ? manager->GetCurrentCamera() : nullptr;
}

// The view is a snapshot taken through the refreshing getters; later changes to the camera do not
// reach it.
RenderingCameraView RenderingViewOf(Camera& camera)
{
    RenderingCameraView view;
    view.worldToCamera = camera.GetWorldToCameraMatrix();
    view.worldToClip = camera.GetWorldToClipMatrix();
    view.cameraToWorld = camera.GetCameraToWorldMatrix();
    view.cullingMask = camera.GetCullingMask();
    return view;
}

void InstallRenderingCameraSeam()
{
    RenderingCameraSeam& seam = GetRenderingCameraSeam();
    seam.currentCamera = &CurrentRenderingCamera;
    seam.viewOf = &RenderingViewOf;
}
}  // namespace

void Camera::InitializeClass()
{
    InitializeRenderManager();
    InstallRenderingCameraSeam();
    // Data stored under the older key "is ortho graphic" is read into the field that Transfer now
    // calls "orthographic".
    RegisterRenamedField("Camera", "is ortho graphic", "orthographic");
    InstallCameraCulling();
    InstallCameraRendering();
    // This callback is what keeps the view matrix in step with the transform: without it
    // RefreshWorldToCamera would go on returning the old cached matrix after a move.
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleCameraTransformChanged,
                            kOnTransformChanged.parameterClassID);
}

void Camera::Reset()
{
    Super::Reset();
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_BackGroundColor = kDefaultBackgroundColor;
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    // This value holds until ResetAspect measures the real target, which AfterLoad and
    // AddToManager do while the aspect is implicit.
    m_Aspect = 1.0f;
    m_Orthographic = false;
    m_HDR = false;
    m_OpaqueSortMode = 0;
    m_TransparencySortMode = 0;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_ClearFlags = kCameraClearSkybox;
    // The fields above are assigned directly, without the setters, so the caches have to be marked
    // stale by hand.
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
    m_TargetDisplay = 0;
    m_TargetEye = 3;
}

// Repairs loaded values. The near plane is handled before the far plane because the far plane's
// lower limit is measured from it.
void Camera::CheckConsistency()
{
    Super::CheckConsistency();
    // The path comes from stored data as a plain integer, so a value outside the known range is
    // pulled to the nearest end.
    m_RenderingPath = std::clamp(m_RenderingPath, int32_t(kRenderPathUsePlayerSettings), int32_t(kRenderPathDeferred));
    // Written so that NaN planes from corrupt data are repaired too.
    if (!m_Orthographic && !(m_NearClip >= 0.01f))
        m_NearClip = 0.01f;
    // Keeps the depth range from being empty or reversed, which would make the projection divide
    // by zero or flip: near 5 with far 2 gives far 5.01. An orthographic camera may keep a near
    // plane of zero or below.
    if (!(m_FarClip >= m_NearClip + 0.01f))
        m_FarClip = m_NearClip + 0.01f;
    // A negative display index would select no display and index the display table below 0.
    if (m_TargetDisplay < 0)
        m_TargetDisplay = 0;
}

void Camera::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & 1) == 0 && IsAddedToManager())
        ReregisterWithRenderManager();
    // Transfer writes the members directly and raises no dirty flag, so matrices cached before the
    // load would otherwise survive it.
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
    // The aspect is not stored, so it is worked out again from the viewport and target that were
    // just loaded.
    if (m_ImplicitAspect)
        ResetAspect();
}

// Removing and adding again lets the manager take the camera in with its present settings. Does
// nothing when there is no manager.
void Camera::ReregisterWithRenderManager()
{
    if (RenderManager* manager = TryGetRenderManager())
    {
        manager->RemoveCamera(*this);
        manager->AddCamera(*this);
    }
}

void Camera::AddToManager()
{
    if (RenderManager* manager = TryGetRenderManager())
        manager->AddCamera(*this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Seeds the last position with the present one, so a movement measured from it starts at zero
    // and not with a jump from the origin.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    // Valid indices run from 0 to the count minus 1: with two displays a camera aimed at display 1
    // stays on, and one aimed at display 2 switches itself off.
    if (m_TargetDisplay >= GetDisplayCount())
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    if (RenderManager* manager = TryGetRenderManager())
        manager->RemoveCamera(*this);
}

// Releases what the camera holds in other systems, such as target surfaces and LOD group entries,
// while the object is still whole; the base class cleanup runs last.
void Camera::CleanupBeforeDestroy()
{
    if (m_CommandBuffers != nullptr)
        m_CommandBuffers->ClearAll();
    CameraRenderTextureSeam& textures = GetCameraRenderTextureSeam();
    if (Object* target = GetTargetTexture(); target != nullptr && textures.releaseSurfaces != nullptr)
        textures.releaseSurfaces(*target);
    m_CurrentTarget = nullptr;
    if (GetCameraRenderingSeam().forgetCameraInLODGroups != nullptr)
        GetCameraRenderingSeam().forgetCameraInLODGroups(*this);
    Super::CleanupBeforeDestroy();
}

// Moving the camera changes the view matrix and the combined matrix, but not the projection, which
// depends on lens settings alone.
void Camera::TransformChanged()
{
    m_WorldToCameraDirty = true;
    m_WorldToClipDirty = true;
}

// Shared by the lens setters. The combined matrix contains the projection, so both flags must be
// raised together.
void Camera::MarkProjectionChanged()
{
    m_ProjectionDirty = true;
    m_WorldToClipDirty = true;
}

void Camera::SetNear(float value)
{
    m_NearClip = value;
    MarkProjectionChanged();
}

void Camera::SetFar(float value)
{
    m_FarClip = value;
    MarkProjectionChanged();
}

void Camera::SetFieldOfView(float degrees)
{
    m_FieldOfView = degrees;
    MarkProjectionChanged();
}

void Camera::SetOrthographicSize(float value)
{
    m_OrthographicSize = value;
    MarkProjectionChanged();
}

void Camera::SetOrthographic(bool value)
{
    m_Orthographic = value;
    MarkProjectionChanged();
}

void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    MarkProjectionChanged();
    // From here on, viewport and target changes leave the aspect alone until ResetAspect is
    // called.
    m_ImplicitAspect = false;
}

// Takes the aspect from the clipped pixel viewport: the left half of a 1920 by 1080 target is 960
// by 1080, about 0.889. An empty viewport gives 1 and avoids a division by zero.
void Camera::ResetAspect()
{
    const Rectf rect = GetScreenViewportRect();
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    MarkProjectionChanged();
    m_ImplicitAspect = true;
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

// An explicit matrix takes over from the transform. Later moves still raise the dirty flags, but
// RefreshWorldToCamera leaves the matrix alone until ResetWorldToCameraMatrix.
void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCamera = false;
    m_WorldToClipDirty = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    // An explicit projection ignores later lens changes until ResetProjectionMatrix. If it is
    // oblique, the last plain projection and its implicit flag stay as they were for the sky.
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_WorldToClipDirty = true;
    // An oblique near plane shows in row 2; only a plain projection may stand for the sky's.
    if (matrix.Get(2, 0) == 0.0f && matrix.Get(2, 1) == 0.0f)
    {
        m_NonObliqueProjectionMatrix = matrix;
        m_ImplicitNonObliqueProjection = false;
    }
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    m_WorldToCameraDirty = m_WorldToClipDirty = true;
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitNonObliqueProjection = true;
    m_ProjectionDirty = m_WorldToClipDirty = m_NonObliqueProjectionDirty = true;
}

// Const because it only fills a cache. An explicit matrix returns early with the dirty flag still
// set.
void Camera::RefreshWorldToCamera() const
{
    if (!m_WorldToCameraDirty || !m_ImplicitWorldToCamera)
        return;
    // View space looks down negative z while the transform's forward is positive z, so z is
    // negated. For an unrotated camera at z = -10, the world origin is at local z = 10 and at view
    // z = -10.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    Matrix4x4f worldToLocal;
    worldToLocal.SetIdentity();
    // The scale is left out, so scaling the game object does not distort the picture.
    if (const Transform* transform = CameraTransform(*this))
        worldToLocal = transform->GetWorldToLocalMatrixNoScale();
    // The flip is the left factor, so a point goes to local space first and has its z negated
    // afterwards.
    m_WorldToCameraMatrix = flip;
    m_WorldToCameraMatrix *= worldToLocal;
    m_WorldToCameraDirty = false;
}

void Camera::RefreshProjection() const
{
    if (!m_ProjectionDirty || !m_ImplicitProjection)
        return;
    if (m_Orthographic)
    {
        // The orthographic size is half the height of the view: size 5 with aspect 2 spans -10 to
        // 10 across and -5 to 5 upwards.
        m_ProjectionMatrix.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                                    m_OrthographicSize, m_NearClip, m_FarClip);
    }
    else
    {
        m_ProjectionMatrix.SetPerspective(m_FieldOfView, m_Aspect, m_NearClip, m_FarClip);
    }
    m_ProjectionDirty = false;
}

// The reference points at the cache, so its contents can change at the next refresh; copy the
// matrix to keep it.
const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    RefreshWorldToCamera();
    return m_WorldToCameraMatrix;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    RefreshProjection();
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    if (m_WorldToClipDirty)
    {
        // Goes through the getters, not the members, so that stale factors are rebuilt first. The
        // projection is the left factor and is applied last.
        m_WorldToClipMatrix = GetProjectionMatrix();
        m_WorldToClipMatrix *= GetWorldToCameraMatrix();
        m_WorldToClipDirty = false;
    }
    return m_WorldToClipMatrix;
}

// Inverted anew on each call. The general inverse is needed because an explicit view matrix may
// hold more than a rotation and a translation.
Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f inverse;
    InvertMatrix4x4Full(GetWorldToCameraMatrix(), inverse);
    return inverse;
}

// Builds a projection with the caller's near plane and the camera's field of view or extents, so
// the sky is unaffected by an oblique near plane.
Matrix4x4f Camera::GetSkyboxProjectionMatrix(float nearPlane) const
{
    Matrix4x4f result;
    if (m_ImplicitNonObliqueProjection)
    {
        if (m_NonObliqueProjectionDirty)
            m_NonObliqueProjectionDirty = false;
        if (m_Orthographic)
            result.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                            m_OrthographicSize, nearPlane, m_FarClip);
        else
            result.SetPerspective(m_FieldOfView, m_Aspect, nearPlane, m_FarClip);
        return result;
    }
    // Recovers the frustum edges from an explicit matrix, whose entry (0,0) is 2n / (right - left)
    // and whose entry (0,2) is (right + left) / (right - left). With n = 0.3 and entries 1 and 0,
    // the width is 0.6 and the edges are -0.3 and 0.3.
    const Matrix4x4f& m = m_NonObliqueProjectionMatrix;
    const float n = m_NearClip;
    const float width = 2.0f * n / m.Get(0, 0);
    const float height = 2.0f * n / m.Get(1, 1);
    const float right = width * (m.Get(0, 2) + 1.0f) * 0.5f;
    const float left = right - width;
    const float top = height * (m.Get(1, 2) + 1.0f) * 0.5f;
    const float bottom = top - height;
    // Moving the near plane scales the edges in proportion, which keeps the view angles: going
    // from 0.3 to 0.6 doubles them. The near clip n cancels out of the result but must not be
    // zero.
    const float scale = nearPlane / n;
    result.SetFrustum(left * scale, right * scale, top * scale, bottom * scale, nearPlane, m_FarClip);
    return result;
}

Vector3f Camera::GetPosition() const
{
    const Transform* transform = CameraTransform(*this);
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

// Saves the matrices with their implicit flags, for SetMatrixState to put back. The getters bring
// the view and projection up to date first.
CameraMatrixState Camera::GetMatrixState() const
{
    return CameraMatrixState{GetWorldToCameraMatrix(), GetProjectionMatrix(), m_NonObliqueProjectionMatrix,
                             m_ImplicitWorldToCamera, m_ImplicitProjection, m_ImplicitNonObliqueProjection};
}

void Camera::SetMatrixState(const CameraMatrixState& state)
{
    m_WorldToCameraMatrix = state.worldToCamera;
    m_ProjectionMatrix = state.projection;
    m_NonObliqueProjectionMatrix = state.nonObliqueProjection;
    m_ImplicitWorldToCamera = state.implicitWorldToCamera;
    m_ImplicitProjection = state.implicitProjection;
    m_ImplicitNonObliqueProjection = state.implicitNonObliqueProjection;
    // Marking everything stale is harmless to explicit matrices, which the refresh functions skip,
    // while implicit ones are rebuilt from the present transform and settings.
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = m_NonObliqueProjectionDirty = true;
}

CameraMatrixSet Camera::GetMatrixSet() const
{
    return CameraMatrixSet{GetWorldToCameraMatrix(), GetProjectionMatrix(), GetPosition()};
}

// Gives the near distance that is really in effect, which for an explicit projection can differ
// from m_NearClip.
float Camera::GetProjectionNear() const
{
    if (m_ImplicitProjection)
        return m_NearClip;
    const Matrix4x4f& m = m_ProjectionMatrix;
    // The extraction below handles only a centred, unskewed projection; for any other the stored
    // setting is returned.
    if (m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f || m.Get(1, 2) != 0.0f ||
        m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_NearClip;
    // The near plane is row 3 plus row 2, and dividing by the length of its normal gives a
    // distance. A perspective matrix with near 1 and far 3 has -2 and -3 in row 2 and -1 and 0 in
    // row 3: the normal is (0, 0, -3) and the result is 3 / 3 = 1.
    const Vector3f plane(m.Get(3, 0) + m.Get(2, 0), m.Get(3, 1) + m.Get(2, 1), m.Get(3, 2) + m.Get(2, 2));
    return -(m.Get(3, 3) + m.Get(2, 3)) / Magnitude(plane);
}

float Camera::GetProjectionFar() const
{
    if (m_ImplicitProjection)
        return m_FarClip;
    const Matrix4x4f& m = m_ProjectionMatrix;
    if (m.Get(0, 1) != 0.0f || m.Get(0, 2) != 0.0f || m.Get(1, 0) != 0.0f || m.Get(1, 2) != 0.0f ||
        m.Get(2, 0) != 0.0f || m.Get(2, 1) != 0.0f)
        return m_FarClip;
    // The far plane is row 3 minus row 2. For the same near 1 and far 3 matrix the normal is (0,
    // 0, 1) and the result is 3 / 1 = 3.
    const Vector3f plane(m.Get(3, 0) - m.Get(2, 0), m.Get(3, 1) - m.Get(2, 1), m.Get(3, 2) - m.Get(2, 2));
    return (m.Get(3, 3) - m.Get(2, 3)) / Magnitude(plane);
}

// Shadows do not reach past the far plane: far 1000 with a quality distance of 150 gives 150, and
// far 100 gives 100. Without quality levels the far plane is the limit.
float Camera::GetShadowDistance() const
{
    const QualitySettings* quality = FindQualitySettings();
    if (quality == nullptr || quality->GetLevels().empty())
        return m_FarClip;
    return std::min(m_FarClip, quality->GetShadowDistance());
}

Rectf Camera::GetScreenViewportRect() const
{
    float width = 0.0f;
    float height = 0.0f;
    CameraRenderTextureSeam& textures = GetCameraRenderTextureSeam();
    int textureWidth = 0;
    int textureHeight = 0;
    Object* target = GetTargetTexture();
    // The size comes from the first source that applies: the target texture, an explicit surface
    // that is not the back buffer, a display other than 0, then the screen. If none applies, the
    // size stays 0 and the rectangle is empty.
    if (target != nullptr && textures.getSize != nullptr && textures.getSize(*target, textureWidth, textureHeight))
    {
        width = float(textureWidth);
        height = float(textureHeight);
    }
    else if (m_TargetColorSurfaces[0] != nullptr && !m_TargetColorSurfaces[0]->backBuffer)
    {
        width = float(m_TargetColorSurfaces[0]->width);
        height = float(m_TargetColorSurfaces[0]->height);
    }
    else if (const AppDisplayInfo* display = m_TargetDisplay != 0 ? AppGetDisplayInfo(m_TargetDisplay) : nullptr)
    {
        width = float(display->renderingWidth);
        height = float(display->renderingHeight);
    }
    else if (const ScreenManager* screen = GetScreenManager())
    {
        width = float(screen->GetWidth());
        height = float(screen->GetHeight());
    }
    Rectf rect(m_NormalizedViewPortRect.x * width, m_NormalizedViewPortRect.y * height,
               m_NormalizedViewPortRect.width * width, m_NormalizedViewPortRect.height * height);
    // Clip to the target: the rectangle starts at 0 or later and ends inside it.
    float right = std::min(rect.x + rect.width, width);
    float top = std::min(rect.y + rect.height, height);
    // The right and top edges were taken before x and y are moved, so cutting the left side
    // shortens the width. At 800 pixels, x = -200 with width 800 has its right edge at 600 and
    // becomes x = 0 with width 600.
    rect.x = std::max(rect.x, 0.0f);
    rect.y = std::max(rect.y, 0.0f);
    rect.width = std::max(right - rect.x, 0.0f);
    rect.height = std::max(top - rect.y, 0.0f);
    return rect;
}

GfxRect Camera::GetPixelRect() const
{
    return RoundRectfToRectInt(GetScreenViewportRect());
}

// While drawing into a texture other than the camera's own target, the whole texture is used from
// its corner; the viewport offset applies only to the real target.
Rectf Camera::GetRenderRectangle() const
{
    Object* target = GetTargetTexture();
    CameraRenderTextureSeam& textures = GetCameraRenderTextureSeam();
    int width = 0;
    int height = 0;
    if (m_CurrentTarget != nullptr && m_CurrentTarget != target && textures.getSize != nullptr &&
        textures.getSize(*m_CurrentTarget, width, height))
        return Rectf(0.0f, 0.0f, float(width), float(height));
    return GetScreenViewportRect();
}

bool Camera::SetTargetBuffers(Object* texture, int count, RenderSurface* const* colors, RenderSurface* depth,
                              Object* const* textures)
{
    // Eight is the device's limit of colour targets; the arrays below hold no more.
    if (count < 1 || count > kMaxCameraTargetBuffers)
    {
        // A bad count is rejected before any member is touched, so the previous target stays in
        // use.
        ErrorStringObject("Camera target buffers: the number of colour buffers must be between 1 and 8",
                          GetInstanceID());
        return false;
    }
    Object* current = GetTargetTexture();
    // The same non-null texture is accepted without looking at the surfaces. With no texture the
    // surfaces must be compared, because null covers both the back buffer and separately supplied
    // buffers.
    if (texture == current)
    {
        if (texture != nullptr)
            return true;
        bool unchanged = count == m_TargetColorCount && depth == m_TargetDepthSurface;
        for (int i = 0; unchanged && i < count; ++i)
            unchanged = colors[i] == m_TargetColorSurfaces[i];
        if (unchanged)
            return true;
    }
    // This and the current-camera test must be read before the members are overwritten and the
    // camera is registered again.
    const bool hadTarget = current != nullptr || m_TargetBufferTextures[0] != nullptr;
    RenderManager* manager = TryGetRenderManager();
    const bool wasCurrent = manager != nullptr && manager->GetCurrentCamera() == this;

    m_TargetTexture.instanceID = texture != nullptr ? texture->GetInstanceID() : 0;
    // Runs over all slots, not just the used ones, so going from four buffers to two clears slots
    // 2 and 3.
    for (int i = 0; i < kMaxCameraTargetBuffers; ++i)
    {
        m_TargetColorSurfaces[i] = i < count ? colors[i] : nullptr;
        m_TargetBufferTextures[i] = textures != nullptr && i < count ? textures[i] : nullptr;
    }
    m_TargetColorCount = count;
    m_TargetDepthSurface = depth;
    // Must follow the assignments above, because the viewport is measured from the new target.
    if (m_ImplicitAspect)
        ResetAspect();
    if (IsAddedToManager())
        ReregisterWithRenderManager();
    const bool hasTarget = texture != nullptr || m_TargetBufferTextures[0] != nullptr;
    // Sets the current camera again only when it goes from having no texture to having one. The
    // manager is not null here, since wasCurrent implies it.
    if (wasCurrent && !hadTarget && hasTarget)
        manager->SetCurrentCamera(this);
    return true;
}

// Null selects the back buffer. Without a graphics device both surfaces stay null, and the target
// is still recorded.
void Camera::SetTargetTexture(Object* texture)
{
    RenderSurface* color = nullptr;
    RenderSurface* depth = nullptr;
    CameraRenderTextureSeam& textures = GetCameraRenderTextureSeam();
    if (texture != nullptr)
    {
        color = textures.getColorSurface != nullptr ? textures.getColorSurface(*texture) : nullptr;
        depth = textures.getDepthSurface != nullptr ? textures.getDepthSurface(*texture) : nullptr;
    }
    else if (HasGfxDevice())
    {
        color = GetGfxDevice()->GetBackBufferColorSurface();
        depth = GetGfxDevice()->GetBackBufferDepthSurface();
    }
    Object* const textureArray[1] = {texture};
    SetTargetBuffers(texture, 1, &color, depth, textureArray);
}

void Camera::OnRenderSurfaceReleased(RenderSurface* surface, Object& texture)
{
    const bool isTarget = m_TargetTexture.instanceID != 0 && m_TargetTexture.instanceID == texture.GetInstanceID();
    // A persistent texture remains the camera's target; only the surface pointers are dropped, so
    // that none is left pointing at a released surface.
    if (isTarget && texture.IsPersistent())
    {
        for (RenderSurface*& color : m_TargetColorSurfaces)
            color = nullptr;
        m_TargetDepthSurface = nullptr;
        m_TargetColorCount = 1;
        return;
    }
    bool usesSurface = surface != nullptr && (surface == m_TargetDepthSurface);
    // The null test in the loop condition keeps a null surface from matching an empty slot.
    for (int i = 0; surface != nullptr && i < m_TargetColorCount; ++i)
        usesSurface = usesSurface || m_TargetColorSurfaces[i] == surface;
    if (!isTarget && !usesSurface)
        return;
    // Falls back to the back buffer before reporting, so the camera no longer refers to the
    // released surface when the error is logged.
    SetTargetTexture(nullptr);
    ErrorStringObject("Releasing render texture that is set as Camera.targetTexture!", GetInstanceID());
}

Object* Camera::GetTargetTextureForCommandBuffer(int builtinType) const
{
    // Type 2 is the current target; the render loop answers for its own textures.
    if (builtinType == 2)
        return m_CurrentTarget;
    return m_RenderLoop != nullptr ? m_RenderLoop->GetBuiltinTexture(builtinType) : nullptr;
}

void Camera::CullForRenderManager(CullResults& results)
{
    // With no hook installed the call does nothing and the results are left untouched.
    if (void (*cull)(Camera&, CullResults&) = GetCameraRenderingSeam().cull)
        cull(*this, results);
}

void Camera::RenderForRenderManager(CullResults& results)
{
    if (void (*render)(Camera&, CullResults&) = GetCameraRenderingSeam().render)
        render(*this, results);
}

void Camera::CleanupClass()
{
    // The hooks are cleared before the manager they query is torn down, the reverse of the order
    // in InitializeClass.
    GetRenderingCameraSeam() = RenderingCameraSeam();
    CleanupRenderManager();
}

void RegisterCameraClass()
{
    RegisterNativeClass<Camera>(&Camera::InitializeClass, nullptr, &Camera::CleanupClass);
}
