#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/GraphicsDevice/GfxDeviceTypes.h"
#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/ShaderProperties/ShaderTextureProperty.h"

class CommandBufferLists;
class Material;
class RenderLoopContext;
class RenderTexture;
struct SceneNode;
struct AABB;
struct CullResults;
struct CullingOptions;
class IntermediateRenderers;
class Shader;
class ShadowMapCache;
struct PassGlobals;

// A reference to the render texture a camera draws into. The render texture class lives beside
// this library; the camera resolves the reference to an object and reaches the texture through
// CameraSeams.h.
struct CameraTargetTexture
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<RenderTexture>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    // The live render texture, or null.
    Object* Resolve() const;
};

// The matrices a render uses: by default the camera's own.
struct CameraMatrixSet
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Vector3f position;
};

// The camera's matrices as render loops save and restore them.
struct CameraMatrixState
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Matrix4x4f nonObliqueProjection;
    bool implicitWorldToCamera;
    bool implicitProjection;
    bool implicitNonObliqueProjection;
};

// Clear flags and rendering paths as stored.
enum CameraClearFlags : uint32_t
{
    kCameraClearSkybox = 1,
    kCameraClearSolidColor = 2,
    kCameraClearDepth = 3,
    kCameraClearNothing = 4,
};
enum RenderingPath : int32_t
{
    kRenderPathUsePlayerSettings = -1,
    kRenderPathVertex = 0,
    kRenderPathForward = 1,
    kRenderPathPrePass = 2,
    kRenderPathDeferred = 3,
};
// SetupRender flags.
constexpr uint32_t kCameraSetupActivateTarget = 1u << 1;
constexpr uint32_t kCameraSetupImageFilters = 1u << 2;
constexpr uint32_t kCameraSetupSecondIntermediate = 1u << 4;
constexpr uint32_t kCameraSetupNoTargetCopy = 1u << 7;
// Camera::Render flags.
constexpr uint32_t kCameraRenderEvenIfDisabled = 1u << 0;
constexpr uint32_t kCameraRenderActivateTarget = 1u << 1;
// RenderStandalone: the caller saves and restores the device state itself.
constexpr uint32_t kCameraRenderNoStateSave = 1u << 3;
// No script messages and no GUI layer (a requested render with a replacement shader).
constexpr uint32_t kCameraRenderReplacement = 1u << 5;
constexpr uint32_t kCameraRenderKeepIntermediates = 1u << 6;
constexpr int kCameraEventCount = 23;
constexpr int kMaxCameraTargetBuffers = 8;

// The component that looks at the scene: its view and projection matrices (derived from its
// transform and settings unless code sets them), its viewport on its target (a display, a
// render texture or explicit surfaces), the clear, the layers it draws and the render path.
// The camera registry (RenderManager.h) keeps each enabled camera ordered by depth and asks it
// to cull and render once per frame. Main thread only; culling jobs read copies of the matrices.
class Camera : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(Camera, Behaviour, 20)
public:
    Camera(MemoryLabel label, ObjectCreationMode mode);
    ~Camera() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void CheckConsistency() override;
    void AfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void CleanupClass();

    // Settings.
    void SetNear(float value);
    void SetFar(float value);
    void SetFieldOfView(float degrees);
    void SetOrthographicSize(float value);
    void SetOrthographic(bool value);
    void SetBackgroundColor(const ColorRGBA& color) { m_BackGroundColor = color; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    void SetDepth(float depth) { m_Depth = depth; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    void SetTargetDisplay(int display) { m_TargetDisplay = display; }
    void SetAspect(float aspect);
    void ResetAspect();
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void ResetProjectionMatrix();

    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    bool GetImplicitAspect() const { return m_ImplicitAspect; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    const ColorRGBA& GetBackgroundColor() const { return m_BackGroundColor; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    uint32_t GetEventMask() const { return m_EventMask; }
    float GetDepth() const { return m_Depth; }
    int GetStoredRenderingPath() const { return m_RenderingPath; }
    int GetTargetDisplay() const { return m_TargetDisplay; }
    int GetTargetEye() const { return m_TargetEye; }
    bool GetHDR() const { return m_HDR; }
    bool GetUsingHDR() const { return m_UsingHDR; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    void SetOcclusionCulling(bool value) { m_OcclusionCulling = value; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    bool GetStereoMirrorMode() const { return m_StereoMirrorMode; }
    int GetOpaqueSortMode() const { return m_OpaqueSortMode; }
    int GetTransparencySortMode() const { return m_TransparencySortMode; }
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    bool IsRendering() const { return m_IsRendering; }
    bool IsCulling() const { return m_IsCulling; }
    void SetIsRendering(bool rendering) { m_IsRendering = rendering; }
    void SetIsCulling(bool culling) { m_IsCulling = culling; }

    // Matrices.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    Matrix4x4f GetSkyboxProjectionMatrix(float nearPlane) const;
    Vector3f GetPosition() const;
    CameraMatrixState GetMatrixState() const;
    void SetMatrixState(const CameraMatrixState& state);
    CameraMatrixSet GetMatrixSet() const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    float GetShadowDistance() const;

    // Pixel rectangles.
    Rectf GetScreenViewportRect() const;
    GfxRect GetPixelRect() const;
    Rectf GetRenderRectangle() const;

    // Render decisions.
    bool IsValidToRender() const;
    int GetRenderingPath() const;
    bool CalculateUsingHDR() const;
    bool NeedsImageEffectTarget() const;
    bool RendersStraightToTarget(bool needsTarget) const;
    Material* GetSkyboxMaterial() const;
    void RenderSkybox();
    void Clear(bool colorOnly = false);
    void SetupRender(PassGlobals& passGlobals, const CameraMatrixSet& matrices, uint32_t flags);
    void SetupRender(PassGlobals& passGlobals, uint32_t flags) { SetupRender(passGlobals, GetMatrixSet(), flags); }
    void SetCameraShaderProps(PassGlobals& passGlobals, const CameraMatrixSet& matrices);

    // Culling (CameraCulling.cpp). Cull fills the results for these options; the two wrappers
    // choose the options of the registry's render and of a scripted or cube-map render.
    void Cull(const CullingOptions& options, CullResults& results);
    void CullWithReplacement(Shader* shader, const std::string& tagName, CullResults& results);
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullDistance(int layer, float distance) { m_LayerCullDistances[layer & 31] = distance; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    bool IsWorldToCameraImplicit() const { return m_ImplicitWorldToCamera; }
    Shader* GetReplacementShader() const;
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }

    // The registry's per-frame entries.
    void CullForRenderManager(CullResults& results);
    void RenderForRenderManager(CullResults& results);

    // Rendering (CameraRenderEntry.cpp). Render draws culled results; a camera that is
    // rendering refuses to render again (a script asking from "OnPreRender", say).
    void Render(CullResults& results, PassGlobals& passGlobals, const CameraMatrixSet* matrices, uint32_t flags);
    void RenderWithRenderLoop(CullResults& results, PassGlobals& passGlobals, uint32_t flags);
    void RenderFlaresAndOnRenderObject(PassGlobals& passGlobals);
    void RenderGUILayer(PassGlobals& passGlobals);
    void UpdateDepthTextures(CullResults& results, PassGlobals& passGlobals);
    void RenderDepthTexture(CullResults& results, PassGlobals& passGlobals);
    void RenderDepthNormalsTexture(CullResults& results, PassGlobals& passGlobals);
    void ReleaseDepthTextures();
    void CleanupAfterRendering(CullResults* results);
    bool SupportsScreenSpaceShadows() const;
    // A render asked for outside the registry's loop, with its own culling and, unless flags
    // say otherwise, the device state saved and restored around it.
    void RenderStandalone(uint32_t flags, Shader* replacementShader, const std::string& replacementTag);
    // Renders the faces of faceMask into a readable RGB24/ARGB32 Cubemap or a cube render
    // texture; false (with the error logged, nothing changed) for any other target.
    bool RenderToCubemap(Object* texture, int faceMask,
                         void (*customCullFunction)(const SceneNode*, const AABB*, int32_t*, int32_t&, void*) = nullptr,
                         void* customCullData = nullptr);
    RenderLoopContext& GetRenderLoop() { return *m_RenderLoop; }
    // The shadow maps drawn in the current render, null only when the camera could not make it.
    ShadowMapCache* GetShadowMapCache() { return m_ShadowMapCache; }
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }

    // Targets. Null surfaces are the back buffer.
    Object* GetTargetTexture() const { return m_TargetTexture.Resolve(); }
    int GetTargetTextureInstanceID() const { return m_TargetTexture.instanceID; }
    // False (nothing changes) for a count outside 1..8.
    bool SetTargetBuffers(Object* texture, int count, RenderSurface* const* colors, RenderSurface* depth,
                          Object* const* textures);
    void SetTargetTexture(Object* texture);
    void OnRenderSurfaceReleased(RenderSurface* surface, Object& texture);
    int GetTargetColorCount() const { return m_TargetColorCount; }
    RenderSurface* GetTargetColorSurface(int index) const { return m_TargetColorSurfaces[index]; }
    RenderSurface* GetTargetDepthSurface() const { return m_TargetDepthSurface; }
    Object* GetCurrentTarget() const { return m_CurrentTarget; }
    void SetCurrentTarget(Object* target) { m_CurrentTarget = target; }
    Object* GetTargetTextureForCommandBuffer(int builtinType) const;

    // Coordinate conversions; the failing ones return false and (0, 0, 0).
    bool WorldToScreenPoint(const Vector3f& point, Vector3f& result) const;
    bool ScreenToWorldPoint(const Vector3f& point, Vector3f& result) const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point) const;
    Vector3f ViewportToCameraPoint(const Vector3f& point) const;
    void ScreenPointToRay(float x, float y, Vector3f& origin, Vector3f& direction) const;
    float GetFarPlaneWorldWidth() const;

    // Owned parts.
    CommandBufferLists& GetCommandBuffers() { return *m_CommandBuffers; }
    IntermediateRenderers* GetIntermediateRenderers() { return m_IntermediateRenderers; }
    void SetIntermediateRenderers(IntermediateRenderers* list) { m_IntermediateRenderers = list; }

    // The "OnTransformChanged" reaction.
    void TransformChanged();

private:
    void MarkProjectionChanged();
    void RefreshWorldToCamera() const;
    void RefreshProjection() const;
    void ReregisterWithRenderManager();
    Object* ResolveTargetBufferTexture() const;

    // Cached matrices; mutable because the getters refresh them lazily.
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    mutable Matrix4x4f m_NonObliqueProjectionMatrix;

    CameraTargetTexture m_TargetTexture;
    RenderSurface* m_TargetColorSurfaces[kMaxCameraTargetBuffers] = {};
    int32_t m_TargetColorCount = 1;
    RenderSurface* m_TargetDepthSurface = nullptr;
    Object* m_TargetBufferTextures[kMaxCameraTargetBuffers] = {};
    Object* m_CurrentTarget = nullptr;
    int32_t m_TargetDisplay = 0;
    int32_t m_TargetEye = 3;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
    IntermediateRenderers* m_IntermediateRenderers = nullptr;
    CommandBufferLists* m_CommandBuffers = nullptr;
    RenderLoopContext* m_RenderLoop = nullptr;
    ShadowMapCache* m_ShadowMapCache = nullptr;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;

    uint32_t m_ClearFlags = kCameraClearSkybox;
    ColorRGBA m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    uint32_t m_CullingMask = 0xffffffffu;
    uint32_t m_EventMask = 0xffffffffu;
    float m_Depth = 0.0f;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_FieldOfView = 60.0f;
    float m_OrthographicSize = 5.0f;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    int32_t m_RenderingPath = kRenderPathUsePlayerSettings;
    float m_LayerCullDistances[32] = {};
    float m_Aspect = 1.0f;
    int32_t m_OpaqueSortMode = 0;
    int32_t m_TransparencySortMode = 0;
    int32_t m_DepthTextureMode = 0;

    mutable bool m_WorldToCameraDirty = true;
    mutable bool m_ProjectionDirty = true;
    mutable bool m_WorldToClipDirty = true;
    mutable bool m_NonObliqueProjectionDirty = true;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitNonObliqueProjection = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_LayerCullSpherical = false;
    bool m_HDR = false;
    bool m_UsingHDR = false;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    float m_StereoSeparation = 0.022f;
    float m_StereoConvergence = 10.0f;
    bool m_StereoMirrorMode = false;
};

// Whether the camera renders more than one view; this system has no stereo output.
bool CameraNeedsStateSave(const Camera& camera);

// The number of displays the shell reports (at least 1).
int GetDisplayCount();

// The device and pass state a requested render changes, saved before and restored after it.
struct DeviceStateBackup
{
    GfxRect viewport;
    int32_t currentCamera = 0;
    int32_t activeRenderTexture = 0;
    bool sRGBWrite = false;
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;
    bool hasDepthTextureValue = false;
    bool hasDepthNormalsTextureValue = false;
    ShaderTextureProperty depthTextureValue;
    ShaderTextureProperty depthNormalsTextureValue;
};
void SaveDeviceState(DeviceStateBackup& backup, const PassGlobals& passGlobals);
void RestoreDeviceState(const DeviceStateBackup& backup, PassGlobals& passGlobals);

// "Hidden/Camera-DepthNormalTexture", or null when it is missing or the device cannot run it.
Shader* GetDepthNormalsShader();

// Makes Camera::Render the registry's rendering entry.
void InstallCameraRendering();

void RegisterCameraClass();
