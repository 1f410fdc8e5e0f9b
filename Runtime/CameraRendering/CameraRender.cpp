// The camera's render decisions and its preparation of the device and shader state.
#include <cmath>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/RendererScene/DeviceMatrixScope.h"
#include "Runtime/RendererScene/ScreenSpaceMatrices.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/SceneGraph/Player/PlayerSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
// Sky drawing happens between these two command-buffer events.
constexpr int kCameraEventBeforeSkybox = 14;
constexpr int kCameraEventAfterSkybox = 15;
constexpr int kLinearColorSpace = 1;
constexpr uint32_t kClearAll = kGfxClearColor | kGfxClearDepth | kGfxClearStencil;

// Without quality settings, or with an empty level list, this reads as 0, which the callers take
// as no anti-aliasing. The list is checked before GetCurrent, which needs a level to return.
int QualityAntiAliasing()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && !quality->GetLevels().empty() ? quality->GetCurrent().antiAliasing : 0;
}

bool QualityBillboardsFaceCameraPosition()
{
    const QualitySettings* quality = FindQualitySettings();
    return quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().billboardsFaceCameraPosition;
}

bool IsLinearColorSpace()
{
    return GetEffectiveColorSpace() == kLinearColorSpace;
}

float GammaToLinear(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    if (value == 1.0f)
        return 1.0f;
    return std::pow(value, 2.2f);
}

// Anti-aliased targets the camera could draw into directly.
bool UsesAntiAliasedTargets()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return caps.hasMultiSample && QualityAntiAliasing() > 1 && !caps.noCameraMultiSample;
}

// The lookup's own result is ignored; a name for which it fills in no row comes back as -1.
int VectorRow(const char* name)
{
    int row = -1;
    IsBuiltinVectorParam(name, &row);
    return row;
}

int MatrixRow(const char* name)
{
    int row = -1;
    IsBuiltinMatrixParam(name, &row);
    return row;
}

// A last row of 0, 0, 0, 1 leaves w at 1 for every point, which means there is no perspective
// divide. The comparison is exact, so a nearly affine matrix counts as perspective.
bool LastRowIsAffine(const Matrix4x4f& m)
{
    return m.Get(3, 0) == 0.0f && m.Get(3, 1) == 0.0f && m.Get(3, 2) == 0.0f && m.Get(3, 3) == 1.0f;
}
}  // namespace

// The viewport is in normalized units and has to overlap the unit square. With x = -0.5 and width
// = 0.5 the right edge lies at 0, so nothing would be visible and the camera is rejected.
bool Camera::IsValidToRender() const
{
    const Rectf& viewport = m_NormalizedViewPortRect;
    if (viewport.width <= 0.00001f || viewport.height <= 0.00001f)
        return false;
    if (viewport.x >= 1.0f || viewport.x + viewport.width <= 0.0f)
        return false;
    if (viewport.y >= 1.0f || viewport.y + viewport.height <= 0.0f)
        return false;
    // Written as a negated comparison so that a NaN clip distance fails as well.
    if (!(m_FarClip > m_NearClip))
        return false;
    // A perspective projection needs a near plane in front of the eye; an orthographic one may
    // start at or behind it.
    if (!m_Orthographic && m_NearClip <= 0.0f)
        return false;
    // Only a size close to zero is refused, since it would collapse the projection. The sign is
    // not judged here.
    const float size = m_Orthographic ? m_OrthographicSize : m_FieldOfView;
    return std::fabs(size) >= 0.000001f;
}

// Resolves the configured path to one this camera can use. The player settings are looked up
// first, so a pre-pass or deferred choice coming from them goes through the same capability checks
// as one set on the camera. Other paths are returned unchecked.
int Camera::GetRenderingPath() const
{
    int path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
    {
        const PlayerSettings* settings = FindPlayerSettings();
        path = settings != nullptr ? settings->GetMobileRenderingPath() : kRenderPathForward;
    }
    if (path == kRenderPathPrePass || path == kRenderPathDeferred)
    {
        const GraphicsCaps& caps = GetGraphicsCaps();
        const bool pathSupported = path == kRenderPathPrePass ? caps.hasPrePassRenderLoop : caps.hasDeferredRenderLoop;
        const Matrix4x4f& projection = GetProjectionMatrix();
        // Nonzero entries here make clip-space z depend on x or y, as an oblique near plane does.
        // Such a projection falls back to forward, as does an orthographic camera.
        const bool plainProjection = projection.Get(2, 0) == 0.0f && projection.Get(2, 1) == 0.0f;
        if (pathSupported && caps.hasRenderToTexture && !m_Orthographic && plainProjection)
            return path;
        return kRenderPathForward;
    }
    return path;
}

bool Camera::CalculateUsingHDR() const
{
    if (!m_HDR)
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The slot of the format the device would make an HDR target in; the caps' own default-HDR
    // slot is only a placeholder that back ends do not fill.
    if (!HasGfxDevice())
        return false;
    // The format is range-checked before it indexes the capability table, so a negative or unknown
    // format means no HDR instead of a read outside the array.
    const int32_t format = GetGfxDevice()->GetDefaultHDRRenderTextureFormat();
    if (format < 0 || format >= kRenderTextureFormatCount || !caps.supportsRenderTextureFormat[format])
        return false;
    // The resolved path is used, not m_RenderingPath: a deferred camera that fell back to forward
    // must also obey the rule that quality anti-aliasing rules out HDR on paths other than
    // pre-pass and deferred.
    const int path = GetRenderingPath();
    if (QualityAntiAliasing() != 0 && path != kRenderPathPrePass && path != kRenderPathDeferred)
        return false;
    if (path == kRenderPathDeferred && !caps.hasDeferredShadingHDR)
        return false;
    return true;
}

// Pre-pass and deferred need an intermediate target in any case. On the other paths, usable
// anti-aliased targets win over image filters: the filters are not even asked about then. The
// const_cast is there because the seam takes a mutable camera.
bool Camera::NeedsImageEffectTarget() const
{
    const int path = GetRenderingPath();
    if (path == kRenderPathPrePass || path == kRenderPathDeferred)
        return true;
    if (UsesAntiAliasedTargets())
        return false;
    bool (*hasFilters)(Camera&) = GetCameraRenderingSeam().hasImageFilters;
    return hasFilters != nullptr && hasFilters(const_cast<Camera&>(*this));
}

// True when the camera can skip the intermediate texture. For example, a forward camera without
// filters or target texture that clears only depth draws straight to the back buffer, while the
// same camera with a solid color clear does so only if anti-aliased targets are in use.
bool Camera::RendersStraightToTarget(bool needsTarget) const
{
    if (needsTarget || GetTargetTexture() != nullptr)
        return false;
    if (m_TargetColorSurfaces[0] != nullptr && !m_TargetColorSurfaces[0]->backBuffer)
        return false;
    return UsesAntiAliasedTargets() || (m_ClearFlags != kCameraClearSkybox && m_ClearFlags != kCameraClearSolidColor);
}

// The camera's own skybox material takes precedence over the scene's. Null means that neither is
// there, and RenderSkybox then draws nothing.
Material* Camera::GetSkyboxMaterial() const
{
    CameraRenderingSeam& seam = GetCameraRenderingSeam();
    if (seam.cameraSkyboxMaterial != nullptr)
    {
        if (Material* own = seam.cameraSkyboxMaterial(const_cast<Camera&>(*this)))
            return own;
    }
    return seam.sceneSkyboxMaterial != nullptr ? seam.sceneSkyboxMaterial() : nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != kCameraClearSkybox)
        return;
    Material* material = GetSkyboxMaterial();
    if (material == nullptr)
        return;
    // The returns above also skip the two command-buffer events, so these run only for a camera
    // that has a sky to draw. Without pass globals the sky is still drawn, but without the events.
    PassGlobals* passGlobals = GetPassGlobals();
    if (passGlobals != nullptr)
        ExecuteCommandBuffers(*m_CommandBuffers, kCameraEventBeforeSkybox, *passGlobals);
    if (void (*draw)(Camera&, Material&) = GetCameraRenderingSeam().drawSkybox)
        draw(*this, *material);
    if (passGlobals != nullptr)
        ExecuteCommandBuffers(*m_CommandBuffers, kCameraEventAfterSkybox, *passGlobals);
}

void Camera::Clear(bool colorOnly)
{
    uint32_t flags;
    switch (m_ClearFlags)
    {
        case kCameraClearSkybox:
        case kCameraClearSolidColor: flags = kClearAll; break;
        case kCameraClearDepth: flags = kGfxClearDepth | kGfxClearStencil; break;
        case kCameraClearNothing: flags = 0; break;
        default: flags = kClearAll; break;
    }
    // Masks down to the color bit. A camera that clears only depth ends up with 0 here and leaves
    // at the next check without touching the device.
    if (colorOnly)
        flags &= kGfxClearColor;
    if (flags == 0 || !HasGfxDevice())
        return;
    ColorRGBAf color{m_BackGroundColor.r, m_BackGroundColor.g, m_BackGroundColor.b, m_BackGroundColor.a};
    // The background color is stored gamma-encoded, so it is decoded before it reaches a linear
    // target. Alpha is passed through unchanged.
    if (IsLinearColorSpace())
    {
        color.r = GammaToLinear(color.r);
        color.g = GammaToLinear(color.g);
        color.b = GammaToLinear(color.b);
    }
    GfxDevice& device = *GetGfxDevice();
    device.SetViewport(RoundRectfToRectInt(GetRenderRectangle()));
    device.BeginFrameStatsTimer();
    if (auto clear = GetCameraRenderTextureSeam().clearCurrentTarget)
        clear(flags, color, 1.0f, 0);
    else
        device.Clear(flags, color, 1.0f, 0);
    device.EndFrameStatsTimer();
}

// Prepares everything a pass needs before drawing. The flags decide how much: the main render asks
// for image filters and, if its caller wants it, target activation, while the depth texture passes
// use 0 and keep the target they have already made active. The order matters, as HDR is settled
// before the filters are prepared, and the filters before their texture is requested.
void Camera::SetupRender(PassGlobals& passGlobals, const CameraMatrixSet& matrices, uint32_t flags)
{
    CameraRenderingSeam& rendering = GetCameraRenderingSeam();
    CameraRenderTextureSeam& textures = GetCameraRenderTextureSeam();
    m_UsingHDR = CalculateUsingHDR();
    if (m_UsingHDR)
        passGlobals.keywords.Enable(kKeywordHDROn);
    else
        passGlobals.keywords.Disable(kKeywordHDROn);
    static const int gammaKeyword = LookupOrAddShaderKeyword("ORVEX_COLORSPACE_GAMMA");
    if (IsLinearColorSpace())
        passGlobals.keywords.Disable(gammaKeyword);
    else
        passGlobals.keywords.Enable(gammaKeyword);

    const bool needsTarget = NeedsImageEffectTarget();
    Object* targetTexture = GetTargetTexture();
    if ((flags & kCameraSetupImageFilters) != 0 && rendering.prepareImageFilters != nullptr)
    {
        const int path = GetRenderingPath();
        int antiAliasing = 1;
        // The sample count is taken from the target texture only where multisampling can apply; a
        // camera without a target texture, or on the pre-pass or deferred path, prepares its
        // filters with 1.
        if (targetTexture != nullptr && GetGraphicsCaps().hasMultiSample && path != kRenderPathPrePass &&
            path != kRenderPathDeferred && textures.getAntiAliasing != nullptr)
            antiAliasing = textures.getAntiAliasing(*targetTexture);
        rendering.prepareImageFilters(*this, needsTarget, m_UsingHDR, antiAliasing);
    }

    m_CurrentTarget = nullptr;
    if (!RendersStraightToTarget(needsTarget) && rendering.imageFilterTexture != nullptr)
    {
        const bool second = (flags & kCameraSetupSecondIntermediate) != 0;
        m_CurrentTarget = rendering.imageFilterTexture(*this, second);
        // Such a camera draws over what its target already holds. When it renders into an
        // intermediate texture instead, the target's contents are copied there first, or the
        // earlier picture would be lost.
        const bool keepsContents = m_ClearFlags == kCameraClearDepth || m_ClearFlags == kCameraClearNothing;
        if (m_CurrentTarget != nullptr && !second && targetTexture != nullptr && keepsContents &&
            (flags & kCameraSetupNoTargetCopy) == 0 && textures.copyContents != nullptr)
            textures.copyContents(*targetTexture, *m_CurrentTarget);
    }
    // No intermediate was chosen or available, so the camera's own target is used. Null stands for
    // the explicit color surfaces or the back buffer, told apart below.
    if (m_CurrentTarget == nullptr)
        m_CurrentTarget = targetTexture;

    GfxDevice* device = HasGfxDevice() ? GetGfxDevice() : nullptr;
    if ((flags & kCameraSetupActivateTarget) != 0 && device != nullptr)
    {
        // The result replaces m_CurrentTarget, so the choice below works with what was really
        // created, and a null result takes the path of a camera without a texture.
        if (m_CurrentTarget != nullptr)
            m_CurrentTarget = textures.createForRendering != nullptr ? textures.createForRendering(*m_CurrentTarget) : nullptr;
        if (textures.activateTarget != nullptr)
        {
            // A texture wins, the camera's explicit surfaces come next, and a null texture without
            // surfaces selects the back buffer.
            if (m_CurrentTarget != nullptr || m_TargetColorSurfaces[0] == nullptr)
                textures.activateTarget(m_CurrentTarget, 0, nullptr, nullptr);
            else
                textures.activateTarget(nullptr, m_TargetColorCount, m_TargetColorSurfaces, m_TargetDepthSurface);
        }
        // Asked after activation, because the answer depends on the surface just bound. The back
        // buffer takes the viewport in screen coordinates, other targets the camera's render
        // rectangle.
        const RenderSurface* active = device->GetActiveRenderColorSurface(0);
        const bool backBuffer = active == nullptr || active->backBuffer;
        device->SetViewport(RoundRectfToRectInt(backBuffer ? GetScreenViewportRect() : GetRenderRectangle()));
    }
    if (device != nullptr)
    {
        // Both matrices go to the device before SetCameraShaderProps, whose clip plane step
        // receives nothing but the device.
        device->SetProjectionMatrix(matrices.projection);
        device->SetViewMatrix(matrices.worldToCamera);
    }
    SetCameraShaderProps(passGlobals, matrices);
    if (rendering.setBillboardParameters != nullptr)
        rendering.setBillboardParameters(passGlobals, matrices.position, QualityBillboardsFaceCameraPosition());
}

void Camera::SetCameraShaderProps(PassGlobals& passGlobals, const CameraMatrixSet& matrices)
{
    if (void (*refresh)() = GetCameraRenderingSeam().refreshTimeParameters)
        refresh();
    if (!HasGfxDevice())
        return;
    GfxDevice& device = *GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();

    // The rows are looked up once, on the first call with a device, and kept for the life of the
    // process.
    static const int cameraPositionRow = VectorRow("_WorldSpaceCameraPos");
    static const int projectionParamsRow = VectorRow("_ProjectionParams");
    static const int screenParamsRow = VectorRow("_ScreenParams");
    static const int zBufferParamsRow = VectorRow("_ZBufferParams");
    static const int orthoParamsRow = VectorRow("orvex_OrthoParams");
    static const int worldToCameraRow = MatrixRow("_WorldToCamera");
    static const int cameraToWorldRow = MatrixRow("_CameraToWorld");
    static const int cameraProjectionRow = MatrixRow("orvex_CameraProjection");
    static const int cameraInvProjectionRow = MatrixRow("orvex_CameraInvProjection");

    values.SetVector(cameraPositionRow, Vector4f(matrices.position, 0.0f));
    Matrix4x4f worldToCamera;
    // Scaling from the left negates the z row of the view matrix: a point at view z = -5 gets 5,
    // so distances in front of the camera are positive for shaders.
    worldToCamera.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    worldToCamera *= matrices.worldToCamera;
    Matrix4x4f cameraToWorld;
    worldToCamera.InvertAffine(cameraToWorld);
    values.SetMatrix(worldToCameraRow, worldToCamera);
    values.SetMatrix(cameraToWorldRow, cameraToWorld);
    Matrix4x4f reflection = worldToCamera;
    // Multiplied from the right, the flip acts on the world position first, so world y is mirrored
    // before the camera transform.
    Matrix4x4f flipY;
    flipY.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
    reflection *= flipY;
    passGlobals.properties.SetMatrix(FastPropertyName("_Reflection"), reflection);

    SetCameraWorldClipPlanes(device);

    const float nearPlane = GetProjectionNear();
    const float farPlane = GetProjectionFar();
    const float inverseFar = farPlane != 0.0f ? 1.0f / farPlane : 1.0f;
    // The first component tells shaders whether the device flips the projection; the rest are
    // near, far and 1/far.
    values.SetVector(projectionParamsRow,
                     Vector4f(device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, nearPlane, farPlane, inverseFar));
    const Rectf screen = GetScreenViewportRect();
    values.SetVector(screenParamsRow, Vector4f(screen.width, screen.height, 1.0f + 1.0f / screen.width,
                                               1.0f + 1.0f / screen.height));
    // A zero near plane would divide by zero; the ratio then stands at the far distance.
    const float farOverNear = nearPlane != 0.0f ? farPlane / nearPlane : farPlane;
    // For a depth d from 0 at near to 1 at far, 1 / (x * d + y) is the distance as a fraction of
    // far. With near 0.3 and far 1000, x is about -3332.3 and y about 3333.3, giving 1 at d = 1
    // and 0.0003 at d = 0. The last two components are the same divided by far, which yields the
    // distance itself.
    values.SetVector(zBufferParamsRow, Vector4f(1.0f - farOverNear, farOverNear, (1.0f - farOverNear) * inverseFar,
                                                farOverNear * inverseFar));
    // With size 5 and aspect 1.6 the first two values are 8 and 5. The last one is read from the
    // matrix and not from m_Orthographic, so a custom projection is reported as what it really is.
    values.SetVector(orthoParamsRow, Vector4f(m_OrthographicSize * m_Aspect, m_OrthographicSize, 0.0f,
                                              LastRowIsAffine(matrices.projection) ? 1.0f : 0.0f));
    values.SetMatrix(cameraProjectionRow, matrices.projection);
    Matrix4x4f inverseProjection;
    // A perspective matrix is not affine, so it needs the full inverse and not InvertAffine as
    // used for the camera transform.
    InvertMatrix4x4Full(matrices.projection, inverseProjection);
    values.SetMatrix(cameraInvProjectionRow, inverseProjection);
}
